#include "gui/runreport.h"

#include "crypt/failuretext.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>

namespace {

// A paragraph naming a file, safe to place in a rich-text log.
QString pathLine(const QString &path)
{
    return path.toHtmlEscaped();
}

QString failureLine(const QString &path, const QString &reason, bool namesTheFile)
{
    // A reason about the listed file itself names it; one about another file
    // (the pad, a restored plaintext, the record) or none is told which file
    // it is about. Decided by what the failure is about, not by its words.
    if (namesTheFile)
        return reason.toHtmlEscaped();
    return path.toHtmlEscaped() + QStringLiteral(": ") + reason.toHtmlEscaped();
}

// Whether a failure's sentence is about the listed file itself (or its pair).
bool namesItsFile(const FileFailure &failure)
{
    return failure.reason.path == failure.path || failure.reason.otherPath == failure.path;
}

// Outputs complete, input still there: the file is done, but the user has to
// delete what Tarvel could not.
bool onlyInputStayed(const FileFailure &failure)
{
    return failure.reason.kind == CryptFailure::Kind::DELETE_INPUT
        || failure.reason.kind == CryptFailure::Kind::KEPT_FOR_FAILED_FILE;
}

bool isStopped(const FileFailure &failure)
{
    return failure.reason.kind == CryptFailure::Kind::STOPPED;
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

// The listed files whose outputs are complete, in list order.
QStringList donePaths(const BatchResult &result, const QStringList &paths)
{
    QSet<QString> done(result.succeededPaths.cbegin(), result.succeededPaths.cend());
    for (const FileFailure &failure : result.failedFiles) {
        if (onlyInputStayed(failure))
            done.insert(failure.path);
    }
    QStringList inOrder;
    for (const QString &path : paths) {
        if (done.contains(path))
            inOrder.append(path);
    }
    return inOrder;
}

// The failure paragraphs of a batch that did not wholly succeed.
QStringList failureParagraphs(
    const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    QStringList paragraphs;
    switch (result.error) {
    case BatchResult::Error::OUTPUTS_EXIST: {
        // What an interrupted run left is told apart: running that run's list
        // again clears it, whereas anything else in the way is the user's.
        const QSet<QString> leftovers(result.unfinishedOutputs.cbegin(), result.unfinishedOutputs.cend());
        QStringList inTheWay;
        QStringList unfinished;
        for (const QString &path : result.existingOutputs)
            (leftovers.contains(path) ? unfinished : inTheWay).append(pathLine(path));
        if (!inTheWay.isEmpty())
            paragraphs << (encrypting ? texts.encOutputsExist : texts.decOutputsExist) << inTheWay;
        if (!unfinished.isEmpty())
            paragraphs << (encrypting ? texts.encUnfinished : texts.decUnfinished) << unfinished;
        break;
    }
    case BatchResult::Error::PAD_SIZE_MISMATCH:
        if (!encrypting) {
            // The pair of the wrong size, then the files that had failed on their own already.
            paragraphs.append(texts.decSizeMismatch);
            QStringList others;
            for (const FileFailure &failure : result.failedFiles) {
                const QString line = failureLine(failure.path, failureText(failure), namesItsFile(failure));
                if (failure.reason.kind == CryptFailure::Kind::LENGTH_MISMATCH)
                    paragraphs.append(line);
                else
                    others.append(line);
            }
            if (!others.isEmpty()) {
                paragraphs.append(texts.decFailed);
                paragraphs.append(others);
            }
            return paragraphs;
        }
        break;
    case BatchResult::Error::NONE:
    case BatchResult::Error::LIST_LENGTH_MISMATCH:
        break;
    }

    // Every listed file that did not succeed is named, with the reason where the
    // batch gave one: first those left as they were, then those whose inputs stayed.
    const QString general = batchErrorText(result.error);
    QStringList failedLines;
    QStringList notDeletedLines;
    const QSet<QString> succeeded(result.succeededPaths.cbegin(), result.succeededPaths.cend());
    const QHash<QString, QList<const FileFailure *>> failures = failuresByPath(result);
    for (const QString &path : paths) {
        if (succeeded.contains(path))
            continue;
        QString reason;
        bool inputStayed = false;
        bool stopped = false;
        bool namesTheFile = false;
        // A file with more than one failure is told by its last.
        const auto found = failures.constFind(path);
        if (found != failures.cend()) {
            const FileFailure &failure = *found->constLast();
            reason = failureText(failure);
            inputStayed = onlyInputStayed(failure);
            stopped = isStopped(failure);
            namesTheFile = namesItsFile(failure);
        }
        if (stopped)
            continue; // named with the files the stop left as they were
        if (reason.isEmpty())
            reason = general;
        // After OUTPUTS_EXIST only the files that were unusable on their own are named here.
        if (!reason.isEmpty())
            (inputStayed ? notDeletedLines : failedLines).append(failureLine(path, reason, namesTheFile));
    }
    if (!failedLines.isEmpty())
        paragraphs << (encrypting ? texts.encFailed : texts.decFailed) << failedLines;
    if (!notDeletedLines.isEmpty())
        paragraphs << (encrypting ? texts.encNotDeleted : texts.decNotDeleted) << notDeletedLines;
    return paragraphs;
}

// The paragraphs of a stopped run: the files it finished before the stop, then
// those it left as they were.
QStringList stoppedParagraphs(
    const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    QStringList paragraphs;
    const QSet<QString> succeeded(result.succeededPaths.cbegin(), result.succeededPaths.cend());
    QStringList finished;
    QStringList left;
    const QHash<QString, QList<const FileFailure *>> failures = failuresByPath(result);
    for (const QString &path : paths) {
        if (succeeded.contains(path))
            finished.append(pathLine(path));
        for (const FileFailure *failure : failures.value(path)) {
            // An output that would not go is named, since it stays behind.
            if (isStopped(*failure))
                left.append(failure->notRemoved.isEmpty()
                        ? pathLine(path)
                        : failureLine(path, failureText(*failure), namesItsFile(*failure)));
        }
    }
    if (!finished.isEmpty())
        paragraphs << (encrypting ? texts.encStoppedDone : texts.decStoppedDone) << finished;
    paragraphs << texts.stoppedLeft << left;
    return paragraphs;
}

// What went wrong beside the files' outcomes, a sentence each.
QStringList noticeParagraphs(const BatchResult &result)
{
    QStringList paragraphs;
    for (const CryptFailure &notice : result.notices)
        paragraphs << failureText(notice).toHtmlEscaped();
    return paragraphs;
}

} // namespace

RunReport reportRun(const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    RunReport report;
    if (result.ok()) {
        report.fullBarFirst = true;
        report.paragraphs = QStringList {encrypting ? texts.encSuccess : texts.decSuccess} + noticeParagraphs(result);
        if (encrypting)
            report.paragraphs << texts.encAdvice;
        report.clearList = true;
        return report;
    }

    const QStringList done = donePaths(result, paths);
    report.fullBarFirst = !done.isEmpty();
    const bool stopped = std::any_of(result.failedFiles.cbegin(), result.failedFiles.cend(), isStopped);
    const QStringList failures = failureParagraphs(result, paths, encrypting, texts);
    if (stopped)
        report.paragraphs = stoppedParagraphs(result, paths, encrypting, texts);
    report.paragraphs << failures << noticeParagraphs(result);
    if (!report.paragraphs.isEmpty())
        report.firstFailure = 0;
    // A stop alone is no error: the closing line says so.
    const QString &count = stopped && failures.isEmpty() ? (encrypting ? texts.encStoppedCount : texts.decStoppedCount)
                                                         : (encrypting ? texts.encCount : texts.decCount);
    report.paragraphs << QString(count).arg(QString::number(done.size()), QString::number(paths.size()));
    // Pad files were written: they must go elsewhere all the same.
    if (encrypting && !done.isEmpty())
        report.paragraphs << texts.encAdvice;
    report.leavingPaths = done;
    const QSet<QString> leaving(done.cbegin(), done.cend());
    for (const QString &path : paths) {
        if (!leaving.contains(path))
            report.stayingPaths.append(path);
    }
    return report;
}

QStringList missingPadsReport(const QStringList &missingPads, const QString &heading, const QString &example)
{
    QStringList paragraphs {heading};
    for (const QString &path : missingPads)
        paragraphs.append(pathLine(path));
    paragraphs.append(example);
    return paragraphs;
}
