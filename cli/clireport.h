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
CliReport reportBatch(const BatchResult &result, const QStringList &paths, bool encrypting);

// A decryption that cannot start because pad files are missing.
CliReport reportMissingPads(const QStringList &missingPads);

// An encryption with the quantum service's bytes that cannot start: the files
// are larger than the service's limit.
CliReport reportTooBigForQuantum(qint64 totalSize);

// The end of the request for the quantum service's bytes: the seconds it took,
// or why no bytes came and so nothing was encrypted.
CliReport reportQuantumRequest(const RandBytesResult &request);

// Said before the request for the quantum service's bytes (not with --quiet),
// which gives up after timeoutSeconds.
QString quantumRequestText(int timeoutSeconds);
