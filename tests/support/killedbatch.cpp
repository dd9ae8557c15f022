/*
 * Starts batchchild from its arguments, waits for it to end and reports whether it ended by
 * crashing.
 */
#include "tests/support/killedbatch.h"

#include <QProcess>

bool runBatchUntilKilled(bool encrypting, RunPoint point, int occurrence, const QStringList &paths,
    const QString &workingFolder, const QString &padFolder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    // The command line is the mode, the run point's name, the occurrence, an optional "--pads
    // folder", then the paths, e.g. encrypt JOBS_DONE 1 --pads /p a.txt.
    child.start(QStringLiteral(BATCH_CHILD),
        QStringList {encrypting ? QStringLiteral("encrypt") : QStringLiteral("decrypt"), runPointName(point),
            QString::number(occurrence)}
            + (padFolder.isEmpty() ? QStringList() : QStringList {QStringLiteral("--pads"), padFolder}) + paths);
    // The wait is two minutes at most; a child still running after that counts as a failure.
    if (!child.waitForFinished(120000)) {
        qWarning("batchchild did not end: %s", qPrintable(child.errorString()));
        return false;
    }
    // A normal exit means the child did not die, whatever its exit code, so the call returns
    // false.
    if (child.exitStatus() != QProcess::CrashExit)
        qWarning("batchchild ended with status %d before %s came", child.exitCode(), qPrintable(runPointName(point)));
    return child.exitStatus() == QProcess::CrashExit;
}
