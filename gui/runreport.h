#pragma once

#include "crypt/crypt.h"

#include <QString>
#include <QStringList>
#include <functional>

// How the end of a run reads in a tab's output log. Pure text work: the window
// fetches its messages, lets these functions arrange them, and appends the
// paragraphs they return one by one.

// The window's messages for the end of a run, in its current language. They
// are rich text already and are placed as they are.
struct RunReportTexts
{
    QString encFailed; // headings of the files that failed
    QString decFailed;
    QString encOutputsCollide; // headings of the outputs that two listed files would make
    QString decOutputsCollide;
    QString decSizeMismatch; // heading of a decryption stopped by a pad of the wrong size
    // Heading of the files a decryption restored but could not finish, for so many files.
    std::function<QString(int files)> decUnfinished;
    // Headings of the files whose outputs are complete but whose inputs could not be deleted.
    QString encNotDeleted;
    QString decNotDeleted;
    // The closing line of a run in which some file failed: done of total files.
    std::function<QString(int done, int total)> encCount;
    std::function<QString(int done, int total)> decCount;
    QString encSuccess;
    QString encAdvice; // after a successful encryption: keep the pads elsewhere
    QString decSuccess;
    // A stopped run: the heading of the files finished before the stop, the
    // heading of those left as they were, and the closing line (done of
    // total) when nothing else failed.
    QString encStoppedDone;
    QString decStoppedDone;
    QString stoppedLeft;
    std::function<QString(int done, int total)> encStoppedCount;
    std::function<QString(int done, int total)> decStoppedCount;
};

// What the log says after a run, and what the window then does.
struct RunReport
{
    // Some file succeeded: the full bar is shown before the paragraphs.
    bool fullBarFirst = false;
    QStringList paragraphs; // failures first, then the closing lines
    // The paragraph that the log keeps in view: the first failure heading (or
    // the first heading of a stopped run); -1 when nothing failed (the log then
    // shows its end).
    int firstFailure = -1;
    // After a wholly successful run the list is emptied; otherwise only the
    // files that are done (also those whose inputs stayed behind) leave it, so
    // the user can try the others again.
    bool clearList = false;
    QStringList leavingPaths;
    // The listed files that stay on the list, in list order (none when clearList).
    QStringList stayingPaths;
};

// The report of a batch over paths (the listed files, in list order). Paths
// and failure sentences are HTML-escaped. A file counts as done when its
// outputs are complete, even if its input could not be deleted. A run that was
// stopped (some file failed with STOPPED) names the files it finished and
// those it left as they were.
RunReport reportRun(const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts);

// The paragraphs for a decryption that cannot start because pad files are
// missing: heading, each missing path, example.
QStringList missingPadsReport(const QStringList &missingPads, const QString &heading, const QString &example);
