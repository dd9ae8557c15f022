#pragma once

#include "crypt/crypt.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

// The runner behind encryptPathsWithProgress and decryptPathsWithProgress
// (crypt.h) and its two progress watchers. Inside the cipher and its tests only.

// Set once, when a batch has ended. A wait on it returns as soon as it is set,
// so the watcher does not sleep out a polling period after the end.
class EndSignal
{
public:
    void set();
    bool isSet() const;
    // Waits at most timeout; true once the signal is set.
    bool waitFor(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_set = false;
};

// A batch as the runner calls it: encryption uses (paths, randomBytesExt) and
// otpPaths as where the pads go (empty: beside), decryption (paths, otpPaths);
// both the batch id.
using CryptFunction = std::function<BatchResult(const QStringList &paths, const QStringList &otpPaths,
    const std::optional<QByteArray> &randomBytesExt, const QString &batchId)>;
// A progress watcher. It measures every options.pollPeriod, and also ends,
// after one last report, once batchEnded is set (never when batchEnded is
// null). It follows the private names of the batch batchId.
using WatcherFunction = std::function<void(const QStringList &paths, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId)>;

// Runs cryptFunc on a worker thread and watcherFunc beside it, and returns the
// batch's result once both have ended. Whatever the batch throws fails all its
// files (UNEXPECTED): which of them got done is unknown.
BatchResult cryptPathsWithProgress(const QStringList &paths, const QStringList &otpPaths,
    const CryptFunction &cryptFunc, const WatcherFunction &watcherFunc, bool isEncryption,
    const ProgressReporter &progressReporter, const std::optional<QByteArray> &randomBytesExt,
    const ProgressOptions &options = {});

// Report progress every pollPeriod from the bytes the batch batchId counts
// as done (batchprogress.h) against the listed files' sizes, taken once at the
// start; they never open a file. paths are the plaintexts (encryption) or the
// cipher files (decryption), as listed for that batch.
void watchEncryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter,
    const ProgressOptions &options = {}, const EndSignal *batchEnded = nullptr, const QString &batchId = QString());
void watchDecryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter,
    const ProgressOptions &options = {}, const EndSignal *batchEnded = nullptr, const QString &batchId = QString());

// The loop behind both watchers. Without a batch registered under batchId
// and without batchEnded, it reports once and returns.
void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId);
