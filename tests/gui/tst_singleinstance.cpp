// One window per user: a second tarvel, a process of its own, hands its files
// to the window of this test, which plays the first start.
#include "gui/mainwindow.h"
#include "gui/singleinstance.h"
#include "tests/gui/windowtestkit.h"
#include "tests/support/homefixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The environment of a second start: the test's runtime folder and home, and
// no display at all, which a hand-over does not need.
QProcessEnvironment secondStart(const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartHandsItsFilesOver();
    void filesHandedOverDuringARunWait();
    void lockOfADeadStartIsTakenOver();
    void anotherFolderIsAnotherUser();

private:
    HomeFixture home;
    QTemporaryDir runtime; // made for the user alone, as the runtime folder is
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    setUpWindowTests();
}

void TestSingleInstance::secondStartHandsItsFilesOver()
{
    QCOMPARE(SingleInstance::runtimeFolder(), runtime.path());
    SingleInstance first;
    QVERIFY(first.isFirst());
    QVERIFY(first.serve());
    MainWindow window(configFor(Language::ENGLISH));
    connect(&first, &SingleInstance::pathsHandedOver, &window, &MainWindow::takeHandedOverPaths);
    window.show();

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(writeFile(work.filePath(QStringLiteral("letter.txt")), "a"));
    QVERIFY(writeFile(work.filePath(QStringLiteral("old.txt.crypt")), "b"));
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(writeFile(work.filePath(QStringLiteral("folder/inner.txt")), "c"));

    QProcess second;
    second.setProcessEnvironment(secondStart(runtime.path()));
    // Relative names: the window takes them as the second start meant them.
    second.setWorkingDirectory(work.path());
    second.start(QStringLiteral(TARVEL_PROGRAM),
        {QStringLiteral("letter.txt"), QStringLiteral("old.txt.crypt"), QStringLiteral("folder")});
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());

    QCOMPARE(listed(window.lsInputFilesEnc),
        QStringList({work.filePath(QStringLiteral("letter.txt")), work.filePath(QStringLiteral("folder/inner.txt"))}));
    QCOMPARE(listed(window.lsInputFilesDec), QStringList {work.filePath(QStringLiteral("old.txt.crypt"))});
    QCOMPARE(window.tabWidget->currentWidget(), window.tabDecrypt);
    QVERIFY(window.isVisible());
}

// While a run is active the window says the files must wait, and lists them
// once it is over.
void TestSingleInstance::filesHandedOverDuringARunWait()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString waiting = work.filePath(QStringLiteral("waiting.txt"));
    QVERIFY(writeFile(waiting, "w"));
    MainWindow window(configFor(Language::GERMAN));
    window.setRunTimings(shortRunTimings());
    window.show();
    // The run is one of a missing file; while it polls, the files come.
    window.lsInputFilesEnc->addItem(work.filePath(QStringLiteral("gone.txt")));
    bool told = false;
    QTimer::singleShot(0, &window, [&] {
        window.takeHandedOverPaths({waiting});
        told = shownLog(window.txtEncryptionResult).contains(QStringLiteral("Tarvel arbeitet gerade."));
    });
    QTest::mouseClick(window.btnEncrypt, Qt::LeftButton);
    QVERIFY(told);
    QVERIFY(window.btnEncrypt->isEnabled());
    QVERIFY(waitForListing(window));
    QVERIFY(listed(window.lsInputFilesEnc).contains(waiting));
}

// A start that died left its lock and socket: the next start is the first.
void TestSingleInstance::lockOfADeadStartIsTakenOver()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess dying;
    QProcessEnvironment environment = secondStart(folder.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    dying.setProcessEnvironment(environment);
    dying.start(QStringLiteral(TARVEL_PROGRAM), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder.filePath(QStringLiteral("tarvel.socket"))), 20000);
    SingleInstance second(folder.path());
    QVERIFY(!second.isFirst());
    dying.kill();
    QVERIFY(dying.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("tarvel.lock"))));

    SingleInstance next(folder.path());
    QVERIFY(next.isFirst());
    QVERIFY(next.serve());
}

// Another user's runtime folder holds another lock: no hand-over there.
void TestSingleInstance::anotherFolderIsAnotherUser()
{
    QTemporaryDir mine;
    QTemporaryDir theirs;
    QVERIFY(mine.isValid() && theirs.isValid());
    SingleInstance first(mine.path());
    QVERIFY(first.isFirst());
    QVERIFY(first.serve());
    SingleInstance other(theirs.path());
    QVERIFY(other.isFirst());
    QVERIFY(!other.handOver({QStringLiteral("/x")}, std::chrono::milliseconds(300)));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
