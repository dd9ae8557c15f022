// The files a folder stands for: regular files in all its subfolders, never
// through a link, without Tarvel's unfinished outputs.
#include "crypt/folderfiles.h"
#include "tests/support/foldertree.h"

#include <QTemporaryDir>
#include <QTest>

class TestFolderFiles : public QObject
{
    Q_OBJECT

private slots:
    void folderStandsForItsFiles();
    void emptyAndMissingFolders();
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

QTEST_GUILESS_MAIN(TestFolderFiles)
#include "tst_folderfiles.moc"
