#pragma once

#include "crypt/anuqrandom.h"
#include "crypt/crypt.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What tarvel-cli tells the user, in plain lines for the error output, and how
// it ends. Pure text work: the run prints what these functions return.

// tarvel-cli's exit status.
enum class CliExit
{
    ALL_DONE = 0, // every file succeeded
    SOME_FAILED = 1, // some files, or all, failed; the others are done
    REFUSED = 2, // a usage error, or a batch refused before anything was written
    // A signal stopped the run; files complete by then are done. The program
    // then ends by that signal; only if it does not, with this status.
    STOPPED = 130,
};

struct CliReport
{
    QStringList problems; // failures and refusals: always printed
    QStringList summary; // success messages and advice: not with --quiet
    CliExit exit = CliExit::ALL_DONE;
};

// The report of a batch over paths (the files as given, in their order). A
// file counts as done when its outputs are complete, even if its input could
// not be deleted; it is named all the same, and the run counts as failed.
// padFolder is where the pads went (--pads), empty when beside their files.
CliReport reportBatch(
    const BatchResult &result, const QStringList &paths, bool encrypting, const QString &padFolder = QString());

// A decryption that cannot start because pad files are missing, looked for
// beside their cipher files or, with --pads, in padFolder.
CliReport reportMissingPads(const QStringList &missingPads, const QString &padFolder = QString());

// Listed files whose pads would take one name in the pad folder.
struct PadNameClash
{
    QString pad;
    QStringList files; // two or more, in list order
};

// A run that cannot start because files would share a pad name.
CliReport reportPadNameClashes(const QList<PadNameClash> &clashes, bool encrypting);

// An encryption that cannot start because a folder for its pads below the
// pad folder cannot be had: something other than a folder is in the way
// (ELOOP: a link; ENOTDIR: a file), or the system's error.
CliReport reportPadFolderProblem(const QString &path, int errorCode);

// An encryption with the quantum service's bytes that cannot start: the files
// are larger than the service's limit.
CliReport reportTooBigForQuantum(qint64 totalSize);

// The end of the request for the quantum service's bytes: the seconds it took,
// or why no bytes came and so nothing was encrypted.
CliReport reportQuantumRequest(const RandBytesResult &request);

// Said before the request for the quantum service's bytes (not with --quiet),
// which gives up after timeoutSeconds.
QString quantumRequestText(int timeoutSeconds);
