#include "crypt/forgetbatch.h"

#include "crypt/fileio.h"
#include "crypt/journal.h"
#include "crypt/parts.h"

namespace {

using Kind = CryptFailure::Kind;

// Whether record is the one findInterruptedBatches made batch of.
bool isRecordOf(const JournalRecord &record, const InterruptedBatch &batch)
{
    if (record.stopped || record.encrypting != batch.encrypting || record.files.size() != batch.paths.size())
        return false;
    for (int i = 0; i < record.files.size(); ++i) {
        const QStringList &inputs = record.files.at(i).inputs;
        if (inputs.value(0) != batch.paths.at(i) || (!batch.encrypting && inputs.value(1) != batch.otpPaths.value(i)))
            return false;
    }
    return true;
}

// Removes what record's files left under its private names; what would not
// go stays in the record that is returned (nothing when all went).
std::optional<JournalRecord> clearedRecord(const JournalRecord &record, QList<CryptFailure> &notices)
{
    JournalRecord rest;
    rest.id = record.id;
    rest.encrypting = record.encrypting;
    rest.stopped = true;
    for (const JournalFile &file : record.files) {
        JournalFile kept {file.inputs, file.outputs, {}, {}, {}, {}};
        for (int i = 0; i < file.leftovers.size(); ++i) {
            const QString &leftover = file.leftovers.at(i);
            const bool provable = isPrivatePathOf(leftover, record.id) && file.isInItsFolders(leftover);
            const std::optional<CryptFailure> failure
                = provable ? removePrivateFile(leftover, file.proofOf(i)) : CryptFailure(Kind::NOT_OWN, leftover);
            if (!failure)
                continue;
            notices << *failure;
            // Forgotten means no longer looked for: a leftover whose folder
            // is away is dropped with the rest; one that would not go stays.
            if (failure->kind == Kind::REMOVE_OUTPUT) {
                kept.leftovers << leftover;
                kept.leftoverFolders << file.leftoverFolders.value(i);
                kept.leftoverFiles << file.leftoverFiles.value(i);
            }
        }
        // The outputs stay only to place the leftovers: without their
        // identities none of them is taken for the batch's any more.
        if (!kept.leftovers.isEmpty())
            rest.files << kept;
    }
    if (rest.files.isEmpty())
        return std::nullopt;
    return rest;
}

} // namespace

ForgottenBatch forgetInterruptedBatch(const InterruptedBatch &batch)
{
    ForgottenBatch forgotten;
    BatchJournal journal;
    journal.open();
    for (StoredJournal &stored : journal.records()) {
        if (stored.running || !isRecordOf(stored.record, batch))
            continue;
        forgotten.found = true;
        const std::optional<JournalRecord> rest = clearedRecord(stored.record, forgotten.notices);
        if (const auto failure = journal.replaceStored(stored, rest))
            forgotten.notices << *failure;
    }
    forgotten.notices = journal.notices() + forgotten.notices;
    return forgotten;
}
