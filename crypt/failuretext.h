#pragma once

#include "config/config.h"
#include "crypt/crypt.h"

#include <QString>

class QTranslator;

// The cipher's failures as sentences in the user's language: German as written
// in failuretext.cpp, English from the catalogue "failuretext" (translation
// context "FailureText"). Paths appear with the system's separators
// and their control characters escaped (shownPath, heldnames.h).

// One failure, e.g. "Cannot open C:\data\a.txt: Permission denied".
QString failureText(const CryptFailure &failure);

// A file's failure, followed by each of its outputs that would not go, in
// brackets: "Cannot write /d/a.otp: No space left on device (/d/a.crypt could
// not be removed: Permission denied)".
QString failureText(const FileFailure &failure);

// Why a batch stopped before it wrote anything, for the files it names no
// reason for; empty for NONE and OUTPUTS_COLLIDE. PAD_SIZE_MISMATCH speaks of an
// encryption's external pad: a decryption names its pair with LENGTH_MISMATCH.
QString batchErrorText(BatchResult::Error error);

// Gives translator the failure catalogue for language and installs it
// application-wide, replacing what it carried before. config/catalogue does the
// work and keeps the compiled-in catalogue.
void installFailureCatalogue(QTranslator &translator, Language language);
