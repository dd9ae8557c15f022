#include "cli/clirun.h"

#include "cli/cliarguments.h"
#include "cli/clicatalogues.h"
#include "cli/clireport.h"
#include "cli/progressline.h"
#include "crypt/anuqrandom.h"
#include "crypt/crypt.h"
#include "crypt/failuretext.h"
#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>

namespace {

// True when the whole text reached the stream.
bool print(std::FILE *stream, const QString &text)
{
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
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

// The signals that stop a run, as they stop other programs: Ctrl-C, a kill
// without -9, the terminal going away.
constexpr int STOPPING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The run's stop request while a batch runs: a stopping signal stops the
// batch at its next block (files complete by then are finished), and a second
// one ends the program at once, which leaves no partial file under a final
// name either. The first signal is noted, so that the program ends by it once
// the run is reported.
StopRequest *runningBatchStop = nullptr;
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void stopOnSignal(int signal)
{
    if (runningBatchStop)
        runningBatchStop->request(); // a lock-free atomic store: allowed in a signal handler
    if (caughtSignal == 0)
        caughtSignal = signal;
    for (const int stopping : STOPPING_SIGNALS)
        std::signal(stopping, SIG_DFL);
}

class SignalsStop
{
public:
    explicit SignalsStop(StopRequest &stop)
    {
        runningBatchStop = &stop;
        for (int i = 0; i < int(std::size(STOPPING_SIGNALS)); ++i) {
            m_previous[i] = std::signal(STOPPING_SIGNALS[i], stopOnSignal);
            // A signal the caller ignores (a background job's Ctrl-C) stays ignored.
            if (m_previous[i] == SIG_IGN)
                std::signal(STOPPING_SIGNALS[i], SIG_IGN);
        }
    }
    ~SignalsStop()
    {
        for (int i = 0; i < int(std::size(STOPPING_SIGNALS)); ++i)
            std::signal(STOPPING_SIGNALS[i], m_previous[i] == SIG_ERR ? SIG_DFL : m_previous[i]);
        runningBatchStop = nullptr;
    }
    SignalsStop(const SignalsStop &) = delete;
    SignalsStop &operator=(const SignalsStop &) = delete;

private:
    void (*m_previous[std::size(STOPPING_SIGNALS)])(int) = {};
};

// After a run a signal stopped, and its report: the program ends by that
// signal, so that a shell loop or xargs stops too, as after any program's
// Ctrl-C. Only if the signal does not end it, the shell's status for it.
int endBySignal(int status)
{
    const int signal = caughtSignal;
    if (signal == 0)
        return status;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return 128 + signal;
}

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
            failures << FileFailure {shown, CryptFailure(CryptFailure::Kind::NAME_NOT_HELD, shown), {}, false};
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
        const SignalsStop stopping(stop);
        // No line, no watcher: nothing would read what it measures.
        const ProgressReporter reporter
            = showsProgress ? ProgressReporter([&line](double percent) { line.show(percent); }) : ProgressReporter();
        result = batch(held, reporter, &stop);
    }
    line.clear();
    failUnheldNames(result, command.paths);
    const CliReport report
        = reportBatch(result, shownPaths(command.paths), command.action == CliCommand::Action::ENCRYPT);
    printReport(report, command.quiet);
    return endBySignal(exitStatus(report.exit));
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
            if (!reporter)
                return encryptPaths(paths, externalPad, stop);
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
                if (!reporter)
                    return decryptPaths(cryptPaths, otpPaths, stop);
                return decryptPathsWithProgress(cryptPaths, otpPaths, reporter, ProgressOptions(), stop);
            });
        });
}

// Forgets every interrupted run, naming each by its first file.
int forgetRuns(const CliCommand &command)
{
    QStringList forgotten;
    QStringList problems;
    for (const InterruptedBatch &batch : findInterruptedBatches()) {
        try {
            if (forgetInterruptedRun(batch.id))
                forgotten << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Vergessen: der unterbrochene Lauf mit %1"))
                                 .arg(shownPath(batch.paths.value(0)));
        } catch (const CryptError &error) {
            problems << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Fehler: %1")).arg(failureText(error.failure()));
        }
    }
    CliReport report;
    report.problems = problems;
    report.summary = forgotten;
    if (forgotten.isEmpty() && problems.isEmpty())
        report.summary << cliText(QT_TRANSLATE_NOOP("TarvelCli", "Es gibt keinen unterbrochenen Lauf zu vergessen."));
    report.exit = problems.isEmpty() ? CliExit::ALL_DONE : CliExit::SOME_FAILED;
    printReport(report, command.quiet);
    return exitStatus(report.exit);
}

} // namespace

int runTarvelCli(const QStringList &arguments, const ServiceAddresses &addresses)
{
    const CliCatalogues catalogues(cliLanguage());
    const CliCommand command = readCliArguments(arguments);
    switch (command.outcome) {
    case CliCommand::Outcome::HELP:
    case CliCommand::Outcome::VERSION:
        // The only text on standard output; a full disk or a closed pipe fails.
        return print(stdout, command.text) ? exitStatus(CliExit::ALL_DONE) : exitStatus(CliExit::SOME_FAILED);
    case CliCommand::Outcome::USAGE_ERROR:
        print(stderr, command.text);
        return exitStatus(CliExit::REFUSED);
    case CliCommand::Outcome::RUN:
        break;
    }
    if (!command.quiet)
        printLines(command.notes);
    if (command.action == CliCommand::Action::FORGET)
        return forgetRuns(command);
    return command.action == CliCommand::Action::ENCRYPT ? encryptFiles(command, addresses) : decryptFiles(command);
}
