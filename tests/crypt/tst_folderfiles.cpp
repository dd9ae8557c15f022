// The files a folder stands for: regular files in all its subfolders, never
// through a link, without Tarvel's unfinished outputs.
#include "crypt/folderfiles.h"
#include "crypt/heldnames.h"
#include "crypt/journal.h"
#include "tests/support/foldertree.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

class TestFolderFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void folderStandsForItsFiles();
    void privateNamesOfRecordedRunsOnly_data();
    void privateNamesOfRecordedRunsOnly();
    void emptyAndMissingFolders();
    void undecodableNamesComeAsMarks();

private:
    QTemporaryDir m_state;
};

void TestFolderFiles::initTestCase()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
}

void TestFolderFiles::cleanup()
{
    QDir(journalFolder()).removeRecursively();
}

void TestFolderFiles::folderStandsForItsFiles()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    FolderTree tree;
    QVERIFY(tree.make(root.path()));
    QCOMPARE(filesInFolder(tree.folder), tree.files);
    QCOMPARE(filesInFolder(tree.folder, QStringLiteral(".crypt")), tree.cipherFiles);
    // An untidy name of the folder gives the same paths.
    QCOMPARE(filesInFolder(tree.folder + QStringLiteral("/./sub/..//")), tree.files);
}

enum class Record
{
    NONE = 0, // no records at all
    OTHER_RUN = 1, // a record of another run only
    INTERRUPTED = 2, // the run's record, its batch gone
    RUNNING = 3, // the run's record, its batch at work
};
Q_DECLARE_METATYPE(Record)

void TestFolderFiles::privateNamesOfRecordedRunsOnly_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<bool>("walked");

    QTest::newRow("no record: the user's file") << Record::NONE << true;
    QTest::newRow("another run's record") << Record::OTHER_RUN << true;
    QTest::newRow("interrupted run") << Record::INTERRUPTED << false;
    QTest::newRow("running run") << Record::RUNNING << false;
}

// A name of the shape of Tarvel's unfinished outputs is left out only when a
// record of this user's has its id; else it is the user's file like any other.
void TestFolderFiles::privateNamesOfRecordedRunsOnly()
{
    QFETCH(Record, record);
    QFETCH(bool, walked);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString notes = root.filePath(QStringLiteral(".notes.tarvel-0123456789abcdef-1.txt"));
    const QString log = root.filePath(QStringLiteral("log"));
    QVERIFY(writeFile(notes, "s"));
    QVERIFY(writeFile(log, "p"));

    auto run = std::make_unique<BatchJournal>();
    if (record != Record::NONE) {
        JournalRecord written;
        written.id
            = record == Record::OTHER_RUN ? QStringLiteral("fedcba9876543210") : QStringLiteral("0123456789abcdef");
        written.files << JournalFile {{root.filePath(QStringLiteral("notes"))}, {}, {notes}, {}, {}, {}};
        run->open();
        run->begin(written);
    }
    // A batch that ended without finishing leaves its record, unheld.
    if (record != Record::RUNNING)
        run.reset();
    const QStringList expected = walked ? QStringList {notes, log} : QStringList {log};
    QCOMPARE(filesInFolder(root.path()), expected);
    if (run)
        QVERIFY(!run->finish(std::nullopt));
}

void TestFolderFiles::emptyAndMissingFolders()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(filesInFolder(root.path()).isEmpty());
    QVERIFY(filesInFolder(root.filePath(QStringLiteral("gone"))).isEmpty());
}

// A file "\xff" and a folder "d\xff" come as marks that show their bytes; the
// namesakes "\xef\xbf\xbd" beside them, which Qt reads alike, as their text.
void TestFolderFiles::undecodableNamesComeAsMarks()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray top = QFile::encodeName(root.path());
    for (const QByteArray &folder : {QByteArray("/d\xff"), QByteArray("/d\xef\xbf\xbd")})
        QCOMPARE(::mkdir(QByteArray(top + folder).constData(), 0700), 0);
    for (const QByteArray &file :
        {QByteArray("/\xff"), QByteArray("/\xef\xbf\xbd"), QByteArray("/d\xff/a"), QByteArray("/d\xef\xbf\xbd/a")})
        QCOMPARE(::close(::open(QByteArray(top + file).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600)), 0);

    QStringList held;
    QStringList marked;
    for (const QString &found : filesInFolder(root.path()))
        (isUnheldName(found) ? marked : held) << (isUnheldName(found) ? shownUnheldName(found) : found);
    QCOMPARE(held, QStringList({root.path() + QStringLiteral("/d\uFFFD/a"), root.path() + QStringLiteral("/\uFFFD")}));
    marked.sort();
    QCOMPARE(marked, QStringList({root.path() + QStringLiteral("/\\xff"), root.path() + QStringLiteral("/d\\xff/a")}));
}

QTEST_GUILESS_MAIN(TestFolderFiles)
#include "tst_folderfiles.moc"
