#include "crypt/batch.h"

#include "crypt/batchprogress.h"
#include "crypt/folderlisting.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "crypt/runhook.h"
#include "crypt/spacecheck.h"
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
#include <sys/resource.h>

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

// The state of each of a file's outputs, from the descriptors that wrote them.
QList<FileState> statesOf(const FileOutputs &outputs)
{
    QList<FileState> states;
    for (const auto &output : outputs)
        states << output->state();
    return states;
}

// The outputs of a file, created unnamed in their folder (or under its
// private names where the folder takes no unnamed file).
std::shared_ptr<FileOutputs> createOutputs(const FileEntry &file, const BatchKind &kind)
{
    auto outputs = std::make_shared<FileOutputs>();
    const QStringList finals = kind.finalOutputs(file);
    const QStringList temporaries = temporaryOutputs(file, kind);
    const QList<int> permissions = kind.permissions(file);
    for (int i = 0; i < finals.size(); ++i)
        outputs->push_back(std::make_unique<OutputFile>(finals.at(i), temporaries.at(i), permissions.at(i)));
    return outputs;
}

// A failed file lets go of the outputs it has not published: unnamed ones
// are gone with their descriptors; named ones are removed with proof, and
// what stays is named.
void dropOutputs(FileEntry &file)
{
    if (!file.outputs)
        return;
    for (const auto &output : *file.outputs) {
        if (const auto failure = output->discard())
            file.notRemoved << *failure;
    }
    file.outputs.reset();
}

bool inGroup(const FileEntry &file, int group)
{
    return file.group == group;
}

// How many outputs a group may hold open at once. A group's outputs stay
// open from their creation until they are linked, so the soft limit on open
// files is raised to the hard one; half of it is left to the inputs being
// read, the record, the folders and the rest of the program.
int openOutputLimit()
{
    static const int limit = [] {
        struct rlimit limits
        {
        };
        if (::getrlimit(RLIMIT_NOFILE, &limits) != 0)
            return 256;
        if (limits.rlim_cur != RLIM_INFINITY && limits.rlim_cur < limits.rlim_max) {
            struct rlimit raised = limits;
            raised.rlim_cur = limits.rlim_max;
            if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
                limits = raised;
        }
        const rlim_t usable = limits.rlim_cur == RLIM_INFINITY ? rlim_t(1) << 20 : limits.rlim_cur;
        return int(std::clamp<rlim_t>(usable / 2, 16, rlim_t(1) << 19));
    }();
    return limit;
}

} // namespace

int formGroups(std::vector<FileEntry> &files, const BatchKind &kind)
{
    const int limit = openOutputLimit();
    const int perFile = int(kind.roles.size());
    int group = 0;
    int open = 0;
    for (FileEntry &file : files) {
        if (isActive(file) && file.stage == Stage::TRANSFORM) {
            if (open > 0 && open + perFile > limit) {
                ++group;
                open = 0;
            }
            open += perFile;
        }
        file.group = group;
    }
    return group + 1;
}

PrivateFileProof privateProofOf(const FileEntry &file, int index)
{
    PrivateFileProof proof;
    proof.folder = file.privateFolders.value(index);
    proof.file = file.privateFiles.value(index);
    if (proof.file == QLatin1String("-"))
        proof.file.clear();
    for (const QString &identity : file.identities)
        proof.outputs << identity.section(QLatin1Char(':'), 0, 1);
    return proof;
}

void removeOwnFiles(FileEntry &file, const BatchKind &kind, const QStringList &paths)
{
    if (file.stage != Stage::TRANSFORM)
        return;
    const QStringList outputs = kind.finalOutputs(file);
    const QStringList temporaries = temporaryOutputs(file, kind);
    for (const QString &path : paths) {
        const bool named = std::any_of(file.notRemoved.cbegin(), file.notRemoved.cend(),
            [&path](const CryptFailure &left) { return left.path == path; });
        if (named)
            continue; // said already, by the output that would not go
        std::optional<CryptFailure> failure;
        if (isPrivatePathOf(path, file.batchId)) {
            const int index = int(temporaries.indexOf(path));
            if (index >= 0 && file.privateFiles.value(index) == QLatin1String("-"))
                continue; // made unnamed: no file ever had this name
            failure = removePrivateFile(path, index >= 0 ? privateProofOf(file, index) : PrivateFileProof());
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

// Every name a fresh file's transform may create besides its final outputs:
// only where its folder takes no unnamed file.
QStringList leftoversOf(const FileEntry &file, const BatchKind &kind)
{
    return temporaryOutputs(file, kind);
}

// The listed files of a batch before anything is known about them. A batch
// works on absolute paths, made once from the working folder as it is now: its
// record must name the same files from any other working folder, and no later
// look-up asks for the folder again. Nothing else in a path changes (a ".."
// after a link is the kernel's to resolve).
// Encrypting, otpPaths says where each pad goes (empty: beside its file).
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
        if (encrypting)
            file.padOutput = otpPaths.isEmpty() ? file.outputBase + QLatin1String(".otp") : absolute(otpPaths.at(i));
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

// Names a private name of file's (the index-th of temporaryOutputs) in its
// record, with what proves it the batch's; one made unnamed is no leftover.
void addLeftover(JournalFile &entry, const FileEntry &file, int index, const QString &path)
{
    const QString made = file.privateFiles.value(index);
    if (made == QLatin1String("-"))
        return;
    entry.leftovers << path;
    entry.leftoverFolders << file.privateFolders.value(index);
    entry.leftoverFiles << made;
}

// Where each private name's folder is, as the record first names it: a
// leftover is looked for by it, wherever the folder has gone meanwhile.
void takeFolderPlaces(std::vector<FileEntry> &files, const BatchKind &kind)
{
    QHash<QString, QString> places; // folder -> its place
    for (FileEntry &file : files) {
        if (!isActive(file) || file.stage != Stage::TRANSFORM)
            continue;
        file.privateFolders.clear();
        for (const QString &temporary : temporaryOutputs(file, kind)) {
            const QString folder = temporary.left(temporary.lastIndexOf(QLatin1Char('/')));
            auto found = places.constFind(folder);
            if (found == places.cend())
                found = places.insert(folder, folderPlaceOf(temporary));
            file.privateFolders << found.value();
        }
    }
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
        JournalFile entry {file.listedInputs, kind.finalOutputs(file), {}, file.identities, {}, {}};
        if (file.stage == Stage::TRANSFORM) {
            const QStringList temporaries = leftoversOf(file, kind);
            for (int i = 0; i < temporaries.size(); ++i)
                addLeftover(entry, file, i, temporaries.at(i));
        }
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

// Whether the file systems the outputs go to can hold all of them at once
// (the inputs go only at the end) and each as one file; otherwise the batch
// stops before anything is written, every file naming the shortfall.
bool checkSpace(std::vector<FileEntry> &files, const BatchKind &kind, BatchResult &result)
{
    QList<PlannedOutput> planned;
    QString lastFolder; // files of one folder share its string
    for (const FileEntry &file : files) {
        if (!isActive(file) || file.stage != Stage::TRANSFORM)
            continue;
        for (const QString &output : kind.finalOutputs(file)) {
            QString folder = output.left(output.lastIndexOf(QLatin1Char('/')));
            if (folder == lastFolder)
                folder = lastFolder;
            lastFolder = folder;
            planned << PlannedOutput {folder, file.size};
        }
    }
    const std::optional<CryptFailure> shortfall = spaceShortfall(planned);
    if (!shortfall)
        return true;
    result.error = BatchResult::Error::NO_SPACE;
    for (FileEntry &file : files) {
        if (isActive(file))
            failFile(file, *shortfall);
    }
    return false;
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
        const QStringList temporaries = temporaryOutputs(file, kind);
        JournalFile entry {file.listedInputs, kind.finalOutputs(file), {}, file.identities, {}, {}};
        bool outputStayed = false;
        for (const CryptFailure &left : file.notRemoved) {
            if (left.kind == Kind::NOT_OWN)
                continue; // not Tarvel's: named once, never touched
            if (!isPrivatePathOf(left.path, batchId)) {
                outputStayed = true;
            } else if (!entry.leftovers.contains(left.path)) {
                const int index = int(temporaries.indexOf(left.path));
                entry.leftovers << left.path;
                entry.leftoverFolders << file.privateFolders.value(index);
                entry.leftoverFiles << QString(file.privateFiles.value(index)).remove(QLatin1Char('-'));
            }
        }
        if (!stopped && entry.leftovers.isEmpty() && !outputStayed && !file.finishLater)
            continue;
        rest.files << entry;
    }
    if (rest.files.isEmpty())
        return std::nullopt;
    return rest;
}

// The folders of the listed files and their outputs, each once.
QStringList foldersOf(const std::vector<FileEntry> &files, const BatchKind &kind)
{
    QSet<QString> folders;
    for (const FileEntry &file : files) {
        for (const QString &path : file.inputs + (file.outputBase.isEmpty() ? QStringList() : kind.finalOutputs(file)))
            folders.insert(path.left(path.lastIndexOf(QLatin1Char('/'))));
    }
    return QStringList(folders.cbegin(), folders.cend());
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
        clearLeftovers(journal, notices, foldersOf(files, kind));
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
        if (!checkSpace(files, kind, result))
            return stopEarly();
        for (FileEntry &file : files)
            file.inRecord = isActive(file);
        takeFolderPlaces(files, kind);
        journal.begin(recordOf(files, kind, batchId));
    } catch (const CryptError &error) {
        BatchResult failed = BatchResult::allFailed(listedPaths, error.failure());
        failed.notices = journal.notices() + notices;
        return failed;
    }
    reachRunPoint(RunPoint::JOURNAL_WRITTEN);
    runBatch(files, kind, stop, [&](std::vector<FileEntry> &flushed, int group) {
        try {
            journal.update(recordOf(flushed, kind, batchId));
        } catch (const CryptError &error) {
            // The record of this run is started: the wording must not say that nothing was.
            CryptFailure notUpdated = error.failure();
            notUpdated.kind = Kind::RECORD_NOT_UPDATED;
            for (FileEntry &file : flushed) {
                if (inGroup(file, group) && isActive(file) && file.stage == Stage::TRANSFORM) {
                    failFile(file, notUpdated);
                    dropOutputs(file);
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
    kind.transform = [](const FileEntry &file, std::optional<int> part, FileOutputs &outputs, const StopRequest *stop,
                         std::atomic<qint64> *written) {
        encryptRecordedPart(file.outputBase, file.recorded.first(), part, file.padSlice, outputs.at(0)->handle(),
            outputs.at(1)->handle(), stop, written);
    };
    // The cipher reveals nothing alone: it may be as readable as the plaintext was.
    kind.permissions = [](const FileEntry &file) {
        return QList<int> {PAD_PERMISSIONS, file.recorded.first().permissions};
    };
    kind.finalOutputs = [](const FileEntry &file) {
        return QStringList {file.padOutput, file.outputBase + QLatin1String(".crypt")};
    };
    kind.outputsHoldInputs = [](const FileEntry &file) {
        return outputsMatch(file.outputBase, file.padOutput, file.outputBase + QLatin1String(".crypt"));
    };
    return kind;
}

BatchKind decryptionKind()
{
    BatchKind kind;
    kind.encrypting = false;
    kind.roles = QStringList {QStringLiteral("plain")};
    kind.transform = [](const FileEntry &file, std::optional<int> part, FileOutputs &outputs, const StopRequest *stop,
                         std::atomic<qint64> *written) {
        decryptRecordedPart(file.inputs.at(0), file.recorded.at(0), file.inputs.at(1), file.recorded.at(1), part,
            outputs.at(0)->handle(), stop, written);
    };
    // The plaintext is as readable as its cipher file was.
    kind.permissions = [](const FileEntry &file) { return QList<int> {file.recorded.at(0).permissions}; };
    kind.finalOutputs = [](const FileEntry &file) { return QStringList {file.outputBase}; };
    kind.outputsHoldInputs
        = [](const FileEntry &file) { return outputsMatch(file.outputBase, file.inputs.at(1), file.inputs.at(0)); };
    return kind;
}

} // namespace

QStringList temporaryOutputs(const FileEntry &file, const BatchKind &kind)
{
    // Each in the folder of its final name, which is the pad folder for a
    // pad kept elsewhere: no byte of it goes to the cipher file's folder.
    const QString name = file.outputBase.mid(file.outputBase.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList finals = kind.finalOutputs(file);
    QStringList temporaries;
    for (int i = 0; i < kind.roles.size(); ++i) {
        const QString &output = finals.at(i);
        const QString base = output.left(output.lastIndexOf(QLatin1Char('/')) + 1) + name;
        temporaries << privatePath(base, file.batchId, file.listIndex, std::nullopt, kind.roles.at(i));
    }
    return temporaries;
}

void runBatch(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop,
    const std::function<void(std::vector<FileEntry> &, int group)> &recordOutputs)
{
    // Only a batch that somebody follows counts its bytes.
    const std::shared_ptr<BatchProgress> progress = files.empty() ? nullptr : followProgress(files.front().batchId);
    std::atomic<qint64> *written = progress ? &progress->doneBytes : nullptr;
    if (written) {
        // Outputs an interrupted run completed count as done from the start.
        for (const FileEntry &file : files) {
            if (isActive(file) && file.stage == Stage::CHECK_OUTPUTS && !file.recorded.isEmpty())
                written->fetch_add(file.recorded.first().size);
        }
    }
    OutputFlush flush;
    flush.watch(files);
    // Each group's outputs are flushed and named before the next one's are
    // made; the inputs go only once every group has its names on disk.
    const int groups = formGroups(files, kind);
    for (int group = 0; group < groups; ++group) {
        if (createGroupOutputs(files, kind, group))
            recordOutputs(files, group);
        runJobs(files, kind, stop, group, written);
        reachRunPoint(RunPoint::JOBS_DONE);
        flush.run(files, kind, group);
        recordOutputs(files, group);
        reachRunPoint(RunPoint::OUTPUTS_FLUSHED);
        flush.publish(files, kind, group);
    }
    reachRunPoint(RunPoint::OUTPUTS_COMPLETE);
    deleteInputs(files, kind);
}

bool checkOutputsFree(std::vector<FileEntry> &files, const BatchKind &kind, const QHash<QString, QString> &unfinished,
    BatchResult &result)
{
    // Whether the file at path is the very output an interrupted run recorded.
    const auto madeByInterruptedRun = [&unfinished](const QString &path, const QString &comparable) {
        const auto recorded = unfinished.constFind(comparable);
        if (recorded == unfinished.cend())
            return false;
        try {
            return identityOf(stateThroughDescriptor(path)) == recorded.value();
        } catch (const CryptError &) {
            return false;
        }
    };
    QSet<QString> planned;
    QSet<QString> colliding;
    FolderListing listing;
    for (FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM)
            continue;
        QStringList existing;
        QStringList interrupted;
        for (const QString &output : kind.finalOutputs(file)) {
            const QString comparable = comparablePath(output);
            // Planned by a file that fails alone all the same: the clash is the list's.
            if (planned.contains(comparable) && !colliding.contains(comparable)) {
                colliding.insert(comparable);
                result.collidingOutputs << shownPath(file, output);
            }
            planned.insert(comparable);
            if (listing.isTaken(output))
                (madeByInterruptedRun(output, comparable) ? interrupted : existing) << output;
        }
        // Where an interrupted run left some of them, the failure names those:
        // they may hold the only key, and finishing that run comes first.
        const QStringList &inTheWay = interrupted.isEmpty() ? existing : interrupted;
        if (inTheWay.isEmpty())
            continue;
        CryptFailure failure(
            interrupted.isEmpty() ? Kind::OUTPUT_EXISTS : Kind::OUTPUT_OF_INTERRUPTED_RUN, inTheWay.first());
        failure.otherPath = inTheWay.value(1);
        failFile(file, failure);
    }
    if (result.collidingOutputs.isEmpty())
        return true;
    result.error = BatchResult::Error::OUTPUTS_COLLIDE;
    return false;
}

void runJobs(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop, int group,
    std::atomic<qint64> *written)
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
        FileEntry &file = files[f];
        if (file.failure || !inGroup(file, group))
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
            // Only this job touches the file until every job has ended.
            jobs.push_back([&kind, &file, stop, written] {
                kind.transform(file, std::nullopt, *file.outputs, stop, written);
                return statesOf(*file.outputs);
            });
            continue;
        }
        // The parts of a split file run at once, each writing its range of
        // the same outputs, made before any part starts.
        for (int i = 0; i < file.parts; ++i) {
            partJobs.push_back({f, i});
            jobs.push_back([&kind, &file, i, stop, written] {
                kind.transform(file, i, *file.outputs, stop, written);
                return QList<FileState>();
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
    for (FileEntry &file : files) {
        if (!inGroup(file, group) || file.stage != Stage::TRANSFORM)
            continue;
        if (!file.failure && file.parts > 0) {
            // Complete once every part is: its identity is taken now, from the descriptors.
            try {
                file.identities = identitiesOf(statesOf(*file.outputs));
            } catch (const CryptError &error) {
                failFile(file, error.failure());
            }
        }
        // A failed file loses what its jobs wrote: a failed job cannot remove
        // outputs that its file's other jobs still write.
        if (file.failure) {
            dropOutputs(file);
            removeOwnFiles(file, kind, temporaryOutputs(file, kind));
        }
    }
}

bool createGroupOutputs(std::vector<FileEntry> &files, const BatchKind &kind, int group)
{
    std::vector<Job> jobs;
    std::vector<std::size_t> owners;
    for (std::size_t f = 0; f < files.size(); ++f) {
        FileEntry &file = files[f];
        if (file.failure || !inGroup(file, group) || file.stage != Stage::TRANSFORM)
            continue;
        owners.push_back(f);
        jobs.push_back([&kind, &file] {
            file.outputs = createOutputs(file, kind);
            return QList<FileState>();
        });
    }
    const auto outcomes = runOnPool(jobs);
    bool named = false;
    for (std::size_t k = 0; k < owners.size(); ++k) {
        FileEntry &file = files[owners[k]];
        if (outcomes[k].failure) {
            failFile(file, *outcomes[k].failure);
            dropOutputs(file);
            removeOwnFiles(file, kind, temporaryOutputs(file, kind));
            continue;
        }
        file.privateFiles.clear();
        try {
            for (const auto &output : *file.outputs) {
                file.privateFiles << (output->isUnnamed() ? QStringLiteral("-") : output->state().place());
                named = named || !output->isUnnamed();
            }
        } catch (const CryptError &error) {
            failFile(file, error.failure());
            dropOutputs(file);
            removeOwnFiles(file, kind, temporaryOutputs(file, kind));
        }
    }
    return named;
}

void OutputFlush::watch(const std::vector<FileEntry> &files)
{
    for (const FileEntry &file : files) {
        if (!file.failure && file.stage == Stage::TRANSFORM)
            m_sync.watchFileSystemOf(outputFolder(file));
    }
}

void OutputFlush::run(std::vector<FileEntry> &files, const BatchKind &kind, int group)
{
    std::vector<Job> flushes;
    std::vector<std::size_t> owners;
    qint64 ownBytes = 0;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const FileEntry &file = files[f];
        if (file.failure || file.stage != Stage::TRANSFORM || !inGroup(file, group) || !file.outputs)
            continue;
        for (const auto &output : *file.outputs) {
            // Through the descriptor that wrote it: no second look-up, and
            // what is flushed is the very file written.
            flushes.push_back([written = output.get()] {
                written->sync();
                return QList<FileState>();
            });
            owners.push_back(f);
            ownBytes += file.size;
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
    // A named output's private name is made durable before it is renamed;
    // an unnamed one has no name until its link.
    for (FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM || !inGroup(file, group) || !file.outputs)
            continue;
        const bool named = std::any_of(
            file.outputs->cbegin(), file.outputs->cend(), [](const auto &output) { return !output->isUnnamed(); });
        if (!named)
            continue;
        if (const auto failure = m_sync.syncFolder(outputFolder(file)))
            failFile(file, *failure);
    }
    for (FileEntry &file : files) {
        if (file.failure && file.stage == Stage::TRANSFORM && inGroup(file, group)) {
            dropOutputs(file);
            removeOwnFiles(file, kind, temporaryOutputs(file, kind));
        }
    }
}

void OutputFlush::publish(std::vector<FileEntry> &files, const BatchKind &kind, int group)
{
    for (FileEntry &file : files) {
        if (file.failure || file.stage != Stage::TRANSFORM || !inGroup(file, group) || !file.outputs)
            continue;
        const QStringList outputs = kind.finalOutputs(file);
        int published = 0;
        try {
            // Pads first: a cipher file only has a name once its pad has one.
            for (; published < int(file.outputs->size()); ++published) {
                // A private name left as a second name of the output is the
                // record's already: the next run removes it.
                if (const auto secondName = file.outputs->at(std::size_t(published))->publish())
                    file.notRemoved << *secondName;
                reachRunPoint(RunPoint::OUTPUT_RENAMED, outputs.at(published));
            }
        } catch (const CryptError &error) {
            failFile(file, error.failure());
            dropOutputs(file);
            removeOwnFiles(file, kind, outputs.mid(0, published) + temporaryOutputs(file, kind).mid(published));
        }
        file.outputs.reset();
    }
    // The new names must be on disk before an input goes; so must the names of
    // outputs an interrupted run left, whose data it flushed before naming them.
    for (FileEntry &file : files) {
        if (!isActive(file) || !inGroup(file, group))
            continue;
        if (const auto failure = m_sync.syncNames(outputFolder(file))) {
            failFile(file, *failure);
            removeOwnFiles(file, kind, kind.finalOutputs(file));
        }
    }
}

namespace {

// The first of a file's outputs that is not, as its name leads now (never
// through a link), the very file recorded as written (CHANGED); nothing when all are.
std::optional<CryptFailure> changedOutput(const FileEntry &file, const BatchKind &kind)
{
    const QStringList outputs = kind.finalOutputs(file);
    for (int i = 0; i < outputs.size(); ++i) {
        bool same = false;
        try {
            const FileState found = stateAt(outputs.at(i));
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
                file.failure = changed;
                keepInputsOf(file);
                if (changed->kind != Kind::CHANGED) {
                    // Not known to be changed: all stays, and the record keeps the file.
                    file.finishLater = true;
                } else if (kind.encrypting) {
                    // Not what was written: the inputs are all there is. A pad and
                    // cipher still of Tarvel's go, lest they pass for the plaintext's.
                    removeOwnFiles(file, kind, kind.finalOutputs(file));
                }
            } else if (const auto departure = departureOfInputs(file, slot)) {
                file.failure = departure;
                if (departure->kind != Kind::CHANGED && departure->kind != Kind::VANISHED) {
                    // An input that could not be looked at: all stays for the same list to finish.
                    file.finishLater = true;
                    if (slot == 0)
                        keepInputsOf(file);
                } else if (slot == 0 && departure->kind == Kind::CHANGED) {
                    // While no input has gone, a plaintext's stale pad and
                    // cipher are taken back; a restored plaintext stays, and
                    // the record keeps it, to be checked again against the
                    // cipher and pad as they are then.
                    if (kind.encrypting)
                        removeOwnFiles(file, kind, kind.finalOutputs(file));
                    else
                        file.finishLater = true;
                    keepInputsOf(file);
                } else if (slot == 0 && !kind.encrypting && file.inputs.size() > 1) {
                    file.finishLater = true; // the cipher file went: its pad is left to delete
                }
            } else if (const auto failure = deleteFile(input, Kind::DELETE_INPUT)) {
                file.failure = failure;
                file.finishLater = true;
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
            result.failedFiles << FileFailure {
                paths.at(i), shownFailure(*file, *file->failure), notRemoved, file->finishLater};
        }
    }
}

BatchResult BatchResult::allFailed(const QStringList &paths, const CryptFailure &reason)
{
    BatchResult result;
    for (const QString &path : paths)
        result.failedFiles << FileFailure {path, reason, {}, false};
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
    const StopRequest *stop, const QString &batchId, const QStringList &padPaths)
{
    if (!padPaths.isEmpty() && padPaths.size() != paths.size()) {
        BatchResult result;
        result.error = BatchResult::Error::LIST_LENGTH_MISMATCH;
        return result;
    }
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
    return runListedBatch(paths, padPaths, encryptionKind(), prepare, stop, batchId);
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
        InterruptedBatch batch {record.encrypting, {}, {}, record.id};
        for (const JournalFile &file : record.files) {
            batch.paths << file.inputs.first();
            // Where the pad is read from, or where it was being written to.
            batch.otpPaths << (record.encrypting ? file.outputs.value(0) : file.inputs.value(1));
        }
        if (!batch.paths.isEmpty())
            batches << batch;
    }
    return batches;
}

bool forgetInterruptedRun(const QString &batchId)
{
    return forgetJournal(batchId);
}
