/*
 * Builds the fixture tree on disk and keeps a batch journal open for as long as the tree lives, so
 * the unfinished output it names belongs to a run that has not ended. make() creates the folders
 * and ordinary files and fills the path lists, then opens the journal and begins a run record,
 * then adds the outside files, the two symbolic links and the named pipe. The destructor finishes
 * that run.
 */
#include "tests/support/foldertree.h"

#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

FolderTree::FolderTree() = default;

FolderTree::~FolderTree()
{
    // Only when make() got as far as creating the journal; the result is discarded because a
    // destructor has no way to report it.
    if (m_run)
        (void)m_run->finish(std::nullopt);
}

bool FolderTree::make(const QString &root)
{
    const QDir base(root);
    folder = base.filePath(QStringLiteral("tree"));
    const QDir tree(folder);
    if (!base.mkpath(QStringLiteral("tree/sub/deeper")) || !base.mkpath(QStringLiteral("elsewhere")))
        return false;
    // The order is fixed here because cipherFiles and plainFiles below pick entries by index, so
    // adding a file means renumbering both lists.
    files = QStringList {tree.filePath(QStringLiteral(".hidden.txt")), tree.filePath(QStringLiteral("a.txt")),
        tree.filePath(QStringLiteral("sub/D.CRYPT")), tree.filePath(QStringLiteral("sub/b.txt.crypt")),
        tree.filePath(QStringLiteral("sub/deeper/c.txt"))};
    cipherFiles = QStringList {files.at(2), files.at(3)};
    plainFiles = QStringList {files.at(0), files.at(1), files.at(4)};
    for (const QString &file : qAsConst(files)) {
        if (!writeFile(file, "x"))
            return false;
    }
    // The run's record, written as a batch writes it before its first output.
    const QString unfinished = tree.filePath(QStringLiteral(".x.tarvel-0123456789abcdef-0.otp"));
    JournalRecord record;
    record.id = QStringLiteral("0123456789abcdef");
    // The record lists a job on x with x.otp, x.crypt and the unfinished file; x, x.otp and
    // x.crypt are never created.
    record.files << JournalFile {{tree.filePath(QStringLiteral("x"))},
        {tree.filePath(QStringLiteral("x.otp")), tree.filePath(QStringLiteral("x.crypt"))}, {unfinished}, {}, {}, {}};
    m_run = std::make_unique<BatchJournal>();
    // open() and begin() report failure by throwing CryptError, which becomes a warning and a
    // false result that a test can QVERIFY.
    try {
        m_run->open();
        m_run->begin(record);
    } catch (const CryptError &error) {
        qWarning("the run's record: %s", error.what());
        return false;
    }
    // The first step that fails stops the chain and makes make() return false. The pipe is made
    // with mkfifo and mode 0600, because Qt has no call for it.
    return writeFile(base.filePath(QStringLiteral("outside.txt")), "o")
        && writeFile(base.filePath(QStringLiteral("elsewhere/e.txt")), "e") && writeFile(unfinished, "t")
        && QFile::link(base.filePath(QStringLiteral("outside.txt")), tree.filePath(QStringLiteral("link.txt")))
        && QFile::link(base.filePath(QStringLiteral("elsewhere")), tree.filePath(QStringLiteral("sub/linked")))
        && ::mkfifo(QFile::encodeName(tree.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0;
}
