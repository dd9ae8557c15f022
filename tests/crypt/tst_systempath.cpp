// Paths as the file layer's system calls take them: a path longer than one
// call takes reaches the same file as a walk folder by folder would.
#include "crypt/systempath.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray LEVEL(200, 'd');
constexpr int DEPTH = 22; // 22 x 201 bytes: deeper than PATH_MAX

// What path leads to through SystemPath, or the error the look-up gave.
struct LookUp
{
    int error = 0;
    ino_t inode = 0;
    bool folder = false;
};

LookUp lookUp(const QString &path)
{
    const SystemPath at(path);
    struct stat info
    {
    };
    LookUp found;
    if (::fstatat(at.folder(), at.name(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        found.error = at.errorOr(errno);
    found.inode = info.st_ino;
    found.folder = S_ISDIR(info.st_mode);
    return found;
}

} // namespace

class TestSystemPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deepPaths_data();
    void deepPaths();
    void emptyPathIsNoFile();

private:
    QTemporaryDir m_root;
    QString m_deepest; // the deepest folder's path, written plainly
    ino_t m_fileInode = 0; // of "g" in it
    ino_t m_folderInode = 0;
};

void TestSystemPath::initTestCase()
{
    QVERIFY(m_root.isValid());
    int folder = ::open(QFile::encodeName(m_root.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    m_deepest = m_root.path();
    for (int depth = 0; depth < DEPTH; ++depth) {
        QCOMPARE(::mkdirat(folder, LEVEL.constData(), 0700), 0);
        const int next = ::openat(folder, LEVEL.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        QVERIFY(next >= 0);
        folder = next;
        m_deepest += QLatin1Char('/') + QString::fromLatin1(LEVEL);
    }
    const int file = ::openat(folder, "g", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(file >= 0);
    struct stat info
    {
    };
    QCOMPARE(::fstat(file, &info), 0);
    m_fileInode = info.st_ino;
    ::close(file);
    QCOMPARE(::fstat(folder, &info), 0);
    m_folderInode = info.st_ino;
    ::close(folder);
    QVERIFY(QFile::encodeName(m_deepest).size() > PATH_MAX);
}

void TestSystemPath::cleanupTestCase()
{
    // The tree is deeper than Qt removes: the shell's rm walks it.
    QProcess::execute(
        QStringLiteral("rm"), {QStringLiteral("-rf"), m_root.path() + QLatin1Char('/') + QString::fromLatin1(LEVEL)});
}

void TestSystemPath::deepPaths_data()
{
    // A spelling of a path below the deepest folder's, what it must lead to
    // (the file, the folder, or nothing with this error).
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("leadsTo");
    QTest::addColumn<int>("error");
    QTest::newRow("the file") << QStringLiteral("/g") << QStringLiteral("file") << 0;
    QTest::newRow("the folder, with a slash at the end") << QStringLiteral("/") << QStringLiteral("folder") << 0;
    QTest::newRow("the folder, through its own \".\"") << QStringLiteral("/.") << QStringLiteral("folder") << 0;
    QTest::newRow("down and up again") << QStringLiteral("/../") + QString::fromLatin1(LEVEL) + QStringLiteral("/g")
                                       << QStringLiteral("file") << 0;
    QTest::newRow("a missing file") << QStringLiteral("/h") << QString() << ENOENT;
    QTest::newRow("a file taken for a folder") << QStringLiteral("/g/h") << QString() << ENOTDIR;
}

void TestSystemPath::deepPaths()
{
    QFETCH(QString, tail);
    QFETCH(QString, leadsTo);
    QFETCH(int, error);
    // Plain, and with every slash doubled: a cut between two slashes must not
    // start again at the root.
    for (const QString &deepest : {m_deepest, QString(m_deepest).replace(QLatin1Char('/'), QStringLiteral("//"))}) {
        const LookUp found = lookUp(deepest + tail);
        QCOMPARE(found.error, error);
        if (error != 0)
            continue;
        QCOMPARE(found.inode, leadsTo == QLatin1String("file") ? m_fileInode : m_folderInode);
        QCOMPARE(found.folder, leadsTo == QLatin1String("folder"));
    }
}

void TestSystemPath::emptyPathIsNoFile()
{
    QCOMPARE(lookUp(QString()).error, ENOENT);
    // A missing folder on the way is the look-up's failure, with its own error.
    QCOMPARE(lookUp(m_root.path() + QStringLiteral("/missing/") + m_deepest.mid(m_root.path().size())).error, ENOENT);
}

QTEST_GUILESS_MAIN(TestSystemPath)
#include "tst_systempath.moc"
