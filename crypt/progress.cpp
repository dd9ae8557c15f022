#include "crypt/progress.h"

#include "crypt/fileio.h"
#include "crypt/parts.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded, std::chrono::milliseconds pollPeriod)
{
    std::vector<qint64> sizes;
    qint64 total = 0;
    for (const QString &path : paths) {
        sizes.push_back(fileSize(path));
        total += sizes.back();
    }
    if (total == 0)
        return;

    for (;;) {
        // Read before measuring, so that the last report sees the batch's final files.
        const bool ended = batchEnded && batchEnded->isSet();
        double sum = 0;
        for (int i = 0; i < paths.size(); ++i) {
            const qint64 size = sizes[std::size_t(i)];
            const QString base = encrypting ? paths.at(i) : plaintextPath(paths.at(i));
            const QString output = encrypting ? base + QLatin1String(".crypt") : base;
            // An output grows under its temporary name and then takes its final one.
            const QString temporary = temporaryPath(output);
            if (size <= MAX_PART_SIZE) {
                sum += std::max(fileSize(output), fileSize(temporary));
            } else if (fileExists(output)) {
                sum += size;
            } else if (fileExists(temporary)) {
                sum += fileSize(temporary) / 2.0 + size / 2.0;
            } else {
                const int count = partCount(size);
                for (int part = 0; part < count; ++part)
                    sum += fileSize(partPath(base, part, encrypting ? QStringLiteral("crypt") : QStringLiteral("part")))
                        / 2.0;
            }
        }
        progressReporter(sum / double(total) * progressMod + progressOffset);
        if (batchEnded)
            batchEnded->waitFor(pollPeriod);
        else
            std::this_thread::sleep_for(pollPeriod);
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
    const ProgressReporter &progressReporter, const std::optional<QByteArray> &randomBytesExt, int progressMod,
    int progressOffset, std::chrono::milliseconds pollPeriod)
{
    BatchResult result;
    EndSignal workerEnded;
    std::thread watcher([&] {
        try {
            watcherFunc(paths, progressReporter, progressMod, progressOffset, &workerEnded, pollPeriod);
        } catch (...) {
            // Progress is only an estimate; the batch goes on without it.
        }
    });
    std::thread worker([&] {
        try {
            result = isEncryption ? cryptFunc(paths, QStringList(), randomBytesExt)
                                  : cryptFunc(paths, otpPaths, std::nullopt);
        } catch (const std::exception &error) {
            // Which files got done is unknown: none is reported as a success.
            result = BatchResult::allFailed(paths, CryptFailure::unexpected(error));
        }
        workerEnded.set();
    });
    worker.join();
    watcher.join();
    return result;
}

BatchResult encryptPathsWithProgress(const QStringList &plainPaths, const ProgressReporter &progressReporter,
    const std::optional<QByteArray> &randomBytesExt, int progressMod, int progressOffset,
    std::chrono::milliseconds pollPeriod, const StopRequest *stop)
{
    const CryptFunction batch
        = [stop](const QStringList &paths, const QStringList &, const std::optional<QByteArray> &padBytes) {
              return encryptPaths(paths, padBytes, stop);
          };
    return cryptPathsWithProgress(plainPaths, QStringList(), batch, watchEncryptionProgress, true, progressReporter,
        randomBytesExt, progressMod, progressOffset, pollPeriod);
}

BatchResult decryptPathsWithProgress(const QStringList &cryptPaths, const QStringList &otpPaths,
    const ProgressReporter &progressReporter, int progressMod, int progressOffset, std::chrono::milliseconds pollPeriod,
    const StopRequest *stop)
{
    const CryptFunction batch = [stop](const QStringList &paths, const QStringList &pads,
                                    const std::optional<QByteArray> &) { return decryptPaths(paths, pads, stop); };
    return cryptPathsWithProgress(cryptPaths, otpPaths, batch, watchDecryptionProgress, false, progressReporter,
        std::nullopt, progressMod, progressOffset, pollPeriod);
}

void watchEncryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded, std::chrono::milliseconds pollPeriod)
{
    watchProgress(paths, true, progressReporter, progressMod, progressOffset, batchEnded, pollPeriod);
}

void watchDecryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded, std::chrono::milliseconds pollPeriod)
{
    watchProgress(paths, false, progressReporter, progressMod, progressOffset, batchEnded, pollPeriod);
}
