#pragma once

#include "config/config.h"
#include "config/serviceaddresses.h"
#include "crypt/crypt.h"
#include "crypt/rngsource.h"
#include "gui/interruptedoffer.h"
#include "gui/pathlisting.h"
#include "gui/pollwait.h"
#include "gui/quantumfetch.h"
#include "gui/runcontroller.h"
#include "ui_gui.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HelpViewer;
class QAbstractScrollArea;
class QCloseEvent;
class QShowEvent;
class QLabel;
class QListWidget;
class QThread;

// Tarvel's only window: the form, its lists and its menus.
//
// A run (startEncryption, startDecryption) is the run controller's
// (gui/runcontroller): it keeps control on the user interface thread until it
// is over, with the window locked (busy mode, switchMode here) while pending
// events are processed every slice of its polls, so the window stays painted
// while none of its handlers can start anything else. Only the tab's stop
// button (stopRun) and closing the window reach it then.
class MainWindow : public QMainWindow, public Ui_MainWindow
{
    Q_OBJECT

public:
    // How often a run looks after its batch thread.
    static constexpr std::chrono::milliseconds ENCDEC_SLEEP_TIME = RunController::ENCDEC_SLEEP_TIME;

    // The polls and pauses of a run; tests shorten them.
    using RunTimings = RunController::Timings;

    // With the built-in service addresses.
    explicit MainWindow(const Config &activeConfig, QWidget *parent = nullptr);
    // With the addresses given: the quantum service, the project pages, and
    // everything the dialogs link or talk to.
    MainWindow(const Config &activeConfig, const ServiceAddresses &addresses, QWidget *parent = nullptr);
    // Waits for a listing still under way.
    ~MainWindow() override;

    // Installs the catalogues for the language, stores the choice and renews every text.
    void setLanguage(Language language);

    // Lists the files among paths as the file dialogs would take them: names
    // ending in ".crypt" for decryption, whose tab is then shown, all others
    // for encryption. A folder stands for the files in it and its subfolders
    // (filesInFolder), and the log says how many it gave; its pads (".otp")
    // go on neither list, and the log counts them. A pad named by itself is
    // listed only if the user says so when asked (ask). Files already
    // listed are left out; so are paths that are missing, no regular files or
    // names Qt cannot hold, each named in the log with why. Nothing starts.
    // The paths are looked up on a worker thread (isListing), so that the
    // window answers while thousands of files are listed.
    void listPaths(const QStringList &paths);
    // Whether paths given to the window are still being looked up.
    bool isListing() const;

    // Paths that another start of Tarvel handed over: listed like listPaths,
    // or once the active run has ended; the window comes to the front.
    void takeHandedOverPaths(const QStringList &paths);

    const RunTimings &runTimings() const { return runs.timings(); }
    void setRunTimings(const RunTimings &newTimings);

    // Progress reporters of the two tabs, 0 to 100; safe to call from any thread.
    void setEncProgress(double value);
    void setDecProgress(double value);

    // Opens an address in the user's browser (openWithDesktop by default);
    // false when the desktop could not. Then the manual is shown in a window
    // of Tarvel's own, and any other address in a message box.
    std::function<bool(const QUrl &)> openUrl;

    // A question with two answers, in the window's language (rich text).
    struct Question
    {
        QString title;
        QString text;
        QString yes;
        QString no;
        bool yesIsDefault = false; // what Enter answers; Escape always answers no
    };
    // Puts a question to the user (a message box by default); true for yes.
    std::function<bool(const Question &)> ask;

    // The interrupted batches that the window offers to finish once, when it
    // is first shown (findInterruptedBatches by default); oldest first.
    std::function<QList<InterruptedBatch>()> interruptedBatches;
    // Puts that offer to the user (InterruptedOfferDialog by default).
    std::function<OfferAnswer(const InterruptedOffer &)> answerOffer;

signals:
    // What was given to listPaths, dropped or chosen is on the lists and in the log.
    void listingDone();

public slots:
    void setLanguageGerman();
    void setLanguageEnglish();
    void openHelpFile();
    void openProjectWebsite();
    void closeApp();
    void about();
    void reportBug();

    void addInputFilesEnc();
    void removeInputFilesEnc();
    void addInputFilesDec();
    void removeInputFilesDec();
    void rngSourceChanged();
    // Asks for the folder the key files go to, and remembers it.
    void choosePadFolder();
    // Key files go beside their files again, and that is remembered.
    void padsBesideFiles();

    void startEncryption();
    void startDecryption();
    // Asks the active run to stop at its next block (or its quantum request to
    // end); the run then reports as usual.
    void stopRun();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The widgets and state of one tab; both tabs run the same machinery.
    struct Panel
    {
        QListWidget *list;
        QStackedWidget *stack;
        QProgressBar *bar;
        QTextEdit *output;
        QPushButton *stop; // beside the progress bar, enabled while the tab's run is active
        QLabel *caption; // of the file dialog
        QLabel *filter; // name filters of the file dialog
        QString dropSuffix; // what dropped file names must end in, like the dialog's filter; empty: anything
        std::atomic<double> *progress;
        QTimer *refresh;
    };
    Panel encPanel();
    Panel decPanel();

    void setupLanguageActions();
    // Shrinks the window where the screen's available area is smaller and
    // centres it there; done once, when the window is first shown.
    void fitIntoScreen();
    // The lists and logs, and the height that shows a few lines of one.
    QList<QAbstractScrollArea *> readableAreas() const;
    static int readableHeight(const QAbstractScrollArea *scrolling);
    void slotActionsIn();
    void slotActionsOut();
    void enableUserInput(bool enable);

    static QStringList getPathsFromList(const QListWidget *list);
    static void clearList(QListWidget *list);

    void addInputFiles(const Panel &panel);
    void removeInputFiles(const Panel &panel);
    void addPaths(const Panel &panel, const QStringList &paths);
    // Looks paths up on a worker thread, one listing after the other, and
    // shows each (showListing) when it is done.
    void listInBackground(const std::function<PathListing()> &work);
    void startNextListing();
    // Adds a listing's files to the tabs and says in the log what it took
    // from folders and what it left out; while a run is active, once it ends.
    void showListing(const PathListing &listing);
    // The same for a listing of thousands of files, a few thousand of them
    // each turn of the event loop; its files not yet listed are known
    // (newForEncryption, newForDecryption).
    void showListingInSteps();
    void showListingNotes(const PathListing &listing);
    QString folderNote(const QString &folder, int files) const;
    QString leftOutNote(const PathListing::LeftOut &leftOut) const;
    // Whether pads and cipher files named for encryption are to be listed all the same.
    Question tarvelFilesQuestion(const QStringList &paths) const;
    // The dropped files and folders a list takes; with firstOnly, the first
    // one only (whether there is any). Safe on any thread.
    static QStringList droppedFiles(const QList<QUrl> &urls, const QString &suffix, bool firstOnly = false);
    bool handleDrop(const Panel &panel, QEvent *event);
    // Whether the drag over a list brings anything it takes: looked up when
    // the drag enters the list, not again on each move over it.
    bool dragBringsFiles = false;

    void addText(const Panel &panel, const QString &text);
    void resetText(const Panel &panel);
    void addEncText(const QString &text);
    void addDecText(const QString &text);
    void resetEncText();
    void resetDecText();

    void switchMode(const Panel &panel, bool toBusy, bool resetFiles);
    void switchEncMode(bool toBusy = false, bool resetFiles = false);
    void switchDecMode(bool toBusy = false, bool resetFiles = false);

    void refreshProgress(const Panel &panel);

    // The text of a hidden label, looked up once more in the window's catalogue.
    static QString message(const QLabel *label);

    // Offers to finish the oldest interrupted batch, if there is one.
    void offerInterruptedBatch();
    InterruptedOffer interruptedOffer(const InterruptedBatch &batch) const;
    OfferAnswer answerInDialog(const InterruptedOffer &offer);
    // Declines the batch for good, and says in its tab's log how that went.
    void forgetBatch(const InterruptedBatch &batch);
    bool askInMessageBox(const Question &question);

    QUrl manualUrl() const;
    void showManualHere(const QUrl &manual);
    // Opens a link of a window (over) in the browser, or shows its address there.
    void openLink(QWidget *over, const QUrl &address);
    // A message box whose text (rich text) the user can select and copy, over
    // the window given (the main window without).
    void showSelectableBox(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *over = nullptr);

    // Where the key files go from now on (empty: beside), remembered in the settings file.
    void setPadFolder(const QString &folder);
    // Shows on the encryption tab where the key files go.
    void showPadFolder();

    // A run of the tab runningPanel, which the run controller drives. Its
    // pads go where the user keeps them, or each where given (padPaths, as
    // an interrupted run had them).
    void runEncryption(RngSource source, const QStringList &padPaths = QStringList());
    void runDecryption(const QStringList &otpPaths = QStringList());
    RunController::Tab runTab(const Panel &panel);
    RunController::Window runWindow();
    // Every run ends here: the window is idle again (the list emptied when
    // resetFiles), lists the files handed over meanwhile, and closes if the
    // user asked it to meanwhile.
    void endRun(bool resetFiles);

    Config activeConfig;
    ServiceAddresses addresses;
    RunController runs;
    QTranslator translator;
    QTranslator failureTranslator; // the cipher's failure texts
    QTranslator countedTranslator; // the sentences that count files
    QTranslator file_dialog_translator;
    RngSource rngSource = RngSource::CSPRNG;
    bool busy = false;
    bool fittedIntoScreen = false;
    bool interruptedOffered = false;
    // The tab of the active run.
    std::optional<Panel> runningPanel;
    bool closeAfterRun = false; // the user chose to stop the run and close
    std::atomic<double> encProgress {0.0};
    std::atomic<double> decProgress {0.0};

    QPointer<HelpViewer> helpViewer; // made when first needed, owned by the window
    QStringList handedOverDuringRun; // listed when the run ends
    QList<std::function<PathListing()>> waitingListings;
    bool listingUnderWay = false;
    // The listing being shown in steps, and its files not yet on the lists.
    struct ListingInSteps
    {
        PathListing listing;
        QStringList newForEncryption;
        QStringList newForDecryption;
        int shown = 0; // of the new files, encryption's first
    };
    ListingInSteps steps;
    QList<PathListing> listedDuringRun; // shown when the run ends

    QTimer encProgressRefresh;
    QTimer decProgressRefresh;
    QList<QMetaObject::Connection> handlerConnections;
};
