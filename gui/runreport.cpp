#include "gui/runreport.h"

#include "crypt/failuretext.h"
#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"

namespace {

using Heading = RunOutcome::Heading;

// A paragraph naming a file, safe to place in a rich-text log, its control
// characters escaped as tarvel-cli shows them.
QString pathLine(const QString &path)
{
    return shownPath(path).toHtmlEscaped();
}

// A file with its reason: a reason about the file itself names it; one about
// another file (the pad, a restored plaintext, the record) is told which file
// it is about. A file the batch gave no reason of its own has the batch's.
QString itemLine(const RunOutcome::Item &item, BatchResult::Error error)
{
    if (!item.failure)
        return pathLine(item.path) + QStringLiteral(": ") + batchErrorText(error).toHtmlEscaped();
    const QString reason = failureText(*item.failure).toHtmlEscaped();
    return item.failureNamesFile() ? reason : pathLine(item.path) + QStringLiteral(": ") + reason;
}

QString heading(Heading heading, bool encrypting, const RunReportTexts &texts, int files)
{
    switch (heading) {
    case Heading::UNFINISHED_OUTPUTS:
        return texts.decUnfinished ? texts.decUnfinished(files) : QString();
    case Heading::STOPPED_DONE:
        return encrypting ? texts.encStoppedDone : texts.decStoppedDone;
    case Heading::STOPPED_LEFT:
        return texts.stoppedLeft;
    case Heading::COLLIDING_OUTPUTS:
        return encrypting ? texts.encOutputsCollide : texts.decOutputsCollide;
    case Heading::SIZE_MISMATCH:
        return texts.decSizeMismatch;
    case Heading::FAILED:
        return encrypting ? texts.encFailed : texts.decFailed;
    case Heading::NOT_DELETED:
        return encrypting ? texts.encNotDeleted : texts.decNotDeleted;
    }
    return QString();
}

// Under these headings a file is named alone unless something of it stayed behind.
bool pathSaysIt(Heading heading)
{
    return heading == Heading::STOPPED_DONE || heading == Heading::STOPPED_LEFT
        || heading == Heading::COLLIDING_OUTPUTS;
}

// What went wrong beside the files' outcomes, a sentence each.
QStringList noticeParagraphs(const RunOutcome &outcome)
{
    QStringList paragraphs;
    for (const CryptFailure &notice : outcome.notices)
        paragraphs << failureText(notice).toHtmlEscaped();
    return paragraphs;
}

} // namespace

RunReport reportRun(const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    const RunOutcome outcome = runOutcome(result, paths, encrypting);
    RunReport report;
    if (outcome.succeeded) {
        report.fullBarFirst = true;
        report.paragraphs = QStringList {encrypting ? texts.encSuccess : texts.decSuccess} + noticeParagraphs(outcome);
        if (encrypting)
            report.paragraphs << texts.encAdvice;
        report.clearList = true;
        return report;
    }

    report.fullBarFirst = outcome.doneCount() > 0;
    for (const RunOutcome::Group &group : outcome.groups) {
        report.paragraphs << heading(group.heading, encrypting, texts, int(group.items.size()));
        for (const RunOutcome::Item &item : group.items)
            report.paragraphs << (pathSaysIt(group.heading) && !item.failure ? pathLine(item.path)
                                                                             : itemLine(item, outcome.error));
    }
    report.paragraphs << noticeParagraphs(outcome);
    if (!report.paragraphs.isEmpty())
        report.firstFailure = 0;
    // A stop alone is no error: the closing line says so.
    const auto &count = outcome.stopAlone ? (encrypting ? texts.encStoppedCount : texts.decStoppedCount)
                                          : (encrypting ? texts.encCount : texts.decCount);
    report.paragraphs << count(outcome.doneCount(), outcome.total);
    // Pad files were written: they must go elsewhere all the same.
    if (encrypting && outcome.doneCount() > 0)
        report.paragraphs << texts.encAdvice;
    report.leavingPaths = outcome.donePaths;
    report.stayingPaths = outcome.leftPaths;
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
