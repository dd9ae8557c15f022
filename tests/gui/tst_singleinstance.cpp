// One window per user: a second tarvel, a process of its own, hands its files
// to the window of this test, which plays the first start.
#include "gui/mainwindow.h"
#include "gui/singleinstance.h"
#include "tests/gui/windowtestkit.h"
#include "tests/support/homefixture.h"
#include "tests/support/setupcheck.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user the tests play another user with, where they run as root.
constexpr uid_t OTHER_USER = 65534; // nobody
constexpr gid_t OTHER_GROUP = 65534;

bool chownToOtherUser(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), OTHER_USER, OTHER_GROUP) == 0;
}

// Sets an environment variable for the life of the guard (unset when value is null).
class EnvironmentGuard
{
public:
    EnvironmentGuard(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    EnvironmentGuard(const EnvironmentGuard &) = delete;
    EnvironmentGuard &operator=(const EnvironmentGuard &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

// The bytes a start sends to hand paths over.
QByteArray handOverBlock(const QStringList &paths)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << quint32(0) << paths;
    out.device()->seek(0);
    out << quint32(block.size() - sizeof(quint32));
    return block;
}

// A process of the other user: forked, it gives up root and does only what
// a forked child of a threaded process may (system calls on prepared data).
pid_t forkAsOtherUser()
{
    const pid_t pid = ::fork();
    if (pid == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(OTHER_GROUP) != 0 || ::setuid(OTHER_USER) != 0))
        ::_exit(100);
    return pid;
}

bool fillAddress(sockaddr_un &address, const QByteArray &path)
{
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()) + 1);
    return true;
}

// Ends a forked child and collects it; its exit status, or -1.
int reap(pid_t pid, bool kill)
{
    if (pid <= 0)
        return -1;
    if (kill)
        ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The environment of a second start: the test's runtime folder and home, and
// no display at all, which a hand-over does not need.
QProcessEnvironment secondStart(const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    if (runtime.isNull())
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else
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
    void onlyTheUsersOwnFolder_data();
    void onlyTheUsersOwnFolder();
    void anotherUsersLockAndSocketAreNotHandedTo();
    void anotherUsersServerIsNotHandedTo();
    void windowDropsAnotherUsersConnection();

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

enum class Runtime
{
    OWN = 0, // a folder of the user's alone
    UNSET = 1,
    RELATIVE = 2,
    GROUP_WRITABLE = 3,
    SHARED = 4, // world-writable and sticky, as the temporary folder is
    LINK = 5, // a link to a folder of the user's alone
    OTHER_OWNER = 6,
};
Q_DECLARE_METATYPE(Runtime)

enum class Fallback
{
    MISSING = 0, // made on first use
    OWN = 1,
    SHARED = 2, // there, but others may write in it
    OTHER_OWNER = 3,
};
Q_DECLARE_METATYPE(Fallback)

void TestSingleInstance::onlyTheUsersOwnFolder_data()
{
    QTest::addColumn<Runtime>("runtimeCase");
    QTest::addColumn<Fallback>("fallback");
    QTest::addColumn<bool>("runtimeTaken");
    QTest::addColumn<bool>("fallbackTaken");

    QTest::newRow("runtime folder of the user's") << Runtime::OWN << Fallback::MISSING << true << false;
    QTest::newRow("no runtime folder") << Runtime::UNSET << Fallback::MISSING << false << true;
    QTest::newRow("relative runtime folder") << Runtime::RELATIVE << Fallback::OWN << false << true;
    QTest::newRow("group may write") << Runtime::GROUP_WRITABLE << Fallback::MISSING << false << true;
    QTest::newRow("shared like /tmp") << Runtime::SHARED << Fallback::OWN << false << true;
    QTest::newRow("link to the user's folder") << Runtime::LINK << Fallback::MISSING << false << true;
    QTest::newRow("another user's runtime folder") << Runtime::OTHER_OWNER << Fallback::MISSING << false << true;
    QTest::newRow("fallback others may write in") << Runtime::UNSET << Fallback::SHARED << false << false;
    QTest::newRow("another user's fallback") << Runtime::SHARED << Fallback::OTHER_OWNER << false << false;
}

// The lock and the socket live only where nobody else may make them; with
// no such folder, a start is on its own.
void TestSingleInstance::onlyTheUsersOwnFolder()
{
    QFETCH(Runtime, runtimeCase);
    QFETCH(Fallback, fallback);
    QFETCH(bool, runtimeTaken);
    QFETCH(bool, fallbackTaken);
    if ((runtimeCase == Runtime::OTHER_OWNER || fallback == Fallback::OTHER_OWNER) && ::geteuid() != 0)
        SKIP_OUTSIDE_CI("another user's folder is made as root");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString runtimeFolder = scratch.filePath(QStringLiteral("runtime"));
    const QString cache = scratch.filePath(QStringLiteral("cache"));
    const QString own = cache + QStringLiteral("/tarvel/window");
    QVERIFY(QDir().mkpath(runtimeFolder));
    QByteArray runtimeValue = QFile::encodeName(runtimeFolder);
    const auto setMode
        = [](const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; };
    QVERIFY(setMode(runtimeFolder, 0700));
    switch (runtimeCase) {
    case Runtime::OWN:
        break;
    case Runtime::UNSET:
        runtimeValue = QByteArray();
        break;
    case Runtime::RELATIVE:
        runtimeValue = "runtime";
        break;
    case Runtime::GROUP_WRITABLE:
        QVERIFY(setMode(runtimeFolder, 0770));
        break;
    case Runtime::SHARED:
        QVERIFY(setMode(runtimeFolder, 01777));
        break;
    case Runtime::LINK:
        QVERIFY(QFile::link(runtimeFolder, scratch.filePath(QStringLiteral("link"))));
        runtimeValue = QFile::encodeName(scratch.filePath(QStringLiteral("link")));
        break;
    case Runtime::OTHER_OWNER:
        QVERIFY(chownToOtherUser(runtimeFolder));
        break;
    }
    if (fallback != Fallback::MISSING) {
        QVERIFY(QDir().mkpath(own));
        QVERIFY(setMode(own, fallback == Fallback::SHARED ? 0777 : 0700));
        if (fallback == Fallback::OTHER_OWNER)
            QVERIFY(chownToOtherUser(own));
    }
    const EnvironmentGuard runtimeVariable("XDG_RUNTIME_DIR", runtimeValue);
    const EnvironmentGuard cacheVariable("XDG_CACHE_HOME", QFile::encodeName(cache));

    const QString chosen = SingleInstance::runtimeFolder();
    if (runtimeTaken) {
        QCOMPARE(chosen, runtimeFolder);
    } else if (fallbackTaken) {
        QCOMPARE(chosen, own);
        struct stat info
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(own).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    } else {
        QCOMPARE(chosen, QString());
    }
    // A start with no folder of the user's own serves nobody and hands nothing over.
    SingleInstance alone(chosen);
    QVERIFY(alone.isFirst());
    QCOMPARE(alone.serve(), runtimeTaken || fallbackTaken);
    QVERIFY(fileNames(runtimeFolder).isEmpty() || runtimeTaken);
    // Nothing is ever made in a folder that is not the user's alone.
    if (!runtimeTaken && !fallbackTaken && fallback != Fallback::MISSING)
        QVERIFY(fileNames(own).isEmpty());
}

// Another user made the lock and the socket in the fallback folder first (as
// root, files of another owner play them): the files of a second start stay
// with it, in a window of its own.
void TestSingleInstance::anotherUsersLockAndSocketAreNotHandedTo()
{
    if (::geteuid() != 0)
        SKIP_OUTSIDE_CI("another user's files are made as root");
    QTemporaryDir cache;
    QVERIFY(cache.isValid());
    const EnvironmentGuard runtimeVariable("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentGuard cacheVariable("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString fallback = SingleInstance::runtimeFolder();
    QCOMPARE(fallback, cache.filePath(QStringLiteral("tarvel/window")));

    // The other user's start: it holds the lock and serves, and its files are its own.
    SingleInstance theirs(fallback);
    QVERIFY(theirs.isFirst());
    QVERIFY(theirs.serve());
    QSignalSpy received(&theirs, &SingleInstance::pathsHandedOver);
    for (const QString &name : {QStringLiteral("tarvel.lock"), QStringLiteral("tarvel.socket")})
        QVERIFY(chownToOtherUser(QDir(fallback).filePath(name)));

    SingleInstance mine;
    QVERIFY(!mine.isFirst());
    QVERIFY(!mine.handOver({QStringLiteral("/secret/letter.txt")}, std::chrono::milliseconds(2000)));
    QVERIFY(!mine.serve());

    // The program itself: it keeps its files and opens its window, which stays.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(writeFile(work.filePath(QStringLiteral("letter.txt")), "a"));
    QProcess second;
    QProcessEnvironment environment = secondStart(QString());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(work.path());
    second.start(QStringLiteral(TARVEL_PROGRAM), {QStringLiteral("letter.txt")});
    QVERIFY(second.waitForStarted());
    // Longer than a hand-over to a serving window takes.
    QTest::qWait(3000);
    QCOMPARE(second.state(), QProcess::Running);
    second.kill();
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(received.count(), 0);
}

// The socket is the user's, but the process behind it is another user's:
// nothing is sent to it, though it would answer as a window does.
void TestSingleInstance::anotherUsersServerIsNotHandedTo()
{
    if (::geteuid() != 0)
        SKIP_OUTSIDE_CI("another user's process is started as root");
    QTemporaryDir mine;
    QTemporaryDir shared;
    QVERIFY(mine.isValid() && shared.isValid());
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const QByteArray listening = QFile::encodeName(shared.filePath(QStringLiteral("s")));
    const QString socketPath = mine.filePath(QStringLiteral("tarvel.socket"));

    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    sockaddr_un address {};
    QVERIFY(fillAddress(address, listening));
    const pid_t server = forkAsOtherUser();
    if (server == 0) {
        // Listens, says so, and answers every connection as a window would.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(fd, 4) != 0)
            ::_exit(101);
        (void)!::write(ready[1], "r", 1);
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0)
                ::_exit(102);
            char buffer[256];
            (void)!::read(client, buffer, sizeof buffer);
            (void)!::write(client, "1", 1);
            ::close(client);
        }
    }
    QVERIFY(server > 0);
    const auto collect = qScopeGuard([server] { reap(server, true); });
    ::close(ready[1]);
    char got = 0;
    QCOMPARE(::read(ready[0], &got, 1), ssize_t(1));
    ::close(ready[0]);
    // Its socket under the user's name, in the user's folder, owned by the user.
    QCOMPARE(::rename(listening.constData(), QFile::encodeName(socketPath).constData()), 0);
    QCOMPARE(::lchown(QFile::encodeName(socketPath).constData(), ::geteuid(), ::getegid()), 0);
    QLockFile held(mine.filePath(QStringLiteral("tarvel.lock")));
    QVERIFY(held.tryLock(0));

    SingleInstance second(mine.path());
    QVERIFY(!second.isFirst());
    QVERIFY(!second.handOver({QStringLiteral("/secret/letter.txt")}, std::chrono::milliseconds(2000)));
}

// Another user's process reaches the window's socket: its paths are dropped
// unread, and it is told nothing.
void TestSingleInstance::windowDropsAnotherUsersConnection()
{
    if (::geteuid() != 0)
        SKIP_OUTSIDE_CI("another user's process is started as root");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Others may pass through, not write: still the user's own.
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0711) == 0);
    SingleInstance first(folder.path());
    QVERIFY(first.isFirst());
    QVERIFY(first.serve());
    QSignalSpy received(&first, &SingleInstance::pathsHandedOver);
    const QString socketPath = folder.filePath(QStringLiteral("tarvel.socket"));
    QVERIFY(::chmod(QFile::encodeName(socketPath).constData(), 0777) == 0);

    const QByteArray block = handOverBlock({QStringLiteral("/planted/file.txt")});
    sockaddr_un address {};
    QVERIFY(fillAddress(address, QFile::encodeName(socketPath)));
    // The child's word on a pipe: 't' the window took the paths, 'n' it did
    // not, 'c' no connection at all.
    int told[2];
    QCOMPARE(::pipe(told), 0);
    const pid_t client = forkAsOtherUser();
    if (client == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            (void)!::write(told[1], "c", 1);
            ::_exit(1);
        }
        // A window that hung up already is no reason to die of SIGPIPE.
        (void)!::send(fd, block.constData(), std::size_t(block.size()), MSG_NOSIGNAL);
        char answer = 0;
        (void)!::write(told[1], ::read(fd, &answer, 1) == 1 && answer == '1' ? "t" : "n", 1);
        ::_exit(0);
    }
    QVERIFY(client > 0);
    const auto collect = qScopeGuard([client] { reap(client, true); });
    ::close(told[1]);
    QVERIFY(::fcntl(told[0], F_SETFL, O_NONBLOCK) == 0);
    // Read until the child has spoken or hung up; the window answers on this
    // thread, so its events run meanwhile.
    QByteArray word;
    bool ended = false;
    const auto listen = [&] {
        char byte = 0;
        ssize_t got = 0;
        while (!ended && (got = ::read(told[0], &byte, 1)) != -1) {
            if (got == 0)
                ended = true;
            else
                word += byte;
        }
        return ended;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listen(), 20000);
    ::close(told[0]);
    QCOMPARE(word, QByteArray("n"));
    QCOMPARE(received.count(), 0);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
