#include "cli/clirun.h"

#include "cli/cliarguments.h"
#include "cli/clicatalogues.h"
#include "cli/clireport.h"
#include "cli/padfolders.h"
#include "cli/progressline.h"
#include "crypt/anuqrandom.h"
#include "crypt/crypt.h"
#include "crypt/failuretext.h"
#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

// The listed files whose names Tarvel can hold, in their order, and with
// --pads each one's pad.
struct HeldFiles
{
    QStringList paths;
    QStringList padPaths; // empty without --pads
};

HeldFiles heldFiles(const CliCommand &command)
{
    HeldFiles held;
    for (int i = 0; i < command.paths.size(); ++i) {
        if (isUnheldName(command.paths.at(i)))
            continue;
        held.paths << command.paths.at(i);
        if (!command.padFolder.isEmpty())
            held.padPaths << command.padPaths.at(i);
    }
    return held;
}

// Listed files whose pads would take one name in the pad folder, each such
// pad with its files in list order.
QList<PadNameClash> padNameClashes(const HeldFiles &held)
{
    QHash<QString, int> firstWithPad;
    QHash<QString, int> clashOfPad;
    QList<PadNameClash> clashes;
    for (int i = 0; i < held.padPaths.size(); ++i) {
        const QString &pad = held.padPaths.at(i);
        if (pad.isEmpty())
            continue;
        const auto first = firstWithPad.constFind(pad);
        if (first == firstWithPad.cend()) {
            firstWithPad.insert(pad, i);
            continue;
        }
        const auto clash = clashOfPad.constFind(pad);
        if (clash != clashOfPad.cend()) {
            clashes[clash.value()].files << held.paths.at(i);
            continue;
        }
        clashOfPad.insert(pad, int(clashes.size()));
        clashes << PadNameClash {pad, {held.paths.at(first.value()), held.paths.at(i)}};
    }
    return clashes;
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

using Batch = std::function<BatchResult(const HeldFiles &, const ProgressReporter &, const StopRequest *)>;

// Runs a batch over the files whose names Tarvel can hold, with the progress
// line, and reports its end for all listed files.
int runWithProgress(const CliCommand &command, const HeldFiles &held, const Batch &batch)
{
    // The sizes are looked up only for a line that is shown.
    const bool showsProgress = !command.quiet && errorOutputIsTerminal();
    ProgressLine line(showsProgress ? totalSize(held.paths) : 0, showsProgress);
    StopRequest stop;
    BatchResult result;
    if (!held.paths.isEmpty()) {
        const SignalsStop stopping(stop);
        // No line, no watcher: nothing would read what it measures.
        const ProgressReporter reporter
            = showsProgress ? ProgressReporter([&line](double percent) { line.show(percent); }) : ProgressReporter();
        result = batch(held, reporter, &stop);
    }
    line.clear();
    failUnheldNames(result, command.paths);
    const CliReport report = reportBatch(
        result, shownPaths(command.paths), command.action == CliCommand::Action::ENCRYPT, shownPath(command.padFolder));
    printReport(report, command.quiet);
    return endBySignal(exitStatus(report.exit));
}

// Two files with one pad name are refused before anything is written.
std::optional<int> refusedPadNameClashes(const CliCommand &command, const HeldFiles &held)
{
    const QList<PadNameClash> clashes = padNameClashes(held);
    if (clashes.isEmpty())
        return std::nullopt;
    const CliReport refusal = reportPadNameClashes(clashes, command.action == CliCommand::Action::ENCRYPT);
    printReport(refusal, command.quiet);
    return exitStatus(refusal.exit);
}

int encryptFiles(const CliCommand &command, const ServiceAddresses &addresses)
{
    const HeldFiles held = heldFiles(command);
    if (const std::optional<int> refused = refusedPadNameClashes(command, held))
        return *refused;
    std::optional<QByteArray> externalPad;
    if (command.quantum) {
        const qint64 size = totalSize(held.paths);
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
    // The folders below the pad folder, made before the run; those it left
    // empty go again when it has ended.
    PadFolders padFolders(command.padFolder, held.padPaths);
    if (const std::optional<PadFolders::Problem> problem = padFolders.make()) {
        const CliReport refusal = reportPadFolderProblem(problem->path, problem->errorCode);
        printReport(refusal, command.quiet);
        return exitStatus(refusal.exit);
    }
    return runWithProgress(command, held,
        [&externalPad](const HeldFiles &files, const ProgressReporter &reporter, const StopRequest *stop) {
            if (!reporter)
                return encryptPaths(files.paths, externalPad, stop, QString(), files.padPaths);
            return encryptPathsWithProgress(
                files.paths, reporter, externalPad, ProgressOptions(), stop, files.padPaths);
        });
}

int decryptFiles(const CliCommand &command)
{
    HeldFiles held = heldFiles(command);
    if (const std::optional<int> refused = refusedPadNameClashes(command, held))
        return *refused;
    QStringList missing;
    if (command.padFolder.isEmpty()) {
        const PadLookup lookup = lookUpPads(held.paths);
        held.padPaths = lookup.otpPaths;
        missing = lookup.missing;
    } else {
        // Only in the pad folder. A cipher file that is gone needs no pad: an
        // interrupted run may have finished it, and the batch reports it.
        for (int i = 0; i < held.paths.size(); ++i) {
            const QString &pad = held.padPaths.at(i);
            if (pad.isEmpty())
                missing << held.paths.at(i);
            else if (QFileInfo::exists(held.paths.at(i)) && !QFileInfo::exists(pad))
                missing << pad;
        }
    }
    if (!missing.isEmpty()) {
        const CliReport refusal = reportMissingPads(missing, shownPath(command.padFolder));
        printReport(refusal, command.quiet);
        return exitStatus(refusal.exit);
    }
    return runWithProgress(
        command, held, [](const HeldFiles &files, const ProgressReporter &reporter, const StopRequest *stop) {
            // A cipher file without a name to decrypt to fails alone; the others
            // keep their pads, beside them or in the pad folder.
            return decryptNamedPaths(files.paths, [&](const QStringList &cryptPaths, const QStringList &besidePads) {
                QStringList otpPaths = besidePads;
                if (!files.padPaths.isEmpty()) {
                    otpPaths.clear();
                    int next = 0;
                    for (const QString &cryptPath : cryptPaths) {
                        while (files.paths.at(next) != cryptPath)
                            ++next;
                        otpPaths << files.padPaths.at(next++);
                    }
                }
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
