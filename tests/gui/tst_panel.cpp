// The main window's machinery around the runs: handler wiring, file lists and
// their dialogs, dropped files, busy mode, language, help, web page, dialogs and
// the close action.
#include "config/serviceaddresses.h"
#include "gui/aboutdialog.h"
#include "gui/countedtexts.h"
#include "gui/helplocation.h"
#include "gui/helpviewer.h"
#include "gui/mainwindow.h"
#include "gui/report_bug_dialog.h"
#include "gui/resources.h"
#include "gui/tarvelfilefilter.h"
#include "tests/support/foldertree.h"
#include "tests/support/homefixture.h"
#include "tests/support/settingsfile.h"
#include "tests/support/setupcheck.h"
#include "windowtestkit.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFocusFrame>
#include <QItemSelection>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Language)

namespace {

// One handler connection: disconnecting it tells whether it was there.
struct Wiring
{
    const char *name;
    std::function<bool(MainWindow &)> disconnectHandler;
};

QList<Wiring> allWiring()
{
    using W = MainWindow;
    return {
        {"actionClose", [](W &w) { return QObject::disconnect(w.actionClose, &QAction::triggered, &w, &W::closeApp); }},
        {"actionOpenHelpFile",
            [](W &w) { return QObject::disconnect(w.actionOpenHelpFile, &QAction::triggered, &w, &W::openHelpFile); }},
        {"actionOpenOnlineHelp",
            [](W &w) {
                return QObject::disconnect(w.actionOpenOnlineHelp, &QAction::triggered, &w, &W::openProjectWebsite);
            }},
        {"actionAbout", [](W &w) { return QObject::disconnect(w.actionAbout, &QAction::triggered, &w, &W::about); }},
        {"actionGerman",
            [](W &w) { return QObject::disconnect(w.actionGerman, &QAction::triggered, &w, &W::setLanguageGerman); }},
        {"actionEnglish",
            [](W &w) { return QObject::disconnect(w.actionEnglish, &QAction::triggered, &w, &W::setLanguageEnglish); }},
        {"actionReportBug",
            [](W &w) { return QObject::disconnect(w.actionReportBug, &QAction::triggered, &w, &W::reportBug); }},
        {"btnAddInputFilesEnc",
            [](W &w) {
                return QObject::disconnect(w.btnAddInputFilesEnc, &QPushButton::clicked, &w, &W::addInputFilesEnc);
            }},
        {"btnRemoveInputFilesEnc",
            [](W &w) {
                return QObject::disconnect(
                    w.btnRemoveInputFilesEnc, &QPushButton::clicked, &w, &W::removeInputFilesEnc);
            }},
        {"rbANU", [](W &w) { return QObject::disconnect(w.rbANU, &QRadioButton::clicked, &w, &W::rngSourceChanged); }},
        {"rbCSPRNG",
            [](W &w) { return QObject::disconnect(w.rbCSPRNG, &QRadioButton::clicked, &w, &W::rngSourceChanged); }},
        {"btnEncrypt",
            [](W &w) { return QObject::disconnect(w.btnEncrypt, &QPushButton::clicked, &w, &W::startEncryption); }},
        {"btnAddInputFilesDec",
            [](W &w) {
                return QObject::disconnect(w.btnAddInputFilesDec, &QPushButton::clicked, &w, &W::addInputFilesDec);
            }},
        {"btnRemoveInputFilesDec",
            [](W &w) {
                return QObject::disconnect(
                    w.btnRemoveInputFilesDec, &QPushButton::clicked, &w, &W::removeInputFilesDec);
            }},
        {"btnDecrypt",
            [](W &w) { return QObject::disconnect(w.btnDecrypt, &QPushButton::clicked, &w, &W::startDecryption); }},
    };
}

// The controls that busy mode disables.
QList<QObject *> lockedControls(const MainWindow &w)
{
    return {w.actionClose, w.actionGerman, w.actionEnglish, w.actionOpenHelpFile, w.actionOpenOnlineHelp, w.actionAbout,
        w.btnEncrypt, w.btnAddInputFilesEnc, w.btnRemoveInputFilesEnc, w.rbANU, w.rbCSPRNG, w.btnDecrypt,
        w.btnAddInputFilesDec, w.btnRemoveInputFilesDec};
}

bool isEnabled(const QObject *control)
{
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->isEnabled();
    return qobject_cast<const QWidget *>(control)->isEnabled();
}

// Drags the addresses onto a list and drops them, as a file manager would.
bool dropOnto(QListWidget *list, const QList<QUrl> &urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint where = list->viewport()->rect().center();
    QDragEnterEvent enter(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    // A move over the list keeps what the entering drag was told.
    QDragMoveEvent move(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(where, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    const auto *window = qobject_cast<const MainWindow *>(list->window());
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction && window && waitForListing(*window);
}

// The working directory for as long as it lives.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const QString &path)
        : m_previous(QDir::currentPath())
        , m_entered(QDir::setCurrent(path))
    {
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }
    bool entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered;
};

} // namespace

class TestPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fifteenHandlersAreConnected();
    void addingFilesThroughTheDialog_data();
    void addingFilesThroughTheDialog();
    void cancellingTheDialogKeepsTheLog();
    void removingSelectedFiles();
    void removingManySelectedEntries();
    void droppingFiles();
    void foldersFromCommandLine();
    void droppingFolders();
    void folderWithPairsHandedToTheWindow_data();
    void folderWithPairsHandedToTheWindow();
    void tarvelFilesNamedForEncryption_data();
    void tarvelFilesNamedForEncryption();
    void encryptionDialogHidesTarvelFiles();
    void undecodableNameIsNamedNotListed();
    void decryptionListTakesCipherFilesOnly();
    void listingPathsFromTheCommandLine_data();
    void listingPathsFromTheCommandLine();
    void fileDeeperThanThePathLimitFromTheCommandLine();
    void busyModeLocksTheWindow();
    void runTimingsDefaults();
    void windowFitsTheScreen();
    void tabReachesEveryControlInReadingOrder_data();
    void tabReachesEveryControlInReadingOrder();
    void focusShowsOnListsAndLogs_data();
    void focusShowsOnListsAndLogs();
    void menusHaveAccessKeys_data();
    void menusHaveAccessKeys();
    void languageSwitchKeepsBothLogs_data();
    void languageSwitchKeepsBothLogs();
    void helpAction();
    void helpWithoutBrowser_data();
    void helpWithoutBrowser();
    void missingHelpWithoutBrowser();
    void projectWebsiteWithoutBrowser_data();
    void projectWebsiteWithoutBrowser();
    void projectWebsite_data();
    void projectWebsite();
    void dialogsOpenAndGo_data();
    void dialogsOpenAndGo();
    void dialogsGetTheWindowsAddresses();
    void closeEndsTheProgram();

private:
    QString homePath(const QString &name) const { return home->filePath(name); }

    std::optional<HomeFixture> home;
};

void TestPanel::initTestCase()
{
    setUpWindowTests();
}

void TestPanel::init()
{
    QVERIFY(home.emplace().isValid());
}

void TestPanel::cleanup()
{
    home.reset();
}

void TestPanel::fifteenHandlersAreConnected()
{
    MainWindow window(configFor(Language::GERMAN));
    for (const Wiring &wiring : allWiring())
        QVERIFY2(wiring.disconnectHandler(window), wiring.name);
}

void TestPanel::addingFilesThroughTheDialog_data()
{
    QTest::addColumn<bool>("encryptionTab");
    QTest::newRow("encryption") << true;
    QTest::newRow("decryption") << false;
}

void TestPanel::addingFilesThroughTheDialog()
{
    QFETCH(bool, encryptionTab);

    // Tarvel's own files are no plaintexts: the encryption tab gets others.
    const QString suffix = encryptionTab ? QString() : QStringLiteral(".crypt");
    const QString a = QStringLiteral("a.txt") + suffix;
    const QString b = QStringLiteral("b.txt") + suffix;
    const QString c = QStringLiteral("c.txt") + suffix;
    for (const QString &name : {a, b, c})
        QVERIFY(writeFile(homePath(name), "x"));
    MainWindow window(configFor(Language::ENGLISH));
    window.show();
    QPushButton *add = encryptionTab ? window.btnAddInputFilesEnc : window.btnAddInputFilesDec;
    QListWidget *list = encryptionTab ? window.lsInputFilesEnc : window.lsInputFilesDec;
    QTextEdit *output = encryptionTab ? window.txtEncryptionResult : window.txtDecryptionResult;
    window.tabWidget->setCurrentIndex(encryptionTab ? 0 : 1);

    // Two files at once, then one of them again with a third: each is listed once.
    ModalAnswerer answerer("QFileDialog", ModalAnswerer::choosingFiles({{a, b}, {b, c}}));
    answerer.start();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(listed(list), QStringList({homePath(a), homePath(b)}));
    output->setHtml(QStringLiteral("<p>old log</p>"));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(listed(list), QStringList({homePath(a), homePath(b), homePath(c)}));
    QVERIFY(output->document()->isEmpty());

    QCOMPARE(answerer.seen.size(), 2);
    const SeenDialog &seen = answerer.seen.first();
    QCOMPARE(seen.title,
        encryptionTab ? QStringLiteral("Which files do you want to encrypt?")
                      : QStringLiteral("Which files do you want to decrypt?"));
    QCOMPARE(seen.nameFilters,
        encryptionTab ? QStringList({QStringLiteral("All files (*)"), QStringLiteral("Absolutely ALL files (*)")})
                      : QStringList({QStringLiteral(".crypt-files (*.crypt)")}));
    QCOMPARE(seen.directory, QDir(home->path()).absolutePath());
    QVERIFY(seen.existingFiles);
    QVERIFY(seen.nonNative);
    QVERIFY(seen.modal);
    QCOMPARE(seen.parent, &window);
}

void TestPanel::cancellingTheDialogKeepsTheLog()
{
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton); // leaves a message in the log
    const QString log = shownLog(window.txtEncryptionResult);
    QVERIFY(!log.isEmpty());

    ModalAnswerer answerer("QFileDialog", ModalAnswerer::choosingFiles({QStringList()}));
    answerer.start();
    QTest::mouseClick(window.btnAddInputFilesEnc, Qt::LeftButton);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().title, labelText(window, "trWhichFilesEnc"));
    QCOMPARE(window.lsInputFilesEnc->count(), 0);
    QCOMPARE(shownLog(window.txtEncryptionResult), log);
}

void TestPanel::removingSelectedFiles()
{
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    window.lsInputFilesDec->addItems(
        {QStringLiteral("/a.crypt"), QStringLiteral("/b.crypt"), QStringLiteral("/c.crypt")});
    QTest::mouseClick(window.btnDecrypt, Qt::LeftButton); // missing pads: a log to empty
    const QString log = shownLog(window.txtDecryptionResult);
    QVERIFY(!log.isEmpty());

    // Nothing selected: nothing removed, the log stays.
    QTest::mouseClick(window.btnRemoveInputFilesDec, Qt::LeftButton);
    QCOMPARE(window.lsInputFilesDec->count(), 3);
    QCOMPARE(shownLog(window.txtDecryptionResult), log);

    window.lsInputFilesDec->item(0)->setSelected(true);
    window.lsInputFilesDec->item(2)->setSelected(true);
    QTest::mouseClick(window.btnRemoveInputFilesDec, Qt::LeftButton);
    QCOMPARE(listed(window.lsInputFilesDec), QStringList {QStringLiteral("/b.crypt")});
    QVERIFY(window.txtDecryptionResult->document()->isEmpty());
}

// 100,000 entries, every third selected in ranges of its own: the others stay,
// in their order, and the list goes on where the first removed one was.
void TestPanel::removingManySelectedEntries()
{
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    QStringList entries;
    QStringList staying;
    for (int i = 0; i < 100000; ++i) {
        entries << QStringLiteral("/data/%1.txt").arg(i);
        if (i % 3 != 1)
            staying << entries.last();
    }
    QListWidget *list = window.lsInputFilesEnc;
    list->addItems(entries);
    QItemSelection selection;
    for (int i = 1; i < entries.size(); i += 3)
        selection.select(list->model()->index(i, 0), list->model()->index(i, 0));
    list->selectionModel()->select(selection, QItemSelectionModel::Select);
    QVERIFY(list->item(1)->isSelected() && !list->item(2)->isSelected());

    QTest::mouseClick(window.btnRemoveInputFilesEnc, Qt::LeftButton);
    QCOMPARE(listed(list), staying);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->selectedItems().isEmpty());
}

void TestPanel::droppingFiles()
{
    const QString one = homePath(QStringLiteral("one.txt"));
    const QString two = homePath(QStringLiteral("two.txt.crypt"));
    const QString folder = homePath(QStringLiteral("folder"));
    QVERIFY(writeFile(one, "1"));
    QVERIFY(writeFile(two, "2"));
    QVERIFY(QDir().mkdir(folder));
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton);
    QVERIFY(!window.txtEncryptionResult->document()->isEmpty());

    // Addresses elsewhere and duplicates are left out; an empty folder adds
    // nothing, and the log says so.
    QVERIFY(dropOnto(window.lsInputFilesEnc,
        {QUrl::fromLocalFile(one), QUrl::fromLocalFile(folder), QUrl(QStringLiteral("https://example.org/x.txt")),
            QUrl::fromLocalFile(one)}));
    QCOMPARE(listed(window.lsInputFilesEnc), QStringList {one});
    QCOMPARE(shownLog(window.txtEncryptionResult), plainLog({folderAddedLine(QDir::toNativeSeparators(folder), 0)}));
    // A cipher file for encryption: only when the user says so.
    int asked = 0;
    window.ask = [&asked](const MainWindow::Question &) { return ++asked > 0; };
    QVERIFY(dropOnto(window.lsInputFilesEnc, {QUrl::fromLocalFile(two), QUrl::fromLocalFile(one)}));
    QCOMPARE(listed(window.lsInputFilesEnc), QStringList({one, two}));
    QCOMPARE(asked, 1);

    // A drop that could only move the originals: refused.
    QVERIFY(!dropOnto(window.lsInputFilesDec, {QUrl::fromLocalFile(two)}, Qt::MoveAction));
    QCOMPARE(window.lsInputFilesDec->count(), 0);
    QVERIFY(dropOnto(window.lsInputFilesDec, {QUrl::fromLocalFile(two)}));
    QCOMPARE(listed(window.lsInputFilesDec), QStringList {two});
    QCOMPARE(window.lsInputFilesEnc->count(), 2);
}

// A folder named on the command line: its cipher files to decryption, all
// others to encryption, and each log says how many came from it.
void TestPanel::foldersFromCommandLine()
{
    FolderTree tree;
    QVERIFY(tree.make(home->path()));
    MainWindow window(configFor(Language::ENGLISH));
    window.listPaths({tree.folder, homePath(QStringLiteral("elsewhere/e.txt"))});
    QVERIFY(waitForListing(window));
    QCOMPARE(
        listed(window.lsInputFilesEnc), tree.plainFiles + QStringList {homePath(QStringLiteral("elsewhere/e.txt"))});
    QCOMPARE(listed(window.lsInputFilesDec), tree.cipherFiles);
    const QString folder = QDir::toNativeSeparators(tree.folder);
    QCOMPARE(shownLog(window.txtEncryptionResult), plainLog({folderAddedLine(folder, 3)}));
    QVERIFY2(shownLog(window.txtEncryptionResult).endsWith(QStringLiteral(": 3 files.")),
        qPrintable(shownLog(window.txtEncryptionResult)));
    QCOMPARE(shownLog(window.txtDecryptionResult), plainLog({folderAddedLine(folder, 2)}));
    QCOMPARE(window.tabWidget->currentWidget(), window.tabDecrypt);
}

// A folder dropped onto a list: onto the encryption list, its plaintexts
// for encryption and its cipher files for decryption, as the command line
// sorts them; onto the decryption list, its cipher files.
void TestPanel::droppingFolders()
{
    FolderTree tree;
    QVERIFY(tree.make(home->path()));
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    QVERIFY(dropOnto(window.lsInputFilesEnc, {QUrl::fromLocalFile(tree.folder)}));
    QCOMPARE(listed(window.lsInputFilesEnc), tree.plainFiles);
    QCOMPARE(listed(window.lsInputFilesDec), tree.cipherFiles);
    QCOMPARE(window.tabWidget->currentWidget(), window.tabEncrypt);
    const QString folder = QDir::toNativeSeparators(tree.folder);
    QCOMPARE(shownLog(window.txtEncryptionResult), plainLog({folderAddedLine(folder, 3)}));
    QVERIFY(dropOnto(window.lsInputFilesDec, {QUrl::fromLocalFile(tree.folder)}));
    QCOMPARE(listed(window.lsInputFilesDec), tree.cipherFiles);
    QCOMPARE(shownLog(window.txtDecryptionResult), plainLog({folderAddedLine(folder, 2)}));
    QVERIFY(shownLog(window.txtDecryptionResult).endsWith(QStringLiteral(": 2 Dateien.")));
}

void TestPanel::folderWithPairsHandedToTheWindow_data()
{
    QTest::addColumn<bool>("dropped"); // onto the encryption list; else named on the command line
    QTest::newRow("named on the command line") << false;
    QTest::newRow("dropped onto the encryption list") << true;
}

// A folder after a decryption, with pairs left: its cipher files to the
// decryption list, its pads on neither list, and a line says how many pads.
// Nothing is asked: the folder's files were not named one by one.
void TestPanel::folderWithPairsHandedToTheWindow()
{
    QFETCH(bool, dropped);
    const QString folder = homePath(QStringLiteral("letters"));
    const QStringList names {QStringLiteral("new.txt"), QStringLiteral("old.txt.crypt"), QStringLiteral("old.txt.otp"),
        QStringLiteral("sub/X.CRYPT"), QStringLiteral("sub/X.OTP")};
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    for (const QString &name : names)
        QVERIFY(writeFile(folder + QLatin1Char('/') + name, "x"));
    MainWindow window(configFor(Language::ENGLISH));
    window.ask = [](const MainWindow::Question &question) {
        qWarning("asked: %s", qPrintable(question.text));
        return true;
    };
    window.show();
    if (dropped) {
        QVERIFY(dropOnto(window.lsInputFilesEnc, {QUrl::fromLocalFile(folder)}));
    } else {
        window.listPaths({folder});
        QVERIFY(waitForListing(window));
    }
    QCOMPARE(listed(window.lsInputFilesEnc), QStringList {folder + QStringLiteral("/new.txt")});
    QCOMPARE(listed(window.lsInputFilesDec),
        QStringList({folder + QStringLiteral("/old.txt.crypt"), folder + QStringLiteral("/sub/X.CRYPT")}));
    const QString shown = QDir::toNativeSeparators(folder);
    QCOMPARE(shownLog(window.txtEncryptionResult), plainLog({folderAddedLine(shown, 1), padsLeftOutLine(shown, 2)}));
    QVERIFY2(shownLog(window.txtEncryptionResult)
                 .endsWith(QStringLiteral(": 2 Tarvel key files (.otp), which are not encrypted again.")),
        qPrintable(shownLog(window.txtEncryptionResult)));
    QCOMPARE(shownLog(window.txtDecryptionResult), plainLog({folderAddedLine(shown, 2)}));
    QCOMPARE(window.tabWidget->currentWidget(), dropped ? window.tabEncrypt : window.tabDecrypt);
}

void TestPanel::tarvelFilesNamedForEncryption_data()
{
    QTest::addColumn<bool>("dropped"); // onto the encryption list; else named on the command line
    QTest::addColumn<bool>("answer");
    QTest::newRow("named, left out") << false << false;
    QTest::newRow("named, listed all the same") << false << true;
    QTest::newRow("dropped, left out") << true << false;
    QTest::newRow("dropped, listed all the same") << true << true;
}

// A pad or cipher file named for encryption: the window asks, with "leave
// out" for Enter, and names each one it left out. On the command line a
// cipher file goes to decryption without a question.
void TestPanel::tarvelFilesNamedForEncryption()
{
    QFETCH(bool, dropped);
    QFETCH(bool, answer);
    const QString plain = homePath(QStringLiteral("a.txt"));
    const QString pad = homePath(QStringLiteral("a.txt.otp"));
    const QString cipher = homePath(QStringLiteral("b.txt.crypt"));
    for (const QString &file : {plain, pad, cipher})
        QVERIFY(writeFile(file, "x"));
    MainWindow window(configFor(Language::ENGLISH));
    QList<MainWindow::Question> questions;
    window.ask = [&questions, answer](const MainWindow::Question &question) {
        questions.append(question);
        return answer;
    };
    window.show();
    const QStringList given {plain, pad, cipher};
    if (dropped) {
        QVERIFY(dropOnto(window.lsInputFilesEnc,
            {QUrl::fromLocalFile(plain), QUrl::fromLocalFile(pad), QUrl::fromLocalFile(cipher)}));
    } else {
        window.listPaths(given);
        QVERIFY(waitForListing(window));
    }
    const QStringList asked = dropped ? QStringList {pad, cipher} : QStringList {pad};
    QCOMPARE(questions.size(), 1);
    const MainWindow::Question &question = questions.first();
    QCOMPARE(question.title, labelText(window, "trTarvelFilesTitle"));
    QVERIFY(!question.yesIsDefault);
    QCOMPARE(question.yes, labelText(window, "trTarvelFilesInclude"));
    QCOMPARE(question.no, labelText(window, "trTarvelFilesLeaveOut"));
    for (const QString &path : asked)
        QVERIFY2(question.text.contains(QDir::toNativeSeparators(path)), qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("already a key file (.otp) or an encrypted file (.crypt)")),
        qPrintable(question.text));

    QCOMPARE(listed(window.lsInputFilesEnc), QStringList {plain} + (answer ? asked : QStringList()));
    QCOMPARE(listed(window.lsInputFilesDec), dropped ? QStringList() : QStringList {cipher});
    QStringList lines;
    if (!answer) {
        lines << labelText(window, "trInfoLeftOutTarvelPad").arg(QDir::toNativeSeparators(pad));
        if (dropped)
            lines << labelText(window, "trInfoLeftOutTarvelCipher").arg(QDir::toNativeSeparators(cipher));
    }
    QCOMPARE(shownLog(window.txtEncryptionResult), lines.isEmpty() ? QString() : plainLog(lines));
}

// The encryption dialog's first filter, "All files", shows every file but
// Tarvel's own, names without a dot too; the second shows them all.
void TestPanel::encryptionDialogHidesTarvelFiles()
{
    for (const char *name : {"notes", "a.txt", "a.txt.otp", "a.txt.crypt", "B.CRYPT"})
        QVERIFY(writeFile(homePath(QLatin1String(name)), "x"));
    QVERIFY(QDir().mkdir(homePath(QStringLiteral("folder.crypt"))));
    MainWindow window(configFor(Language::ENGLISH));
    QFileDialog dialog(&window, QString(), home->path(), labelText(window, "trWhichFilesEncFileTypes"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    hideTarvelFilesUnderFirstFilter(dialog);
    const QAbstractProxyModel *proxy = dialog.proxyModel();
    QVERIFY(proxy);
    const auto *files = qobject_cast<const QFileSystemModel *>(proxy->sourceModel());
    QVERIFY(files);
    const auto shown = [proxy, files, this] {
        const QModelIndex folder = proxy->mapFromSource(files->index(home->path()));
        QStringList names;
        for (int row = 0; row < proxy->rowCount(folder); ++row)
            names << proxy->index(row, 0, folder).data().toString();
        names.sort();
        return names;
    };
    QTRY_COMPARE(
        shown(), QStringList({QStringLiteral("a.txt"), QStringLiteral("folder.crypt"), QStringLiteral("notes")}));
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    QTRY_COMPARE(shown(),
        QStringList({QStringLiteral("B.CRYPT"), QStringLiteral("a.txt"), QStringLiteral("a.txt.crypt"),
            QStringLiteral("a.txt.otp"), QStringLiteral("folder.crypt"), QStringLiteral("notes")}));
    dialog.selectNameFilter(dialog.nameFilters().at(0));
    QTRY_COMPARE(shown().size(), 3);
}

// A file manager drops "\xff" as "%FF": Qt reads it as U+FFFD, the name of
// another file beside it. Neither is listed; the log names the dropped one.
void TestPanel::undecodableNameIsNamedNotListed()
{
    const QByteArray folder = QFile::encodeName(home->path());
    for (const QByteArray &name : {QByteArray("\xff"), QByteArray("\xef\xbf\xbd")}) {
        QFile file(QFile::decodeName(folder) + QStringLiteral("/placeholder"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(
            ::rename(QByteArray(folder + "/placeholder").constData(), QByteArray(folder + '/' + name).constData()), 0);
    }
    MainWindow window(configFor(Language::ENGLISH));
    window.show();
    const QUrl dropped = QUrl::fromEncoded("file://" + folder.toPercentEncoding("/") + "/%FF");
    QVERIFY(dropOnto(window.lsInputFilesEnc, {dropped}));
    QCOMPARE(window.lsInputFilesEnc->count(), 0);
    const QString shown = QDir::toNativeSeparators(dropped.toLocalFile());
    QCOMPARE(
        shownLog(window.txtEncryptionResult), plainLog({labelText(window, "trInfoLeftOutNameNotHeld").arg(shown)}));

    // A link into a folder "\xff", beside a folder "\xef\xbf\xbd" with a file of the
    // same name: resolved, the link's text would lead into the other folder.
    for (const QByteArray &name : {QByteArray("\xff"), QByteArray("\xef\xbf\xbd")}) {
        const QByteArray made = folder + '/' + name;
        QCOMPARE(::unlink(made.constData()), 0);
        QCOMPARE(::mkdir(made.constData(), 0700), 0);
        QCOMPARE(::close(::open(QByteArray(made + "/a").constData(), O_WRONLY | O_CREAT | O_EXCL, 0600)), 0);
    }
    QCOMPARE(::symlink("\xff", QByteArray(folder + "/into").constData()), 0);
    const QStringList throughLink {home->path() + QStringLiteral("/into/a"), home->path() + QStringLiteral("/into")};
    window.listPaths(throughLink);
    QVERIFY(waitForListing(window));
    // Nothing was listed, so the log keeps the drop's line.
    QCOMPARE(window.lsInputFilesEnc->count(), 0);
    QCOMPARE(window.lsInputFilesDec->count(), 0);
    const QString notHeld = labelText(window, "trInfoLeftOutNameNotHeld");
    QCOMPARE(shownLog(window.txtEncryptionResult),
        plainLog({notHeld.arg(shown), notHeld.arg(QDir::toNativeSeparators(throughLink.at(0))),
            notHeld.arg(QDir::toNativeSeparators(throughLink.at(1)))}));

    // A folder walk meets a file "\xff" and a folder "sub\xff": both are named
    // as their bytes, the one beside them is listed.
    const QByteArray walked = folder + "/walk";
    QCOMPARE(::mkdir(walked.constData(), 0700), 0);
    QCOMPARE(::mkdir(QByteArray(walked + "/sub\xff").constData(), 0700), 0);
    for (const QByteArray &name : {QByteArray("/plain.txt"), QByteArray("/\xff"), QByteArray("/sub\xff/a")})
        QCOMPARE(::close(::open(QByteArray(walked + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600)), 0);
    const QString walkedFolder = QFile::decodeName(walked);
    window.listPaths({walkedFolder});
    QVERIFY(waitForListing(window));
    QCOMPARE(listed(window.lsInputFilesEnc), QStringList {walkedFolder + QStringLiteral("/plain.txt")});
    QCOMPARE(shownLog(window.txtEncryptionResult),
        plainLog({folderAddedLine(walkedFolder, 1), notHeld.arg(walkedFolder + QStringLiteral("/\\xff")),
            notHeld.arg(walkedFolder + QStringLiteral("/sub\\xff/a"))}));
}

// The decryption list takes what its file dialog's filter shows: names ending
// in ".crypt", in any case. Anything else would fail as its own missing pad.
void TestPanel::decryptionListTakesCipherFilesOnly()
{
    const QString notes = homePath(QStringLiteral("notes.txt"));
    const QString pad = homePath(QStringLiteral("notes.txt.otp"));
    const QString cipher = homePath(QStringLiteral("notes.txt.crypt"));
    const QString shouted = homePath(QStringLiteral("LETTER.CRYPT"));
    const QString cryptInName = homePath(QStringLiteral("x.crypt.txt"));
    const QString cryptFolder = homePath(QStringLiteral("folder.crypt"));
    for (const QString &file : {notes, pad, cipher, shouted, cryptInName})
        QVERIFY(writeFile(file, "x"));
    QVERIFY(QDir().mkdir(cryptFolder));
    MainWindow window(configFor(Language::GERMAN));
    window.show();

    // Nothing that fits: the drop is refused.
    QVERIFY(!dropOnto(window.lsInputFilesDec,
        {QUrl::fromLocalFile(notes), QUrl::fromLocalFile(pad), QUrl::fromLocalFile(cryptInName)}));
    QCOMPARE(window.lsInputFilesDec->count(), 0);
    // A folder is no cipher file for all its name: it adds the cipher files in it, here none.
    QVERIFY(dropOnto(window.lsInputFilesDec, {QUrl::fromLocalFile(cryptFolder)}));
    QCOMPARE(window.lsInputFilesDec->count(), 0);
    // Some that fit: only they are listed.
    QVERIFY(dropOnto(window.lsInputFilesDec,
        {QUrl::fromLocalFile(notes), QUrl::fromLocalFile(cipher), QUrl::fromLocalFile(pad),
            QUrl::fromLocalFile(shouted)}));
    QCOMPARE(listed(window.lsInputFilesDec), QStringList({cipher, shouted}));
    // The encryption list takes any file, Tarvel's own when the user says so.
    window.ask = [](const MainWindow::Question &) { return true; };
    QVERIFY(dropOnto(window.lsInputFilesEnc, {QUrl::fromLocalFile(notes), QUrl::fromLocalFile(cipher)}));
    QCOMPARE(listed(window.lsInputFilesEnc), QStringList({notes, cipher}));
}

// A run held up by a quantum server that answers only when the test lets it,
// looked at while it waits.
void TestPanel::listingPathsFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("paths"); // "~/" stands for the home folder, the working folder
    QTest::addColumn<QStringList>("toEncrypt");
    QTest::addColumn<QStringList>("toDecrypt");
    QTest::addColumn<bool>("decryptionShown");
    // "label:path": a line of the encryption log for a path left out, by the label that words it
    QTest::addColumn<QStringList>("leftOut");

    const auto list = [](std::initializer_list<const char *> names) {
        QStringList paths;
        for (const char *name : names)
            paths.append(QLatin1String(name));
        return paths;
    };
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList() << false << QStringList();
    QTest::newRow("plain files keep their order")
        << list({"~/b.txt", "~/a.txt", "~/archive.crypt.txt"}) << list({"b.txt", "a.txt", "archive.crypt.txt"})
        << QStringList() << false << QStringList();
    QTest::newRow("cipher files to decryption, in any case")
        << list({"~/x.crypt", "~/a.txt", "~/Y.CRYPT"}) << list({"a.txt"}) << list({"x.crypt", "Y.CRYPT"}) << true
        << QStringList();
    // Each listing names what it left out (the second's lines replace the first's).
    QTest::newRow("missing paths named, duplicates left out")
        << list({"~/gone.txt", "~/a.txt", "~/gone.crypt", "~/a.txt"}) << list({"a.txt"}) << QStringList() << false
        << list({"trInfoLeftOutNotFound:~/gone.txt", "trInfoLeftOutNotFound:~/gone.crypt"});
    QTest::newRow("a pipe is named, not listed") << list({"~/pipe", "~/a.txt"}) << list({"a.txt"}) << QStringList()
                                                 << false << list({"trInfoLeftOutNotFile:~/pipe"});
    // link leads into elsewhere/sub: "link/.." is elsewhere, whose a.txt is another file.
    QTest::newRow("two files behind one spelling stay two")
        << list({"~/a.txt", "~/link/../a.txt", "link/../a.txt"}) << list({"a.txt", "elsewhere/a.txt"}) << QStringList()
        << false << QStringList();
    QTest::newRow("relative and untidy paths made absolute")
        << list({"a.txt", "folder/../b.txt", "./x.crypt", "~/a.txt"}) << list({"a.txt", "b.txt"}) << list({"x.crypt"})
        << true << QStringList();
}

void TestPanel::listingPathsFromTheCommandLine()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, toEncrypt);
    QFETCH(QStringList, toDecrypt);
    QFETCH(bool, decryptionShown);
    QFETCH(QStringList, leftOut);

    for (const char *name : {"a.txt", "b.txt", "archive.crypt.txt", "x.crypt", "Y.CRYPT"})
        QVERIFY(writeFile(homePath(QLatin1String(name)), "x"));
    QCOMPARE(::mkfifo(QFile::encodeName(homePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    QVERIFY(QDir().mkpath(homePath(QStringLiteral("elsewhere/sub"))));
    QVERIFY(writeFile(homePath(QStringLiteral("elsewhere/a.txt")), "other"));
    QVERIFY(QFile::link(homePath(QStringLiteral("elsewhere/sub")), homePath(QStringLiteral("link"))));
    for (const char *name : {"folder", "folder.crypt"})
        QVERIFY(QDir().mkdir(homePath(QLatin1String(name))));
    const QString homeFolder = QDir(home->path()).absolutePath();
    for (QString &path : paths)
        path.replace(QStringLiteral("~/"), homeFolder + QLatin1Char('/'));
    const auto inHome = [this](const QStringList &names) {
        QStringList homePaths;
        for (const QString &name : names)
            homePaths.append(homePath(name));
        return homePaths;
    };
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(homeFolder));
    MainWindow window(configFor(Language::GERMAN));
    window.listPaths(paths);
    window.listPaths(paths); // listed already: nothing twice
    QVERIFY(QDir::setCurrent(workingFolder));
    QVERIFY(waitForListing(window));

    QCOMPARE(listed(window.lsInputFilesEnc), inHome(toEncrypt));
    QCOMPARE(listed(window.lsInputFilesDec), inHome(toDecrypt));
    QCOMPARE(window.tabWidget->currentWidget(), decryptionShown ? window.tabDecrypt : window.tabEncrypt);
    // Listed, not started.
    QVERIFY(window.btnEncrypt->isEnabled());
    QVERIFY(window.btnDecrypt->isEnabled());
    QStringList lines;
    for (const QString &note : qAsConst(leftOut)) {
        const int colon = note.indexOf(QLatin1Char(':'));
        QString path = note.mid(colon + 1);
        path.replace(QStringLiteral("~/"), homeFolder + QLatin1Char('/'));
        lines.append(labelText(window, note.left(colon).toLatin1().constData()).arg(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(shownLog(window.txtEncryptionResult), lines.isEmpty() ? QString() : plainLog(lines));
    QVERIFY(window.txtDecryptionResult->document()->isEmpty());
}

// "tarvel g" in a folder deeper than the system names in one answer lists
// that very g, not "/g": the working folder is asked for in full.
void TestPanel::fileDeeperThanThePathLimitFromTheCommandLine()
{
    const QByteArray level(200, 'd');
    const QString workingFolder = QDir::currentPath();
    const QString homeFolder = QDir(home->path()).absolutePath();
    QVERIFY(QDir::setCurrent(homeFolder));
    const auto back = qScopeGuard([&workingFolder, &homeFolder, &level] {
        QDir::setCurrent(workingFolder);
        QProcess::execute(
            QStringLiteral("rm"), {QStringLiteral("-rf"), homeFolder + QLatin1Char('/') + QString::fromLatin1(level)});
    });
    for (int depth = 0; depth < 21; ++depth) {
        QCOMPARE(::mkdir(level.constData(), 0700), 0);
        QCOMPARE(::chdir(level.constData()), 0);
    }
    QCOMPARE(::close(::open("g", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)), 0);
    MainWindow window(configFor(Language::GERMAN));
    window.listPaths({QStringLiteral("g")});
    QVERIFY(QDir::setCurrent(workingFolder));
    QVERIFY(waitForListing(window));

    const QStringList files = listed(window.lsInputFilesEnc);
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith(homeFolder + QLatin1Char('/') + QString::fromLatin1(level)));
    QVERIFY(files.first().endsWith(QLatin1String("/g")));
    QVERIFY(QFile::encodeName(files.first()).size() > PATH_MAX);
    QCOMPARE(shownLog(window.txtEncryptionResult), QString());

    // The deepest folder named whole: its file is found, and the note names the folder.
    MainWindow other(configFor(Language::GERMAN));
    const QString deepFolder = files.first().chopped(2);
    other.listPaths({deepFolder});
    QVERIFY(waitForListing(other));
    QCOMPARE(listed(other.lsInputFilesEnc), files);
    QCOMPARE(shownLog(other.txtEncryptionResult), plainLog({folderAddedLine(deepFolder, 1)}));
}

void TestPanel::busyModeLocksTheWindow()
{
    ServerThread server;
    QVERIFY(server.started());
    AnswerGate gate;
    server.call([&gate](LocalHttpsServer &s) {
        s.setResponder("/API/jsonI.php", gate.holding(LocalHttpsServer::Answer::text("busy", 503)));
    });
    const QString plain = homePath(QStringLiteral("plain.txt"));
    QVERIFY(writeFile(plain, "hello"));

    MainWindow window(configFor(Language::GERMAN), quantumServiceAt(server.baseUrl()));
    window.setRunTimings(shortRunTimings());
    // Closing during the run asks; the answer here keeps it running.
    int closeQuestions = 0;
    window.ask = [&closeQuestions](const MainWindow::Question &) {
        ++closeQuestions;
        return false;
    };
    window.show();
    window.lsInputFilesEnc->addItem(plain);
    QTest::mouseClick(window.rbANU, Qt::LeftButton);
    QVERIFY(!window.btnStopEnc->isEnabled() && !window.btnStopDec->isEnabled());

    struct Look
    {
        QStringList enabled;
        QStringList stillConnected;
        bool reportBugEnabled = false;
        bool reportBugOpenedSomething = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        int encStack = -1;
        bool dropTaken = true;
        int decListCount = -1;
        bool closed = true;
        bool encStopEnabled = false;
        bool decStopEnabled = true;
    };
    std::optional<Look> look;
    // The bar as the watcher saw it during the run. The server answers once the
    // bar has stood at the creep's limit for a number of the run's polls.
    constexpr int TICKS_AT_LIMIT = 10;
    QList<int> bars;
    int ticksAtLimit = 0;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (window.stackEnc->currentIndex() != 1)
            return;
        bars.append(window.prgEnc->value());
        if (bars.last() >= QUANTUM_CREEP_LIMIT && ++ticksAtLimit == TICKS_AT_LIMIT)
            gate.open();
        if (look)
            return;
        look.emplace();
        for (QObject *control : lockedControls(window)) {
            if (isEnabled(control))
                look->enabled.append(control->objectName());
        }
        look->reportBugEnabled = window.actionReportBug->isEnabled();
        look->cursor = window.cursor().shape();
        look->encStack = window.stackEnc->currentIndex();
        look->encStopEnabled = window.btnStopEnc->isEnabled() && window.btnStopEnc->isVisible();
        look->decStopEnabled = window.btnStopDec->isEnabled();
        // Were the entry still wired, its dialog would come up; close it then.
        ModalAnswerer reportBugAnswerer("QDialog", ModalAnswerer::closing());
        reportBugAnswerer.start();
        window.actionReportBug->trigger();
        reportBugAnswerer.stop();
        look->reportBugOpenedSomething = !reportBugAnswerer.seen.isEmpty();
        look->dropTaken = dropOnto(window.lsInputFilesDec, {QUrl::fromLocalFile(plain)});
        look->decListCount = window.lsInputFilesDec->count();
        look->closed = window.close(); // a run is not abandoned halfway without the user's word
        for (const Wiring &wiring : allWiring()) {
            if (wiring.disconnectHandler(window))
                look->stillConnected.append(QLatin1String(wiring.name));
        }
    });
    // Each time the run processes events, that is once a poll.
    watcher.start(0);
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton);
    watcher.stop();

    QVERIFY(look);
    QCOMPARE(look->enabled, QStringList());
    QCOMPARE(look->stillConnected, QStringList());
    QVERIFY(look->reportBugEnabled);
    QVERIFY(!look->reportBugOpenedSomething);
    QCOMPARE(look->cursor, Qt::WaitCursor);
    QCOMPARE(look->encStack, 1);
    QVERIFY(!look->dropTaken);
    QCOMPARE(look->decListCount, 0);
    QVERIFY(!look->closed);
    QCOMPARE(closeQuestions, 1);
    QVERIFY(window.isVisible());
    // Only the running tab's stop button works during the run, and none after it.
    QVERIFY(look->encStopEnabled);
    QVERIFY(!look->decStopEnabled);
    QVERIFY(!window.btnStopEnc->isEnabled() && !window.btnStopDec->isEnabled());
    // The bar crept from nothing up to the limit and stayed there, though the run
    // kept polling.
    QVERIFY(ticksAtLimit >= TICKS_AT_LIMIT);
    QVERIFY(bars.first() < int(QUANTUM_CREEP_LIMIT));
    QCOMPARE(*std::max_element(bars.cbegin(), bars.cend()), int(QUANTUM_CREEP_LIMIT));
    QVERIFY2(std::is_sorted(bars.cbegin(), bars.cend()), qPrintable(QString::number(bars.size())));

    QCOMPARE(shownLog(window.txtEncryptionResult),
        plainLog({labelText(window, "trInfoLetsGo"), labelText(window, "trRetrievingANUData"),
            labelText(window, "trErrorANUNoConnection")}));
    // Unlocked again, and the refresh of the bar has ended with the run (it
    // would show the progress, now 0, within a few of its periods).
    for (QObject *control : lockedControls(window))
        QVERIFY2(isEnabled(control), qPrintable(control->objectName()));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window.stackEnc->currentIndex(), 0);
    QCOMPARE(window.prgEnc->value(), int(QUANTUM_CREEP_LIMIT));
    QTest::qWait(int(20 * shortRunTimings().progressRefresh.count()));
    QCOMPARE(window.prgEnc->value(), int(QUANTUM_CREEP_LIMIT));
    for (const Wiring &wiring : allWiring())
        QVERIFY2(wiring.disconnectHandler(window), wiring.name);
}

// The program's own polls and pauses, unless a test shortens them.
void TestPanel::runTimingsDefaults()
{
    MainWindow window(configFor(Language::GERMAN));
    const MainWindow::RunTimings &timings = window.runTimings();
    QCOMPARE(int(timings.batchPoll.count()), 200);
    QCOMPARE(int(timings.quantumPoll.count()), 1000);
    QCOMPARE(int(timings.eventSlice.count()), 50);
    QCOMPARE(int(timings.fullBarPause.count()), 1000);
    QCOMPARE(int(timings.progressRefresh.count()), 100);
}

// The test platform's screen (800 × 600, or 400 × 300 at twice the size) is
// smaller than the form with its layout's minimum: the window opens inside it
// all the same.
void TestPanel::windowFitsTheScreen()
{
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                       .arg(window.frameGeometry().x())
                       .arg(window.frameGeometry().y())
                       .arg(window.frameGeometry().width())
                       .arg(window.frameGeometry().height())
                       .arg(available.width())
                       .arg(available.height())));
    // The lists and logs took the loss, down to five readable lines each
    // (where even that does not fit, the tabs scroll); the fixed parts are whole.
    QCOMPARE(window.stackEnc->height(), 25);
    const auto readable = [](const QAbstractScrollArea *scrolling) {
        return scrolling->height() >= 5 * scrolling->fontMetrics().lineSpacing();
    };
    QVERIFY(readable(window.lsInputFilesEnc));
    QVERIFY(readable(window.txtEncryptionResult));
    window.tabWidget->setCurrentWidget(window.tabDecrypt);
    QCoreApplication::processEvents();
    QVERIFY(readable(window.lsInputFilesDec));
    QVERIFY(readable(window.txtDecryptionResult));
}

void TestPanel::tabReachesEveryControlInReadingOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("encryption") << 0
                                << QStringList {QStringLiteral("tabWidget"), QStringLiteral("lsInputFilesEnc"),
                                       QStringLiteral("btnAddInputFilesEnc"), QStringLiteral("btnRemoveInputFilesEnc"),
                                       QStringLiteral("rbCSPRNG"), QStringLiteral("btnChoosePadFolder"),
                                       QStringLiteral("btnEncrypt"), QStringLiteral("txtEncryptionResult")};
    QTest::newRow("decryption") << 1
                                << QStringList {QStringLiteral("tabWidget"), QStringLiteral("lsInputFilesDec"),
                                       QStringLiteral("btnAddInputFilesDec"), QStringLiteral("btnRemoveInputFilesDec"),
                                       QStringLiteral("btnDecrypt"), QStringLiteral("txtDecryptionResult")};
}

// Tab goes through the controls of the tab shown as they are read, top to
// bottom and left to right, and back to the tab bar; Shift+Tab goes back. The
// two radio buttons are one stop, as a radio group is, at the checked one (it
// was once the unchecked first): the arrow keys move between them.
void TestPanel::tabReachesEveryControlInReadingOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    MainWindow window(configFor(Language::GERMAN));
    window.tabWidget->setCurrentIndex(page);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabWidget->findChild<QTabBar *>()->setFocus(Qt::TabFocusReason);

    // The focus as a name: the tab bar stands for its tab widget.
    const auto focused = [] {
        QWidget *widget = QApplication::focusWidget();
        if (qobject_cast<QTabBar *>(widget))
            widget = widget->parentWidget();
        return widget ? widget->objectName() : QString();
    };
    QStringList forwards {focused()};
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forwards.append(focused());
    }
    QCOMPARE(forwards, order + QStringList {order.first()});

    QStringList backwards {focused()};
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards.prepend(focused());
    }
    QCOMPARE(backwards, order + QStringList {order.first()});

    if (page == 0) {
        window.rbANU->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.rbANU, Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("rbCSPRNG"));
        QVERIFY(window.rbCSPRNG->isChecked());
        QTest::keyClick(window.rbCSPRNG, Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("rbANU"));
        QVERIFY(window.rbANU->isChecked());
        // Now the quantum source is the group's stop.
        window.btnRemoveInputFilesEnc->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.btnRemoveInputFilesEnc, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("rbANU"));
        QTest::keyClick(window.rbANU, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("btnChoosePadFolder"));
    }
}

void TestPanel::focusShowsOnListsAndLogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::newRow("encryption list") << QStringLiteral("lsInputFilesEnc") << 0;
    QTest::newRow("encryption log") << QStringLiteral("txtEncryptionResult") << 0;
    QTest::newRow("decryption list") << QStringLiteral("lsInputFilesDec") << 1;
    QTest::newRow("decryption log") << QStringLiteral("txtDecryptionResult") << 1;
}

// An empty list and a read-only log drew nothing when they had the focus: a
// frame around them shows it, and goes with the focus.
void TestPanel::focusShowsOnListsAndLogs()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    MainWindow window(configFor(Language::ENGLISH));
    window.tabWidget->setCurrentIndex(page);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *widget = window.findChild<QWidget *>(name);
    QVERIFY(widget);
    auto *frame = window.findChild<QFocusFrame *>();
    QVERIFY(frame);
    widget->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(frame->widget(), widget);
    QVERIFY(frame->isVisible());
    QVERIFY(frame->geometry().contains(
        widget->geometry().translated(widget->parentWidget()->mapTo(frame->parentWidget(), QPoint(0, 0)))));
    (page == 0 ? window.btnEncrypt : window.btnDecrypt)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!frame->isVisible());
}

void TestPanel::menusHaveAccessKeys_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::GERMAN;
    QTest::newRow("English") << Language::ENGLISH;
}

// Every menu and entry has an access key, unique within its menu or bar.
void TestPanel::menusHaveAccessKeys()
{
    QFETCH(Language, language);
    MainWindow window(configFor(language));
    const auto accessKey = [](const QString &text) {
        const int at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    QList<QChar> barKeys;
    for (QMenu *menu : {window.menuDatei, window.menuLanguage, window.menuHelp}) {
        const QChar key = accessKey(menu->title());
        QVERIFY2(!key.isNull() && !barKeys.contains(key), qPrintable(menu->title()));
        barKeys.append(key);
        QList<QChar> entryKeys;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QChar entryKey = accessKey(action->text());
            QVERIFY2(!entryKey.isNull() && !entryKeys.contains(entryKey), qPrintable(action->text()));
            entryKeys.append(entryKey);
        }
    }
}

void TestPanel::languageSwitchKeepsBothLogs_data()
{
    QTest::addColumn<Language>("from");
    QTest::addColumn<Language>("to");
    QTest::newRow("German to English") << Language::GERMAN << Language::ENGLISH;
    QTest::newRow("English to German") << Language::ENGLISH << Language::GERMAN;
    QTest::newRow("German again") << Language::GERMAN << Language::GERMAN;
}

// The logs the user may be reading stay as they were written; the next
// messages come in the new language.
void TestPanel::languageSwitchKeepsBothLogs()
{
    QFETCH(Language, from);
    QFETCH(Language, to);
    MainWindow window(configFor(from));
    window.show();
    window.lsInputFilesDec->addItem(QStringLiteral("/nowhere/x.crypt"));
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton);
    QTest::mouseClick(window.btnDecrypt, Qt::LeftButton);
    const QString encryptionLog = shownLog(window.txtEncryptionResult);
    const QString decryptionLog = shownLog(window.txtDecryptionResult);
    QVERIFY(!encryptionLog.isEmpty());
    QVERIFY(!decryptionLog.isEmpty());

    (to == Language::ENGLISH ? window.actionEnglish : window.actionGerman)->trigger();
    QCOMPARE(shownLog(window.txtEncryptionResult), encryptionLog);
    QCOMPARE(shownLog(window.txtDecryptionResult), decryptionLog);
    QCOMPARE(readSettingsFile(), settingsFileText(to == Language::ENGLISH ? "en" : "de"));
    QCOMPARE(listed(window.lsInputFilesDec), QStringList {QStringLiteral("/nowhere/x.crypt")});

    // A new run starts its log afresh, in the new language.
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton);
    QCOMPARE(shownLog(window.txtEncryptionResult),
        plainLog({to == Language::ENGLISH
                ? QStringLiteral(
                    "<div style=\"color:red;font-weight:bold;\">ERROR</div>: No files selected for encryption ;-)")
                : QStringLiteral("<div style=\"color:red;font-weight:bold;\">FEHLER</div>: Keine Dateien zur "
                                 "Verschlüsselung ausgewählt ;-)")}));
}

void TestPanel::helpAction()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("help")));
    QVERIFY(writeFile(work.filePath(QStringLiteral("help/user_manual_en.html")), "<html></html>"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    MainWindow window(configFor(Language::ENGLISH));
    QList<QUrl> opened;
    window.openUrl = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    window.actionOpenHelpFile->trigger();
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(work.path() + QStringLiteral("/help/user_manual_en.html"))});
}

void TestPanel::helpWithoutBrowser_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::GERMAN;
    QTest::newRow("English") << Language::ENGLISH;
}

// The desktop cannot open the manual: Tarvel shows it in a window of its own,
// in the window's language, follows the manual's links there and hands other
// addresses to the desktop.
void TestPanel::helpWithoutBrowser()
{
    QFETCH(Language, language);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("help")));
    for (const QString &code : {QStringLiteral("de"), QStringLiteral("en")}) {
        QString page = QStringLiteral("<html><body><p>Manual ") + code
            + QStringLiteral(
                "</p><p><a href=\"#end\">to the end</a> <a href=\"https://example.org/more\">more</a></p>");
        for (int i = 0; i < 200; ++i)
            page += QStringLiteral("<p>Paragraph %1</p>").arg(i);
        page += QStringLiteral("<h2 id=\"end\">End</h2></body></html>");
        QVERIFY(writeFile(
            work.filePath(QStringLiteral("help/user_manual_") + code + QStringLiteral(".html")), page.toUtf8()));
    }
    const WorkingDirectory inWork(work.path());
    QVERIFY(inWork.entered());
    const auto manual = [&work](Language shown) {
        return QUrl::fromLocalFile(
            work.path() + QStringLiteral("/help/user_manual_") + languageCode(shown) + QStringLiteral(".html"));
    };

    MainWindow window(configFor(language));
    window.show();
    QList<QUrl> opened;
    // No browser for the manual; the web address below opens.
    window.openUrl = [&opened](const QUrl &url) {
        opened.append(url);
        return !url.isLocalFile();
    };
    window.actionOpenHelpFile->trigger();

    QCOMPARE(opened, QList<QUrl> {manual(language)});
    auto *viewer = window.findChild<HelpViewer *>();
    QVERIFY(viewer);
    QVERIFY(viewer->isWindow());
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), labelText(window, "trHelpViewerTitle"));
    QCOMPARE(viewer->source(), manual(language));
    QVERIFY(viewer->toPlainText().startsWith(QStringLiteral("Manual ") + languageCode(language)));

    // A section of the manual: followed in the window.
    QCOMPARE(viewer->verticalScrollBar()->value(), 0);
    emit viewer->anchorClicked(QUrl(QStringLiteral("#end")));
    QCOMPARE(viewer->source().fragment(), QStringLiteral("end"));
    QVERIFY(viewer->verticalScrollBar()->value() > 0);
    QCOMPARE(opened.size(), 1);
    // An address on the web: handed to the desktop, the manual stays.
    emit viewer->anchorClicked(QUrl(QStringLiteral("https://example.org/more")));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), QUrl(QStringLiteral("https://example.org/more")));
    QCOMPARE(viewer->source().fragment(), QStringLiteral("end"));

    // Asked again: the same window, the manual from its start.
    window.actionOpenHelpFile->trigger();
    QCOMPARE(window.findChildren<HelpViewer *>().size(), 1);
    QCOMPARE(viewer->source(), manual(language));

    // The other language: the open manual follows.
    const Language other = language == Language::GERMAN ? Language::ENGLISH : Language::GERMAN;
    window.setLanguage(other);
    QCOMPARE(viewer->source(), manual(other));
    QCOMPARE(viewer->windowTitle(), labelText(window, "trHelpViewerTitle"));
    QVERIFY(viewer->toPlainText().startsWith(QStringLiteral("Manual ") + languageCode(other)));
}

void TestPanel::missingHelpWithoutBrowser()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const WorkingDirectory inWork(work.path());
    QVERIFY(inWork.entered());
    const QUrl manual = helpFileUrl(Language::ENGLISH, work.path(), installedHelpFolders());
    if (QFileInfo::exists(manual.toLocalFile()))
        SKIP_OUTSIDE_CI("Tarvel's manual is installed on this machine");

    MainWindow window(configFor(Language::ENGLISH));
    window.show();
    window.openUrl = [](const QUrl &) { return false; };
    const std::optional<SeenDialog> seen = boxShownBy([&window] { window.actionOpenHelpFile->trigger(); });
    QVERIFY(seen);
    QCOMPARE(seen->title, labelText(window, "trHelpViewerTitle"));
    QCOMPARE(seen->text,
        labelText(window, "trErrorHelpFileMissing")
            .arg(QDir::toNativeSeparators(work.path() + QStringLiteral("/help/user_manual_en.html"))));
    QVERIFY(seen->selectable);
    QVERIFY(!window.findChild<HelpViewer *>());
}

void TestPanel::projectWebsiteWithoutBrowser_data()
{
    helpWithoutBrowser_data();
}

// The desktop cannot open the project page: a message box gives its address,
// selectable for copying.
void TestPanel::projectWebsiteWithoutBrowser()
{
    QFETCH(Language, language);
    ServiceAddresses addresses = builtInServiceAddresses();
    addresses.projectPageGerman = QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_de.html?a=1&b=2"));
    addresses.projectPageEnglish = QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_en.html?a=1&b=2"));
    MainWindow window(configFor(language), addresses);
    window.show();
    QList<QUrl> opened;
    window.openUrl = [&opened](const QUrl &url) {
        opened.append(url);
        return false;
    };

    const std::optional<SeenDialog> seen = boxShownBy([&window] { window.actionOpenOnlineHelp->trigger(); });
    const QUrl page = language == Language::GERMAN ? addresses.projectPageGerman : addresses.projectPageEnglish;
    QCOMPARE(opened, QList<QUrl> {page});
    QVERIFY(seen);
    QCOMPARE(seen->title, labelText(window, "trProjectPageTitle"));
    QCOMPARE(seen->text, labelText(window, "trInfoProjectPageAddress").arg(page.toString().toHtmlEscaped()));
    QVERIFY(seen->selectable);
    QTextDocument shown;
    shown.setHtml(seen->text);
    QVERIFY2(shown.toPlainText().endsWith(page.toString()), qPrintable(shown.toPlainText()));
}

void TestPanel::projectWebsite_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("handedIn");
    QTest::addColumn<QUrl>("page");
    QTest::newRow("German") << Language::GERMAN << true
                            << QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_de.html"));
    QTest::newRow("English") << Language::ENGLISH << true
                             << QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_en.html"));
    QTest::newRow("English, built-in") << Language::ENGLISH << false << builtInServiceAddresses().projectPageEnglish;
}

// The page of the addresses handed to the window, or of the built-in ones without.
void TestPanel::projectWebsite()
{
    QFETCH(Language, language);
    QFETCH(bool, handedIn);
    QFETCH(QUrl, page);
    ServiceAddresses addresses = builtInServiceAddresses();
    addresses.projectPageGerman = QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_de.html"));
    addresses.projectPageEnglish = QUrl(QStringLiteral("https://pages.test/tarvel/tarvel_en.html"));

    const std::unique_ptr<MainWindow> window = handedIn ? std::make_unique<MainWindow>(configFor(language), addresses)
                                                        : std::make_unique<MainWindow>(configFor(language));
    QList<QUrl> opened;
    window->openUrl = [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    };
    window->actionOpenOnlineHelp->trigger();
    QCOMPARE(opened, QList<QUrl> {page});
}

void TestPanel::dialogsOpenAndGo_data()
{
    QTest::addColumn<bool>("aboutEntry");
    QTest::newRow("About") << true;
    QTest::newRow("report bug") << false;
}

void TestPanel::dialogsOpenAndGo()
{
    QFETCH(bool, aboutEntry);

    MainWindow window(configFor(Language::ENGLISH));
    window.show();
    ModalAnswerer answerer("QDialog", ModalAnswerer::closing());
    answerer.start();
    (aboutEntry ? window.actionAbout : window.actionReportBug)->trigger();
    answerer.stop();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.first().className,
        aboutEntry ? QStringLiteral("AboutDialog") : QStringLiteral("ReportBugDialog"));
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog *>(widget), widget->metaObject()->className());
    // The dialog's catalogue went with it; the window's texts are still English.
    QCOMPARE(window.btnEncrypt->text(), QStringLiteral("3. Start Encryption!"));
}

// The dialogs get the window's addresses: the About text links them, and a report
// that cannot be sent names the window's contact address.
void TestPanel::dialogsGetTheWindowsAddresses()
{
    ServiceAddresses addresses = builtInServiceAddresses();
    addresses.sourceRepository = QUrl(QStringLiteral("https://pages.test/tarvel/source"));
    addresses.contactAddress = QStringLiteral("bugs@tarvel.example");
    // Not HTTPS: the report fails before anything goes over the network.
    addresses.tokenEndpoint = QUrl(QStringLiteral("http://token.test/oauth"));
    MainWindow window(configFor(Language::ENGLISH), addresses);
    window.show();

    QString aboutText;
    ModalAnswerer about("AboutDialog", [&aboutText](QWidget *dialog) {
        aboutText = static_cast<AboutDialog *>(dialog)->lblAbout->text();
        dialog->close();
    });
    about.start();
    window.actionAbout->trigger();
    about.stop();
    QCOMPARE(about.seen.size(), 1);
    QVERIFY2(aboutText.contains(QStringLiteral("\"https://pages.test/tarvel/source\"")), qPrintable(aboutText));

    // The report's failure comes in a box over the dialog, while the dialog's answer is still running.
    ModalAnswerer boxes("QMessageBox", ModalAnswerer::clicking(QMessageBox::Ok));
    boxes.start();
    ModalAnswerer report("ReportBugDialog", [](QWidget *dialog) {
        auto *reportDialog = static_cast<ReportBugDialog *>(dialog);
        reportDialog->txtTitle->setText(QStringLiteral("Crash"));
        reportDialog->txtDescription->setPlainText(QStringLiteral("It broke."));
        reportDialog->btnSend->click();
        dialog->close();
    });
    report.start();
    window.actionReportBug->trigger();
    report.stop();
    boxes.stop();
    QCOMPARE(report.seen.size(), 1);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(
        boxes.seen.first().text.contains(QStringLiteral(" bugs@tarvel.example?")), qPrintable(boxes.seen.first().text));
}

void TestPanel::closeEndsTheProgram()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARVEL_TEST_CLOSE_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home->path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("closing\n"));
}

// The close action's child: it must end inside the handler with status 0.
static int runCloseChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerResources();
    MainWindow window(configFor(Language::GERMAN));
    window.show();
    std::printf("closing\n"); // flushed by the close action
    window.actionClose->trigger();
    return 3;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("TARVEL_TEST_CLOSE_CHILD"))
        return runCloseChild(argc, argv);
    QApplication app(argc, argv);
    TestPanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panel.moc"
