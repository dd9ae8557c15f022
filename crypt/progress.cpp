#include "crypt/progress.h"

#include "crypt/fileio.h"
#include "crypt/parts.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace {

// Files after this many in a row that show no output yet cannot have started:
// a batch starts its jobs in list order, only as many at once as it has
// threads. A poll looks no further, so that a batch of thousands of small
// files costs no look-up per file and poll. The last poll looks at every file.
int lookAhead()
{
    return std::max(4, 2 * QThread::idealThreadCount());
}

// One listed file as the watcher follows it.
struct WatchedFile
{
    qint64 size = 0; // of the input
    QString base; // P, or Q when decrypting
    QString output; // the cipher file, or Q
    QString temporary; // the output's name while it is written
    QStringList parts; // the private names of its parts' cipher or plaintext outputs
    bool started = false; // some output of it was seen
    bool complete = false; // its output reached its size: not looked at again
};

// How much of a file's output is there, and whether anything of it is.
struct Share
{
    double bytes = 0;
    bool started = false;
};

// lookEverywhere: also under the final name of a file not seen started yet.
Share shareOf(const WatchedFile &file, bool lookEverywhere)
{
    // An output grows under its temporary name and then takes its final one:
    // looked for in that order, so that a rename between the two is not missed.
    // Final names are given together at the end of a batch, long after the
    // temporary ones appeared: a file not seen under its temporary name costs
    // one look-up a poll.
    if (file.size <= MAX_PART_SIZE) {
        std::optional<qint64> size = sizeAt(file.temporary);
        if (!size && (file.started || lookEverywhere))
            size = sizeAt(file.output);
        return {double(size.value_or(0)), size.has_value()};
    }
    if (const auto joined = sizeAt(file.temporary))
        return {double(*joined) / 2.0 + double(file.size) / 2.0, true};
    if (sizeAt(file.output))
        return {double(file.size), true};
    Share share;
    for (const QString &part : file.parts) {
        const auto size = sizeAt(part);
        share.bytes += double(size.value_or(0)) / 2.0;
        share.started = share.started || size.has_value();
    }
    return share;
}

} // namespace

void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter,
    const ProgressOptions &options, const EndSignal *batchEnded, const QString &batchId)
{
    std::vector<WatchedFile> files;
    qint64 total = 0;
    const QString role = encrypting ? QStringLiteral("crypt") : QStringLiteral("plain");
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        WatchedFile file;
        file.size = fileSize(path);
        file.base = encrypting ? path : plaintextPath(path);
        file.output = encrypting ? file.base + QLatin1String(".crypt") : file.base;
        file.temporary = privatePath(file.base, batchId, i, std::nullopt, role);
        for (int part = 0; part < partCount(file.size); ++part)
            file.parts << privatePath(file.base, batchId, i, part, role);
        total += file.size;
        files.push_back(file);
    }
    if (total == 0)
        return;

    const int notStartedLimit = lookAhead();
    double completeBytes = 0;
    // The first poll finds the files an interrupted run finished before this one started.
    bool firstPoll = true;
    for (;;) {
        // Read before measuring, so that the last report sees the batch's final files.
        const bool ended = batchEnded && batchEnded->isSet();
        double sum = completeBytes;
        int notStartedInARow = 0;
        for (WatchedFile &file : files) {
            if (file.complete)
                continue;
            if (!ended && notStartedInARow >= notStartedLimit)
                break;
            const Share share = shareOf(file, firstPoll || ended);
            file.started = file.started || share.started;
            sum += share.bytes;
            if (share.bytes >= double(file.size)) {
                file.complete = true;
                completeBytes += share.bytes;
            }
            notStartedInARow = share.started ? 0 : notStartedInARow + 1;
        }
        firstPoll = false;
        progressReporter(sum / double(total) * options.progressMod + options.progressOffset);
        if (batchEnded)
            batchEnded->waitFor(options.pollPeriod);
        else
            std::this_thread::sleep_for(options.pollPeriod);
        if (sum >= double(total) || ended)
            return;
    }
}

void EndSignal::set()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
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
            result = isEncryption ? cryptFunc(paths, QStringList(), randomBytesExt, batchId)
                                  : cryptFunc(paths, otpPaths, std::nullopt, batchId);
        } catch (const std::exception &error) {
            result = BatchResult::allFailed(paths, CryptFailure::unexpected(error));
        } catch (...) {
            result = BatchResult::allFailed(paths, CryptFailure(CryptFailure::Kind::UNEXPECTED, QString()));
        }
        workerEnded.set();
    });
    worker.join();
    watcher.join();
    return result;
}

BatchResult encryptPathsWithProgress(const QStringList &plainPaths, const ProgressReporter &progressReporter,
    const std::optional<QByteArray> &randomBytesExt, const ProgressOptions &options, const StopRequest *stop)
{
    const CryptFunction batch
        = [stop](const QStringList &paths, const QStringList &, const std::optional<QByteArray> &padBytes,
              const QString &batchId) { return encryptPaths(paths, padBytes, stop, batchId); };
    return cryptPathsWithProgress(
        plainPaths, QStringList(), batch, watchEncryptionProgress, true, progressReporter, randomBytesExt, options);
}

BatchResult decryptPathsWithProgress(const QStringList &cryptPaths, const QStringList &otpPaths,
    const ProgressReporter &progressReporter, const ProgressOptions &options, const StopRequest *stop)
{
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
