#pragma once

#include "crypt/crypt.h"

#include <QStringList>
#include <chrono>

// The loop behind both progress watchers (watchEncryptionProgress and
// watchDecryptionProgress in crypt.h). A file above MAX_PART_SIZE counts half
// while its parts are written and the other half while its joined file grows.
void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded, std::chrono::milliseconds pollPeriod, const QString &batchId);
