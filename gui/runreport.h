#pragma once

#include "crypt/crypt.h"

#include <QString>
#include <QStringList>

// How the end of a run reads in a tab's output log. Pure text work: the window
// fetches its messages, lets these functions arrange them, and appends the
// paragraphs they return one by one.

// The window's messages for the end of a run, in its current language. They
// are rich text already and are placed as they are.
struct RunReportTexts
{
    QString encFailed; // headings of the files that failed
    QString decFailed;
    QString encOutputsExist; // headings of the outputs that exist already
    QString decOutputsExist;
    QString decSizeMismatch; // heading of a decryption stopped by a pad of the wrong size
    QString encSuccess;
    QString encAdvice; // after a successful encryption: keep the pads elsewhere
    QString decSuccess;
};

// What the log says after a run, and what the window then does.
struct RunReport
{
    // Some file succeeded: the full bar is shown before the paragraphs.
    bool fullBarFirst = false;
    QStringList paragraphs; // failures first, then success
    // After a wholly successful run the list is emptied; otherwise only the
    // files that succeeded leave it, so the user can try the others again.
    bool clearList = false;
    QStringList leavingPaths;
};

// The report of a batch over paths (the listed files, in list order). Paths
// and failure sentences are HTML-escaped.
RunReport reportRun(const BatchResult &result, const QStringList &paths, bool encrypting, const RunReportTexts &texts);

// The paragraphs for a decryption that cannot start because pad files are
// missing: heading, each missing path, example.
QStringList missingPadsReport(const QStringList &missingPads, const QString &heading, const QString &example);
