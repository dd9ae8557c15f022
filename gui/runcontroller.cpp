#include "gui/runcontroller.h"

#include "crypt/heldnames.h"
#include "crypt/runoutcome.h"
#include "gui/countedtexts.h"
#include "gui/outputlog.h"
#include "gui/runreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

namespace {

// The diagnostic line of a decryption stopped by a pad of the wrong size, on standard output.
void writeSizeMismatchLine(const BatchResult &result)
{
    for (const FileFailure &failure : result.failedFiles) {
        const CryptFailure &mismatch = failure.reason;
        if (result.error == BatchResult::Error::PAD_SIZE_MISMATCH
            && mismatch.kind == CryptFailure::Kind::LENGTH_MISMATCH && mismatch.size >= 0) {
            std::printf("cryptsize = %lld, otpsize = %lld\n", static_cast<long long>(mismatch.otherSize),
                static_cast<long long>(mismatch.size));
            std::fflush(stdout);
        }
    }
}

// The encryption batch reports from 10 to 100: 10 + share done × 90 (progressMod
// 90, progressOffset 10); the decryption batch from 0 to 100.
constexpr int ENC_PROGRESS_MOD = 90;
constexpr int ENC_PROGRESS_OFFSET = 10;

ProgressOptions encryptionProgress()
{
    ProgressOptions options;
    options.progressMod = ENC_PROGRESS_MOD;
    options.progressOffset = ENC_PROGRESS_OFFSET;
    return options;
}

// A step of a long report ends after this long, however few paragraphs it holds.
constexpr std::chrono::milliseconds REPORT_STEP_TIME {30};

void handleEvents()
{
    QCoreApplication::processEvents();
}

// Runs a batch with its runner. What the batch throws is caught on its own
// thread, where it runs, and fails all its files; what is left to catch here
// is the runner failing to start its threads, before any file was touched.
BatchResult guardedBatch(const QStringList &paths, const std::function<BatchResult()> &batch)
{
    try {
        return batch();
    } catch (const std::exception &error) {
        return BatchResult::allFailed(paths, CryptFailure::unexpected(error));
    }
}

// The one folder that given pads go to, none of them beside its file; empty
// when they go beside their files (or, never in a run of the window, to
// several places).
QString commonPadFolder(const QStringList &paths, const QStringList &padPaths)
{
    QString folder;
    for (int i = 0; i < padPaths.size() && i < paths.size(); ++i) {
        const QString &pad = padPaths.at(i);
        if (pad == paths.at(i) + QLatin1String(".otp"))
            return QString();
        const QString padFolder = pad.left(std::max(int(pad.lastIndexOf(QLatin1Char('/'))), 1));
        if (i > 0 && padFolder != folder)
            return QString();
        folder = padFolder;
    }
    return folder;
}

} // namespace

RunController::RunController(const Ui_MainWindow &form, const ServiceAddresses &addresses, Window window)
    : m_form(form)
    , m_addresses(addresses)
    , m_window(std::move(window))
{
}

void RunController::encrypt(const Tab &tab, const QStringList &paths, RngSource source, const PadPlace &pads)
{
    if (!begin(tab, paths, m_form.trErrorNoEncFiles))
        return;
    QStringList padPaths = pads.paths.size() == paths.size() ? pads.paths : QStringList();
    QString padFolder;
    if (padPaths.isEmpty() && !pads.folder.isEmpty()) {
        padFolder = pads.folder;
        padPaths = padsInFolder(padFolder, paths);
        if (!padFolderTakes(tab, paths, padFolder, padPaths)) {
            end();
            return;
        }
    } else {
        padFolder = commonPadFolder(paths, padPaths);
    }
    addText(tab, message(m_form.trInfoLetsGo));
    std::optional<QByteArray> externalPad;

    if (source == RngSource::ANU) {
        addText(tab, message(m_form.trRetrievingANUData));
        QuantumPad fetched = fetchQuantumPad(totalSize(paths), m_addresses,
            {m_timings.quantumPoll, m_timings.eventSlice, [&tab] { return tab.progress->load(); }, tab.setProgress,
                handleEvents, [this] { return m_stop->isRequested(); }});
        addText(tab, quantumMessage(fetched));
        if (!fetched.pad) {
            end();
            return;
        }
        externalPad = std::move(fetched.pad);
    }

    tab.setProgress(ENC_PROGRESS_OFFSET);
    const StopRequest *stop = m_stop.get();
    runBatch(
        tab, paths, m_form.trInfoStartingEnc, true,
        [&tab, &paths, &externalPad, &padPaths, stop] {
            return encryptPathsWithProgress(paths, tab.setProgress, externalPad, encryptionProgress(), stop, padPaths);
        },
        padFolder);
}

bool RunController::padFolderTakes(
    const Tab &tab, const QStringList &paths, const QString &folder, const QStringList &pads)
{
    const QString shownFolder = shownPath(folder).toHtmlEscaped();
    // Where the medium is not mounted now, its pads would land in the empty
    // mount point or nowhere: nothing starts.
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
        addText(tab, message(m_form.trErrorPadFolderMissing).arg(shownFolder));
        return false;
    }
    const QList<QStringList> clashes = samePadNames(paths, pads);
    if (clashes.isEmpty())
        return true;
    QStringList report {message(m_form.trErrorPadNamesClash).arg(shownFolder)};
    for (const QStringList &clash : clashes) {
        for (const QString &path : clash)
            report << shownPath(path).toHtmlEscaped();
    }
    appendLogParagraphs(tab.output, report, m_timings.reportStep, REPORT_STEP_TIME, handleEvents);
    tab.output->moveCursor(QTextCursor::End);
    return false;
}

void RunController::decrypt(const Tab &tab, const QStringList &cryptPaths, const PadPlace &pads)
{
    if (!begin(tab, cryptPaths, m_form.trErrorNoDecFiles))
        return;

    PadLookup lookup;
    if (pads.paths.size() == cryptPaths.size()) {
        // Each where the interrupted run read it: a pad that is not there
        // fails its file alone, naming the pad.
        lookup.otpPaths = pads.paths;
    } else {
        // Two look-ups a file add up on a long list: they are made on a thread of their own.
        const QString folder = pads.folder;
        const std::unique_ptr<QThread> lookUp(
            QThread::create([&cryptPaths, &lookup, folder] { lookup = lookUpPads(cryptPaths, folder); }));
        lookUp->start();
        pollBatch(lookUp.get());
    }
    if (!lookup.missing.isEmpty()) {
        const QString shownFolder = shownPath(pads.folder).toHtmlEscaped();
        const QStringList report = pads.folder.isEmpty()
            ? missingPadsReport(
                lookup.missing, message(m_form.trErrorEncMissingKeys), message(m_form.trInfoDecryptExample))
            : missingPadsReport(lookup.missing, message(m_form.trErrorDecMissingKeysInFolder).arg(shownFolder),
                message(m_form.trInfoDecryptExampleInFolder).arg(shownFolder));
        // As long as the list may be: written in steps, as a run's report is.
        appendLogParagraphs(tab.output, report, m_timings.reportStep, REPORT_STEP_TIME, handleEvents);
        tab.output->moveCursor(QTextCursor::End);
        end();
        return;
    }

    // Two cipher files of one name whose pads are not beside them would both
    // take the one found in the pad folder: one of them would be decrypted
    // with a pad not its own, and lose its cipher file with it.
    const QList<QStringList> clashes = samePadNames(cryptPaths, lookup.otpPaths);
    if (!clashes.isEmpty()) {
        QStringList report {message(m_form.trErrorDecPadNamesClash).arg(shownPath(pads.folder).toHtmlEscaped())};
        for (const QStringList &clash : clashes) {
            for (const QString &path : clash)
                report << shownPath(path).toHtmlEscaped();
        }
        appendLogParagraphs(tab.output, report, m_timings.reportStep, REPORT_STEP_TIME, handleEvents);
        tab.output->moveCursor(QTextCursor::End);
        end();
        return;
    }

    addText(tab, message(m_form.trInfoLetsGo));
    const StopRequest *stop = m_stop.get();
    const QStringList otpPaths = lookup.otpPaths;
    runBatch(tab, cryptPaths, m_form.trStartingDec, false, [&tab, &cryptPaths, &otpPaths, stop] {
        const BatchResult result = decryptNamedPaths(
            cryptPaths,
            [&tab, stop](const QStringList &named, const QStringList &namedPads) {
                return decryptPathsWithProgress(named, namedPads, tab.setProgress, ProgressOptions(), stop);
            },
            otpPaths);
        writeSizeMismatchLine(result);
        return result;
    });
}

bool RunController::begin(const Tab &tab, const QStringList &paths, const QLabel *noFiles)
{
    m_stop = std::make_unique<StopRequest>();
    m_active = std::make_unique<Tab>(tab);
    m_window.enterBusy();
    startProgressRefresh(tab);
    if (paths.isEmpty()) {
        addText(tab, message(noFiles));
        end();
        return false;
    }
    return true;
}

void RunController::end(bool resetFiles)
{
    m_active.reset();
    m_stop.reset();
    m_window.leaveBusy(resetFiles);
}

void RunController::stop()
{
    if (!m_active || !m_stop || m_stop->isRequested())
        return;
    m_stop->request();
    m_form.btnStopEnc->setEnabled(false);
    m_form.btnStopDec->setEnabled(false);
    addText(*m_active, message(m_form.trInfoStopping));
}

void RunController::runBatch(const Tab &tab, const QStringList &paths, const QLabel *starting, bool encrypting,
    const std::function<BatchResult()> &batch, const QString &padFolder)
{
    // The report of a long list takes a while to word: it is made on the
    // batch's thread, from the messages as the window reads them now.
    const RunReportTexts texts = reportTexts(padFolder);
    RunReport report;
    const std::unique_ptr<QThread> thread(QThread::create([&paths, &batch, &report, &texts, encrypting] {
        report = reportRun(guardedBatch(paths, batch), paths, encrypting, texts);
    }));
    addText(tab, message(starting));
    thread->start();
    pollBatch(thread.get());
    finish(tab, report);
}

QString RunController::quantumMessage(const QuantumPad &fetched) const
{
    switch (fetched.outcome) {
    case QuantumOutcome::TOO_BIG:
        return message(m_form.trErrorTooBigForANU);
    case QuantumOutcome::SUCCESS:
        return message(m_form.trInfoANUSuccess).replace(QStringLiteral("{}"), QString::number(fetched.seconds));
    case QuantumOutcome::TOO_MUCH_DATA:
        return message(m_form.trErrorANUTooMuchData);
    case QuantumOutcome::NO_CONNECTION:
        return message(m_form.trErrorANUNoConnection);
    case QuantumOutcome::STOPPED:
        return message(m_form.trInfoStoppedBeforeEnc);
    case QuantumOutcome::UNKNOWN:
        break;
    }
    return message(m_form.trErrorANUUnknown);
}

void RunController::pollBatch(QThread *batch)
{
    bool finished = false;
    while (!finished)
        finished = pollThread(*batch, m_timings.batchPoll, m_timings.eventSlice, handleEvents);
}

RunReportTexts RunController::reportTexts(const QString &padFolder) const
{
    RunReportTexts texts;
    texts.encFailed = message(m_form.trErrorEncFailed);
    texts.decFailed = message(m_form.trErrorDecFailed);
    texts.encOutputsCollide = message(m_form.trErrorEncOutputsCollide);
    texts.decOutputsCollide = message(m_form.trErrorDecOutputsCollide);
    texts.decSizeMismatch = message(m_form.trErrorDecSizeMismatch);
    texts.decUnfinished = decryptionUnfinishedHeading;
    texts.encNotDeleted = message(m_form.trErrorEncNotDeleted);
    texts.decNotDeleted = message(m_form.trErrorDecNotDeleted);
    const auto line
        = [](RunCount which) { return [which](int done, int total) { return runCountLine(which, done, total); }; };
    texts.encCount = line(RunCount::ENCRYPTION_FAILED);
    texts.decCount = line(RunCount::DECRYPTION_FAILED);
    if (padFolder.isEmpty()) {
        texts.encSuccess = message(m_form.trSuccessEnc);
        texts.encAdvice = message(m_form.trInfoAfterSuccess);
    } else {
        texts.encSuccess = message(m_form.trSuccessEncPadFolder).arg(shownPath(padFolder).toHtmlEscaped());
        texts.encAdvice = message(m_form.trInfoAfterSuccessPadFolder);
    }
    texts.decSuccess = message(m_form.trSuccessDec);
    texts.encStoppedDone = message(m_form.trInfoEncStoppedDone);
    texts.decStoppedDone = message(m_form.trInfoDecStoppedDone);
    texts.stoppedLeft = message(m_form.trInfoStoppedLeft);
    texts.encStoppedCount = line(RunCount::ENCRYPTION_STOPPED);
    texts.decStoppedCount = line(RunCount::DECRYPTION_STOPPED);
    return texts;
}

void RunController::finish(const Tab &tab, const RunReport &report)
{
    // The batch is over: from now on there is nothing left to stop.
    m_stop.reset();
    tab.stop->setEnabled(false);
    if (report.fullBarFirst)
        showFinalProgress(tab);
    if (report.firstFailure < 0) {
        // The verdict heads the closing lines: the log keeps it in view
        // rather than the advice after it, on a small log too.
        const QString verdictAnchor = QStringLiteral("verdict");
        for (int i = 0; i < report.paragraphs.size(); ++i)
            addText(tab,
                i == 0 ? QStringLiteral("<a name=\"%1\"></a>").arg(verdictAnchor) + report.paragraphs.at(i)
                       : report.paragraphs.at(i));
        if (!report.paragraphs.isEmpty())
            tab.output->scrollToAnchor(verdictAnchor);
        keepListed(tab.list, report.stayingPaths);
        end(report.clearList);
        return;
    }
    // An anchor marks the first failure heading, so that the log shows it
    // rather than its end: the failures matter more than the closing count.
    // The paragraphs before it go in as every message does; the rest, a list
    // as long as the failures, in steps, and the log stays on the heading.
    const QString firstFailureAnchor = QStringLiteral("firstFailure");
    for (int i = 0; i < report.firstFailure; ++i)
        addText(tab, report.paragraphs.at(i));
    addText(
        tab, QStringLiteral("<a name=\"%1\"></a>").arg(firstFailureAnchor) + report.paragraphs.at(report.firstFailure));
    tab.output->scrollToAnchor(firstFailureAnchor);
    appendLogParagraphs(tab.output, report.paragraphs.mid(report.firstFailure + 1), m_timings.reportStep,
        REPORT_STEP_TIME, handleEvents);
    tab.output->scrollToAnchor(firstFailureAnchor);
    keepListed(tab.list, report.stayingPaths);
    end(report.clearList);
}

void RunController::startProgressRefresh(const Tab &tab)
{
    refreshProgress(tab);
    tab.refresh->start();
}

void RunController::refreshProgress(const Tab &tab)
{
    const double value = qBound(0.0, tab.progress->load(), 100.0);
    tab.bar->setValue(static_cast<int>(value));
    if (value >= 100.0)
        tab.refresh->stop();
}

// The full bar stays in sight for a moment before the closing messages. The
// window keeps answering meanwhile; busy mode keeps its handlers away.
void RunController::showFinalProgress(const Tab &tab)
{
    *tab.progress = 100.0;
    refreshProgress(tab);
    tab.bar->repaint();
    QElapsedTimer pause;
    pause.start();
    for (qint64 left = m_timings.fullBarPause.count(); left > 0;
         left = m_timings.fullBarPause.count() - pause.elapsed()) {
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, m_timings.eventSlice.count())));
        handleEvents();
    }
}

void RunController::addText(const Tab &tab, const QString &text)
{
    if (text.isEmpty())
        return;
    appendLogParagraph(tab.output, text);
    // The newest message is the one that matters: keep it in sight.
    tab.output->moveCursor(QTextCursor::End);
}

void RunController::keepListed(QListWidget *list, const QStringList &staying)
{
    // While a run is active its list is locked, so the list is still the run's
    // files: it is made anew from those that stay. Taken out one by one, each
    // removal would move the rows below it and the view with them.
    if (staying.size() == list->count())
        return;
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(staying);
    list->setUpdatesEnabled(true);
}
