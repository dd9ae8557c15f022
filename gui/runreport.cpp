#include "gui/runreport.h"

#include "crypt/failuretext.h"

#include <QSet>

namespace {

// A paragraph naming a file, safe to place in a rich-text log.
QString pathLine(const QString &path)
{
    return path.toHtmlEscaped();
}

QString failureLine(const QString &path, const QString &reason)
{
    return path.toHtmlEscaped() + QStringLiteral(": ") + reason.toHtmlEscaped();
}

// The failure paragraphs of a batch that did not wholly succeed.
QStringList failureParagraphs(
    const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    QStringList paragraphs;
    switch (result.error) {
    case BatchResult::Error::OUTPUTS_EXIST:
        paragraphs.append(encrypting ? texts.encOutputsExist : texts.decOutputsExist);
        for (const QString &path : result.existingOutputs)
            paragraphs.append(pathLine(path));
        break;
    case BatchResult::Error::PAD_SIZE_MISMATCH:
        if (!encrypting) {
            // The pair of the wrong size, then the files that had failed on their own already.
            paragraphs.append(texts.decSizeMismatch);
            QStringList others;
            for (const FileFailure &failure : result.failedFiles) {
                const QString line = failureLine(failure.path, failureText(failure));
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

    // Every listed file that did not succeed is named, with the reason where the batch gave one.
    const QString general = batchErrorText(result.error);
    QStringList lines;
    const QSet<QString> succeeded(result.succeededPaths.cbegin(), result.succeededPaths.cend());
    for (const QString &path : paths) {
        if (succeeded.contains(path))
            continue;
        QString reason;
        for (const FileFailure &failure : result.failedFiles) {
            if (failure.path == path)
                reason = failureText(failure);
        }
        if (reason.isEmpty())
            reason = general;
        // After OUTPUTS_EXIST only the files that were unusable on their own are named here.
        if (!reason.isEmpty())
            lines.append(failureLine(path, reason));
    }
    if (lines.isEmpty())
        return paragraphs;
    paragraphs.append(encrypting ? texts.encFailed : texts.decFailed);
    paragraphs.append(lines);
    return paragraphs;
}

} // namespace

RunReport reportRun(const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts)
{
    RunReport report;
    const bool anySucceeded = !result.succeededPaths.isEmpty();
    report.fullBarFirst = anySucceeded;
    if (!result.ok())
        report.paragraphs = failureParagraphs(result, paths, encrypting, texts);
    if (anySucceeded && encrypting)
        report.paragraphs << texts.encSuccess << texts.encAdvice;
    else if (anySucceeded)
        report.paragraphs << texts.decSuccess;
    report.clearList = result.ok();
    if (!result.ok())
        report.leavingPaths = result.succeededPaths;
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
