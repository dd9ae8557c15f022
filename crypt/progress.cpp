/*
 * Runs a batch on a worker thread while a second thread reports its progress. The runner registers
 * the batch's progress counter under a fresh id before either thread starts. The watcher then
 * compares that counter with the listed files' total size. It stops once the worker sets the
 * EndSignal or the count reaches the total. The worker catches every exception, so a throwing
 * batch becomes an all-failed result. Both threads are joined before returning, which keeps the
 * lambdas' references to locals valid.
 */
#include "crypt/progress.h"

#include "crypt/batchprogress.h"
#include "crypt/fileio.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <thread>

void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId)
{
    Q_UNUSED(encrypting) // both count the listed files' bytes
    qint64 total = 0;
    for (const QString &path : paths)
        total += fileSize(path);
    // With nothing to measure (an empty list or only empty files), no report is made at all, and
    // the division below can never be by zero.
    if (total == 0)
        return;
    const std::shared_ptr<BatchProgress> progress = followProgress(batchId);
    for (;;) {
        // Read before measuring, so that the last report sees the batch's final count.
        const bool ended = batchEnded && batchEnded->isSet();
        // Clamped to total, so the fraction never passes 1. Without a registered batch, done stays
        // 0.
        const qint64 done = progress ? std::min(progress->doneBytes.load(std::memory_order_relaxed), total) : 0;
        // Example: done 25 of total 100, with progressMod 0.5 and progressOffset 0.5, reports
        // 0.625.
        progressReporter(double(done) / double(total) * options.progressMod + options.progressOffset);
        // Without a batch to follow nothing more can be told.
        if (done >= total || ended || (!progress && !batchEnded))
            return;
        // waitFor returns as soon as the batch ends, so the last report comes without sleeping out
        // a period. Without a signal, the loop can only sleep.
        if (batchEnded)
            batchEnded->waitFor(options.pollPeriod);
        else
            std::this_thread::sleep_for(options.pollPeriod);
    }
}

void EndSignal::set()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    // The flag is written under the lock before notifying. A waiter woken by notify_all, or one
    // that starts waiting later, sees it through its predicate.
    m_changed.notify_all();
}

bool EndSignal::isSet() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}

bool EndSignal::waitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate form rechecks m_set after spurious wakeups and returns its value at timeout.
    // False means the period passed with the batch still running.
    return m_changed.wait_for(lock, timeout, [this] { return m_set; });
}

BatchResult cryptPathsWithProgress(const QStringList &paths, const QStringList &otpPaths,
    const CryptFunction &cryptFunc, const WatcherFunction &watcherFunc, bool isEncryption,
    const ProgressReporter &progressReporter, const std::optional<QByteArray> &randomBytesExt,
    const ProgressOptions &options)
{
    BatchResult result;
    EndSignal workerEnded;
    const QString batchId = newBatchId();
    // Made before the batch and its watcher start, so that neither misses the other.
    const std::shared_ptr<BatchProgress> progress = registerProgress(batchId);
    // Everything is captured by reference; both joins below happen before these locals leave
    // scope.
    std::thread watcher([&] {
        try {
            watcherFunc(paths, progressReporter, options, &workerEnded, batchId);
        } catch (...) {
            // Progress is only an estimate; the batch goes on without it.
        }
    });
    std::thread worker([&] {
        // Caught here, where the batch runs: an exception leaving this thread
        // would end the program, and no caller on another thread can see it.
        // Which files got done is unknown: none is reported as a success.
        try {
            // Only an encryption gets randomBytesExt; a decryption always passes nullopt, whatever
            // was given.
            result = isEncryption ? cryptFunc(paths, otpPaths, randomBytesExt, batchId)
                                  : cryptFunc(paths, otpPaths, std::nullopt, batchId);
        } catch (const std::exception &error) {
            result = BatchResult::allFailed(paths, CryptFailure::unexpected(error));
        } catch (...) {
            result = BatchResult::allFailed(paths, CryptFailure(CryptFailure::Kind::UNEXPECTED, QString()));
        }
        // Set on every path, after result is assigned, so the watcher ends with one last report
        // even when the count never reaches the total.
        workerEnded.set();
    });
    // The worker is joined first. Its end sets the signal that lets the watchers here return, so
    // the second join waits at most for a last report.
    worker.join();
    watcher.join();
    return result;
}

BatchResult encryptPathsWithProgress(const QStringList &plainPaths, const ProgressReporter &progressReporter,
    const std::optional<QByteArray> &randomBytesExt, const ProgressOptions &options, const StopRequest *stop,
    const QStringList &padPaths)
{
    // Captures stop, a pointer, by value; the runner supplies the batch id and pad bytes.
    const CryptFunction batch
        = [stop](const QStringList &paths, const QStringList &pads, const std::optional<QByteArray> &padBytes,
              const QString &batchId) { return encryptPaths(paths, padBytes, stop, batchId, pads); };
    return cryptPathsWithProgress(
        plainPaths, padPaths, batch, watchEncryptionProgress, true, progressReporter, randomBytesExt, options);
}

BatchResult decryptPathsWithProgress(const QStringList &cryptPaths, const QStringList &otpPaths,
    const ProgressReporter &progressReporter, const ProgressOptions &options, const StopRequest *stop)
{
    // The pad-bytes argument is ignored: a decryption takes its pads from otpPaths.
    const CryptFunction batch
        = [stop](const QStringList &paths, const QStringList &pads, const std::optional<QByteArray> &,
              const QString &batchId) { return decryptPaths(paths, pads, stop, batchId); };
    return cryptPathsWithProgress(
        cryptPaths, otpPaths, batch, watchDecryptionProgress, false, progressReporter, std::nullopt, options);
}

void watchEncryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId)
{
    watchProgress(paths, true, progressReporter, options, batchEnded, batchId);
}

void watchDecryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId)
{
    watchProgress(paths, false, progressReporter, options, batchEnded, batchId);
}
