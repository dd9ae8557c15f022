#include "cli/clirun.h"

#include "cli/cliarguments.h"
#include "cli/clicatalogues.h"
#include "cli/clireport.h"
#include "cli/progressline.h"
#include "crypt/anuqrandom.h"
#include "crypt/crypt.h"
#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void printLines(const QStringList &lines)
{
    for (const QString &line : lines)
        print(stderr, line + QLatin1Char('\n'));
}

// Prints a report; true when the run may go on.
bool printReport(const CliReport &report, bool quiet)
{
    printLines(report.problems);
    if (!quiet)
        printLines(report.summary);
    return report.exit == CliExit::ALL_DONE;
}

int exitStatus(CliExit exit)
{
    return static_cast<int>(exit);
}

// The run's stop request while a batch runs: Ctrl-C stops the batch at its
// next block (files complete by then are finished), and a second Ctrl-C ends
// the program at once, which leaves no partial file under a final name either.
StopRequest *runningBatchStop = nullptr;

extern "C" void stopOnInterrupt(int)
{
    if (runningBatchStop)
        runningBatchStop->request(); // a lock-free atomic store: allowed in a signal handler
    std::signal(SIGINT, SIG_DFL);
}

class InterruptStops
{
public:
    explicit InterruptStops(StopRequest &stop)
    {
        runningBatchStop = &stop;
        m_previous = std::signal(SIGINT, stopOnInterrupt);
    }
    ~InterruptStops()
    {
        std::signal(SIGINT, m_previous == SIG_ERR ? SIG_DFL : m_previous);
        runningBatchStop = nullptr;
    }
    InterruptStops(const InterruptStops &) = delete;
    InterruptStops &operator=(const InterruptStops &) = delete;

private:
    void (*m_previous)(int) = SIG_DFL;
};

// The listed files whose names Tarvel can hold, in their order.
QStringList heldPaths(const QStringList &paths)
{
    QStringList held;
    for (const QString &path : paths) {
        if (!isUnheldName(path))
            held << path;
    }
    return held;
}

// A file whose name Tarvel cannot hold fails alone, at its place in the list.
void failUnheldNames(BatchResult &result, const QStringList &paths)
{
    QList<FileFailure> failures;
    int batchFailure = 0;
    for (const QString &path : paths) {
        if (isUnheldName(path)) {
            const QString shown = shownUnheldName(path);
            failures << FileFailure {shown, CryptFailure(CryptFailure::Kind::NAME_NOT_HELD, shown), {}};
        } else if (batchFailure < result.failedFiles.size() && result.failedFiles.at(batchFailure).path == path) {
            failures << result.failedFiles.at(batchFailure++);
        }
    }
    failures << result.failedFiles.mid(batchFailure);
    result.failedFiles = failures;
}

// The listed paths as the report names them.
QStringList shownPaths(const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths)
        shown << (isUnheldName(path) ? shownUnheldName(path) : path);
    return shown;
}

// Runs a batch over the files whose names Tarvel can hold, with the progress
// line, and reports its end for all listed files.
int runWithProgress(const CliCommand &command,
    const std::function<BatchResult(const QStringList &, const ProgressReporter &, const StopRequest *)> &batch)
{
    const QStringList held = heldPaths(command.paths);
    // The sizes are looked up only for a line that is shown.
    const bool showsProgress = !command.quiet && errorOutputIsTerminal();
    ProgressLine line(showsProgress ? totalSize(held) : 0, showsProgress);
    StopRequest stop;
    BatchResult result;
    if (!held.isEmpty()) {
        const InterruptStops interrupt(stop);
        result = batch(
            held, [&line](double percent) { line.show(percent); }, &stop);
    }
    line.clear();
    failUnheldNames(result, command.paths);
    const CliReport report
        = reportBatch(result, shownPaths(command.paths), command.action == CliCommand::Action::ENCRYPT);
    printReport(report, command.quiet);
    return exitStatus(report.exit);
}

int encryptFiles(const CliCommand &command, const ServiceAddresses &addresses)
{
    std::optional<QByteArray> externalPad;
    if (command.quantum) {
        const qint64 size = totalSize(heldPaths(command.paths));
        if (!fitsQuantumLimit(size)) {
            const CliReport refusal = reportTooBigForQuantum(size);
            printReport(refusal, command.quiet);
            return exitStatus(refusal.exit);
        }
        if (!command.quiet)
            printLines({quantumRequestText(addresses.quantumTimeoutMs / 1000)});
        RandBytesResult request;
        getRandBytes(size, request, addresses.quantumService, addresses.quantumTimeoutMs);
        const CliReport fetched = reportQuantumRequest(request);
        if (!printReport(fetched, command.quiet))
            return exitStatus(fetched.exit);
        externalPad = std::move(request.rnd);
    }
    return runWithProgress(
        command, [&externalPad](const QStringList &paths, const ProgressReporter &reporter, const StopRequest *stop) {
            return encryptPathsWithProgress(paths, reporter, externalPad, ProgressOptions(), stop);
        });
}

int decryptFiles(const CliCommand &command)
{
    const QStringList missing = lookUpPads(heldPaths(command.paths)).missing;
    if (!missing.isEmpty()) {
        const CliReport refusal = reportMissingPads(missing);
        printReport(refusal, command.quiet);
        return exitStatus(refusal.exit);
    }
    return runWithProgress(
        command, [](const QStringList &paths, const ProgressReporter &reporter, const StopRequest *stop) {
            return decryptNamedPaths(paths, [&](const QStringList &cryptPaths, const QStringList &otpPaths) {
                return decryptPathsWithProgress(cryptPaths, otpPaths, reporter, ProgressOptions(), stop);
            });
        });
}

} // namespace

int runTarvelCli(const QStringList &arguments, const ServiceAddresses &addresses)
{
    const CliCatalogues catalogues(cliLanguage());
    const CliCommand command = readCliArguments(arguments);
    switch (command.outcome) {
    case CliCommand::Outcome::HELP:
    case CliCommand::Outcome::VERSION:
        print(stdout, command.text);
        return exitStatus(CliExit::ALL_DONE);
    case CliCommand::Outcome::USAGE_ERROR:
        print(stderr, command.text);
        return exitStatus(CliExit::REFUSED);
    case CliCommand::Outcome::RUN:
        break;
    }
    return command.action == CliCommand::Action::ENCRYPT ? encryptFiles(command, addresses) : decryptFiles(command);
}
