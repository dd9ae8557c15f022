#pragma once

#include "config/serviceaddresses.h"
#include "crypt/crypt.h"
#include "crypt/rngsource.h"
#include "gui/pollwait.h"
#include "gui/quantumfetch.h"
#include "ui_gui.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QThread;
class QTimer;
struct QuantumPad;
struct RunReport;
struct RunReportTexts;

// One run of the window (startEncryption, startDecryption of MainWindow):
// busy mode, the quantum wait, the batch on a thread of its own polled until
// it ends, a stop on request, and the report in the tab's log. It keeps
// control on the user interface thread until the run is over, processing
// pending events every slice of its polls; busy mode keeps the window's other
// handlers away meanwhile. The window keeps the form, the lists and the menus.
class RunController
{
public:
    // How often a run looks after its batch thread.
    static constexpr std::chrono::milliseconds ENCDEC_SLEEP_TIME {200};

    // The polls and pauses of a run; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds batchPoll {ENCDEC_SLEEP_TIME};
        std::chrono::milliseconds quantumPoll {QUANTUM_POLL_TIME};
        // Within the polls, the window handles input and repaints at least this often.
        std::chrono::milliseconds eventSlice {EVENT_SLICE_TIME};
        // How long a completed run shows the full bar before its messages.
        std::chrono::milliseconds fullBarPause {1000};
        // The progress bar's refresh period while a run is active.
        std::chrono::milliseconds progressRefresh {100};
        // A long report is written this many paragraphs at a time at most, with
        // the window's events handled between them.
        int reportStep = 500;
    };

    // What a run drives on its tab.
    struct Tab
    {
        QListWidget *list;
        QProgressBar *bar;
        QTextEdit *output;
        QPushButton *stop; // beside the progress bar, enabled while the tab's run is active
        std::atomic<double> *progress; // the shared value behind the bar, 0 to 100
        QTimer *refresh; // moves the bar to the shared value
        std::function<void(double)> setProgress; // the tab's progress reporter (setEncProgress, setDecProgress)
    };

    // What a run asks of its window.
    struct Window
    {
        // The text of a hidden label in the window's language.
        std::function<QString(const QLabel *)> message;
        // Busy mode on, on the running tab: log emptied, window locked, progress bar shown.
        std::function<void()> enterBusy;
        // The run is over: the window is idle again, the list emptied when resetFiles.
        std::function<void(bool resetFiles)> leaveBusy;
    };

    RunController(const Ui_MainWindow &form, const ServiceAddresses &addresses, Window window);

    const Timings &timings() const { return m_timings; }
    void setTimings(const Timings &timings) { m_timings = timings; }

    // Where the pads of a run are: beside their files (both empty), in the
    // folder the user keeps them in, or, for a run that finishes an
    // interrupted one, each where that run had it (paths, one for each listed
    // file).
    struct PadPlace
    {
        QString folder;
        QStringList paths;
    };

    // Encrypts paths, listed on tab, with pads from source, each pad going to
    // its place; a pad folder that is not there, or two files whose pads would
    // take one name in it, stop the run before anything is written. Decrypts
    // cipher paths with the pad beside each, or else in the pad folder, or the
    // one given for each. Both return when the run is over.
    void encrypt(const Tab &tab, const QStringList &paths, RngSource source, const PadPlace &pads = PadPlace());
    void decrypt(const Tab &tab, const QStringList &cryptPaths, const PadPlace &pads = PadPlace());
    // Asks the active run to stop at its next block (or its quantum request to
    // end); the run then reports as usual.
    void stop();

    // Moves the tab's bar to its shared progress value; the refresh ends at 100.
    static void refreshProgress(const Tab &tab);

private:
    // The opening both runs share: busy mode, progress refresh; an empty list
    // is reported and the window is idle again (false).
    bool begin(const Tab &tab, const QStringList &paths, const QLabel *noFiles);
    void end(bool resetFiles = false);
    void runBatch(const Tab &tab, const QStringList &paths, const QLabel *starting, bool encrypting,
        const std::function<BatchResult()> &batch, const QString &padFolder = QString());
    QString quantumMessage(const QuantumPad &fetched) const;
    void pollBatch(QThread *batch);
    // Whether the pads can go to the folder: it is there, and no two files
    // would give their pads one name in it. Otherwise the log says why.
    bool padFolderTakes(const Tab &tab, const QStringList &paths, const QString &folder, const QStringList &pads);
    // The messages that close a run, as the window's labels read now; an
    // encryption's success names the folder its pads went to, if not beside.
    RunReportTexts reportTexts(const QString &padFolder = QString()) const;
    // Writes the report into the tab's log and leaves busy mode.
    void finish(const Tab &tab, const RunReport &report);
    void startProgressRefresh(const Tab &tab);
    void showFinalProgress(const Tab &tab);
    void addText(const Tab &tab, const QString &text);
    QString message(const QLabel *label) const { return m_window.message(label); }
    // Leaves on the list only the run's files that stay there.
    static void keepListed(QListWidget *list, const QStringList &staying);

    const Ui_MainWindow &m_form;
    const ServiceAddresses &m_addresses;
    Window m_window;
    Timings m_timings;
    // The active run: its tab, and the stop request its batch watches.
    std::unique_ptr<Tab> m_active;
    std::unique_ptr<StopRequest> m_stop;
};
