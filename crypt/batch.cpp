#include "crypt/batch.h"

#include "crypt/parts.h"
#include "crypt/runhook.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>

namespace {

using Kind = CryptFailure::Kind;

QString comparablePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString outputFolder(const FileEntry &file)
{
    return QFileInfo(file.outputBase).absolutePath();
}

// The first failure of a file is the one it is reported with.
void failFile(FileEntry &file, const CryptFailure &failure)
{
    if (!file.failure)
        file.failure = failure;
}

// Removes files this batch created; a file that will not go is named with the failure.
void removeOutputs(FileEntry &file, const QStringList &paths)
{
    file.notRemoved += removeCreatedFiles(paths);
}

// How the inputs of file from the given one on stand against their records:
// VANISHED as soon as one is gone, else CHANGED (or why it could not be
// looked up) for the first that differs; nothing when all are as recorded.
std::optional<CryptFailure> departureOfInputs(const FileEntry &file, int firstInput)
{
    std::optional<CryptFailure> changed;
    for (int i = firstInput; i < file.inputs.size(); ++i) {
        const QString &input = file.inputs.at(i);
        try {
            if (!stateAt(input).isUnchangedSince(file.recorded.at(i)) && !changed)
                changed = CryptFailure(Kind::CHANGED, input);
        } catch (const CryptError &error) {
            if (error.failure().errorCode == ENOENT)
                return CryptFailure(Kind::VANISHED, input);
            if (!changed)
                changed = error.failure();
        }
    }
    return changed;
}

// The state of a listed input, or why the batch cannot use it.
std::optional<CryptFailure> recordInput(FileEntry &file, const QString &path)
{
    try {
        file.recorded << examineInput(path);
    } catch (const CryptError &error) {
        return error.failure();
    }
    return std::nullopt;
}

// Runs the jobs at once on a fresh pool and returns each one's failure,
// nothing for those that succeeded.
std::vector<std::optional<CryptFailure>> runOnPool(const std::vector<std::function<void()>> &jobs)
{
    std::vector<std::optional<CryptFailure>> failures(jobs.size());
    const std::unique_ptr<QThreadPool> pool = getExecutor();
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        pool->start([job = jobs[k], failure = &failures[k]] {
            try {
                job();
            } catch (const CryptError &error) {
                *failure = error.failure();
            } catch (const std::exception &error) {
                *failure = CryptFailure::unexpected(error);
            }
        });
    }
    pool->waitForDone();
    return failures;
}

} // namespace

void runBatch(std::vector<FileEntry> &files, const BatchKind &kind, BatchResult &result)
{
    if (!checkOutputsFree(files, kind, result))
        return;
    OutputFlush flush(files);
    runJobs(files, kind);
    joinSplitFiles(files, kind);
    flush.run(files, kind);
    reachRunPoint(RunPoint::OUTPUTS_COMPLETE);
    verifyInputs(files, kind);
    reachRunPoint(RunPoint::INPUTS_CHECKED);
    deleteInputs(files, kind);
}

bool checkOutputsFree(const std::vector<FileEntry> &files, const BatchKind &kind, BatchResult &result)
{
    QSet<QString> planned;
    for (const FileEntry &file : files) {
        if (file.failure)
            continue;
        QStringList outputs = kind.finalOutputs(file);
        for (int i = 0; i < file.parts; ++i)
            outputs += kind.partOutputs(file, i);
        for (const QString &output : qAsConst(outputs)) {
            if ((pathIsTaken(output) || planned.contains(comparablePath(output)))
                && !result.existingOutputs.contains(output))
                result.existingOutputs << output;
            planned.insert(comparablePath(output));
        }
    }
    if (result.existingOutputs.isEmpty())
        return true;
    result.error = BatchResult::Error::OUTPUTS_EXIST;
    return false;
}

void runJobs(std::vector<FileEntry> &files, const BatchKind &kind)
{
    struct PartJob
    {
        std::size_t file;
        std::optional<int> part;
    };
    std::vector<PartJob> partJobs;
    std::vector<std::function<void()>> jobs;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].failure)
            continue;
        const int count = std::max(files[f].parts, 1);
        for (int i = 0; i < count; ++i) {
            const std::optional<int> part = files[f].parts > 0 ? std::optional<int>(i) : std::nullopt;
            partJobs.push_back({f, part});
            jobs.push_back([&kind, file = files[f], part] { kind.transform(file, part); });
        }
    }
    const auto failures = runOnPool(jobs);
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        if (failures[k])
            failFile(files[partJobs[k].file], *failures[k]);
    }
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        FileEntry &file = files[partJobs[k].file];
        if (file.failure && !failures[k] && partJobs[k].part)
            removeOutputs(file, kind.partOutputs(file, *partJobs[k].part));
    }
}

void joinSplitFiles(std::vector<FileEntry> &files, const BatchKind &kind)
{
    std::vector<std::size_t> stitched;
    std::vector<std::function<void()>> jobs;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].parts > 0 && !files[f].failure) {
            stitched.push_back(f);
            jobs.push_back([&kind, file = files[f]] { kind.stitch(file); });
        }
    }
    const auto failures = runOnPool(jobs);
    for (std::size_t k = 0; k < stitched.size(); ++k) {
        if (!failures[k])
            continue;
        FileEntry &file = files[stitched[k]];
        failFile(file, *failures[k]);
        for (int i = 0; i < file.parts; ++i)
            removeOutputs(file, kind.partOutputs(file, i));
    }
}

OutputFlush::OutputFlush(const std::vector<FileEntry> &files)
{
    for (const FileEntry &file : files) {
        if (!file.failure)
            m_sync.watchFolder(outputFolder(file));
    }
}

void OutputFlush::run(std::vector<FileEntry> &files, const BatchKind &kind)
{
    for (FileEntry &file : files) {
        if (file.failure)
            continue;
        try {
            for (const QString &output : kind.finalOutputs(file))
                m_sync.syncFile(output);
            if (const auto failure = m_sync.syncFolder(outputFolder(file)))
                failFile(file, *failure);
        } catch (const CryptError &error) {
            failFile(file, error.failure());
        }
        if (file.failure)
            removeOutputs(file, kind.finalOutputs(file));
    }
}

void verifyInputs(std::vector<FileEntry> &files, const BatchKind &kind)
{
    for (FileEntry &file : files) {
        if (file.failure)
            continue;
        if (const auto departure = departureOfInputs(file, 0)) {
            failFile(file, *departure);
            if (departure->kind != Kind::VANISHED)
                removeOutputs(file, kind.finalOutputs(file));
        }
    }
}

void deleteInputs(std::vector<FileEntry> &files, const BatchKind &kind)
{
    // A file that failed keeps its inputs, also one that another file shares
    // (one pad file listed for two cipher files).
    QSet<QString> stillNeeded;
    const auto keepInputsOf = [&stillNeeded](const FileEntry &file) {
        for (const QString &input : file.inputs)
            stillNeeded.insert(comparablePath(input));
    };
    for (const FileEntry &file : files) {
        if (file.failure)
            keepInputsOf(file);
    }

    QSet<QString> deleted;
    for (int slot = 0; slot < 2; ++slot) {
        for (FileEntry &file : files) {
            if (file.failure || slot >= file.inputs.size())
                continue;
            const QString input = file.inputs.at(slot);
            if (deleted.contains(comparablePath(input)))
                continue; // one pad file listed for two cipher files
            if (stillNeeded.contains(comparablePath(input))) {
                file.failure = CryptFailure(Kind::KEPT_FOR_FAILED_FILE, input);
            } else if (const auto departure = departureOfInputs(file, slot)) {
                file.failure = departure;
                // While no input has gone, the outputs are taken back as after
                // the last read; after that they are all there is.
                if (slot == 0 && departure->kind != Kind::VANISHED) {
                    removeOutputs(file, kind.finalOutputs(file));
                    keepInputsOf(file);
                }
            } else if (const auto failure = deleteFile(input, Kind::DELETE_INPUT)) {
                file.failure = failure;
            } else {
                deleted.insert(comparablePath(input));
            }
        }
    }
}

void collectOutcome(const std::vector<FileEntry> &files, const QStringList &paths, BatchResult &result)
{
    QHash<int, const FileEntry *> byIndex;
    for (const FileEntry &file : files)
        byIndex.insert(file.listIndex, &file);
    for (int i = 0; i < paths.size(); ++i) {
        const FileEntry *file = byIndex.value(i);
        if (!file)
            continue;
        if (!file->failure) {
            if (result.error == BatchResult::Error::NONE)
                result.succeededPaths << paths.at(i);
        } else {
            result.failedFiles << FileFailure {paths.at(i), *file->failure, file->notRemoved};
        }
    }
}

BatchResult BatchResult::allFailed(const QStringList &paths, const CryptFailure &reason)
{
    BatchResult result;
    for (const QString &path : paths)
        result.failedFiles << FileFailure {path, reason, {}};
    return result;
}

std::unique_ptr<QThreadPool> getExecutor()
{
    // Threads on every system: the jobs share no memory, so worker processes
    // would isolate nothing more and only copy each pad into another process.
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(QThread::idealThreadCount());
    return pool;
}

BatchResult encryptPaths(const QStringList &paths, const std::optional<QByteArray> &randomBytesExt)
{
    BatchResult result;
    std::vector<FileEntry> files;
    qint64 total = 0;
    for (int i = 0; i < paths.size(); ++i) {
        FileEntry file;
        file.listIndex = i;
        file.inputs = QStringList {paths.at(i)};
        file.outputBase = paths.at(i);
        file.failure = recordInput(file, paths.at(i));
        if (!file.failure && file.recorded.first().links > 1) {
            // Deleting this name would leave the plaintext under the others.
            CryptFailure hardLinked {Kind::HARD_LINKED, paths.at(i)};
            hardLinked.linkCount = qint64(file.recorded.first().links);
            file.failure = hardLinked;
        }
        if (!file.failure) {
            file.size = file.recorded.first().size;
            file.parts = partCount(file.size);
            total += file.size;
        }
        files.push_back(file);
    }
    if (randomBytesExt && randomBytesExt->size() < total) {
        result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
        collectOutcome(files, paths, result);
        return result;
    }
    // Each file's pad is the next stretch of the external pad, in list order.
    qint64 doneBytes = 0;
    for (FileEntry &file : files) {
        if (!randomBytesExt || file.failure)
            continue;
        file.padSlice = randomBytesExt->mid(static_cast<int>(doneBytes), static_cast<int>(file.size));
        doneBytes += file.size;
    }

    BatchKind kind;
    kind.transform = [](const FileEntry &file, std::optional<int> part) {
        encryptRecordedPart(file.outputBase, file.recorded.first(), part, file.padSlice);
    };
    kind.stitch = [](const FileEntry &file) { stitchEncryptionParts(file.outputBase, file.parts); };
    kind.partOutputs = [](const FileEntry &file, int part) {
        return QStringList {partPath(file.outputBase, part, QStringLiteral("otp")),
            partPath(file.outputBase, part, QStringLiteral("crypt"))};
    };
    kind.finalOutputs = [](const FileEntry &file) {
        return QStringList {file.outputBase + QLatin1String(".otp"), file.outputBase + QLatin1String(".crypt")};
    };
    runBatch(files, kind, result);
    collectOutcome(files, paths, result);
    return result;
}

BatchResult decryptPaths(const QStringList &cryptPaths, const QStringList &otpPaths)
{
    BatchResult result;
    if (cryptPaths.size() != otpPaths.size()) {
        result.error = BatchResult::Error::LIST_LENGTH_MISMATCH;
        return result;
    }
    std::vector<FileEntry> files;
    for (int i = 0; i < cryptPaths.size(); ++i) {
        FileEntry file;
        file.listIndex = i;
        file.inputs = QStringList {cryptPaths.at(i), otpPaths.at(i)};
        file.outputBase = plaintextPath(cryptPaths.at(i));
        file.failure = recordInput(file, cryptPaths.at(i));
        if (!file.failure)
            file.failure = recordInput(file, otpPaths.at(i));
        if (file.outputBase.isEmpty())
            failFile(file, CryptFailure(Kind::NO_PLAINTEXT_NAME, cryptPaths.at(i)));
        if (comparablePath(cryptPaths.at(i)) == comparablePath(otpPaths.at(i)))
            failFile(file, CryptFailure(Kind::OWN_PAD, otpPaths.at(i)));
        files.push_back(file);
    }
    // The first pair whose sizes differ stops the batch; it is reported with
    // every file that failed on its own already.
    for (FileEntry &file : files) {
        if (file.failure)
            continue;
        const qint64 cryptSize = file.recorded.at(0).size;
        const qint64 otpSize = file.recorded.at(1).size;
        if (cryptSize != otpSize) {
            std::printf("cryptsize = %lld, otpsize = %lld\n", static_cast<long long>(cryptSize),
                static_cast<long long>(otpSize));
            std::fflush(stdout);
            result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
            CryptFailure mismatch {Kind::LENGTH_MISMATCH, file.inputs.at(1)};
            mismatch.otherPath = file.inputs.at(0);
            mismatch.size = otpSize;
            mismatch.otherSize = cryptSize;
            file.failure = mismatch;
            collectOutcome(files, cryptPaths, result);
            return result;
        }
        file.size = cryptSize;
        file.parts = partCount(cryptSize);
    }

    BatchKind kind;
    kind.transform = [](const FileEntry &file, std::optional<int> part) {
        decryptRecordedPart(file.inputs.at(0), file.recorded.at(0), file.inputs.at(1), file.recorded.at(1), part);
    };
    kind.stitch = [](const FileEntry &file) { stitchDecryptionParts(file.outputBase, file.parts); };
    kind.partOutputs = [](const FileEntry &file, int part) {
        return QStringList {partPath(file.outputBase, part, QStringLiteral("part"))};
    };
    kind.finalOutputs = [](const FileEntry &file) { return QStringList {file.outputBase}; };
    runBatch(files, kind, result);
    collectOutcome(files, cryptPaths, result);
    return result;
}
