#include "crypt/batch.h"

#include "crypt/folderlisting.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "crypt/runhook.h"
#include "crypt/systempath.h"
#include "crypt/takeover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <exception>

namespace {

using Kind = CryptFailure::Kind;
using Stage = FileEntry::Stage;

QString outputFolder(const FileEntry &file)
{
    return QFileInfo(file.outputBase).absolutePath();
}

bool isActive(const FileEntry &file)
{
    return !file.failure && file.stage != Stage::DONE;
}

// The first failure of a file is the one it is reported with. A stop is
// reported for the listed file, whichever output the job was writing.
void failFile(FileEntry &file, CryptFailure failure)
{
    if (failure.kind == Kind::STOPPED)
        failure.path = file.inputs.first();
    if (!file.failure)
        file.failure = failure;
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

// Records the state of each input, or why the batch cannot use it.
void recordInputs(FileEntry &file)
{
    try {
        for (const QString &input : qAsConst(file.inputs))
            file.recorded << examineInput(input);
    } catch (const CryptError &error) {
        failFile(file, error.failure());
    }
}

// A job of a phase: it returns the states of the outputs it completed.
using Job = std::function<QList<FileState>()>;

struct JobOutcome
{
    std::optional<CryptFailure> failure; // nothing when the job succeeded
    QList<FileState> written;
};

// Runs the jobs at once on a fresh pool (of threads threads, or the
// machine's default) and returns what each one did.
std::vector<JobOutcome> runOnPool(const std::vector<Job> &jobs, int threads = 0)
{
    std::vector<JobOutcome> outcomes(jobs.size());
    const std::unique_ptr<QThreadPool> pool = getExecutor();
    if (threads > 0)
        pool->setMaxThreadCount(threads);
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        // jobs and outcomes outlive the pool's work: waitForDone, or the pool's end.
        pool->start([job = &jobs[k], outcome = &outcomes[k]] {
            try {
                outcome->written = (*job)();
            } catch (const CryptError &error) {
                outcome->failure = error.failure();
            } catch (const std::exception &error) {
                outcome->failure = CryptFailure::unexpected(error);
            }
        });
    }
    pool->waitForDone();
    return outcomes;
}

// The identities of a file's complete outputs, as the journal keeps them.
QStringList identitiesOf(const QList<FileState> &written)
{
    QStringList identities;
    for (const FileState &state : written)
        identities << identityOf(state);
    return identities;
}

} // namespace

QStringList partOutputsOf(const FileEntry &file, const BatchKind &kind)
{
    QStringList outputs;
    for (int i = 0; i < file.parts; ++i)
        outputs += kind.partOutputs(file, i);
    return outputs;
}

void removeOwnFiles(FileEntry &file, const BatchKind &kind, const QStringList &paths)
{
    if (file.stage != Stage::TRANSFORM)
        return;
    const QStringList outputs = kind.finalOutputs(file);
    for (const QString &path : paths) {
        std::optional<CryptFailure> failure;
        if (isPrivatePathOf(path, file.batchId)) {
            failure = removePrivateFile(path);
        } else {
            const int index = int(outputs.indexOf(path));
            if (index < 0 || index >= file.identities.size()) {
                if (pathIsTaken(path))
                    failure = CryptFailure(Kind::NOT_OWN, path);
            } else {
                failure = removeOwnOutput(path, file.identities.at(index));
            }
        }
        if (failure)
            file.notRemoved << *failure;
    }
}

namespace {

// Every name a fresh file's transform may create besides its final outputs.
QStringList leftoversOf(const FileEntry &file, const BatchKind &kind)
{
    return temporaryOutputs(file, kind) + partOutputsOf(file, kind);
}

// The listed files of a batch before anything is known about them. A batch
// works on absolute paths, made once from the working folder as it is now: its
// record must name the same files from any other working folder, and no later
// look-up asks for the folder again. Nothing else in a path changes (a ".."
// after a link is the kernel's to resolve).
std::vector<FileEntry> listedFiles(const QStringList &paths, const QStringList &otpPaths, bool encrypting)
{
    const QDir workingFolder(workingFolderPath());
    const auto absolute = [&workingFolder](const QString &path) {
        return path.isEmpty() ? path : workingFolder.absoluteFilePath(path);
    };
    QString folderPrefix = workingFolder.absolutePath(); // one string for every relative path
    if (!folderPrefix.endsWith(QLatin1Char('/')))
        folderPrefix += QLatin1Char('/');
    std::vector<FileEntry> files;
    files.reserve(std::size_t(paths.size()));
    for (int i = 0; i < paths.size(); ++i) {
        FileEntry file;
        file.listIndex = i;
        file.inputs = encrypting ? QStringList {absolute(paths.at(i))}
                                 : QStringList {absolute(paths.at(i)), absolute(otpPaths.at(i))};
        if (!paths.at(i).isEmpty() && QDir::isRelativePath(paths.at(i)))
            file.listedPrefix = folderPrefix;
        file.outputBase = encrypting ? file.inputs.first() : plaintextPath(file.inputs.first());
        file.listedInputs = file.inputs;
        files.push_back(file);
    }
    return files;
}

// A path as the user listed it: relative when the listed path was.
QString shownPath(const FileEntry &file, const QString &path)
{
    if (file.listedPrefix.isEmpty() || !path.startsWith(file.listedPrefix))
        return path;
    return path.mid(file.listedPrefix.size());
}

// A failure as the user reads it: one on a private name is told about the
// listed file and the output it concerns.
CryptFailure shownFailure(const FileEntry &file, CryptFailure failure)
{
    failure = aboutListedFile(failure, file.listedInputs.first(), file.batchId);
    failure.path = shownPath(file, failure.path);
    if (!failure.otherPath.isEmpty())
        failure.otherPath = shownPath(file, failure.otherPath);
    return failure;
}

// The record of this batch: every file it works on, with every name it may create.
// The record names a file from its start to the batch's end, failed or not:
// until the end, any of its private names may still be on disk.
JournalRecord recordOf(const std::vector<FileEntry> &files, const BatchKind &kind, const QString &batchId)
{
    JournalRecord record;
    record.id = batchId;
    record.encrypting = kind.encrypting;
    for (const FileEntry &file : files) {
        if (!file.inRecord)
            continue;
        JournalFile entry {file.listedInputs, kind.finalOutputs(file), {}, file.identities};
        if (file.stage == Stage::TRANSFORM)
            entry.leftovers = leftoversOf(file, kind);
        record.files << entry;
    }
    return record;
}

// The outputs that interrupted runs recorded as complete, with their identities.
QHash<QString, QString> unfinishedOutputs(BatchJournal &journal)
{
    QHash<QString, QString> outputs;
    for (const StoredJournal &stored : journal.records()) {
        if (stored.running)
            continue;
        for (const JournalFile &file : stored.record.files) {
            for (int i = 0; i < file.outputs.size() && i < file.identities.size(); ++i)
                outputs.insert(comparablePath(file.outputs.at(i)), file.identities.at(i));
        }
    }
    return outputs;
}

// What encryption and decryption do with their listed files before the batch
// starts: record the inputs, find the sizes, share out an external pad. False
// when the batch must stop (result says why).
using Preparation = std::function<bool(std::vector<FileEntry> &files, BatchResult &result)>;

// An output whose name cannot fit fails its file before anything is written;
// the private names are shortened to fit and are never the reason.
void refuseLongNames(std::vector<FileEntry> &files, const BatchKind &kind)
{
    for (FileEntry &file : files) {
        if (!isActive(file) || file.stage != Stage::TRANSFORM)
            continue;
        for (const QString &output : kind.finalOutputs(file)) {
            const QString name = output.mid(output.lastIndexOf(QLatin1Char('/')) + 1);
            if (QFile::encodeName(name).size() > NAME_BYTES) {
                failFile(file, CryptFailure(Kind::NAME_TOO_LONG, output));
                break;
            }
        }
    }
}

// What the record keeps once the batch has ended: after a stop every file it
// named, so that the same list again finds the finished ones done and makes
// the others; otherwise only files with something of theirs left to remove.
// Nothing when nothing is left.
std::optional<JournalRecord> restOf(const std::vector<FileEntry> &files, const BatchKind &kind, const QString &batchId)
{
    const bool stopped = std::any_of(files.cbegin(), files.cend(),
        [](const FileEntry &file) { return file.failure && file.failure->kind == Kind::STOPPED; });
    JournalRecord rest;
    rest.id = batchId;
    rest.encrypting = kind.encrypting;
    for (const FileEntry &file : files) {
        if (!file.inRecord)
            continue;
        QStringList pending;
        bool outputStayed = false;
        for (const CryptFailure &left : file.notRemoved) {
            if (left.kind == Kind::NOT_OWN)
                continue; // not Tarvel's: named once, never touched
            if (isPrivatePathOf(left.path, batchId))
                pending << left.path;
            else
                outputStayed = true;
        }
        if (!stopped && pending.isEmpty() && !outputStayed)
            continue;
        rest.files << JournalFile {file.listedInputs, kind.finalOutputs(file), pending, file.identities};
    }
    if (rest.files.isEmpty())
        return std::nullopt;
    return rest;
}

// A batch from the listed files to its outcome: the record, the files an
// interrupted run left, the checks, the phases.
BatchResult runListedBatch(const QStringList &listedPaths, const QStringList &listedOtpPaths, const BatchKind &kind,
    const Preparation &prepare, const StopRequest *stop, const QString &givenBatchId)
{
    BatchResult result;
    const QString batchId = givenBatchId.isEmpty() ? newBatchId() : givenBatchId;
    std::vector<FileEntry> files = listedFiles(listedPaths, listedOtpPaths, kind.encrypting);
    for (FileEntry &file : files)
        file.batchId = batchId;
    BatchJournal journal;
    QList<CryptFailure> notices;
    try {
        journal.open();
        // Nothing that a running batch names is touched, not even to finish it.
        leaveFilesInUse(files, kind, namesInUse(journal));
        clearLeftovers(journal, notices);
        takeOverListed(files, kind, journal);
        for (FileEntry &file : files) {
            if (isActive(file))
                recordInputs(file);
        }
        const auto stopEarly = [&] {
            collectOutcome(files, listedPaths, result);
            result.notices = journal.notices() + notices + result.notices;
            return result;
        };
        if (!prepare(files, result))
            return stopEarly();
        refuseLongNames(files, kind);
        if (!checkOutputsFree(files, kind, unfinishedOutputs(journal), result))
            return stopEarly();
        for (FileEntry &file : files)
            file.inRecord = isActive(file);
        journal.begin(recordOf(files, kind, batchId));
    } catch (const CryptError &error) {
        BatchResult failed = BatchResult::allFailed(listedPaths, error.failure());
        failed.notices = journal.notices() + notices;
        return failed;
    }
    reachRunPoint(RunPoint::JOURNAL_WRITTEN);
    runBatch(files, kind, stop, [&](std::vector<FileEntry> &flushed) {
        try {
            journal.update(recordOf(flushed, kind, batchId));
        } catch (const CryptError &error) {
            for (FileEntry &file : flushed) {
                if (isActive(file) && file.stage == Stage::TRANSFORM) {
                    failFile(file, error.failure());
                    removeOwnFiles(file, kind, temporaryOutputs(file, kind));
                }
            }
        }
    });
    if (const auto failure = journal.finish(restOf(files, kind, batchId)))
        notices << *failure;
    collectOutcome(files, listedPaths, result);
    result.notices = journal.notices() + notices + result.notices;
    return result;
}

BatchKind encryptionKind()
{
    BatchKind kind;
    kind.encrypting = true;
    kind.roles = QStringList {QStringLiteral("otp"), QStringLiteral("crypt")};
    kind.transform
        = [](const FileEntry &file, std::optional<int> part, const QStringList &outputs, const StopRequest *stop) {
              return encryptRecordedPart(
                  file.outputBase, file.recorded.first(), part, file.padSlice, outputs.at(0), outputs.at(1), stop);
          };
    kind.partOutputs = [roles = kind.roles](const FileEntry &file, int part) {
        QStringList outputs;
        for (const QString &role : roles)
            outputs << privatePath(file.outputBase, file.batchId, file.listIndex, part, role);
        return outputs;
    };
    kind.finalOutputs = [](const FileEntry &file) {
        return QStringList {file.outputBase + QLatin1String(".otp"), file.outputBase + QLatin1String(".crypt")};
    };
    kind.outputsHoldInputs = [](const FileEntry &file) {
        return outputsMatch(
            file.outputBase, file.outputBase + QLatin1String(".otp"), file.outputBase + QLatin1String(".crypt"));
    };
    return kind;
}

BatchKind decryptionKind()
{
    BatchKind kind;
    kind.encrypting = false;
    kind.roles = QStringList {QStringLiteral("plain")};
    kind.transform
        = [](const FileEntry &file, std::optional<int> part, const QStringList &outputs, const StopRequest *stop) {
              return decryptRecordedPart(file.inputs.at(0), file.recorded.at(0), file.inputs.at(1), file.recorded.at(1),
                  part, outputs.at(0), stop);
          };
    kind.partOutputs = [roles = kind.roles](const FileEntry &file, int part) {
        return QStringList {privatePath(file.outputBase, file.batchId, file.listIndex, part, roles.first())};
    };
    kind.finalOutputs = [](const FileEntry &file) { return QStringList {file.outputBase}; };
    kind.outputsHoldInputs
        = [](const FileEntry &file) { return outputsMatch(file.outputBase, file.inputs.at(1), file.inputs.at(0)); };
    return kind;
}

} // namespace

QStringList temporaryOutputs(const FileEntry &file, const BatchKind &kind)
{
    QStringList temporaries;
    for (const QString &role : kind.roles)
        temporaries << privatePath(file.outputBase, file.batchId, file.listIndex, std::nullopt, role);
    return temporaries;
}

void runBatch(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop,
    const std::function<void(std::vector<FileEntry> &)> &recordOutputs)
{
    OutputFlush flush;
    flush.watch(files);
    runJobs(files, kind, stop);
    reachRunPoint(RunPoint::JOBS_DONE);
    joinSplitFiles(files, kind, stop);
    flush.run(files, kind);
    recordOutputs(files);
    reachRunPoint(RunPoint::OUTPUTS_FLUSHED);
    flush.publish(files, kind);
    reachRunPoint(RunPoint::OUTPUTS_COMPLETE);
    deleteInputs(files, kind);
}

bool checkOutputsFree(const std::vector<FileEntry> &files, const BatchKind &kind,
    const QHash<QString, QString> &unfinished, BatchResult &result)
{
    QSet<QString> named;
    const auto name
        = [&result, &unfinished, &named](const QString &path, const QString &shown, const QString &comparable) {
              if (named.contains(shown))
                  return;
              named.insert(shown);
              result.existingOutputs << shown;
              const auto recorded = unfinished.constFind(comparable);
              if (recorded == unfinished.cend())
                  return;
              try {
                  if (identityOf(stateThroughDescriptor(path)) == recorded.value())
                      result.unfinishedOutputs << shown;
              } catch (const CryptError &) {
              }
          };
    QSet<QString> planned;
    FolderListing listing;
    for (const FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM)
            continue;
        for (const QString &output : kind.finalOutputs(file)) {
            const QString comparable = comparablePath(output);
            if (listing.isTaken(output) || planned.contains(comparable))
                name(output, shownPath(file, output), comparable);
            planned.insert(comparable);
        }
    }
    if (result.existingOutputs.isEmpty())
        return true;
    result.error = BatchResult::Error::OUTPUTS_EXIST;
    return false;
}

void runJobs(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop)
{
    struct PartJob
    {
        std::size_t file;
        std::optional<int> part;
    };
    std::vector<PartJob> partJobs;
    std::vector<Job> jobs;
    // Jobs read their file where it is, and make its names when they run: a
    // copy of each in each of 100,000 queued jobs would cost more than the list.
    // Nothing changes files until every job has ended.
    for (std::size_t f = 0; f < files.size(); ++f) {
        const FileEntry &file = files[f];
        if (file.failure)
            continue;
        if (file.stage == Stage::CHECK_OUTPUTS) {
            partJobs.push_back({f, std::nullopt});
            jobs.push_back([&kind, &file] {
                if (!kind.outputsHoldInputs(file))
                    throw CryptError(CryptFailure(Kind::UNFINISHED_MISMATCH, file.inputs.first()));
                return QList<FileState>();
            });
            continue;
        }
        if (file.stage != Stage::TRANSFORM)
            continue;
        if (file.parts == 0) {
            partJobs.push_back({f, std::nullopt});
            jobs.push_back([&kind, &file, stop] {
                return kind.transform(file, std::nullopt, temporaryOutputs(file, kind), stop);
            });
            continue;
        }
        for (int i = 0; i < file.parts; ++i) {
            partJobs.push_back({f, i});
            jobs.push_back([&kind, &file, i, stop] {
                kind.transform(file, i, kind.partOutputs(file, i), stop);
                return QList<FileState>(); // parts are no outputs of the batch
            });
        }
    }
    const auto outcomes = runOnPool(jobs);
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        FileEntry &file = files[partJobs[k].file];
        if (outcomes[k].failure)
            failFile(file, *outcomes[k].failure);
        else if (file.stage == Stage::TRANSFORM && !partJobs[k].part)
            file.identities = identitiesOf(outcomes[k].written);
    }
    // A failed file loses what every one of its jobs wrote: a failed job
    // removes its outputs itself, but not when it cannot even look at them.
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        FileEntry &file = files[partJobs[k].file];
        if (file.failure)
            removeOwnFiles(file, kind,
                partJobs[k].part ? kind.partOutputs(file, *partJobs[k].part) : temporaryOutputs(file, kind));
    }
}

void joinSplitFiles(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop)
{
    std::vector<std::size_t> stitched;
    std::vector<Job> jobs;
    // Parts that would not go once appended, per join: filled by its job alone.
    std::deque<QList<CryptFailure>> partsLeft;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const FileEntry &file = files[f];
        if (file.parts == 0 || file.failure || file.stage != Stage::TRANSFORM)
            continue;
        partsLeft.emplace_back();
        // Pads first: a cipher file only appears once its pad is complete.
        QList<Join> joins;
        const QStringList targets = temporaryOutputs(file, kind);
        for (int output = 0; output < targets.size(); ++output) {
            Join join {{}, targets.at(output)};
            for (int i = 0; i < file.parts; ++i)
                join.parts << kind.partOutputs(file, i).at(output);
            joins << join;
        }
        stitched.push_back(f);
        jobs.push_back(
            [joins, stop, notRemoved = &partsLeft[stitched.size() - 1]] { return joinParts(joins, stop, notRemoved); });
    }
    const auto outcomes = runOnPool(jobs);
    for (std::size_t k = 0; k < stitched.size(); ++k) {
        FileEntry &file = files[stitched[k]];
        file.notRemoved += partsLeft[k];
        if (!outcomes[k].failure) {
            file.identities = identitiesOf(outcomes[k].written);
            continue;
        }
        failFile(file, *outcomes[k].failure);
        removeOwnFiles(file, kind, partOutputsOf(file, kind));
    }
}

void OutputFlush::watch(const std::vector<FileEntry> &files)
{
    for (const FileEntry &file : files) {
        if (!file.failure && file.stage == Stage::TRANSFORM)
            m_sync.watchFileSystemOf(outputFolder(file));
    }
}

void OutputFlush::run(std::vector<FileEntry> &files, const BatchKind &kind)
{
    std::vector<Job> flushes;
    std::vector<std::size_t> owners;
    qint64 ownBytes = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].failure || files[f].stage != Stage::TRANSFORM)
            continue;
        const QStringList temporaries = temporaryOutputs(files[f], kind);
        for (int i = 0; i < temporaries.size(); ++i) {
            flushes.push_back([this, output = temporaries.at(i), identity = files[f].identities.value(i)] {
                m_sync.syncFile(output, identity);
                return QList<FileState>();
            });
            owners.push_back(f);
            ownBytes += files[f].size;
        }
    }
    // File by file, all outputs are flushed at once: the disk takes many
    // requests together, and no flush waits for another. A failed flush of a
    // whole file system leaves it to them, which name the file that failed.
    if (!flushes.empty() && !m_sync.syncAllTogether(ownBytes, qint64(flushes.size()))) {
        const auto outcomes = runOnPool(flushes, PARALLEL_FLUSHES);
        for (std::size_t k = 0; k < owners.size(); ++k) {
            if (outcomes[k].failure)
                failFile(files[owners[k]], *outcomes[k].failure);
        }
    }
    // Their identities were taken as they were written; an interrupted run's
    // outputs come with the identities it recorded.
    for (FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM)
            continue;
        if (const auto failure = m_sync.syncFolder(outputFolder(file)))
            failFile(file, *failure);
    }
    for (FileEntry &file : files) {
        if (file.failure && file.stage == Stage::TRANSFORM)
            removeOwnFiles(file, kind, temporaryOutputs(file, kind));
    }
}

void OutputFlush::publish(std::vector<FileEntry> &files, const BatchKind &kind)
{
    for (FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM)
            continue;
        const QStringList temporaries = temporaryOutputs(file, kind);
        const QStringList outputs = kind.finalOutputs(file);
        int renamed = 0;
        try {
            for (; renamed < outputs.size(); ++renamed) {
                renameWithoutReplacing(temporaries.at(renamed), outputs.at(renamed));
                reachRunPoint(RunPoint::OUTPUT_RENAMED, outputs.at(renamed));
            }
        } catch (const CryptError &error) {
            failFile(file, error.failure());
            removeOwnFiles(file, kind, outputs.mid(0, renamed) + temporaries.mid(renamed));
        }
    }
    // The new names must be on disk before an input goes; so must the names of
    // outputs an interrupted run left, whose data it flushed before naming them.
    for (FileEntry &file : files) {
        if (!isActive(file))
            continue;
        if (const auto failure = m_sync.syncNames(outputFolder(file))) {
            failFile(file, *failure);
            removeOwnFiles(file, kind, kind.finalOutputs(file));
        }
    }
}

namespace {

// The first of a file's outputs that is not, as a descriptor opened on it
// now finds it, the very file recorded as written (CHANGED); nothing when all are.
std::optional<CryptFailure> changedOutput(const FileEntry &file, const BatchKind &kind)
{
    const QStringList outputs = kind.finalOutputs(file);
    for (int i = 0; i < outputs.size(); ++i) {
        bool same = false;
        try {
            const FileState found = stateThroughDescriptor(outputs.at(i));
            same = found.type == FileState::Type::REGULAR && i < file.identities.size()
                && identityOf(found) == file.identities.at(i);
        } catch (const CryptError &error) {
            // An output that cannot be looked at is not known to be unchanged: why is said as it is.
            if (error.failure().errorCode != ENOENT)
                return error.failure();
        }
        if (!same)
            return CryptFailure(Kind::CHANGED, outputs.at(i));
    }
    return std::nullopt;
}

} // namespace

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
            if (!isActive(file) || slot >= file.inputs.size())
                continue;
            const QString input = file.inputs.at(slot);
            if (deleted.contains(comparablePath(input)))
                continue; // one pad file listed for two cipher files
            if (stillNeeded.contains(comparablePath(input))) {
                file.failure = CryptFailure(Kind::KEPT_FOR_FAILED_FILE, input);
            } else if (const auto changed = slot == 0 ? changedOutput(file, kind) : std::nullopt) {
                // Not what was written: the inputs are all there is. A pad and
                // cipher still of Tarvel's go, lest they pass for the plaintext's.
                file.failure = changed;
                keepInputsOf(file);
                if (kind.encrypting)
                    removeOwnFiles(file, kind, kind.finalOutputs(file));
            } else if (const auto departure = departureOfInputs(file, slot)) {
                file.failure = departure;
                // While no input has gone, a plaintext's stale pad and cipher
                // are taken back; after that the outputs are all there is.
                if (slot == 0 && departure->kind != Kind::VANISHED) {
                    if (kind.encrypting)
                        removeOwnFiles(file, kind, kind.finalOutputs(file));
                    keepInputsOf(file);
                }
            } else if (const auto failure = deleteFile(input, Kind::DELETE_INPUT)) {
                file.failure = failure;
            } else {
                deleted.insert(comparablePath(input));
                reachRunPoint(RunPoint::INPUT_DELETED, input);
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
            for (const CryptFailure &failure : file->notRemoved)
                result.notices << shownFailure(*file, failure);
        } else {
            QList<CryptFailure> notRemoved;
            for (const CryptFailure &failure : file->notRemoved)
                notRemoved << shownFailure(*file, failure);
            result.failedFiles << FileFailure {paths.at(i), shownFailure(*file, *file->failure), notRemoved};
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

BatchResult encryptPaths(const QStringList &paths, const std::optional<QByteArray> &randomBytesExt,
    const StopRequest *stop, const QString &batchId)
{
    const Preparation prepare = [&randomBytesExt](std::vector<FileEntry> &files, BatchResult &result) {
        qint64 total = 0;
        for (FileEntry &file : files) {
            if (file.failure || file.recorded.isEmpty())
                continue;
            const FileState &plain = file.recorded.first();
            if (plain.links > 1) {
                // Deleting this name would leave the plaintext under the others.
                CryptFailure hardLinked {Kind::HARD_LINKED, file.inputs.first()};
                hardLinked.linkCount = qint64(plain.links);
                failFile(file, hardLinked);
            } else if (file.stage == Stage::TRANSFORM) {
                file.size = plain.size;
                file.parts = partCount(file.size);
                total += file.size;
            }
        }
        if (randomBytesExt && randomBytesExt->size() < total) {
            result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
            return false;
        }
        // Each file's pad is the next stretch of the external pad, in list order.
        qint64 doneBytes = 0;
        for (FileEntry &file : files) {
            if (!randomBytesExt || file.failure || file.stage != Stage::TRANSFORM)
                continue;
            file.padSlice = randomBytesExt->mid(static_cast<int>(doneBytes), static_cast<int>(file.size));
            doneBytes += file.size;
        }
        return true;
    };
    return runListedBatch(paths, QStringList(), encryptionKind(), prepare, stop, batchId);
}

BatchResult decryptPaths(
    const QStringList &cryptPaths, const QStringList &otpPaths, const StopRequest *stop, const QString &batchId)
{
    if (cryptPaths.size() != otpPaths.size()) {
        BatchResult result;
        result.error = BatchResult::Error::LIST_LENGTH_MISMATCH;
        return result;
    }
    const Preparation prepare = [](std::vector<FileEntry> &files, BatchResult &result) {
        for (FileEntry &file : files) {
            if (file.outputBase.isEmpty())
                failFile(file, CryptFailure(Kind::NO_PLAINTEXT_NAME, file.inputs.at(0)));
            else if (file.inputs.size() == 2 && comparablePath(file.inputs.at(0)) == comparablePath(file.inputs.at(1)))
                failFile(file, CryptFailure(Kind::OWN_PAD, file.inputs.at(1)));
        }
        // The first pair whose sizes differ stops the batch; it is reported with
        // every file that failed on its own already.
        for (FileEntry &file : files) {
            if (file.failure || file.stage != Stage::TRANSFORM)
                continue;
            const qint64 cryptSize = file.recorded.at(0).size;
            const qint64 otpSize = file.recorded.at(1).size;
            if (cryptSize != otpSize) {
                result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
                CryptFailure mismatch {Kind::LENGTH_MISMATCH, file.inputs.at(1)};
                mismatch.otherPath = file.inputs.at(0);
                mismatch.size = otpSize;
                mismatch.otherSize = cryptSize;
                file.failure = mismatch;
                return false;
            }
            file.size = cryptSize;
            file.parts = partCount(cryptSize);
        }
        return true;
    };
    return runListedBatch(cryptPaths, otpPaths, decryptionKind(), prepare, stop, batchId);
}

QList<InterruptedBatch> findInterruptedBatches()
{
    QList<InterruptedBatch> batches;
    for (const JournalRecord &record : interruptedJournals()) {
        InterruptedBatch batch {record.encrypting, {}, {}};
        for (const JournalFile &file : record.files) {
            batch.paths << file.inputs.first();
            if (!record.encrypting)
                batch.otpPaths << file.inputs.value(1);
        }
        if (!batch.paths.isEmpty())
            batches << batch;
    }
    return batches;
}
