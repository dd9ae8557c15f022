/*
 * Turns a batch result into a RunOutcome by sorting every listed file under a heading. It also
 * holds the choices of pads and sizes made before a batch. runOutcome indexes the failures by path
 * once, then walks the listed paths in order, skipping repeats. Each distinct path therefore lands
 * in donePaths or leftPaths exactly once. decryptNamedPaths screens out cipher paths that give no
 * plaintext name before calling the batch, and appends their failures to its result.
 */
#include "crypt/runoutcome.h"

#include "crypt/anuqrandom.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cerrno>

namespace {

using Kind = CryptFailure::Kind;
using Heading = RunOutcome::Heading;

// Outputs complete, input still there: the file is done, but the user has to
// delete what Tarvel could not.
bool onlyInputStayed(const FileFailure &failure)
{
    // Both kinds mean the outputs are complete. runOutcome counts such a file as done and lists it
    // under NOT_DELETED.
    return failure.reason.kind == Kind::DELETE_INPUT || failure.reason.kind == Kind::KEPT_FOR_FAILED_FILE;
}

bool isStopped(const FileFailure &failure)
{
    return failure.reason.kind == Kind::STOPPED;
}

// The listed file itself is not there: nothing was left as it was.
bool notFound(const FileFailure &failure)
{
    // Checked against the listed path itself, so an ENOENT on a pad or another file stays an
    // ordinary failure.
    return failure.reason.kind == Kind::OPEN && failure.reason.errorCode == ENOENT
        && failure.reason.path == failure.path;
}

// A batch error that is the reason of every file the batch gave none of its
// own: colliding outputs name themselves, and a decryption's pad of the
// wrong size names its pair.
bool errorIsFilesReason(BatchResult::Error error, bool encrypting)
{
    // A size mismatch counts here only for an encryption; a decryption's mismatch is told per pair
    // under SIZE_MISMATCH instead.
    return error == BatchResult::Error::LIST_LENGTH_MISMATCH
        || (error == BatchResult::Error::PAD_SIZE_MISMATCH && encrypting);
}

// The failures of each file, in the batch's order, so that a file's are found
// without going through all of them.
QHash<QString, QList<const FileFailure *>> failuresByPath(const BatchResult &result)
{
    QHash<QString, QList<const FileFailure *>> byPath;
    for (const FileFailure &failure : result.failedFiles)
        byPath[failure.path].append(&failure);
    return byPath;
}

RunOutcome::Item pathItem(const QString &path)
{
    return RunOutcome::Item {path, std::nullopt, false};
}

} // namespace

bool RunOutcome::Item::failureNamesFile() const
{
    // True when the listed path is the failure's main path or its other path.
    return failure && (failure->reason.path == failure->path || failure->reason.otherPath == failure->path);
}

const RunOutcome::Group *RunOutcome::group(Heading heading) const
{
    for (const Group &found : groups) {
        if (found.heading == heading)
            return &found;
    }
    // Groups are added only when non-empty, so null means no item has that heading.
    return nullptr;
}

RunOutcome runOutcome(const BatchResult &result, const QStringList &paths, bool encrypting)
{
    RunOutcome outcome;
    outcome.encrypting = encrypting;
    outcome.error = result.error;
    outcome.succeeded = result.ok();
    outcome.notices = result.notices;
    outcome.total = int(paths.size());
    // A single STOPPED failure anywhere marks the run as stopped. That also sends every succeeded
    // file to STOPPED_DONE.
    outcome.stopped = std::any_of(result.failedFiles.cbegin(), result.failedFiles.cend(), isStopped);

    // A list a heading, indexed by its value.
    constexpr int HEADINGS = int(Heading::NOT_DELETED) + 1;
    // Items are gathered per heading and become groups only at the end, so the group order follows
    // Heading, not the list.
    std::array<QList<RunOutcome::Item>, HEADINGS> byHeading;
    const auto items
        = [&byHeading](Heading heading) -> QList<RunOutcome::Item> & { return byHeading.at(std::size_t(heading)); };
    if (result.error == BatchResult::Error::OUTPUTS_COLLIDE) {
        for (const QString &path : result.collidingOutputs)
            items(Heading::COLLIDING_OUTPUTS) << pathItem(path);
    }
    const bool sizeMismatch = result.error == BatchResult::Error::PAD_SIZE_MISMATCH && !encrypting;
    const bool batchReason = errorIsFilesReason(result.error, encrypting);

    const QSet<QString> succeeded(result.succeededPaths.cbegin(), result.succeededPaths.cend());
    const QHash<QString, QList<const FileFailure *>> failures = failuresByPath(result);
    QSet<QString> named;
    for (const QString &path : paths) {
        // A path listed twice is reported once, at its first place.
        if (named.contains(path))
            continue;
        named.insert(path);
        if (succeeded.contains(path)) {
            outcome.donePaths << path;
            if (outcome.stopped)
                items(Heading::STOPPED_DONE) << pathItem(path);
            continue;
        }
        // A file's failures keep the batch's order, so last ends as its latest failure that is
        // neither a stop nor a reported size mismatch.
        const QList<const FileFailure *> own = failures.value(path);
        const FileFailure *last = nullptr;
        for (const FileFailure *failure : own) {
            if (isStopped(*failure)) {
                // An output that would not go stays behind, and is named.
                items(Heading::STOPPED_LEFT) << RunOutcome::Item {
                    path, failure->notRemoved.isEmpty() ? std::nullopt : std::optional<FileFailure>(*failure), false};
            } else if (sizeMismatch && failure->reason.kind == Kind::LENGTH_MISMATCH) {
                items(Heading::SIZE_MISMATCH) << RunOutcome::Item {path, *failure, false};
            } else {
                last = failure; // a file with more than one failure is told by its last
            }
        }
        // Example: a file whose last failure is DELETE_INPUT counts as done and goes under
        // NOT_DELETED, whatever failed before.
        if (last && onlyInputStayed(*last)) {
            outcome.donePaths << path;
            items(Heading::NOT_DELETED) << RunOutcome::Item {path, *last, false};
            continue;
        }
        // A file whose only failures are stops or size mismatches gets no item below. A file with
        // no failures and no batch reason is counted as left but listed under no heading.
        outcome.leftPaths << path;
        if (last && last->finishLater)
            items(Heading::UNFINISHED_OUTPUTS) << RunOutcome::Item {path, *last, false};
        else if (last)
            items(Heading::FAILED) << RunOutcome::Item {path, *last, notFound(*last)};
        else if (own.isEmpty() && batchReason)
            items(Heading::FAILED) << pathItem(path);
    }

    for (int heading = 0; heading < HEADINGS; ++heading) {
        if (!byHeading.at(std::size_t(heading)).isEmpty())
            outcome.groups << RunOutcome::Group {Heading(heading), byHeading.at(std::size_t(heading))};
    }
    // Only FAILED or NOT_DELETED stop the stop from being alone. UNFINISHED_OUTPUTS, SIZE_MISMATCH
    // and COLLIDING_OUTPUTS do not count here.
    outcome.stopAlone = outcome.stopped && !outcome.group(Heading::FAILED) && !outcome.group(Heading::NOT_DELETED);
    return outcome;
}

PadLookup lookUpPads(const QStringList &cryptPaths, const QString &padFolder)
{
    PadLookup lookup;
    for (const QString &cryptPath : cryptPaths) {
        const QString beside = padPathOf(cryptPath);
        QString found = beside;
        // The folder is searched only for a cipher file that exists and has no pad beside it. A
        // missing cipher file keeps its beside path and is not reported as missing.
        if (!beside.isEmpty() && QFileInfo::exists(cryptPath) && !QFileInfo::exists(beside)) {
            // The folder is searched under the plaintext's name plus .otp, the name padInFolder
            // gives an encryption's pad.
            const QString inFolder = padFolder.isEmpty() ? QString() : padInFolder(padFolder, plaintextPath(cryptPath));
            if (!inFolder.isEmpty() && QFileInfo::exists(inFolder))
                found = inFolder;
            else
                lookup.missing << beside;
        }
        lookup.otpPaths << found;
    }
    return lookup;
}

QString padInFolder(const QString &padFolder, const QString &plainPath)
{
    // Without a '/', lastIndexOf gives -1 and the whole path is the name. Example: folder /pads
    // and /a/b.txt give /pads/b.txt.otp.
    const QString name = plainPath.mid(plainPath.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1String(".otp");
    // A folder given with a trailing slash gets no second one.
    if (padFolder.endsWith(QLatin1Char('/')))
        return padFolder + name;
    return padFolder + QLatin1Char('/') + name;
}

QStringList padsInFolder(const QString &padFolder, const QStringList &plainPaths)
{
    QStringList pads;
    pads.reserve(plainPaths.size());
    for (const QString &path : plainPaths)
        pads << padInFolder(padFolder, path);
    return pads;
}

QList<QStringList> samePadNames(const QStringList &paths, const QStringList &padPaths)
{
    QHash<QString, int> groupOf; // pad path -> index into groups
    QList<QStringList> groups;
    // Stops at the shorter list; the extra entries of the longer one are ignored.
    for (int i = 0; i < paths.size() && i < padPaths.size(); ++i) {
        if (padPaths.at(i).isEmpty())
            continue; // no pad is named for it
        const auto found = groupOf.constFind(padPaths.at(i));
        if (found == groupOf.cend()) {
            groupOf.insert(padPaths.at(i), int(groups.size()));
            groups << QStringList {paths.at(i)};
        } else if (!groups.at(found.value()).contains(paths.at(i))) {
            groups[found.value()] << paths.at(i);
        }
    }
    QList<QStringList> shared;
    for (const QStringList &group : qAsConst(groups)) {
        if (group.size() > 1)
            shared << group;
    }
    return shared;
}

BatchResult decryptNamedPaths(const QStringList &cryptPaths, const DecryptionBatch &batch, const QStringList &otpPaths)
{
    // otpPaths is used only when it has one entry per cipher path; otherwise every pad comes from
    // padPathOf.
    const bool given = otpPaths.size() == cryptPaths.size();
    QStringList named;
    QStringList namedPads;
    QList<FileFailure> unnamed;
    for (int i = 0; i < cryptPaths.size(); ++i) {
        const QString &cryptPath = cryptPaths.at(i);
        const QString otpPath = padPathOf(cryptPath);
        if (otpPath.isEmpty()) {
            unnamed << FileFailure {cryptPath, CryptFailure(Kind::NO_PLAINTEXT_NAME, cryptPath), {}, false};
            continue;
        }
        named << cryptPath;
        // An empty given entry falls back to the pad beside the cipher file.
        namedPads << (given && !otpPaths.at(i).isEmpty() ? otpPaths.at(i) : otpPath);
    }
    // With nothing named, the batch is never called, and the default result carries only the
    // unnamed failures.
    BatchResult result = named.isEmpty() ? BatchResult() : batch(named, namedPads);
    // Unnamed failures come after the batch's own, not in list order.
    result.failedFiles << unnamed;
    return result;
}

qint64 totalSize(const QStringList &paths)
{
    qint64 total = 0;
    for (const QString &path : paths)
        total += QFileInfo(path).size();
    return total;
}

bool fitsQuantumLimit(qint64 totalSize)
{
    // A batch of exactly MAX_LEN bytes still fits.
    return totalSize <= MAX_LEN;
}
