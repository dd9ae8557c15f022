// The files a folder stands for: regular files in all its subfolders, never
// through a link, without Tarvel's unfinished outputs.
#include "crypt/folderfiles.h"
#include "crypt/heldnames.h"
#include "tests/support/foldertree.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFolderFiles : public QObject
{
    Q_OBJECT

private slots:
    void folderStandsForItsFiles();
    void emptyAndMissingFolders();
    void undecodableNamesComeAsMarks();
};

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
