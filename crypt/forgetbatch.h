#pragma once

#include "crypt/crypt.h"
#include "crypt/cryptfailure.h"

#include <QList>

// Declining an interrupted batch for good (findInterruptedBatches offers it):
// what Tarvel can prove it left of the batch goes (files under the batch's
// private names, in the folder of their listed file), and so does its record,
// so that the batch is never offered again. The listed files and every
// finished output stay as they are.
struct ForgottenBatch
{
    bool found = false; // a record of the batch was there, and is gone or stopped
    // Private files that would not go (REMOVE_OUTPUT: a record of them alone
    // stays, stopped, so that a later run removes them), names Tarvel could
    // not prove its own (NOT_OWN: left alone), a record that would not go.
    QList<CryptFailure> notices;
};

// Forgets every interrupted record of batch (same direction, same listed
// files in the same order); records of batches running now are left alone.
// Throws JOURNAL, STATE_FOLDER_UNSAFE or STATE_FOLDER_BUSY when the records
// cannot be looked at.
ForgottenBatch forgetInterruptedBatch(const InterruptedBatch &batch);
