#include "gui/mainwindow.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"
#include "crypt/crypt.h"
#include "crypt/failuretext.h"
#include "crypt/folderfiles.h"
#include "crypt/forgetbatch.h"
#include "crypt/heldnames.h"
#include "crypt/systempath.h"
#include "gui/aboutdialog.h"
#include "gui/countedtexts.h"
#include "gui/desktopopener.h"
#include "gui/helplocation.h"
#include "gui/helpviewer.h"
#include "gui/iconsetter.h"
#include "gui/keyboardfocus.h"
#include "gui/outputlog.h"
#include "gui/report_bug_dialog.h"
#include "gui/tarvelfilefilter.h"
#include "gui/windowfit.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QItemSelection>
#include <QLayout>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTextCursor>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The decryption list takes cipher files only, as its file dialog's filter shows.
const QString CIPHER_SUFFIX = QStringLiteral(".crypt");

// A long file list is laid out this many entries at a time.
constexpr int LIST_LAYOUT_BATCH = 5000;
// Lists and logs keep room for this many lines, however small the screen.
constexpr int READABLE_LINES = 5;

// Files added to the lists in one turn of the event loop when many are listed.
constexpr int LISTING_STEP = 5000;

// The question whether to list Tarvel's own files for encryption names this many.
constexpr int TARVEL_FILES_SHOWN = 10;

} // namespace

MainWindow::MainWindow(const Config &config, QWidget *parent)
    : MainWindow(config, builtInServiceAddresses(), parent)
{
}

MainWindow::~MainWindow()
{
    // A listing's thread is a child of the window: it must have ended first.
    for (QThread *thread : findChildren<QThread *>())
        thread->wait();
}

MainWindow::MainWindow(const Config &config, const ServiceAddresses &serviceAddresses, QWidget *parent)
    : QMainWindow(parent)
    , openUrl([](const QUrl &url) { return openWithDesktop(url); })
    , ask([this](const Question &question) { return askInMessageBox(question); })
    , interruptedBatches(findInterruptedBatches)
    , answerOffer([this](const InterruptedOffer &offer) { return answerInDialog(offer); })
    , activeConfig(config)
    , addresses(serviceAddresses)
    , runs(*this, addresses, runWindow())
{
    setupUi(this);
    setIcon(this);
    setupLanguageActions();
    setLanguage(activeConfig.language);

    rngSource = RngSource::CSPRNG;
    busy = false;
    encProgress = 0.0;
    decProgress = 0.0;
    resetEncText();
    resetDecText();

    // The progress bars follow the shared values on the user interface thread.
    setRunTimings(runs.timings());
    connect(&encProgressRefresh, &QTimer::timeout, this, [this] { refreshProgress(encPanel()); });
    connect(&decProgressRefresh, &QTimer::timeout, this, [this] { refreshProgress(decPanel()); });

    // Files dropped from a file manager onto a list are added like chosen ones.
    for (QListWidget *list : {lsInputFilesEnc, lsInputFilesDec}) {
        // One line of text each: the view need not measure every item of a long
        // list, and lays a long one out in batches between other events.
        list->setUniformItemSizes(true);
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(LIST_LAYOUT_BATCH);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->viewport()->installEventFilter(this);
    }

    // The stop buttons act during runs, when all other handlers are
    // disconnected: theirs stay connected, and only a run enables them.
    for (QPushButton *stop : {btnStopEnc, btnStopDec}) {
        stop->setEnabled(false);
        connect(stop, &QPushButton::clicked, this, &MainWindow::stopRun);
    }

    // The folder's path is shortened to the label's width as it changes.
    lblPadFolder->installEventFilter(this);
    showPadFolder();

    // A window shrunk to fit a small screen takes the loss from the lists
    // and logs, whose own minimum is less than a few lines: these they keep.
    for (QAbstractScrollArea *scrolling : readableAreas())
        scrolling->setMinimumHeight(std::max(scrolling->minimumHeight(), readableHeight(scrolling)));

    tabToCheckedRadio({rbANU, rbCSPRNG});
    frameFocusOf(this, {lsInputFilesEnc, lsInputFilesDec, txtEncryptionResult, txtDecryptionResult});

    slotActionsIn();
}

void MainWindow::fitIntoScreen()
{
    // On a small or scaled screen the lists and logs give up height first,
    // down to a few readable lines each; if the window is still too tall, its
    // tabs scroll, so that it fits with every control within reach.
    if (const QScreen *display = screen()) {
        const QSize room = display->availableGeometry().size().shrunkBy(estimatedFrame(this));
        const int excess = minimumSizeHint().height() - room.height();
        int floor = 0;
        for (const QAbstractScrollArea *scrolling : readableAreas())
            floor = std::max(floor, readableHeight(scrolling));
        yieldHeight({lsInputFilesEnc, txtEncryptionResult}, excess, floor);
        yieldHeight({lsInputFilesDec, txtDecryptionResult}, excess, floor);
        layout()->activate();
        if (minimumSizeHint().height() > room.height()) {
            auto *scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("scrollCentral"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setFocusPolicy(Qt::NoFocus);
            scroll->setWidgetResizable(true);
            QWidget *content = takeCentralWidget();
            // As wide as the content, with its scroll bar beside it, where
            // the screen is wide enough; else it scrolls sideways too.
            scroll->setMinimumWidth(std::min(content->minimumSizeHint().width()
                    + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll),
                room.width()));
            scroll->setWidget(content);
            setCentralWidget(scroll);
            layout()->activate();
        }
    }
    // Placed by Tarvel, not the window manager: the window's place is then
    // known at once, for the dialogs that open over it.
    placeOnScreen(this);
}

QList<QAbstractScrollArea *> MainWindow::readableAreas() const
{
    return {lsInputFilesEnc, txtEncryptionResult, lsInputFilesDec, txtDecryptionResult};
}

int MainWindow::readableHeight(const QAbstractScrollArea *scrolling)
{
    // A list's entries take a little more than a line of text each; a log has
    // its document's margins above and below.
    const int line = scrolling->fontMetrics().lineSpacing();
    int margins = 2 * scrolling->frameWidth();
    int lineHeight = line;
    if (const auto *log = qobject_cast<const QTextEdit *>(scrolling))
        margins += 2 * int(log->document()->documentMargin());
    else
        lineHeight += 2 * (scrolling->style()->pixelMetric(QStyle::PM_FocusFrameVMargin) + 1);
    return READABLE_LINES * lineHeight + margins;
}

void MainWindow::setRunTimings(const RunTimings &newTimings)
{
    runs.setTimings(newTimings);
    encProgressRefresh.setInterval(newTimings.progressRefresh);
    decProgressRefresh.setInterval(newTimings.progressRefresh);
}

MainWindow::Panel MainWindow::encPanel()
{
    return {lsInputFilesEnc, stackEnc, prgEnc, txtEncryptionResult, btnStopEnc, trWhichFilesEnc,
        trWhichFilesEncFileTypes, QString(), &encProgress, &encProgressRefresh};
}

MainWindow::Panel MainWindow::decPanel()
{
    return {lsInputFilesDec, stackDec, prgDec, txtDecryptionResult, btnStopDec, trWhichFilesDec,
        trWhichFilesDecFileTypes, CIPHER_SUFFIX, &decProgress, &decProgressRefresh};
}

void MainWindow::setupLanguageActions()
{
    auto *languageGroup = new QActionGroup(this);
    languageGroup->addAction(actionEnglish);
    languageGroup->addAction(actionGerman);
    languageGroup->setExclusive(true);
}

void MainWindow::slotActionsIn()
{
    if (!handlerConnections.isEmpty())
        return;
    handlerConnections = {
        connect(actionClose, &QAction::triggered, this, &MainWindow::closeApp),
        connect(actionOpenHelpFile, &QAction::triggered, this, &MainWindow::openHelpFile),
        connect(actionOpenOnlineHelp, &QAction::triggered, this, &MainWindow::openProjectWebsite),
        connect(actionAbout, &QAction::triggered, this, &MainWindow::about),
        connect(actionGerman, &QAction::triggered, this, &MainWindow::setLanguageGerman),
        connect(actionEnglish, &QAction::triggered, this, &MainWindow::setLanguageEnglish),
        connect(actionReportBug, &QAction::triggered, this, &MainWindow::reportBug),
        connect(btnAddInputFilesEnc, &QPushButton::clicked, this, &MainWindow::addInputFilesEnc),
        connect(btnRemoveInputFilesEnc, &QPushButton::clicked, this, &MainWindow::removeInputFilesEnc),
        connect(rbANU, &QRadioButton::clicked, this, &MainWindow::rngSourceChanged),
        connect(rbCSPRNG, &QRadioButton::clicked, this, &MainWindow::rngSourceChanged),
        connect(btnChoosePadFolder, &QPushButton::clicked, this, &MainWindow::choosePadFolder),
        connect(btnPadsBeside, &QPushButton::clicked, this, &MainWindow::padsBesideFiles),
        connect(btnEncrypt, &QPushButton::clicked, this, &MainWindow::startEncryption),
        connect(btnAddInputFilesDec, &QPushButton::clicked, this, &MainWindow::addInputFilesDec),
        connect(btnRemoveInputFilesDec, &QPushButton::clicked, this, &MainWindow::removeInputFilesDec),
        connect(btnDecrypt, &QPushButton::clicked, this, &MainWindow::startDecryption),
    };
}

void MainWindow::slotActionsOut()
{
    for (const QMetaObject::Connection &connection : qAsConst(handlerConnections))
        disconnect(connection);
    handlerConnections.clear();
}

// The report-bug entry is left out on purpose: it stays enabled while busy, but
// without its handler it does nothing then.
void MainWindow::enableUserInput(bool enable)
{
    for (QAction *action :
        {actionClose, actionGerman, actionEnglish, actionOpenHelpFile, actionOpenOnlineHelp, actionAbout})
        action->setEnabled(enable);
    for (QWidget *widget : std::initializer_list<QWidget *> {btnEncrypt, btnAddInputFilesEnc, btnRemoveInputFilesEnc,
             rbANU, rbCSPRNG, btnChoosePadFolder, btnDecrypt, btnAddInputFilesDec, btnRemoveInputFilesDec})
        widget->setEnabled(enable);
    btnPadsBeside->setEnabled(enable && !activeConfig.padFolder.isEmpty());
}

void MainWindow::setLanguage(Language language)
{
    // Qt's own dialogs follow the system locale, not Tarvel's language. The
    // translator is installed even when no catalogue was found, and always
    // removed first so that it never sits in the application's list twice.
    QCoreApplication::removeTranslator(&file_dialog_translator);
    const QString systemLanguage = QLocale().name().section(QLatin1Char('_'), 0, 0);
    (void)file_dialog_translator.load(
        QStringLiteral("qtbase_") + systemLanguage + QStringLiteral(".qm"), qtTranslationsPath());
    QCoreApplication::installTranslator(&file_dialog_translator);

    if (language == Language::GERMAN) {
        actionGerman->setChecked(true);
    } else {
        language = Language::ENGLISH;
        actionEnglish->setChecked(true);
    }

    // An unwritable settings file only means the choice is not remembered.
    activeConfig.language = language;
    (void)activeConfig.saveConfig();

    installCatalogue(translator, QStringLiteral("gui"), language);
    installCatalogue(countedTranslator, QStringLiteral("countedtexts"), language);
    installFailureCatalogue(failureTranslator, language);

    // The logs stay as they are, in the language they were written in: the
    // user may be reading an error report.
    retranslateUi(this);
    showPadFolder();

    // An open manual follows the language like the rest of the window.
    if (helpViewer && helpViewer->isVisible())
        showManualHere(manualUrl());
}

void MainWindow::setLanguageGerman()
{
    setLanguage(Language::GERMAN);
}

void MainWindow::setLanguageEnglish()
{
    setLanguage(Language::ENGLISH);
}

QUrl MainWindow::manualUrl() const
{
    return helpFileUrl(activeConfig.language, QDir::currentPath(), installedHelpFolders());
}

void MainWindow::openHelpFile()
{
    const QUrl manual = manualUrl();
    if (openUrl(manual))
        return;
    if (!QFileInfo(manual.toLocalFile()).isFile()) {
        showSelectableBox(QMessageBox::Warning, message(trHelpViewerTitle),
            message(trErrorHelpFileMissing).arg(shownPath(manual.toLocalFile()).toHtmlEscaped()));
        return;
    }
    showManualHere(manual);
}

void MainWindow::showManualHere(const QUrl &manual)
{
    // The viewer asks openUrl as it is when a link is followed, not as it was made.
    if (!helpViewer) {
        helpViewer = new HelpViewer([this](const QUrl &address) { openLink(helpViewer, address); }, this);
        placeOnScreen(helpViewer, this);
    }
    helpViewer->showManual(manual, message(trHelpViewerTitle));
}

void MainWindow::openProjectWebsite()
{
    const QUrl projectPage
        = activeConfig.language == Language::GERMAN ? addresses.projectPageGerman : addresses.projectPageEnglish;
    if (!openUrl(projectPage))
        showSelectableBox(QMessageBox::Information, message(trProjectPageTitle),
            message(trInfoProjectPageAddress).arg(projectPage.toString().toHtmlEscaped()));
}

bool MainWindow::askInMessageBox(const Question &question)
{
    // Buttons of Tarvel's own: Qt's standard ones follow the system's language.
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::RichText);
    QPushButton *yes = box.addButton(question.yes, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(question.no, QMessageBox::RejectRole);
    box.setDefaultButton(question.yesIsDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void MainWindow::openLink(QWidget *over, const QUrl &address)
{
    if (openUrl(address))
        return;
    // A mail link shows the bare address, which is what the user copies.
    const QString shown = address.scheme() == QLatin1String("mailto") ? address.path() : address.toString();
    showSelectableBox(
        QMessageBox::Information, message(trLinkTitle), message(trInfoLinkAddress).arg(shown.toHtmlEscaped()), over);
}

void MainWindow::showSelectableBox(QMessageBox::Icon icon, const QString &title, const QString &text, QWidget *over)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, over ? over : this);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void MainWindow::closeApp()
{
    // Nothing is pending: the settings are written when the language is set,
    // and the action is locked while a run is active.
    std::fflush(nullptr);
    std::_Exit(0);
}

void MainWindow::about()
{
    AboutDialog dialog(activeConfig, addresses);
    dialog.openLink = [this, &dialog](const QUrl &address) { openLink(&dialog, address); };
    if (const QScreen *display = screen())
        dialog.fitMascotInto(display->availableGeometry().size().shrunkBy(estimatedFrame(&dialog)));
    placeOnScreen(&dialog, this);
    dialog.exec();
}

void MainWindow::reportBug()
{
    ReportBugDialog dialog(activeConfig, addresses);
    placeOnScreen(&dialog, this);
    dialog.exec();
}

QStringList MainWindow::getPathsFromList(const QListWidget *list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        paths.append(list->item(row)->text());
    return paths;
}

void MainWindow::clearList(QListWidget *list)
{
    // At once: item by item, the view would follow every removal.
    list->clear();
}

void MainWindow::addInputFilesEnc()
{
    addInputFiles(encPanel());
}

void MainWindow::removeInputFilesEnc()
{
    removeInputFiles(encPanel());
}

void MainWindow::addInputFilesDec()
{
    addInputFiles(decPanel());
}

void MainWindow::removeInputFilesDec()
{
    removeInputFiles(decPanel());
}

void MainWindow::addInputFiles(const Panel &panel)
{
    QFileDialog dialog(this, message(panel.caption), QDir::homePath(), message(panel.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Tarvel's own files are no plaintexts: the first filter hides them.
    if (panel.list == lsInputFilesEnc)
        hideTarvelFilesUnderFirstFilter(dialog);
    // Its own size may be larger than a small or scaled screen.
    placeOnScreen(&dialog, this);
    const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    // A few files the user picked: looked up at once, so that they are listed
    // when the dialog closes; after a listing under way, which they must not cut into.
    const PathListing listing = listForTab(chosen, panel.dropSuffix, panel.list == lsInputFilesDec);
    if (listingUnderWay)
        listInBackground([listing] { return listing; });
    else
        showListing(listing);
}

void MainWindow::choosePadFolder()
{
    // Where the key files go now, if it is there; the home folder otherwise.
    const QString current = activeConfig.padFolder;
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : QDir::homePath();
    QFileDialog dialog(this, message(trWhichPadFolder), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    placeOnScreen(&dialog, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        setPadFolder(QDir::cleanPath(chosen));
}

void MainWindow::padsBesideFiles()
{
    setPadFolder(QString());
}

void MainWindow::setPadFolder(const QString &folder)
{
    activeConfig.padFolder = folder;
    // An unwritable settings file only means the choice is not remembered.
    (void)activeConfig.saveConfig();
    showPadFolder();
}

void MainWindow::showPadFolder()
{
    const QString &folder = activeConfig.padFolder;
    // Nothing to go back from while the key files go beside their files.
    btnPadsBeside->setEnabled(!busy && !folder.isEmpty());
    if (folder.isEmpty()) {
        lblPadFolder->setText(message(trPadsBeside));
        lblPadFolder->setToolTip(QString());
        return;
    }
    // A long path is shortened in its middle, where its beginning (the
    // medium) and its end (the folder) stay in sight; the tool tip has it whole.
    const QString shown = shownPath(folder);
    const QString sentence = message(trPadsInFolder);
    const QFontMetrics metrics = lblPadFolder->fontMetrics();
    // A character's width to spare: the parts measured apart may come out a pixel short together.
    const int room = lblPadFolder->contentsRect().width() - metrics.horizontalAdvance(sentence.arg(QString()))
        - metrics.averageCharWidth();
    const QString elided = lblPadFolder->contentsRect().width() > 0
        ? metrics.elidedText(shown, Qt::ElideMiddle, std::max(room, 10 * metrics.averageCharWidth()))
        : shown;
    lblPadFolder->setText(sentence.arg(elided));
    lblPadFolder->setToolTip(QStringLiteral("<p>%1</p>").arg(sentence.arg(shown).toHtmlEscaped()));
}

void MainWindow::addPaths(const Panel &panel, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // The new ones added in one go: the view lays itself out once, not per file.
    const QStringList added = notYetListed(paths, getPathsFromList(panel.list));
    if (!added.isEmpty()) {
        panel.list->setUpdatesEnabled(false);
        panel.list->addItems(added);
        panel.list->setUpdatesEnabled(true);
    }
    resetText(panel);
}

void MainWindow::listPaths(const QStringList &paths)
{
    if (busy)
        return;
    // Relative to the folder of now: the look-up comes later, on another thread.
    QStringList absolute;
    absolute.reserve(paths.size());
    // Asked for without a fixed buffer: Qt's answer is empty for a folder
    // deeper than that, and "g" would become "/g". Without an answer, a path
    // stays relative to this process's folder, which never changes.
    const QString workingFolder = workingFolderPath();
    for (const QString &path : paths) {
        const bool asGiven = isUnheldName(path) || QDir::isAbsolutePath(path) || workingFolder.isEmpty();
        absolute.append(asGiven ? path : workingFolder + QLatin1Char('/') + path);
    }
    const QString cipherSuffix = decPanel().dropSuffix;
    listInBackground([absolute, cipherSuffix] { return sortIntoTabs(absolute, cipherSuffix); });
}

bool MainWindow::isListing() const
{
    return listingUnderWay;
}

void MainWindow::listInBackground(const std::function<PathListing()> &work)
{
    waitingListings.append(work);
    if (!listingUnderWay)
        startNextListing();
}

void MainWindow::startNextListing()
{
    if (waitingListings.isEmpty()) {
        listingUnderWay = false;
        emit listingDone();
        return;
    }
    listingUnderWay = true;
    // The lists as they are now: listings run one after another, and the
    // user's own removals meanwhile only let a file be listed once more.
    auto result = std::make_shared<ListingInSteps>();
    const std::function<PathListing()> work = waitingListings.takeFirst();
    const QStringList encryptionListed = getPathsFromList(lsInputFilesEnc);
    const QStringList decryptionListed = getPathsFromList(lsInputFilesDec);
    QThread *thread = QThread::create([result, work, encryptionListed, decryptionListed] {
        result->listing = work();
        result->newForEncryption = notYetListed(result->listing.toEncrypt, encryptionListed);
        result->newForDecryption = notYetListed(result->listing.toDecrypt, decryptionListed);
    });
    thread->setParent(this);
    connect(thread, &QThread::finished, this, [this, thread, result] {
        thread->deleteLater();
        if (busy) {
            listedDuringRun.append(result->listing);
            startNextListing();
            return;
        }
        steps = std::move(*result);
        // Like addPaths: a list given files starts its log anew.
        if (!steps.listing.toEncrypt.isEmpty())
            resetText(encPanel());
        if (!steps.listing.toDecrypt.isEmpty())
            resetText(decPanel());
        showListingInSteps();
    });
    thread->start();
}

void MainWindow::showListingInSteps()
{
    const int total = int(steps.newForEncryption.size() + steps.newForDecryption.size());
    if (busy) {
        // A run took the lists meanwhile: the rest waits for its end.
        PathListing rest = steps.listing;
        rest.toEncrypt = steps.newForEncryption.mid(std::min<int>(steps.shown, int(steps.newForEncryption.size())));
        rest.toDecrypt = steps.newForDecryption.mid(std::max<int>(0, steps.shown - int(steps.newForEncryption.size())));
        listedDuringRun.append(rest);
        steps = {};
        startNextListing();
        return;
    }
    const int end = std::min(total, steps.shown + LISTING_STEP);
    const int encryptionCount = int(steps.newForEncryption.size());
    const auto addRange = [](QListWidget *list, const QStringList &paths, int from, int to) {
        if (from >= to)
            return;
        list->setUpdatesEnabled(false);
        list->addItems(paths.mid(from, to - from));
        list->setUpdatesEnabled(true);
    };
    addRange(lsInputFilesEnc, steps.newForEncryption, steps.shown, std::min(end, encryptionCount));
    addRange(lsInputFilesDec, steps.newForDecryption, std::max(0, steps.shown - encryptionCount),
        std::max(0, end - encryptionCount));
    steps.shown = end;
    if (end < total) {
        QTimer::singleShot(0, this, &MainWindow::showListingInSteps);
        return;
    }
    showListingNotes(steps.listing);
    steps = {};
    startNextListing();
}

void MainWindow::showListing(const PathListing &listing)
{
    if (busy) {
        listedDuringRun.append(listing);
        return;
    }
    addPaths(encPanel(), listing.toEncrypt);
    addPaths(decPanel(), listing.toDecrypt);
    showListingNotes(listing);
}

void MainWindow::showListingNotes(const PathListing &listing)
{
    const Panel encryption = encPanel();
    const Panel decryption = decPanel();
    // Pads and cipher files named for encryption are listed only if the user
    // means it; otherwise each is named with why.
    QList<PathListing::LeftOut> refused;
    if (!listing.tarvelFilesNamed.isEmpty()) {
        if (ask(tarvelFilesQuestion(listing.tarvelFilesNamed))) {
            addPaths(encryption, listing.tarvelFilesNamed);
        } else {
            for (const QString &path : listing.tarvelFilesNamed)
                refused.append({QDir::toNativeSeparators(path),
                    tarvelFileKind(path) == TarvelFile::PAD ? PathListing::Reason::TARVEL_PAD
                                                            : PathListing::Reason::TARVEL_CIPHER});
        }
    }
    // After the lists, which empty a log they add to.
    for (const PathListing::Folder &folder : listing.folders)
        addText(folder.decrypting ? decryption : encryption, folderNote(folder.path, folder.files));
    for (const PathListing::PadsLeftOut &pads : listing.padsLeftOut)
        addText(encryption, padsLeftOutLine(QDir::toNativeSeparators(pads.folder).toHtmlEscaped(), pads.files));
    const Panel &leftOutTab = listing.decrypting ? decryption : encryption;
    for (const PathListing::LeftOut &leftOut : listing.leftOut)
        addText(leftOutTab, leftOutNote(leftOut));
    for (const PathListing::LeftOut &leftOut : qAsConst(refused))
        addText(encryption, leftOutNote(leftOut));
    if (listing.showDecryption)
        tabWidget->setCurrentWidget(tabDecrypt);
}

void MainWindow::takeHandedOverPaths(const QStringList &paths)
{
    if (busy && runningPanel) {
        handedOverDuringRun += paths;
        addText(*runningPanel, message(trInfoFilesWaiting));
    } else {
        listPaths(paths);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QString MainWindow::folderNote(const QString &folder, int files) const
{
    return folderAddedLine(shownPath(folder).toHtmlEscaped(), files);
}

QString MainWindow::leftOutNote(const PathListing::LeftOut &leftOut) const
{
    const QLabel *why = trInfoLeftOutNameNotHeld;
    switch (leftOut.reason) {
    case PathListing::Reason::NOT_FOUND:
        why = trInfoLeftOutNotFound;
        break;
    case PathListing::Reason::NOT_REGULAR_FILE:
        why = trInfoLeftOutNotFile;
        break;
    case PathListing::Reason::NAME_NOT_HELD:
        why = trInfoLeftOutNameNotHeld;
        break;
    case PathListing::Reason::TARVEL_PAD:
        why = trInfoLeftOutTarvelPad;
        break;
    case PathListing::Reason::TARVEL_CIPHER:
        why = trInfoLeftOutTarvelCipher;
        break;
    }
    return message(why).arg(shownPath(leftOut.shown).toHtmlEscaped());
}

MainWindow::Question MainWindow::tarvelFilesQuestion(const QStringList &paths) const
{
    QStringList shown;
    for (const QString &path : paths.mid(0, TARVEL_FILES_SHOWN))
        shown.append(shownPath(path).toHtmlEscaped());
    if (paths.size() > TARVEL_FILES_SHOWN)
        shown.append(message(trTarvelFilesMore).arg(paths.size() - TARVEL_FILES_SHOWN));
    // Enter leaves them out: nothing of the user's is put at risk by a key press.
    return {message(trTarvelFilesTitle), message(trTarvelFilesQuestion).arg(shown.join(QStringLiteral("<br>"))),
        message(trTarvelFilesInclude), message(trTarvelFilesLeaveOut), false};
}

void MainWindow::removeInputFiles(const Panel &panel)
{
    // The rows from the selection's ranges, and the rest listed anew: taken
    // one by one, each entry would be looked for and the list shifted, which
    // is quadratic in the list's length.
    QListWidget *list = panel.list;
    const QItemSelection selection = list->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    std::vector<bool> selected(std::size_t(list->count()), false);
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[std::size_t(row)] = true;
    }
    QStringList kept;
    kept.reserve(list->count());
    int firstRemoved = -1;
    for (int row = 0; row < list->count(); ++row) {
        if (!selected[std::size_t(row)])
            kept.append(list->item(row)->text());
        else if (firstRemoved < 0)
            firstRemoved = row;
    }
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(kept);
    list->setUpdatesEnabled(true);
    // The user goes on where the first removed entry was.
    if (!kept.isEmpty()) {
        const int row = std::min(firstRemoved, int(kept.size()) - 1);
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        list->scrollToItem(list->item(row));
    }
    resetText(panel);
}

// The folders and the regular files among dropped addresses whose names end in
// suffix (in any case, as the file dialog's filter matches); anything remote is
// left out.
QStringList MainWindow::droppedFiles(const QList<QUrl> &urls, const QString &suffix, bool firstOnly)
{
    QStringList files;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo file(path);
        if (file.isDir() || (path.endsWith(suffix, Qt::CaseInsensitive) && file.isFile())) {
            files.append(path);
            if (firstOnly)
                break;
        }
    }
    return files;
}

bool MainWindow::handleDrop(const Panel &panel, QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    // Only ever copy: a move would let the file manager delete the originals.
    const Qt::DropActions possible = drop->possibleActions();
    const Qt::DropAction action = possible.testFlag(Qt::CopyAction) ? Qt::CopyAction
        : possible.testFlag(Qt::LinkAction)                         ? Qt::LinkAction
                                                                    : Qt::IgnoreAction;
    const QList<QUrl> urls = drop->mimeData() ? drop->mimeData()->urls() : QList<QUrl>();
    if (event->type() == QEvent::DragEnter)
        dragBringsFiles = !droppedFiles(urls, panel.dropSuffix, true).isEmpty();
    if (busy || !dragBringsFiles || action == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        // Looked up on the listing's thread: a drop may bring thousands of files.
        const QString suffix = panel.dropSuffix;
        const bool decrypting = panel.list == lsInputFilesDec;
        listInBackground(
            [urls, suffix, decrypting] { return listForTab(droppedFiles(urls, suffix), suffix, decrypting); });
    }
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblPadFolder && event->type() == QEvent::Resize)
        showPadFolder();
    const bool dragEvent
        = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    if (dragEvent && watched == lsInputFilesEnc->viewport())
        return handleDrop(encPanel(), event);
    if (dragEvent && watched == lsInputFilesDec->viewport())
        return handleDrop(decPanel(), event);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Only now, before the window appears, is its layout's minimum known: the
    // widgets count in it once they are about to be shown.
    if (!fittedIntoScreen) {
        fittedIntoScreen = true;
        fitIntoScreen();
    }
    // The offer comes once the window is on the screen and the event loop runs.
    if (!interruptedOffered) {
        interruptedOffered = true;
        QTimer::singleShot(0, this, &MainWindow::offerInterruptedBatch);
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!busy) {
        QMainWindow::closeEvent(event);
        return;
    }
    // A run is not abandoned halfway: its outcome must reach the log. The user
    // may stop it, and the window closes once the run has reported.
    event->ignore();
    if (closeAfterRun)
        return; // already stopping, to close
    const Question question {message(trCloseWhileBusyTitle), message(trCloseWhileBusyQuestion), message(trStopAndClose),
        message(trKeepRunning)};
    if (!ask(question) || !busy)
        return;
    closeAfterRun = true;
    stopRun();
}

void MainWindow::offerInterruptedBatch()
{
    if (busy || !interruptedBatches)
        return;
    const QList<InterruptedBatch> batches = interruptedBatches();
    // One at a time, the oldest first: the others are offered at later starts.
    if (batches.isEmpty() || batches.first().paths.isEmpty())
        return;
    const InterruptedBatch &batch = batches.first();
    switch (answerOffer(interruptedOffer(batch))) {
    case OfferAnswer::LATER:
        return;
    case OfferAnswer::FORGET:
        forgetBatch(batch);
        return;
    case OfferAnswer::FINISH_NOW:
        break;
    }
    // Exactly the batch's list, finished files (whose inputs are gone) included:
    // only the same list finishes it.
    const Panel panel = batch.encrypting ? encPanel() : decPanel();
    clearList(panel.list);
    panel.list->addItems(batch.paths);
    resetText(panel);
    tabWidget->setCurrentWidget(batch.encrypting ? tabEncrypt : tabDecrypt);
    // The offer says so: the files not yet done get pads from the system's
    // generator, whichever source the radio buttons show.
    // Each pad where the interrupted run had it, wherever the key files go now.
    const QStringList pads = batch.otpPaths.size() == batch.paths.size() ? batch.otpPaths : QStringList();
    if (batch.encrypting)
        runEncryption(RngSource::CSPRNG, pads);
    else
        runDecryption(pads);
}

InterruptedOffer MainWindow::interruptedOffer(const InterruptedBatch &batch) const
{
    QStringList shown;
    shown.reserve(batch.paths.size());
    for (const QString &path : batch.paths)
        shown.append(shownPath(path));
    const QLabel *intro = batch.encrypting ? trInterruptedEncFiles : trInterruptedDecFiles;
    const QLabel *question = batch.encrypting ? trInterruptedEncAsk : trInterruptedDecAsk;
    return {message(trInterruptedTitle), message(intro).arg(QLocale().toString(int(batch.paths.size()))), shown,
        message(question), message(trFinishNow), message(trFinishLater), message(trForget)};
}

OfferAnswer MainWindow::answerInDialog(const InterruptedOffer &offer)
{
    InterruptedOfferDialog dialog(offer, this);
    placeOnScreen(&dialog, this);
    dialog.exec();
    return dialog.answer();
}

void MainWindow::forgetBatch(const InterruptedBatch &batch)
{
    const Panel panel = batch.encrypting ? encPanel() : decPanel();
    resetText(panel);
    tabWidget->setCurrentWidget(batch.encrypting ? tabEncrypt : tabDecrypt);
    try {
        const ForgottenBatch forgotten = forgetInterruptedBatch(batch);
        for (const CryptFailure &notice : forgotten.notices)
            addText(panel, failureText(notice).toHtmlEscaped());
        addText(panel, message(trInfoForgotten));
    } catch (const CryptError &error) {
        addText(panel, failureText(error.failure()).toHtmlEscaped());
    }
}

void MainWindow::addText(const Panel &panel, const QString &text)
{
    if (text.isEmpty())
        return;
    appendLogParagraph(panel.output, text);
    // The newest message is the one that matters: keep it in sight.
    panel.output->moveCursor(QTextCursor::End);
}

void MainWindow::resetText(const Panel &panel)
{
    panel.output->clear();
}

void MainWindow::addEncText(const QString &text)
{
    addText(encPanel(), text);
}

void MainWindow::addDecText(const QString &text)
{
    addText(decPanel(), text);
}

void MainWindow::resetEncText()
{
    resetText(encPanel());
}

void MainWindow::resetDecText()
{
    resetText(decPanel());
}

void MainWindow::setEncProgress(double value)
{
    encProgress = value;
}

void MainWindow::setDecProgress(double value)
{
    decProgress = value;
}

void MainWindow::rngSourceChanged()
{
    rngSource = rbANU->isChecked() ? RngSource::ANU : RngSource::CSPRNG;
}

void MainWindow::switchMode(const Panel &panel, bool toBusy, bool resetFiles)
{
    if (busy == toBusy)
        return;
    *panel.progress = 0.0;
    panel.stack->setCurrentIndex(toBusy ? 1 : 0);
    panel.stop->setEnabled(toBusy);
    if (toBusy) {
        resetText(panel);
        setCursor(Qt::WaitCursor);
        slotActionsOut();
    } else {
        if (resetFiles)
            clearList(panel.list);
        panel.refresh->stop();
        setCursor(Qt::ArrowCursor);
        slotActionsIn();
    }
    busy = toBusy;
    enableUserInput(!busy);
}

void MainWindow::switchEncMode(bool toBusy, bool resetFiles)
{
    switchMode(encPanel(), toBusy, resetFiles);
}

void MainWindow::switchDecMode(bool toBusy, bool resetFiles)
{
    switchMode(decPanel(), toBusy, resetFiles);
}

QString MainWindow::message(const QLabel *label)
{
    return QCoreApplication::translate("MainWindow", label->text().toUtf8().constData());
}

void MainWindow::refreshProgress(const Panel &panel)
{
    RunController::refreshProgress(runTab(panel));
}

void MainWindow::startEncryption()
{
    runEncryption(rngSource);
}

void MainWindow::runEncryption(RngSource source, const QStringList &padPaths)
{
    runningPanel = encPanel();
    runs.encrypt(runTab(*runningPanel), getPathsFromList(lsInputFilesEnc), source,
        RunController::PadPlace {padPaths.isEmpty() ? activeConfig.padFolder : QString(), padPaths});
}

void MainWindow::startDecryption()
{
    runDecryption();
}

void MainWindow::runDecryption(const QStringList &otpPaths)
{
    runningPanel = decPanel();
    runs.decrypt(runTab(*runningPanel), getPathsFromList(lsInputFilesDec),
        RunController::PadPlace {otpPaths.isEmpty() ? activeConfig.padFolder : QString(), otpPaths});
}

void MainWindow::stopRun()
{
    if (busy)
        runs.stop();
}

RunController::Tab MainWindow::runTab(const Panel &panel)
{
    const bool encrypting = panel.list == lsInputFilesEnc;
    return {panel.list, panel.bar, panel.output, panel.stop, panel.progress, panel.refresh,
        [this, encrypting](double value) { encrypting ? setEncProgress(value) : setDecProgress(value); }};
}

RunController::Window MainWindow::runWindow()
{
    return {
        message, [this] { switchMode(*runningPanel, true, false); }, [this](bool resetFiles) { endRun(resetFiles); }};
}

void MainWindow::endRun(bool resetFiles)
{
    switchMode(*runningPanel, false, resetFiles);
    runningPanel.reset();
    // Looked up already; what is not yet listed is found again against the
    // lists the run left, and shown in steps like any listing.
    for (const PathListing &listing : std::exchange(listedDuringRun, {}))
        listInBackground([listing] { return listing; });
    if (!handedOverDuringRun.isEmpty())
        listPaths(std::exchange(handedOverDuringRun, QStringList()));
    if (closeAfterRun) {
        closeAfterRun = false;
        close();
    }
}
