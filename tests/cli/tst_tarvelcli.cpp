// tarvel-cli as scripts meet it: the built program run as a process in a
// folder of the test's own, its exit status, its files and its messages.
#include "crypt/anuqrandom.h"
#include "crypt/crypt.h"
#include "tests/support/foldertree.h"
#include "tests/support/killedbatch.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/quantumservice.h"
#include "tests/support/scratchdisk.h"
#include "tests/support/setupcheck.h"
#include "tests/support/testbytes.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The path on the local server whose answer quantumPad sets; the program's request for random data
// is expected there.
const QByteArray API_PATH = "/API/jsonI.php";
// Two minutes: the bound on every child run, on the pseudo-terminal reading loop and on each wait
// for a process to end.
constexpr int RUN_TIMEOUT_MS = 120000;

// What runIn gives back; the defaults stay when the program could not be started at all.
struct CliRun
{
    bool finished = false; // ended by itself in time
    int exitCode = -1;
    // Standard output and error output, decoded as UTF-8 once the run has ended.
    QString out;
    QString err;
};

// The environment of a run in locale; nothing else of the test's own locale
// settings is passed on.
QProcessEnvironment environmentFor(const QByteArray &locale)
{
    // Starts from the test's own environment so that PATH and the rest reach the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All five variables that choose a language are removed, LANGUAGE too, which otherwise goes
    // before the locale (languageListGoesBeforeTheLocale); a test that wants it adds it back
    // afterwards.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // LC_ALL and LANG both get the same locale, so the program sees one language whichever it
    // reads.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    return environment;
}

// Runs program with arguments in folder. This thread's events are handled
// meanwhile, so a local server of the test answers the program.
CliRun runIn(const QString &folder, const QStringList &arguments, const QByteArray &locale = "C",
    const QString &program = QStringLiteral(TARVEL_CLI), const QUrl &quantumService = QUrl())
{
    QProcessEnvironment environment = environmentFor(locale);
    // Only the build for the local service reads this variable; an empty URL leaves it unset.
    if (!quantumService.isEmpty())
        environment.insert(QStringLiteral("TARVEL_TEST_QUANTUM_SERVICE"), quantumService.toString());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    QEventLoop loop;
    // The loop ends on whichever comes first, the program's end or the timeout below.
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    // After a timeout the run is returned as not finished; the QProcess is destroyed on return,
    // which kills a program still running.
    QTimer::singleShot(RUN_TIMEOUT_MS, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    CliRun run;
    // A program that cannot start leaves run as default: not finished, status -1.
    if (!process.waitForStarted())
        return run;
    // A program that already ended may have sent finished before the loop ran; entering the loop
    // then would wait for the whole timeout.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // True only for an end by itself: a crash by signal or a run cut by the timeout gives false,
    // and COMPARE_EXIT then fails with the description.
    run.finished = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    // Read once the program has ended: QProcess keeps both outputs buffered, so nothing is lost by
    // reading late.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A process started with the signals a shell leaves a command in the
// foreground: this test may itself run as a background job, whose Ctrl-C is
// ignored, and a program keeps a signal ignored that it was started with.
class SignalsAsInAShell : public QProcess
{
public:
    SignalsAsInAShell()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // On Qt 6 the hook is a callable run in the child; on Qt 5 the overridden
        // setupChildProcess below does the same.
        setChildProcessModifier([] { defaultSignals(); });
#endif
    }

protected:
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    void setupChildProcess() override
    {
        defaultSignals();
    }
#endif

private:
    // Between fork and exec: only calls that are safe there.
    static void defaultSignals()
    {
        // The signal mask is kept across fork and exec, so the child starts with every signal
        // unblocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // The three signals that stoppedRunIsFinishedBySameCommand sends, each put back to its
        // default action.
        for (const int stopping : {SIGINT, SIGTERM, SIGHUP})
            ::signal(stopping, SIG_DFL);
    }
};

// The message COMPARE_EXIT shows on a failure: the status with both outputs in full.
QString describe(const CliRun &run)
{
    return QStringLiteral("exit %1, standard output:\n%2\nerror output:\n%3").arg(run.exitCode).arg(run.out, run.err);
}

// Every file below folder, hidden ones too, by its path below it, with its content.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Without QDirIterator::FollowSymlinks, folders reached through a link are not entered.
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString file = found.next();
        // Keys are paths relative to folder, such as "sub/b.bin", so a whole tree compares with a
        // FileSet.
        files.insert(QDir(folder).relativeFilePath(file), readFile(file));
    }
    return files;
}

// Every folder below folder, by its path below it, sorted.
QStringList foldersBelow(const QString &folder)
{
    QStringList folders;
    // NoDotAndDotDot leaves out "." and ".."; the sort makes two listings comparable with
    // QCOMPARE.
    QDirIterator found(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (found.hasNext())
        folders << QDir(folder).relativeFilePath(found.next());
    folders.sort();
    return folders;
}

} // namespace

// Fails the test unless the run ended by itself with status.
#define COMPARE_EXIT(run, status)                                                                                      \
    do {                                                                                                               \
        const CliRun &ended = (run);                                                                                   \
        QVERIFY2(ended.finished &&ended.exitCode == (status), qPrintable(describe(ended)));                            \
    } while (false)

// SERVED has the local server answer; NO_SERVICE points the program at a closed port; TOO_BIG asks
// for more bytes than the program takes, so it refuses before asking.
enum class QuantumSetup
{
    SERVED,
    NO_SERVICE,
    TOO_BIG,
};
// Lets the QuantumSetup column of quantumPad_data carry these values.
Q_DECLARE_METATYPE(QuantumSetup)

using FileSet = QMap<QString, QByteArray>;

// Each test function gets a fresh temporary folder from init, removed again by cleanup; the
// program runs with that folder as its working folder, so names in arguments are relative to it.
class TestTarvelCli : public QObject
{
    Q_OBJECT

public:
    // Before Qt starts threads: the scratch disks need a mount namespace of the test's own.
    static void initMain() { enterPrivateMountNamespace(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void fileNamedTwiceIsTakenOnce();
    void foldersWithRecursive();
    void secondRecursiveEncryptionLeavesPairsAlone();
    void tarvelFileEncryptedWhenAskedFor();
    void emptyFolderWithRecursive();
    void privateLookingNamesWithoutRecordAreEncrypted();
    void namesStayOnTheirLine_data();
    void namesStayOnTheirLine();
    void cipherFileWithoutPlaintextName();
    void failedFileAmongGoodOnes_data();
    void failedFileAmongGoodOnes();
    void existingOutputsFailTheirFileAlone_data();
    void existingOutputsFailTheirFileAlone();
    void refusedBatchTouchesNothing_data();
    void refusedBatchTouchesNothing();
    void messagesInLocaleLanguage_data();
    void messagesInLocaleLanguage();
    void languageListGoesBeforeTheLocale_data();
    void languageListGoesBeforeTheLocale();
    void helpAndVersion_data();
    void helpAndVersion();
    void helpAndVersionIntoAFullDisk_data();
    void helpAndVersionIntoAFullDisk();
    void manPageNamesEveryOption();
    void usageErrors_data();
    void usageErrors();
    void noProgressLineWithoutTerminal();
    void progressLineOnTerminal_data();
    void progressLineOnTerminal();
    void quantumPad_data();
    void quantumPad();
    void interruptedRunIsFinishedBySameCommand();
    void stoppedRunIsFinishedBySameCommand_data();
    void stoppedRunIsFinishedBySameCommand();
    void namesAsTheFileSystemHasThem_data();
    void namesAsTheFileSystemHasThem();
    void twoSpellingsOfOneFile_data();
    void twoSpellingsOfOneFile();
    void undecodableNamesInAFolder();
    void fileDeeperThanThePathLimit();
    void padsInAFolderOfTheirOwn_data();
    void padsInAFolderOfTheirOwn();
    void twoFilesWithOnePadName_data();
    void twoFilesWithOnePadName();
    void padFolderTooSmall_data();
    void padFolderTooSmall();
    void linkInThePadFolderIsNotFollowed();
    void killedRunWithPadsElsewhereIsFinishedBySameCommand();

private:
    // Valid only between init and cleanup, while folder holds a directory.
    QString path(const QString &name) const { return QDir(folder->path()).filePath(name); }
    // Writes each name below the test folder with its content; subfolders are made beforehand by
    // the tests that use them.
    bool makeFiles(const FileSet &files) const;
    // The default locale C gives the English messages that most tests compare with.
    CliRun run(const QStringList &arguments, const QByteArray &locale = "C") const
    {
        return runIn(folder->path(), arguments, locale);
    }

    // Optional so that emplace in init makes a new directory for each test function and reset in
    // cleanup deletes it with all it holds.
    std::optional<QTemporaryDir> folder;
};

bool TestTarvelCli::makeFiles(const FileSet &files) const
{
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // Stops at the first file that cannot be written, and the caller's QVERIFY fails.
        if (!writeFile(path(file.key()), file.value()))
            return false;
    }
    return true;
}

void TestTarvelCli::initTestCase()
{
    // Without the built program no test can run; the message names the path that was looked for.
    QVERIFY2(QFileInfo::exists(QStringLiteral(TARVEL_CLI)), TARVEL_CLI);
    LocalHttpsServer::trustTestCa();
}

void TestTarvelCli::init()
{
    // A folder that could not be made fails the test before anything is written.
    QVERIFY(folder.emplace().isValid());
}

void TestTarvelCli::cleanup()
{
    // Deletes the folder and whatever a failed test left in it, so the next test starts empty.
    folder.reset();
}

void TestTarvelCli::roundTrip_data()
{
    // Each entry is one file's size; its seed is its index plus one, so no two files have the same
    // bytes.
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<bool>("quiet");

    QTest::newRow("one file") << QList<int> {5000} << false;
    // The empty file checks that a zero-byte input still gets an empty pad and an empty cipher
    // file.
    QTest::newRow("three files, one of them empty") << QList<int> {1, 0, 70000} << false;
    QTest::newRow("quiet") << QList<int> {3000, 20} << true;
}

// Encrypted, every input is gone and its pad and cipher are beside it;
// decrypted, the inputs are back as they were and nothing else is left.
void TestTarvelCli::roundTrip()
{
    QFETCH(QList<int>, sizes);
    QFETCH(bool, quiet);

    FileSet plaintexts;
    for (int i = 0; i < sizes.size(); ++i)
        plaintexts.insert(QStringLiteral("file%1.bin").arg(i), sampleBytes(sizes.at(i), i + 1));
    QVERIFY(makeFiles(plaintexts));
    // --quiet goes right after the command, before the file names.
    const QStringList quietOption = quiet ? QStringList {QStringLiteral("--quiet")} : QStringList();
    const QString count = QString::number(sizes.size());

    // QMap keys come sorted, so the files are named in the order file0.bin, file1.bin, …
    const CliRun encryption = run(QStringList {QStringLiteral("encrypt")} + quietOption + plaintexts.keys());
    COMPARE_EXIT(encryption, 0);
    // Everything the program says goes to the error output; standard output stays empty.
    QVERIFY2(encryption.out.isEmpty(), qPrintable(encryption.out));
    QStringList ciphers;
    for (auto file = plaintexts.cbegin(); file != plaintexts.cend(); ++file) {
        QVERIFY(!QFileInfo::exists(path(file.key())));
        const QByteArray pad = readFile(path(file.key() + QStringLiteral(".otp")));
        const QByteArray cipher = readFile(path(file.key() + QStringLiteral(".crypt")));
        // A one-time pad is exactly as long as its plaintext, and the cipher XOR the pad gives the
        // plaintext back.
        QCOMPARE(pad.size(), file.value().size());
        QCOMPARE(xorBytes(cipher, pad), file.value());
        ciphers << file.key() + QStringLiteral(".crypt");
    }
    if (quiet)
        QVERIFY2(encryption.err.isEmpty(), qPrintable(encryption.err));
    else
        QVERIFY2(
            encryption.err.contains(sizes.size() == 1 ? QStringLiteral("Done: 1 of 1 file encrypted.\n")
                                                      : QStringLiteral("Done: %1 of %1 files encrypted.\n").arg(count)),
            qPrintable(encryption.err));

    const CliRun decryption = run(QStringList {QStringLiteral("decrypt")} + quietOption + ciphers);
    COMPARE_EXIT(decryption, 0);
    QVERIFY2(decryption.out.isEmpty(), qPrintable(decryption.out));
    // The folder holds exactly the plaintexts again: pads and cipher files are gone and nothing
    // else was left behind.
    QCOMPARE(snapshot(folder->path()), plaintexts);
    if (quiet)
        QVERIFY2(decryption.err.isEmpty(), qPrintable(decryption.err));
    else
        QCOMPARE(decryption.err,
            sizes.size() == 1 ? QStringLiteral("Done: 1 of 1 file decrypted.\n")
                              : QStringLiteral("Done: %1 of %1 files decrypted.\n").arg(count));
}

// Named twice, a file would have its outputs planned twice and the batch
// refused; it is taken once instead.
void TestTarvelCli::fileNamedTwiceIsTakenOnce()
{
    const QByteArray text = sampleBytes(100, 1);
    QVERIFY(makeFiles({{QStringLiteral("a.txt"), text}}));
    // One file in three spellings: relative, with "./" and absolute.
    const CliRun result = run(
        {QStringLiteral("encrypt"), QStringLiteral("a.txt"), QStringLiteral("./a.txt"), path(QStringLiteral("a.txt"))});
    COMPARE_EXIT(result, 0);
    QVERIFY2(result.err.startsWith(QStringLiteral("Done: 1 of 1 file encrypted.\n")), qPrintable(result.err));
    // Only one pair was made; a second would have needed the same names.
    QCOMPARE(fileNames(folder->path()), QStringList({QStringLiteral("a.txt.crypt"), QStringLiteral("a.txt.otp")}));
}

// -r: a folder's files, never through a link, and never Tarvel's own pads and
// cipher files; decryption takes only its cipher files, so a round trip over
// the folder brings back what was there, the cipher files as their plaintexts.
void TestTarvelCli::foldersWithRecursive()
{
    FolderTree tree;
    QVERIFY(tree.make(folder->path()));
    // The tree's cipher files get their pads: a pair as encryption leaves one.
    const QByteArray pad("p");
    // Both pads are one byte, the same length as the tree's cipher files.
    QVERIFY(makeFiles({{QStringLiteral("tree/sub/D.otp"), pad}, {QStringLiteral("tree/sub/b.txt.otp"), pad}}));
    QMap<QString, QByteArray> before;
    for (const QString &file : qAsConst(tree.plainFiles))
        before.insert(file, readFile(file));
    for (const QString &file : qAsConst(tree.cipherFiles))
        before.insert(file.left(file.lastIndexOf(QLatin1Char('.'))), xorBytes(readFile(file), pad));

    const CliRun encryption = run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("tree")});
    COMPARE_EXIT(encryption, 0);
    QVERIFY2(encryption.out.isEmpty(), qPrintable(encryption.out));
    QVERIFY2(encryption.err.contains(QStringLiteral("Left out of tree: 4 files that Tarvel wrote itself")),
        qPrintable(encryption.err));
    QVERIFY2(encryption.err.contains(QStringLiteral("Done: 3 of 3 files encrypted.")), qPrintable(encryption.err));
    for (const QString &file : qAsConst(tree.plainFiles)) {
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".crypt")));
    }
    for (const QString &file : qAsConst(tree.cipherFiles)) {
        // The tree's cipher files are left as they were, neither encrypted again nor given a
        // .crypt of their own.
        QCOMPARE(readFile(file), QByteArray("x"));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".crypt")));
    }
    // What lies behind the links, the pipe and the unfinished output are untouched.
    QCOMPARE(readFile(path(QStringLiteral("outside.txt"))), QByteArray("o"));
    QCOMPARE(readFile(path(QStringLiteral("elsewhere/e.txt"))), QByteArray("e"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("elsewhere/e.txt.crypt"))));
    QVERIFY(QFileInfo(path(QStringLiteral("tree/link.txt"))).isSymLink());
    QVERIFY(QFileInfo::exists(path(QStringLiteral("tree/pipe"))));
    QCOMPARE(readFile(path(QStringLiteral("tree/.x.tarvel-0123456789abcdef-0.otp"))), QByteArray("t"));

    const CliRun decryption = run({QStringLiteral("decrypt"), QStringLiteral("--recursive"), QStringLiteral("tree")});
    COMPARE_EXIT(decryption, 0);
    // Five: the three cipher files just made plus the tree's own cipher files, whose pads were
    // written above.
    QVERIFY2(decryption.err.contains(QStringLiteral("Done: 5 of 5 files decrypted.")), qPrintable(decryption.err));
    // Every plaintext, including those of the tree's former cipher files, is back byte for byte.
    for (auto file = before.cbegin(); file != before.cend(); ++file)
        QCOMPARE(readFile(file.key()), file.value());
    for (const QString &file : qAsConst(tree.cipherFiles))
        QVERIFY(!QFileInfo::exists(file));
}

// Encrypting a folder once more, after a new file came: only that one is
// encrypted, the pairs stay as they are, and a line says how many were left
// out. Asked for, Tarvel's own files are encrypted too.
void TestTarvelCli::secondRecursiveEncryptionLeavesPairsAlone()
{
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("letters")));
    QVERIFY(makeFiles({{QStringLiteral("letters/one.txt"), "one"}, {QStringLiteral("letters/two.txt"), "two"}}));
    COMPARE_EXIT(run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("letters")}), 0);
    QVERIFY(makeFiles({{QStringLiteral("letters/three.txt"), "three"}}));
    // Taken after three.txt came: the two pairs of the first run and the new plaintext.
    const FileSet pairs = snapshot(path(QStringLiteral("letters")));

    const CliRun again = run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("letters")});
    COMPARE_EXIT(again, 0);
    // The four left out are the pads and cipher files of one.txt and two.txt.
    QVERIFY2(again.err.startsWith(QStringLiteral(
                 "Left out of letters: 4 files that Tarvel wrote itself (key files .otp and encrypted files .crypt); "
                 "they are not encrypted again.\n")),
        qPrintable(again.err));
    QVERIFY2(again.err.contains(QStringLiteral("Done: 1 of 1 file encrypted.")), qPrintable(again.err));
    QCOMPARE(fileNames(path(QStringLiteral("letters"))),
        QStringList({QStringLiteral("one.txt.crypt"), QStringLiteral("one.txt.otp"), QStringLiteral("three.txt.crypt"),
            QStringLiteral("three.txt.otp"), QStringLiteral("two.txt.crypt"), QStringLiteral("two.txt.otp")}));
    // The older pairs compare byte for byte with the snapshot; three.txt's entries are skipped, as
    // its plaintext is gone now.
    for (auto file = pairs.cbegin(); file != pairs.cend(); ++file) {
        if (file.key().contains(QStringLiteral("three")))
            continue;
        QCOMPARE(readFile(path(QStringLiteral("letters/")) + file.key()), file.value());
    }

    // With nothing left, the note explains the refusal, --quiet or not.
    const CliRun quiet = run({QStringLiteral("encrypt"), QStringLiteral("-qr"), QStringLiteral("letters")});
    // Nothing left to encrypt is a refusal, status 2; the six left out are the three pairs.
    COMPARE_EXIT(quiet, 2);
    QVERIFY2(quiet.err.contains(QStringLiteral("Left out of letters: 6 files")), qPrintable(quiet.err));
    QVERIFY2(quiet.err.contains(QStringLiteral("There are no matching files in the folders.")), qPrintable(quiet.err));

    const CliRun included = run({QStringLiteral("encrypt"), QStringLiteral("--include-tarvel-files"),
        QStringLiteral("-r"), QStringLiteral("letters")});
    COMPARE_EXIT(included, 0);
    QVERIFY2(included.err.contains(QStringLiteral("Done: 6 of 6 files encrypted.")), qPrintable(included.err));
    // With the option, pads and cipher files are encrypted like any file: the pad becomes
    // one.txt.otp.crypt, and the cipher file gets the pad one.txt.crypt.otp.
    QVERIFY(QFileInfo::exists(path(QStringLiteral("letters/one.txt.otp.crypt"))));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("letters/one.txt.crypt.otp"))));
}

// Named one by one, a pad is encrypted only when the user asks for it.
void TestTarvelCli::tarvelFileEncryptedWhenAskedFor()
{
    QVERIFY(makeFiles({{QStringLiteral("a.txt.otp"), "pad"}}));
    const CliRun refused = run({QStringLiteral("encrypt"), QStringLiteral("a.txt.otp")});
    // Refused with status 2, and the folder keeps only the pad.
    COMPARE_EXIT(refused, 2);
    QVERIFY2(refused.err.startsWith(QStringLiteral(
                 "a.txt.otp is already a Tarvel key file (.otp) and is not encrypted again. To encrypt it all the "
                 "same, add --include-tarvel-files.\n")),
        qPrintable(refused.err));
    QCOMPARE(fileNames(folder->path()), QStringList {QStringLiteral("a.txt.otp")});

    const CliRun accepted
        = run({QStringLiteral("encrypt"), QStringLiteral("--include-tarvel-files"), QStringLiteral("a.txt.otp")});
    COMPARE_EXIT(accepted, 0);
    // The pad of a pad is named by the same rule, its name plus .otp.
    QCOMPARE(
        fileNames(folder->path()), QStringList({QStringLiteral("a.txt.otp.crypt"), QStringLiteral("a.txt.otp.otp")}));
    QCOMPARE(
        xorBytes(readFile(path(QStringLiteral("a.txt.otp.crypt"))), readFile(path(QStringLiteral("a.txt.otp.otp")))),
        QByteArray("pad"));
}

void TestTarvelCli::emptyFolderWithRecursive()
{
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("empty")));
    // An empty folder ends like a folder whose files were all left out: status 2 and the same
    // note.
    const CliRun result = run({QStringLiteral("decrypt"), QStringLiteral("-r"), QStringLiteral("empty")});
    COMPARE_EXIT(result, 2);
    QVERIFY2(
        result.err.contains(QStringLiteral("There are no matching files in the folders.")), qPrintable(result.err));
}

// A name of the shape of Tarvel's unfinished outputs, of no run this user has
// a record of, is a file of the user's: -r encrypts it like any other.
void TestTarvelCli::privateLookingNamesWithoutRecordAreEncrypted()
{
    const QString notes = QStringLiteral("f/.notes.tarvel-0123456789abcdef-1.txt");
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("f")));
    QVERIFY(makeFiles({{notes, "s\n"}, {QStringLiteral("f/log"), "p\n"}}));
    const CliRun result = run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("f")});
    COMPARE_EXIT(result, 0);
    // Both files count, the one with the shaped name as well as log.
    QVERIFY2(result.err.startsWith(QStringLiteral("Done: 2 of 2 files encrypted.\n")), qPrintable(result.err));
    QCOMPARE(fileNames(path(QStringLiteral("f"))),
        QStringList({QStringLiteral(".notes.tarvel-0123456789abcdef-1.txt.crypt"),
            QStringLiteral(".notes.tarvel-0123456789abcdef-1.txt.otp"), QStringLiteral("log.crypt"),
            QStringLiteral("log.otp")}));
    QCOMPARE(xorBytes(readFile(path(notes + QStringLiteral(".crypt"))), readFile(path(notes + QStringLiteral(".otp")))),
        QByteArray("s\n"));
}

void TestTarvelCli::namesStayOnTheirLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    // The name holds a real line break followed by text like a summary line; the report must show
    // it as a backslash and an n.
    QTest::newRow("line break") << QStringLiteral("gone\nDone: 2 of 2 files encrypted.")
                                << QStringLiteral("gone\\nDone: 2 of 2 files encrypted.");
    // An escape sequence, a carriage return and a tab, each expected in its escaped spelling.
    QTest::newRow("terminal escape") << QStringLiteral("gone\x1b[1A\x1b[2K\r\tDone")
                                     << QStringLiteral("gone\\x1b[1A\\x1b[2K\\r\\tDone");
}

// A name with a line break or a terminal's escape in it cannot add a line of
// its own to the report, nor move the terminal's cursor: it is shown escaped.
void TestTarvelCli::namesStayOnTheirLine()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QVERIFY(makeFiles({{QStringLiteral("a.txt"), "a"}}));
    // The name is no file, so it is reported as not found while a.txt is encrypted: status 1.
    const CliRun result = run({QStringLiteral("encrypt"), QStringLiteral("a.txt"), name});
    COMPARE_EXIT(result, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Error: These files were not found:\n  ") + shown + QLatin1Char('\n')),
        qPrintable(result.err));
    // No raw escape, carriage return or tab reaches the error output.
    QVERIFY2(!result.err.contains(QChar(0x1b)) && !result.err.contains(QLatin1Char('\r'))
            && !result.err.contains(QLatin1Char('\t')),
        qPrintable(result.err));
    // A failed run's summary starts "1 of 2", so any line starting with "Done" could only come
    // from the name.
    for (const QString &line : result.err.split(QLatin1Char('\n')))
        QVERIFY2(!line.startsWith(QLatin1String("Done")), qPrintable(result.err));
}

// ".crypt" gives no name to decrypt to: it fails for that, not for a missing
// key file, and is left as it was.
void TestTarvelCli::cipherFileWithoutPlaintextName()
{
    const FileSet files {{QStringLiteral(".crypt"), "x"}};
    QVERIFY(makeFiles(files));
    const CliRun result = run({QStringLiteral("decrypt"), QStringLiteral(".crypt")});
    // Status 1, the failure of one file, rather than 2, a refused batch.
    COMPARE_EXIT(result, 1);
    QVERIFY2(result.err.contains(
                 QStringLiteral("  .crypt has no extension to remove, so there is no name for the decrypted file\n")),
        qPrintable(result.err));
    // The key file check did not fire for it.
    QVERIFY2(!result.err.contains(QStringLiteral("missing")), qPrintable(result.err));
    // The .crypt file stays as it was.
    QCOMPARE(snapshot(folder->path()), files);
}

void TestTarvelCli::failedFileAmongGoodOnes_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encryption") << true;
    QTest::newRow("decryption") << false;
}

// A file that is not there fails alone: the others are done, and the status
// says that something failed.
void TestTarvelCli::failedFileAmongGoodOnes()
{
    QFETCH(bool, encrypting);

    const QByteArray a = sampleBytes(4000, 1);
    const QByteArray b = sampleBytes(9000, 2);
    QVERIFY(makeFiles({{QStringLiteral("a.txt"), a}, {QStringLiteral("b.txt"), b}}));
    // Decryption names the same three files with .crypt added.
    const QString suffix = encrypting ? QString() : QStringLiteral(".crypt");
    if (!encrypting) {
        // Real cipher files and pads for a.txt and b.txt, so decryption has inputs.
        COMPARE_EXIT(run({QStringLiteral("encrypt"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}), 0);
        // The pad is there, its cipher file is not.
        QVERIFY(makeFiles({{QStringLiteral("missing.txt.otp"), QByteArray("pad")}}));
    }

    const CliRun result = run({encrypting ? QStringLiteral("encrypt") : QStringLiteral("decrypt"),
        QStringLiteral("a.txt") + suffix, QStringLiteral("missing.txt") + suffix, QStringLiteral("b.txt") + suffix});
    // One file failing among good ones gives status 1.
    COMPARE_EXIT(result, 1);
    const QString verb = encrypting ? QStringLiteral("encrypted") : QStringLiteral("decrypted");
    // Not found, rather than left as it was.
    QVERIFY2(result.err.contains(
                 QStringLiteral("Error: These files were not found:\n  missing.txt") + suffix + QLatin1Char('\n')),
        qPrintable(result.err));
    // A missing file is reported only as not found, not also under the files left as they were.
    QVERIFY2(!result.err.contains(QStringLiteral("left as they were")), qPrintable(result.err));
    // The count covers all three named files, the missing one too.
    QVERIFY2(result.err.contains(QStringLiteral("\n2 of 3 files were %1. Please read the errors above.\n").arg(verb)),
        qPrintable(result.err));
    const QStringList left = encrypting
        ? QStringList {QStringLiteral("a.txt.crypt"), QStringLiteral("a.txt.otp"), QStringLiteral("b.txt.crypt"),
            QStringLiteral("b.txt.otp")}
        : QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("missing.txt.otp")};
    QCOMPARE(fileNames(folder->path()), left);
    if (!encrypting) {
        QCOMPARE(readFile(path(QStringLiteral("a.txt"))), a);
        QCOMPARE(readFile(path(QStringLiteral("b.txt"))), b);
    }
}

void TestTarvelCli::existingOutputsFailTheirFileAlone_data()
{
    QTest::addColumn<FileSet>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("done"); // the plaintext name of the file that is done

    const QString a = QStringLiteral("a.txt");
    const QString b = QStringLiteral("b.txt");
    const QString encrypt = QStringLiteral("encrypt");
    // The heading over the files that failed because their outputs are in the way.
    const QString failedHeading = QStringLiteral("Error: These files were not encrypted and were left as they were:\n");
    const QString kept
        = QStringLiteral(" already exists; Tarvel overwrites no file, so everything was left as it is\n");

    // b.txt.crypt is in the way, so b.txt fails and a.txt is encrypted: 1 of 2.
    QTest::newRow("encryption onto an existing cipher file")
        << FileSet {{a, "aaa"}, {b, "bbbb"}, {QStringLiteral("b.txt.crypt"), "old"}} << QStringList {encrypt, a, b}
        << QStringList {failedHeading + QStringLiteral("  b.txt: b.txt.crypt") + kept,
               QStringLiteral("\n1 of 2 files were encrypted. Please read the errors above.\n")}
        << a;
    // Both outputs of a.txt exist, so the message names them joined by "and", with "exist" in the
    // plural.
    QTest::newRow("encryption onto an existing pad and cipher file")
        << FileSet {{a, "aaa"}, {QStringLiteral("a.txt.otp"), "old"}, {QStringLiteral("a.txt.crypt"), "older"},
               {b, "bbbb"}}
        << QStringList {encrypt, a, b}
        << QStringList {failedHeading
               + QStringLiteral("  a.txt: a.txt.otp and a.txt.crypt already exist; Tarvel overwrites no file, so "
                                "everything was left as it is\n")}
        << b;
    // The plaintext a.txt is in the way of decrypting a.txt.crypt; b.txt.crypt is decrypted.
    QTest::newRow("decryption onto an existing plaintext")
        << FileSet {{QStringLiteral("a.txt.crypt"), "xyz"}, {QStringLiteral("a.txt.otp"), "abc"}, {a, "keep"},
               {QStringLiteral("b.txt.crypt"), "uvw"}, {QStringLiteral("b.txt.otp"), "def"}}
        << QStringList {QStringLiteral("decrypt"), QStringLiteral("a.txt.crypt"), QStringLiteral("b.txt.crypt")}
        << QStringList {QStringLiteral("Error: These files were not decrypted and were left as they were:\n  "
                                       "a.txt.crypt: a.txt")
               + kept}
        << b;
}

// Status 1: a file whose outputs exist already fails alone, and it and the
// files in its way stay as they were; the others are done.
void TestTarvelCli::existingOutputsFailTheirFileAlone()
{
    QFETCH(FileSet, files);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, told);
    QFETCH(QString, done);

    QVERIFY(makeFiles(files));
    // The first argument is the command, and it decides which check applies below.
    const bool encrypting = arguments.first() == QLatin1String("encrypt");
    const CliRun result = run(arguments);
    COMPARE_EXIT(result, 1);
    for (const QString &text : told)
        QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.err));
    // The failed file and what is in its way as they were; the inputs of the other gone.
    const FileSet after = snapshot(folder->path());
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        // The done file and every name built on it, such as b.txt.crypt, must be gone, except the
        // plaintext that decryption makes; every other file keeps its old bytes.
        if (file.key() == done || file.key().startsWith(done + QLatin1Char('.')))
            QVERIFY2(!after.contains(file.key()) || (!encrypting && file.key() == done), qPrintable(file.key()));
        else
            QCOMPARE(after.value(file.key()), file.value());
    }
    const QString cipher = done + QStringLiteral(".crypt");
    const QString pad = done + QStringLiteral(".otp");
    // Encryption: the new cipher file XOR the new pad gives the old plaintext. Decryption: the new
    // plaintext equals the old cipher file XOR the old pad, "uvw" XOR "def" in that row.
    if (encrypting)
        QCOMPARE(xorBytes(after.value(cipher), after.value(pad)), files.value(done));
    else
        QCOMPARE(after.value(done), xorBytes(files.value(cipher), files.value(pad)));
}

void TestTarvelCli::refusedBatchTouchesNothing_data()
{
    QTest::addColumn<FileSet>("files");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("told");

    const QString aCrypt = QStringLiteral("a.txt.crypt");
    const QString aPad = QStringLiteral("a.txt.otp");
    const QString bCrypt = QStringLiteral("b.txt.crypt");
    const QString decrypt = QStringLiteral("decrypt");

    // b.txt.otp is missing, so a.txt.crypt is not decrypted either, although its pad is there.
    QTest::newRow("decryption with a pad missing")
        << FileSet {{aCrypt, "xyz"}, {aPad, "abc"}, {bCrypt, "uvw"}} << QStringList {decrypt, aCrypt, bCrypt}
        << QStringList {QStringLiteral("Error: Nothing was decrypted, because these key files are missing:\n"
                                       "  b.txt.otp\n")};
    // With --pads only pads/ is searched: b's pad beside its cipher file does not count, and the
    // message says where the program looked.
    QTest::newRow("decryption with --pads, a pad missing there but beside its cipher file")
        << FileSet {{aCrypt, "xyz"}, {bCrypt, "uvw"}, {QStringLiteral("b.txt.otp"), "abc"},
               {QStringLiteral("pads/a.txt.otp"), "abc"}}
        << QStringList {decrypt, QStringLiteral("--pads"), QStringLiteral("pads"), aCrypt, bCrypt}
        << QStringList {QStringLiteral("Error: Nothing was decrypted, because these key files are missing:\n"
                                       "  pads/b.txt.otp\n"
                                       "With --pads, tarvel-cli looks for each key file in pads and nowhere else: "
                                       "the key file of Secret.txt.crypt is pads/Secret.txt.otp")};
    // A 10-byte cipher file and a 9-byte pad: one byte short.
    QTest::newRow("decryption with a pad of the wrong size")
        << FileSet {{aCrypt, "0123456789"}, {aPad, "012345678"}} << QStringList {decrypt, aCrypt}
        << QStringList {
               QStringLiteral("a key file is not exactly as long as its encrypted file"), QStringLiteral("a.txt.otp")};
}

// Status 2, every file as it was, and the reason named.
void TestTarvelCli::refusedBatchTouchesNothing()
{
    QFETCH(FileSet, files);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, told);

    // Made for every row so that --pads names a real folder; as an empty folder it does not show
    // in filesBelow.
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("pads")));
    QVERIFY(makeFiles(files));
    const CliRun result = run(arguments);
    COMPARE_EXIT(result, 2);
    // filesBelow takes subfolders, so pads/a.txt.otp is compared as well.
    QCOMPARE(filesBelow(folder->path()), files);
    for (const QString &text : told)
        QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.err));
}

void TestTarvelCli::messagesInLocaleLanguage_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("foreign");

    // a.txt exists and missing.txt does not, so the run ends with status 1 and a failure summary.
    const QStringList failing {QStringLiteral("encrypt"), QStringLiteral("a.txt"), QStringLiteral("missing.txt")};
    const QStringList englishFailure {QStringLiteral("Error: These files were not found:\n  missing.txt\n"),
        QStringLiteral("\n1 of 2 files were encrypted. Please read the errors above.\n")};
    const QStringList germanFailure {QStringLiteral("Fehler: Diese Dateien gibt es nicht:\n  missing.txt\n"),
        QStringLiteral("\n1 von 2 Dateien wurden verschlüsselt. Bitte beachte die Fehlermeldungen oben.\n")};

    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << failing << 1 << germanFailure << QStringLiteral("Error");
    // Any German locale gives German, not only Germany's.
    QTest::newRow("German of Austria") << QByteArray("de_AT.UTF-8") << failing << 1 << germanFailure
                                       << QStringLiteral("Error");
    QTest::newRow("C") << QByteArray("C") << failing << 1 << englishFailure << QStringLiteral("Fehler");
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << failing << 1 << englishFailure << QStringLiteral("Fehler");
    // French has no catalogue, so English is used.
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << failing << 1 << englishFailure << QStringLiteral("Fehler");
    // The success summary and the note after it in German; "files" must not appear.
    QTest::newRow("German success") << QByteArray("de_DE.UTF-8")
                                    << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt")} << 0
                                    << QStringList {QStringLiteral("Fertig: 1 von 1 Datei verschlüsselt.\n"),
                                           QStringLiteral("bring die Schlüsseldateien an einen anderen, sicheren Ort")}
                                    << QStringLiteral("files");
    // A usage error in German ends with the German hint to --help.
    QTest::newRow("German usage error") << QByteArray("de_DE.UTF-8") << QStringList {QStringLiteral("encrypt")} << 2
                                        << QStringList {QStringLiteral("Es fehlen die Dateien.\n"
                                                                       "Mehr dazu mit tarvel-cli --help.\n")}
                                        << QStringLiteral("See");
    QTest::newRow("English usage error") << QByteArray("C") << QStringList {QStringLiteral("encrypt")} << 2
                                         << QStringList {QStringLiteral(
                                                "The files are missing.\nSee tarvel-cli --help for more.\n")}
                                         << QStringLiteral("Mehr");
}

// German for a German locale, English for any other; the cipher's failure
// sentences too.
void TestTarvelCli::messagesInLocaleLanguage()
{
    QFETCH(QByteArray, locale);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, told);
    QFETCH(QString, foreign);

    // a.txt exists for every row, whether the row names it or not.
    QVERIFY(makeFiles({{QStringLiteral("a.txt"), QByteArray("text")}}));
    const CliRun result = run(arguments, locale);
    COMPARE_EXIT(result, status);
    for (const QString &text : told)
        QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.err));
    // foreign is a word of the other language that must not appear.
    QVERIFY2(!result.err.contains(foreign), qPrintable(result.err));
}

void TestTarvelCli::languageListGoesBeforeTheLocale_data()
{
    QTest::addColumn<QByteArray>("languages"); // LANGUAGE
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<bool>("german");
    // LANGUAGE=de goes before an English locale.
    QTest::newRow("German before an English locale") << QByteArray("de") << QByteArray("en_US.UTF-8") << true;
    // fr has no catalogue and is passed over; de_AT, next in the list, gives German.
    QTest::newRow("a language without a catalogue passed over")
        << QByteArray("fr:de_AT") << QByteArray("fr_FR.UTF-8") << true;
    // en comes first in the list, so English wins over the German locale.
    QTest::newRow("English before a German locale") << QByteArray("en:de") << QByteArray("de_DE.UTF-8") << false;
    // With the C locale LANGUAGE is not used, and the messages stay English.
    QTest::newRow("not with the C locale") << QByteArray("de") << QByteArray("C") << false;
}

// LANGUAGE, as other programs read it.
void TestTarvelCli::languageListGoesBeforeTheLocale()
{
    QFETCH(QByteArray, languages);
    QFETCH(QByteArray, locale);
    QFETCH(bool, german);
    QProcessEnvironment environment = environmentFor(locale);
    // Added after environmentFor, which removes LANGUAGE.
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(languages));
    // No local server is involved, so a blocking wait is enough here.
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.setWorkingDirectory(folder->path());
    cli.start(QStringLiteral(TARVEL_CLI), {QStringLiteral("encrypt")});
    QVERIFY(cli.waitForFinished(RUN_TIMEOUT_MS));
    // "encrypt" without files is a usage error, status 2; the error output is compared whole.
    QCOMPARE(cli.exitCode(), 2);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(err,
        german ? QStringLiteral("Es fehlen die Dateien.\nMehr dazu mit tarvel-cli --help.\n")
               : QStringLiteral("The files are missing.\nSee tarvel-cli --help for more.\n"));
}

void TestTarvelCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("printed");

    // Words the help text must hold, among them each option, the exit status section and LANGUAGE.
    const QStringList help {QStringLiteral("encrypt"), QStringLiteral("decrypt"), QStringLiteral("--quantum"),
        QStringLiteral("--quiet"), QStringLiteral("--version"), QStringLiteral("--include-tarvel-files"),
        QStringLiteral("Exit status"), QStringLiteral("LANGUAGE")};
    // The version goes out as one exact line, with -V the same as --version.
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")}
                               << QStringList {QStringLiteral("tarvel-cli " TARVEL_PROJECT_VERSION "\n")};
    QTest::newRow("-V") << QStringList {QStringLiteral("-V")}
                        << QStringList {QStringLiteral("tarvel-cli " TARVEL_PROJECT_VERSION "\n")};
    QTest::newRow("--help") << QStringList {QStringLiteral("--help")} << help;
    // -h after a command still prints the help instead of running the command.
    QTest::newRow("-h after a command") << QStringList {QStringLiteral("encrypt"), QStringLiteral("-h")} << help;
}

// On standard output, status 0, and no file touched.
void TestTarvelCli::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, printed);

    const FileSet files {{QStringLiteral("a.txt"), QByteArray("text")}};
    QVERIFY(makeFiles(files));
    const CliRun result = run(arguments);
    COMPARE_EXIT(result, 0);
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    // A single expected text must be the whole output; longer help is only searched.
    if (printed.size() == 1)
        QCOMPARE(result.out, printed.constFirst());
    for (const QString &text : printed)
        QVERIFY2(result.out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.out));
    // Neither help nor version touches the files.
    QCOMPARE(snapshot(folder->path()), files);
}

void TestTarvelCli::helpAndVersionIntoAFullDisk_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("--version") << QStringLiteral("--version");
}

// Text that did not reach its reader is a failure, as with other programs.
void TestTarvelCli::helpAndVersionIntoAFullDisk()
{
    QFETCH(QString, option);
    // Writes to /dev/full fail with ENOSPC, so the program's output cannot reach anyone.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        SKIP_OUTSIDE_CI("no /dev/full here");
    QProcess cli;
    cli.setProcessEnvironment(environmentFor("C"));
    cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    cli.start(QStringLiteral(TARVEL_CLI), {option});
    QVERIFY(cli.waitForFinished(RUN_TIMEOUT_MS));
    // The program ends by itself with status 1, not by a signal.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
}

// The manual page keeps up with the program: each long option that --help
// shows is described there.
void TestTarvelCli::manPageNamesEveryOption()
{
    const CliRun help = run({QStringLiteral("--help")});
    COMPARE_EXIT(help, 0);
    const QString page = QString::fromUtf8(readFile(QStringLiteral(TARVEL_MAN_PAGE)));
    QVERIFY2(!page.isEmpty(), TARVEL_MAN_PAGE);
    QStringList options;
    // Each "--word" the help shows; [a-z]+ stops at a dash, so --include-tarvel-files gives
    // "include".
    QRegularExpressionMatchIterator found = QRegularExpression(QStringLiteral("--([a-z]+)")).globalMatch(help.out);
    while (found.hasNext())
        options << found.next().captured(1);
    options.removeDuplicates();
    // Fewer than four would mean the help was not read as expected.
    QVERIFY2(options.size() >= 4, qPrintable(help.out));
    for (const QString &option : qAsConst(options)) {
        // roff writes each dash as "\-"; escape makes the backslashes literal, and the look-ahead
        // keeps a shorter option from matching the start of a longer one.
        const QRegularExpression roff(
            QRegularExpression::escape(QStringLiteral("\\-\\-") + option) + QStringLiteral("(?![a-z])"));
        QVERIFY2(page.contains(roff),
            qPrintable(QStringLiteral("--") + option + QStringLiteral(" is not described in " TARVEL_MAN_PAGE)));
    }
}

void TestTarvelCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("told");

    QTest::newRow("nothing") << QStringList() << QStringLiteral("The command is missing");
    // An option alone still leaves the command missing.
    QTest::newRow("only an option") << QStringList {QStringLiteral("--quiet")}
                                    << QStringLiteral("The command is missing");
    QTest::newRow("unknown command") << QStringList {QStringLiteral("scramble"), QStringLiteral("a.txt")}
                                     << QStringLiteral("Unknown command: scramble");
    // The first word is taken as the command even when it is a file.
    QTest::newRow("a file in place of the command")
        << QStringList {QStringLiteral("a.txt")} << QStringLiteral("Unknown command: a.txt");
    QTest::newRow("encryption without files")
        << QStringList {QStringLiteral("encrypt")} << QStringLiteral("The files are missing");
    QTest::newRow("decryption without files")
        << QStringList {QStringLiteral("decrypt"), QStringLiteral("-q")} << QStringLiteral("The files are missing");
    QTest::newRow("decryption of a file not ending in .crypt")
        << QStringList {QStringLiteral("decrypt"), QStringLiteral("a.txt.crypt"), QStringLiteral("a.txt.otp")}
        << QStringLiteral("a.txt.otp does not end in .crypt");
    QTest::newRow("decryption with --quantum") << QStringList {QStringLiteral("decrypt"), QStringLiteral("--quantum"),
        QStringLiteral("a.txt.crypt")} << QStringLiteral("--quantum applies to encryption");
    QTest::newRow("a folder without -r") << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt"),
        QStringLiteral(".")} << QStringLiteral(". is a folder. tarvel-cli takes folders only with -r");
    QTest::newRow("a folder without -r, decryption")
        << QStringList {QStringLiteral("decrypt"), QStringLiteral("a.txt.crypt"), QStringLiteral(".")}
        << QStringLiteral(". is a folder");
    QTest::newRow("unknown option") << QStringList {QStringLiteral("encrypt"), QStringLiteral("--fast"),
        QStringLiteral("a.txt")} << QStringLiteral("'fast'");
    // -v is no short form of --version and is rejected as unknown, quoted as 'v'.
    QTest::newRow("-v is no version") << QStringList {QStringLiteral("-v"), QStringLiteral("encrypt"),
        QStringLiteral("a.txt")} << QStringLiteral("'v'");
    QTest::newRow("a pad named for encryption") << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt"),
        QStringLiteral("a.txt.otp")} << QStringLiteral("a.txt.otp is already a Tarvel key file (.otp)");
    QTest::newRow("a cipher file named for encryption")
        << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt.crypt")}
        << QStringLiteral("a.txt.crypt is already a file encrypted by Tarvel (.crypt) and is not encrypted again; "
                          "tarvel-cli decrypt decrypts it.");
    // With two Tarvel files named, the first is named in full and the rest only counted.
    QTest::newRow("both named for encryption, the second counted")
        << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt.crypt"), QStringLiteral("a.txt.otp")}
        << QStringLiteral("\nThe same goes for 1 more file named that ends in .otp or .crypt.\n");
    QTest::newRow("--include-tarvel-files with decryption") << QStringList {QStringLiteral("decrypt"),
        QStringLiteral("--include-tarvel-files"),
        QStringLiteral("a.txt.crypt")} << QStringLiteral("--include-tarvel-files applies to encryption");
    QTest::newRow("a pad folder that is not there")
        << QStringList {QStringLiteral("encrypt"), QStringLiteral("--pads"), QStringLiteral("usb"),
               QStringLiteral("a.txt")}
        << QStringLiteral("The folder usb for the key files (--pads) does not exist; tarvel-cli does not create it.\n");
    QTest::newRow("a pad folder that is not there, decryption") << QStringList {QStringLiteral("decrypt"),
        QStringLiteral("a.txt.crypt"), QStringLiteral("--pads"),
        QStringLiteral("gone/usb")} << QStringLiteral("The folder gone/usb for the key files (--pads) does not exist");
    // The --pads=value form, naming a file rather than a folder.
    QTest::newRow("a file for a pad folder")
        << QStringList {QStringLiteral("encrypt"), QStringLiteral("--pads=a.txt.otp"), QStringLiteral("a.txt")}
        << QStringLiteral("a.txt.otp is not a folder; --pads needs a folder.\n");
    // --pads as the last argument, with no value after it.
    QTest::newRow("--pads without its folder") << QStringList {QStringLiteral("encrypt"), QStringLiteral("a.txt"),
        QStringLiteral("--pads")} << QStringLiteral("Missing value after '--pads'.");
}

// Status 2, the reason and the hint on the error output, and no file touched.
void TestTarvelCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, told);

    // A plaintext, a cipher file and a pad, so that rows naming any of them find it, and "." is
    // the test folder.
    const FileSet files {{QStringLiteral("a.txt"), QByteArray("text")}, {QStringLiteral("a.txt.crypt"), "abc"},
        {QStringLiteral("a.txt.otp"), "xyz"}};
    QVERIFY(makeFiles(files));
    const CliRun result = run(arguments);
    COMPARE_EXIT(result, 2);
    // Usage errors print nothing to standard output.
    QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
    QVERIFY2(result.err.contains(told), qPrintable(result.err));
    // Every usage error ends with the hint to --help, as the last line.
    QVERIFY2(result.err.endsWith(QStringLiteral("See tarvel-cli --help for more.\n")), qPrintable(result.err));
    // No file is touched by a usage error.
    QCOMPARE(snapshot(folder->path()), files);
}

// Into a pipe or a log file, the error output holds only whole lines.
void TestTarvelCli::noProgressLineWithoutTerminal()
{
    QVERIFY(makeFiles({{QStringLiteral("a.bin"), sampleBytes(3000000, 1)}}));
    const CliRun result = run({QStringLiteral("encrypt"), QStringLiteral("a.bin")});
    COMPARE_EXIT(result, 0);
    QVERIFY2(result.err.startsWith(QStringLiteral("Done: 1 of 1 file encrypted.\n")), qPrintable(result.err));
    // No carriage return: no progress line was drawn.
    QVERIFY2(!result.err.contains(QLatin1Char('\r')), qPrintable(result.err));
    QVERIFY2(!result.err.contains(QStringLiteral("MB/s")), qPrintable(result.err));
}

void TestTarvelCli::progressLineOnTerminal_data()
{
    QTest::addColumn<bool>("quiet");
    QTest::newRow("progress") << false;
    QTest::newRow("quiet") << true;
}

// On a terminal the line is drawn and wiped again before the summary; with
// --quiet nothing at all is said.
void TestTarvelCli::progressLineOnTerminal()
{
    QFETCH(bool, quiet);

    // Large enough for the progress line to be drawn at all.
    QVERIFY(makeFiles({{QStringLiteral("a.bin"), sampleBytes(2000000, 1)}}));
    int terminal = -1;
    int side = -1;
    // terminal is the near side, kept by the test; side is the far side, given to the program as
    // its error output.
    if (openpty(&terminal, &side, nullptr, nullptr, nullptr) != 0)
        SKIP_OUTSIDE_CI("no pseudo-terminal to be had here");

    // The program's error output is the terminal's far side; standard output
    // and input are /dev/null.
    QList<QByteArray> arguments {
        QByteArrayLiteral(TARVEL_CLI), "encrypt", QFile::encodeName(path(QStringLiteral("a.bin")))};
    // --quiet goes before the command, right after the program's path.
    if (quiet)
        arguments.insert(1, "--quiet");
    QList<QByteArray> environment;
    const QProcessEnvironment settings = environmentFor("C");
    for (const QString &name : settings.keys())
        environment << (name + QLatin1Char('=') + settings.value(name)).toLocal8Bit();
    // argv and envp point into the QByteArrays above, which must live until posix_spawn has
    // returned; both arrays end in a null pointer.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output are /dev/null, the error output is the far side, and the near side
    // is closed in the child.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, side, 2);
    posix_spawn_file_actions_addclose(&actions, terminal);
    pid_t child = -1;
    // posix_spawn rather than QProcess, so that the error output can be a terminal; it returns an
    // error number instead of setting errno.
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(side);
    // The parent closed its copy of the far side just above, so the program holds the only one and
    // reading ends with EIO once it exits.
    if (spawned != 0) {
        ::close(terminal);
        QFAIL(qPrintable(QStringLiteral("cannot start tarvel-cli: ") + qt_error_string(spawned)));
    }

    // Read until the far side is closed by the ending program (EIO) or time is up.
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd ready {terminal, POLLIN, 0};
        // poll waits at most 100 ms, so the timeout below is checked even while nothing arrives.
        if (::poll(&ready, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t count = ::read(terminal, buffer, sizeof buffer);
            if (count > 0)
                seen.append(buffer, int(count));
            else if (count == 0 || (errno != EINTR && errno != EAGAIN))
                break;
        }
        // A program that hangs is killed, so the waitpid below returns.
        if (clock.elapsed() > RUN_TIMEOUT_MS) {
            ::kill(child, SIGKILL);
            break;
        }
    }
    ::close(terminal);
    int status = 0;
    // Reaps the program and takes its status.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, seen.constData());

    if (quiet) {
        // With --quiet not even the summary is written.
        QVERIFY2(seen.isEmpty(), seen.constData());
        return;
    }
    // The terminal ends lines with "\r\n".
    const QString said = QString::fromUtf8(seen).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line starts with a carriage return and reaches 100 % before it is wiped.
    QVERIFY2(said.contains(QStringLiteral("\r100 %, ")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral(" MB/s, ")), qPrintable(said));
    // Wiped with spaces, so the summary starts at the line's beginning.
    QVERIFY2(
        said.contains(QRegularExpression(QStringLiteral("\r +\rDone: 1 of 1 file encrypted.\n"))), qPrintable(said));
}

void TestTarvelCli::quantumPad_data()
{
    QTest::addColumn<QuantumSetup>("setup");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("padsElsewhere"); // --pads

    // 1000 + 2000 bytes, three blocks of 1024, asked for in one request.
    QTest::newRow("served") << QuantumSetup::SERVED << QList<int> {1000, 2000} << 0 << 1
                            << QStringLiteral("Received random data from the Australian National University") << false;
    QTest::newRow("served, pads in a folder of their own")
        << QuantumSetup::SERVED << QList<int> {1000, 2000} << 0 << 1
        << QStringLiteral("Received random data from the Australian National University") << true;
    // The server runs but is not the one the program is pointed at, so it gets no request; nothing
    // is encrypted, status 1.
    QTest::newRow("no service") << QuantumSetup::NO_SERVICE << QList<int> {1000} << 1 << 0
                                << QStringLiteral("Error: Nothing was encrypted, because no random data came") << false;
    // MAX_LEN bytes plus one more: refused with status 2 before anything is asked.
    QTest::newRow("more than the service gives") << QuantumSetup::TOO_BIG << QList<int> {int(MAX_LEN), 1} << 2 << 0
                                                 << QStringLiteral("at most 1048576 bytes") << false;
}

// --quantum takes the pad from the service; without it nothing is encrypted.
void TestTarvelCli::quantumPad()
{
    QFETCH(QuantumSetup, setup);
    QFETCH(QList<int>, sizes);
    QFETCH(int, status);
    QFETCH(int, requests);
    QFETCH(QString, told);
    QFETCH(bool, padsElsewhere);

    LocalHttpsServer server;
    QVERIFY(server.start());
    int blocks = 0;
    for (const int size : sizes)
        blocks += size;
    // The total rounded up to whole blocks of 1024 bytes: 3000 bytes become (3000 + 1023) / 1024 =
    // 3 blocks.
    blocks = (blocks + 1023) / 1024;
    // The answer holds 1024 × blocks sample bytes, enough for every file.
    server.setAnswer(API_PATH, LocalHttpsServer::Answer::json(quantumAnswer(sampleBytes(1024 * blocks, 9), blocks)));
    // NO_SERVICE points at a local port with nothing listening.
    const QUrl service = setup == QuantumSetup::NO_SERVICE ? LocalHttpsServer::localUrl(LocalHttpsServer::closedPort())
                                                           : server.baseUrl();

    FileSet plaintexts;
    for (int i = 0; i < sizes.size(); ++i)
        plaintexts.insert(QStringLiteral("file%1.bin").arg(i), sampleBytes(sizes.at(i), i + 1));
    QVERIFY(makeFiles(plaintexts));
    // Made for every row; only rows with padsElsewhere pass it with --pads.
    QTemporaryDir padFolder;
    const QStringList padOption
        = padsElsewhere ? QStringList {QStringLiteral("--pads"), padFolder.path()} : QStringList();
    // The build for the local service, which gets the URL from the environment and trusts the test
    // CA.
    const CliRun result = runIn(folder->path(),
        QStringList {QStringLiteral("encrypt"), QStringLiteral("--quantum")} + padOption + plaintexts.keys(), "C",
        QStringLiteral(TARVEL_CLI_AT_LOCAL_SERVICE), service);
    COMPARE_EXIT(result, status);
    QVERIFY2(result.err.contains(told), qPrintable(result.err));
    // The quantum client's diagnostics too go to the error output.
    QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
    // One request for the whole batch, not one per file; none when the service is missing or the
    // batch is refused.
    QCOMPARE(server.requests().size(), requests);
    if (status != 0) {
        // On failure every plaintext stays and nothing new appears.
        QCOMPARE(snapshot(folder->path()), plaintexts);
        return;
    }
    // For the served rows: "length=1024&type=hex16&size=3".
    QCOMPARE(server.requests().constFirst().query(),
        QByteArray("length=1024&type=hex16&size=" + QByteArray::number(blocks)));
    for (auto file = plaintexts.cbegin(); file != plaintexts.cend(); ++file) {
        QVERIFY(!QFileInfo::exists(path(file.key())));
        const QString padName = file.key() + QStringLiteral(".otp");
        // The pad lies beside the cipher file only without --pads.
        QCOMPARE(QFileInfo::exists(path(padName)), !padsElsewhere);
        const QByteArray pad = readFile(padsElsewhere ? QDir(padFolder.path()).filePath(padName) : path(padName));
        QCOMPARE(pad.size(), file.value().size());
        QCOMPARE(xorBytes(readFile(path(file.key() + QStringLiteral(".crypt"))), pad), file.value());
    }
}

// Killed in the middle, a batch leaves hidden files of its own: a command
// naming some of its files finishes those, and one naming the others the rest.
void TestTarvelCli::interruptedRunIsFinishedBySameCommand()
{
    const FileSet plaintexts {
        {QStringLiteral("a.txt"), sampleBytes(3000, 1)}, {QStringLiteral("b.txt"), sampleBytes(10, 2)}};
    QVERIFY(makeFiles(plaintexts));
    // Killed once all its transforms have ended, before anything is joined, flushed or named.
    QVERIFY(runBatchUntilKilled(
        true, RunPoint::JOBS_DONE, 1, {path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))}));

    // The first command names only a.txt and finishes that file alone.
    const CliRun first = run({QStringLiteral("encrypt"), QStringLiteral("a.txt")});
    COMPARE_EXIT(first, 0);
    const CliRun same = run({QStringLiteral("encrypt"), QStringLiteral("b.txt")});
    COMPARE_EXIT(same, 0);
    // Exactly the two pairs: no hidden file of the killed run is left.
    QCOMPARE(fileNames(folder->path()),
        QStringList({QStringLiteral("a.txt.crypt"), QStringLiteral("a.txt.otp"), QStringLiteral("b.txt.crypt"),
            QStringLiteral("b.txt.otp")}));
    for (auto file = plaintexts.cbegin(); file != plaintexts.cend(); ++file)
        QCOMPARE(xorBytes(readFile(path(file.key() + QStringLiteral(".crypt"))),
                     readFile(path(file.key() + QStringLiteral(".otp")))),
            file.value());
}

void TestTarvelCli::stoppedRunIsFinishedBySameCommand_data()
{
    // The signal sent to the running program, whose number is also the expected exit code.
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl-C") << SIGINT;
    QTest::newRow("kill") << SIGTERM;
    QTest::newRow("the terminal closed") << SIGHUP;
}

// A stopping signal while a large file is written: tarvel-cli cleans up,
// reports, and ends by that signal, so that a shell loop or xargs stops as
// well. The same command then counts the files finished before the stop as
// done and makes the others.
void TestTarvelCli::stoppedRunIsFinishedBySameCommand()
{
    QFETCH(int, signal);
    const QByteArray small = sampleBytes(5000, 7);
    // Three times MAX_PART_SIZE, far larger than s, so the stop falls while it is written.
    const QByteArray big = sampleBytes(int(MAX_PART_SIZE) * 3, 8);
    QVERIFY(makeFiles({{QStringLiteral("s"), small}, {QStringLiteral("big"), big}}));

    // Started so that none of the three signals is ignored or blocked in the program.
    SignalsAsInAShell cli;
    cli.setProcessEnvironment(environmentFor("C"));
    cli.setWorkingDirectory(folder->path());
    cli.start(QStringLiteral(TARVEL_CLI), {QStringLiteral("encrypt"), QStringLiteral("s"), QStringLiteral("big")});
    QVERIFY(cli.waitForStarted());
    // Its outputs have no name while they are written (where the file system
    // takes unnamed files): the program holding the big file open tells.
    const QString bigPath = QFileInfo(path(QStringLiteral("big"))).canonicalFilePath();
    // Linux lists a process's open files as links below /proc/<pid>/fd.
    const QString descriptors = QStringLiteral("/proc/%1/fd").arg(cli.processId());
    // Either a hidden output of big's shape has appeared, or the program holds big open.
    const auto bigStarted = [this, &bigPath, &descriptors] {
        for (const QString &name : fileNames(folder->path())) {
            if (name.startsWith(QLatin1String(".big.tarvel-")))
                return true;
        }
        for (const QFileInfo &open :
            QDir(descriptors).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (open.symLinkTarget() == bigPath)
                return true;
        }
        return false;
    };
    // Polls until big is under way or the program has ended.
    QTRY_VERIFY_WITH_TIMEOUT(bigStarted() || cli.state() == QProcess::NotRunning, RUN_TIMEOUT_MS);
    // A program that ended first leaves nothing to stop, and the test fails here.
    QVERIFY2(cli.state() != QProcess::NotRunning, "tarvel-cli ended before the big file was started");
    // The signal goes to the program only, not to the test.
    QVERIFY(::kill(pid_t(cli.processId()), signal) == 0);
    QVERIFY(cli.waitForFinished(RUN_TIMEOUT_MS));
    // Ended by the signal (WIFSIGNALED, whose number QProcess gives as the
    // exit code): a shell shows 128 + the number, 130 for Ctrl-C.
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), signal);
    const QByteArray said = cli.readAllStandardError();
    // The stop is told apart from failures, as the window tells it.
    const QString told = QString::fromUtf8(said);
    // The small file's job may still run when the big one's first output appears.
    static const QRegularExpression leftByStop(
        QStringLiteral("These files were left as they were by the stop:\n(  s\n)?  big\n"));
    QVERIFY2(told.contains(leftByStop), qPrintable(told));
    // The heading for failures, ending "left as they were:", must not appear.
    QVERIFY2(!told.contains(QStringLiteral("left as they were:")), qPrintable(told));

    // The same command as before takes up what the stop left and makes the rest.
    const CliRun same = run({QStringLiteral("encrypt"), QStringLiteral("s"), QStringLiteral("big")});
    COMPARE_EXIT(same, 0);
    QCOMPARE(fileNames(folder->path()),
        QStringList({QStringLiteral("big.crypt"), QStringLiteral("big.otp"), QStringLiteral("s.crypt"),
            QStringLiteral("s.otp")}));
    QCOMPARE(xorBytes(readFile(path(QStringLiteral("s.crypt"))), readFile(path(QStringLiteral("s.otp")))), small);
    QCOMPARE(xorBytes(readFile(path(QStringLiteral("big.crypt"))), readFile(path(QStringLiteral("big.otp")))), big);
}

void TestTarvelCli::namesAsTheFileSystemHasThem_data()
{
    // The listed name's bytes, a namesake that must stay as it is, the status,
    // and what the error output must say.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("namesake");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    // A byte that is not UTF-8: status 1, shown escaped as \xff, and the namesake keeps its
    // content.
    QTest::newRow("not UTF-8, beside its replacement's namesake") << QByteArray(
        "\xff") << QByteArray("\xef\xbf\xbd") << 1 << QStringLiteral("\\xff: Tarvel cannot hold this name exactly");
    QTest::newRow("a newline") << QByteArray("line\nbreak") << QByteArray() << 0 << QStringLiteral("Done: 1 of 1 file");
    // The leading dash works because the name comes after "--".
    QTest::newRow("a leading dash") << QByteArray("-x") << QByteArray() << 0 << QStringLiteral("Done: 1 of 1 file");
    // As the row name says, two spellings of one name; each names its own file, and only the
    // listed one is encrypted.
    QTest::newRow("decomposed, beside the composed namesake")
        << QByteArray("e\xcc\x81") << QByteArray("\xc3\xa9") << 0 << QStringLiteral("Done: 1 of 1 file");
    // 240 bytes: the outputs' names take 246 and 244 bytes, within 255.
    QTest::newRow("240 bytes") << QByteArray(240, 'n') << QByteArray() << 0 << QStringLiteral("Done: 1 of 1 file");
    // 250 bytes plus ".crypt" is 256, one more than a name may have: status 1.
    QTest::newRow("250 bytes, its outputs' names too long")
        << QByteArray(250, 'n') << QByteArray() << 1 << QStringLiteral("longer than the 255 bytes");
}

// Names as the file system has them, passed as bytes: each one names its own
// file, and a name Tarvel cannot hold fails alone without touching another.
void TestTarvelCli::namesAsTheFileSystemHasThem()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, namesake);
    QFETCH(int, status);
    QFETCH(QString, told);
    const QByteArray folderBytes = QFile::encodeName(folder->path()) + '/';
    // Writes by raw bytes, so no name is decoded on the way; O_EXCL fails if the name exists
    // already.
    const auto writeRaw = [](const QByteArray &path, const QByteArray &content) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        return fd >= 0 && ::write(fd, content.constData(), std::size_t(content.size())) == content.size()
            && ::close(fd) == 0;
    };
    QVERIFY(writeRaw(folderBytes + name, "listed"));
    if (!namesake.isEmpty())
        QVERIFY(writeRaw(folderBytes + namesake, "namesake"));
    // Kept to check that a failed name leaves the folder as it was.
    const auto before = snapshot(folder->path());

    // The name goes to tarvel-cli as a shell passes it: as bytes, made by
    // printf from octal escapes (a "." keeps a trailing newline in place).
    QString escaped;
    // Each byte as a four-digit octal escape: 'n', 110, becomes \0156.
    for (const char byte : name)
        escaped += QStringLiteral("\\0%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
    QProcess cli;
    cli.setProcessEnvironment(environmentFor("C"));
    cli.setWorkingDirectory(folder->path());
    // $0 is the program and $1 the escapes; printf's %b turns them into bytes, and ${name%.}
    // removes the added dot after the command substitution.
    cli.start(QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"), QStringLiteral("name=\"$(printf '%b.' \"$1\")\"; exec \"$0\" encrypt -- \"${name%.}\""),
            QStringLiteral(TARVEL_CLI), escaped});
    QVERIFY(cli.waitForFinished(RUN_TIMEOUT_MS));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // The whole error output is shown if the status differs.
    QVERIFY2(cli.exitCode() == status, qPrintable(err));
    QVERIFY2(err.contains(told), qPrintable(err));
    // Standard output stays empty.
    QCOMPARE(cli.readAllStandardOutput(), QByteArray());
    // A namesake of other bytes is never touched.
    if (!namesake.isEmpty())
        QCOMPARE(readFile(QFile::decodeName(folderBytes + namesake)), QByteArray("namesake"));
    if (status == 0) {
        // Success: the listed name is gone, and its pair decrypts to "listed".
        QVERIFY(!QFileInfo::exists(QFile::decodeName(folderBytes + name)));
        QCOMPARE(xorBytes(readFile(QFile::decodeName(folderBytes + name + ".crypt")),
                     readFile(QFile::decodeName(folderBytes + name + ".otp"))),
            QByteArray("listed"));
    } else {
        // Failure: the folder is exactly as it was.
        QCOMPARE(snapshot(folder->path()), before);
    }
}

void TestTarvelCli::twoSpellingsOfOneFile_data()
{
    // The listed spellings, relative to the test folder, in which "l" links to
    // the folder "other"; and the files encrypted.
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("encrypted");
    // a and ./a are one file, encrypted once.
    QTest::newRow("one file, plain and with ./")
        << QStringLiteral("other") << QStringList {QStringLiteral("a"), QStringLiteral("./a")}
        << QStringList {QStringLiteral("a")};
    // l points at other, so l/a is other/a, encrypted once under other/a.
    QTest::newRow("one file, through a linked folder")
        << QStringLiteral("other") << QStringList {QStringLiteral("other/a"), QStringLiteral("l/a")}
        << QStringList {QStringLiteral("other/a")};
    // l points at sub/other, so l/../a is sub/a on disk; cutting ".." from the text would wrongly
    // give the top a.
    QTest::newRow("two files, one spelling once \"..\" is cut")
        << QStringLiteral("sub/other") << QStringList {QStringLiteral("a"), QStringLiteral("l/../a")}
        << QStringList {QStringLiteral("a"), QStringLiteral("sub/a")};
}

// A file listed twice is one file, whatever the spelling; two files are never taken for one.
void TestTarvelCli::twoSpellingsOfOneFile()
{
    QFETCH(QString, linkTarget);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, encrypted);
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("other")));
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("sub/other")));
    // Into sub/other, "l/.." is sub, not the test folder.
    QVERIFY(QFile::link(path(linkTarget), path(QStringLiteral("l"))));
    QVERIFY(makeFiles(
        {{QStringLiteral("a"), "top"}, {QStringLiteral("other/a"), "other"}, {QStringLiteral("sub/a"), "sub"}}));

    const CliRun result = run(QStringList {QStringLiteral("encrypt")} + listed);
    COMPARE_EXIT(result, 0);
    // Done: N of N, N being the files expected to be encrypted.
    QVERIFY2(result.err.contains(QStringLiteral("Done: %1 of %2").arg(encrypted.size()).arg(encrypted.size())),
        qPrintable(result.err));
    // Each of the three files exists exactly when it was not to be encrypted.
    for (const QString &file : {QStringLiteral("a"), QStringLiteral("other/a"), QStringLiteral("sub/a")})
        QCOMPARE(QFileInfo::exists(path(file)), !encrypted.contains(file));
}

// A folder holding "\xff" beside "\xef\xbf\xbd", and a folder "d\xff" beside
// "d\xef\xbf\xbd", each with a file a: the undecodable ones fail by their own
// bytes and stay as they were; the others are encrypted.
void TestTarvelCli::undecodableNamesInAFolder()
{
    // The folder's path as bytes, so the names below can be built from raw bytes.
    const QByteArray top = QFile::encodeName(path(QStringLiteral("top")));
    QCOMPARE(::mkdir(top.constData(), 0700), 0);
    for (const QByteArray &name : {QByteArray("/d\xff"), QByteArray("/d\xef\xbf\xbd")})
        QCOMPARE(::mkdir(QByteArray(top + name).constData(), 0700), 0);
    const QList<QByteArray> undecodable {"/\xff", "/d\xff/a"};
    const QList<QByteArray> decodable {"/\xef\xbf\xbd", "/d\xef\xbf\xbd/a"};
    // Each file's content is its own name's bytes.
    for (const QByteArray &name : undecodable + decodable) {
        const int fd = ::open(QByteArray(top + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, name.constData(), std::size_t(name.size())), ssize_t(name.size()));
        ::close(fd);
    }

    const CliRun result = run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("top")});
    // Two of the four names cannot be held, so status 1 with 2 of 4 encrypted.
    COMPARE_EXIT(result, 1);
    for (const QString &shown : {QStringLiteral("top/\\xff: Tarvel cannot hold this name exactly"),
             QStringLiteral("top/d\\xff/a: Tarvel cannot hold this name exactly"),
             QStringLiteral("2 of 4 files were encrypted")})
        QVERIFY2(result.err.contains(shown), qPrintable(result.err));
    // access takes the raw bytes, so each name is checked exactly.
    const auto exists
        = [&top](const QByteArray &name) { return ::access(QByteArray(top + name).constData(), F_OK) == 0; };
    // The undecodable files stay, with neither pad nor cipher file.
    for (const QByteArray &name : undecodable)
        QVERIFY2(exists(name) && !exists(name + ".otp") && !exists(name + ".crypt"), name.constData());
    for (const QByteArray &name : decodable)
        QVERIFY2(!exists(name) && exists(name + ".otp") && exists(name + ".crypt"), name.constData());
}

namespace {

// What name in the open folder holds, or nothing when it cannot be read.
std::optional<QByteArray> readAt(int folder, const char *name)
{
    // openat works from a folder descriptor, so the length of the whole path does not matter.
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, int(got));
    ::close(fd);
    // An empty file gives an empty array; only a failed open or read gives nothing.
    return got < 0 ? std::nullopt : std::optional<QByteArray>(content);
}

} // namespace

// A file whose absolute path is longer than the system takes in one call is
// named from its working folder, as cat would name it: both ways work, and
// the round trip gives its bytes back.
void TestTarvelCli::fileDeeperThanThePathLimit()
{
    const QByteArray level(200, 'd');
    // An O_PATH descriptor for each folder in turn, so no call ever needs the whole path.
    int deepest = ::open(QFile::encodeName(folder->path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(deepest >= 0);
    QString reachIt;
    // 21 levels of 200 bytes and a slash, 4221 bytes below the test folder.
    for (int depth = 0; depth < 21; ++depth) { // 21 x 201 bytes beyond the test's folder
        QVERIFY(::mkdirat(deepest, level.constData(), 0700) == 0);
        // Each new level is opened from the one before, whose descriptor is then closed.
        const int next = ::openat(deepest, level.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(deepest);
        QVERIFY(next >= 0);
        deepest = next;
        // reachIt makes bash walk down one level at a time with cd, never using the whole path.
        reachIt += QStringLiteral("cd ") + QString::fromLatin1(level) + QStringLiteral(" && ");
    }
    // The guards run in reverse order on leaving: the tree is removed first, then the descriptor
    // closed.
    const auto closeDeepest = qScopeGuard([&deepest] { ::close(deepest); });
    // The whole tree goes by the shell's rm, which walks it a folder at a time.
    const auto removeTree = qScopeGuard([this, &level] {
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), path(QString::fromLatin1(level))});
    });
    // Checks that the depth is really past PATH_MAX, 4096 on Linux.
    QVERIFY(folder->path().size() + 21 * 201 > PATH_MAX);
    const QByteArray content = sampleBytes(3000, 9);
    {
        // g is made from the deepest folder's descriptor.
        const int fd = ::openat(deepest, "g", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), std::size_t(content.size())), ssize_t(content.size()));
        ::close(fd);
    }
    // Encryption of g, then decryption of g.crypt, each named relative to the deepest folder.
    for (const QString &command : {QStringLiteral("encrypt g"), QStringLiteral("decrypt g.crypt")}) {
        // bash cds down the levels and then execs the program, which gets its path as $0.
        const CliRun done = runIn(folder->path(),
            {QStringLiteral("-c"), reachIt + QStringLiteral("exec \"$0\" ") + command, QStringLiteral(TARVEL_CLI)}, "C",
            QStringLiteral("/bin/bash"));
        COMPARE_EXIT(done, 0);
        if (command.startsWith(QLatin1String("encrypt"))) {
            const std::optional<QByteArray> pad = readAt(deepest, "g.otp");
            const std::optional<QByteArray> cipher = readAt(deepest, "g.crypt");
            QVERIFY(pad && cipher);
            QCOMPARE(xorBytes(*cipher, *pad), content);
            // The plaintext is gone after encryption.
            QVERIFY(!readAt(deepest, "g"));
        }
    }
    // After decryption g holds its bytes again, and its pair is gone.
    QCOMPARE(readAt(deepest, "g"), std::optional<QByteArray>(content));
    QVERIFY(!readAt(deepest, "g.otp") && !readAt(deepest, "g.crypt"));

    // The deepest folder named whole, from anywhere: its files are found.
    QString deepFolder = folder->path();
    // The absolute path, longer than PATH_MAX, given to -r from the test folder.
    for (int depth = 0; depth < 21; ++depth)
        deepFolder += QLatin1Char('/') + QString::fromLatin1(level);
    COMPARE_EXIT(run({QStringLiteral("encrypt"), QStringLiteral("-r"), deepFolder}), 0);
    const std::optional<QByteArray> pad = readAt(deepest, "g.otp");
    const std::optional<QByteArray> cipher = readAt(deepest, "g.crypt");
    QVERIFY(pad && cipher && !readAt(deepest, "g"));
    QCOMPARE(xorBytes(*cipher, *pad), content);
}

void TestTarvelCli::padsInAFolderOfTheirOwn_data()
{
    // The files made below the test folder, the arguments that name them
    // (with -r or without), the pads expected below the pad folder, and
    // whether that folder is on a file system of its own.
    QTest::addColumn<FileSet>("files");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("pads");
    QTest::addColumn<bool>("otherDisk");

    // Without -r every pad takes only its file's name, so sub/b.bin's pad is b.bin.otp at the top
    // of the pad folder.
    const FileSet two {{QStringLiteral("a.txt"), sampleBytes(5000, 1)}, {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("sub/b.bin"), sampleBytes(70000, 2)}};
    QTest::newRow("files, to another disk and back")
        << two << QStringList {QStringLiteral("a.txt"), QStringLiteral("empty"), QStringLiteral("sub/b.bin")}
        << QStringList {QStringLiteral("a.txt.otp"), QStringLiteral("b.bin.otp"), QStringLiteral("empty.otp")} << true;
    QTest::newRow("files, to a folder on the same disk")
        << two << QStringList {QStringLiteral("sub/b.bin"), QStringLiteral("a.txt"), QStringLiteral("empty")}
        << QStringList {QStringLiteral("a.txt.otp"), QStringLiteral("b.bin.otp"), QStringLiteral("empty.otp")} << false;
    // With -r the pads of a named folder keep their path below it, under a folder of its name;
    // top.txt, named as a file, gets its pad at the top.
    const FileSet tree {{QStringLiteral("top.txt"), sampleBytes(300, 3)},
        {QStringLiteral("letters/one.txt"), sampleBytes(1000, 4)},
        {QStringLiteral("letters/2024/two.txt"), sampleBytes(2000, 5)},
        {QStringLiteral("letters/2024/june/three.txt"), sampleBytes(3000, 6)},
        {QStringLiteral("letters/2025/one.txt"), sampleBytes(4000, 7)}};
    const QStringList treePads {QStringLiteral("letters/2024/june/three.txt.otp"),
        QStringLiteral("letters/2024/two.txt.otp"), QStringLiteral("letters/2025/one.txt.otp"),
        QStringLiteral("letters/one.txt.otp"), QStringLiteral("top.txt.otp")};
    QTest::newRow("-r with nested folders, to another disk and back")
        << tree << QStringList {QStringLiteral("-r"), QStringLiteral("letters"), QStringLiteral("top.txt")} << treePads
        << true;
    // The folder's name, however it is spelt.
    QTest::newRow("-r, the folder named as ./letters/")
        << tree << QStringList {QStringLiteral("--recursive"), QStringLiteral("./letters/"), QStringLiteral("top.txt")}
        << treePads << false;
    QTest::newRow("-r, the folder named from inside")
        << tree << QStringList {QStringLiteral("-r"), QStringLiteral("letters/2024/.."), QStringLiteral("top.txt")}
        << treePads << false;
}

// --pads DIR: each pad goes to DIR (below a folder of the named folder's
// name with -r, in folders made for the owner only), nothing of it beside
// the cipher files, and decryption takes it from there.
void TestTarvelCli::padsInAFolderOfTheirOwn()
{
    QFETCH(FileSet, files);
    QFETCH(QStringList, named);
    QFETCH(QStringList, pads);
    QFETCH(bool, otherDisk);

    // The subfolders every row's files go into.
    for (const QString &subfolder :
        {QStringLiteral("sub"), QStringLiteral("letters/2024/june"), QStringLiteral("letters/2025")})
        QVERIFY(QDir(folder->path()).mkpath(subfolder));
    QVERIFY(makeFiles(files));
    // A 4 MB disk of its own for the rows with otherDisk.
    ScratchDisk disk(QStringLiteral("4m"));
    if (otherDisk)
        REQUIRE_MOUNTED(disk);
    const QString padFolder = otherDisk ? disk.path() : path(QStringLiteral("pads"));
    // On the same disk the pad folder is made below the test folder.
    QVERIFY(QDir().mkpath(padFolder));

    const CliRun encryption = run(QStringList {QStringLiteral("encrypt"), QStringLiteral("--pads"), padFolder} + named);
    COMPARE_EXIT(encryption, 0);
    // The summary names the pad folder.
    QVERIFY2(encryption.err.contains(
                 QStringLiteral("Done: %1 of %1 files encrypted.\nThe key files (*.otp) are in %2. Whoever has them")
                     .arg(files.size())
                     .arg(padFolder)),
        qPrintable(encryption.err));
    const QMap<QString, QByteArray> padsWritten = filesBelow(padFolder);
    // QMap keys come sorted, matching the sorted expected list.
    QCOMPARE(padsWritten.keys(), pads);
    // Beside the plaintexts their cipher files alone: no pad, no hidden piece of one.
    QMap<QString, QByteArray> left = filesBelow(folder->path());
    // On the same disk the pads are below the test folder too, and are taken out before comparing.
    if (!otherDisk) {
        for (const QString &pad : pads)
            left.remove(QStringLiteral("pads/") + pad);
    }
    QStringList ciphers;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString cipher = file.key() + QStringLiteral(".crypt");
        ciphers << cipher;
        // A file's pad ends in its path below the named folder, or is its name.
        QString pad;
        for (const QString &name : qAsConst(pads)) {
            // chopped(4) removes ".otp": "letters/2024/two.txt.otp" matches the whole key,
            // "b.bin.otp" the file name of sub/b.bin.
            const QString plain = name.chopped(4);
            if (plain == QFileInfo(file.key()).fileName() || file.key() == plain)
                pad = name;
        }
        QVERIFY2(!pad.isEmpty(), qPrintable(file.key()));
        QCOMPARE(xorBytes(left.value(cipher), padsWritten.value(pad)), file.value());
    }
    ciphers.sort();
    // Only the cipher files are left beside the plaintexts' folders.
    QCOMPARE(left.keys(), ciphers);
    // The folders made for the pads are the owner's alone.
    for (const QString &made : foldersBelow(padFolder))
        QCOMPARE(QFileInfo(QDir(padFolder).filePath(made)).permissions() & 0x7777,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                | QFile::ExeUser);

    // Decryption names the cipher files as encryption named the plaintexts.
    QStringList cipherNamed;
    // Options and folders are passed as they were; each file named gets .crypt added.
    for (const QString &name : qAsConst(named))
        cipherNamed << (name.startsWith(QLatin1Char('-')) || QFileInfo(path(name)).isDir()
                ? name
                : name + QStringLiteral(".crypt"));
    const CliRun decryption
        = run(QStringList {QStringLiteral("decrypt"), QStringLiteral("--pads"), padFolder} + cipherNamed);
    COMPARE_EXIT(decryption, 0);
    QMap<QString, QByteArray> back = filesBelow(folder->path());
    // Every plaintext is back byte for byte, the empty file too.
    QCOMPARE(back, files);
    // The pads were used up by decryption; only folders may be left there.
    QVERIFY(filesBelow(padFolder).isEmpty());
}

void TestTarvelCli::twoFilesWithOnePadName_data()
{
    QTest::addColumn<FileSet>("files");
    QTest::addColumn<QStringList>("arguments"); // after --pads pads
    QTest::addColumn<QStringList>("told");

    const QString encrypt = QStringLiteral("encrypt");
    const QString decrypt = QStringLiteral("decrypt");
    // x/notes and y/notes would both get pads/notes.otp; z would not, but nothing is encrypted.
    QTest::newRow("two files of one name from two folders")
        << FileSet {{QStringLiteral("x/notes"), "1"}, {QStringLiteral("y/notes"), "2"}, {QStringLiteral("z"), "3"}}
        << QStringList {encrypt, QStringLiteral("z"), QStringLiteral("x/notes"), QStringLiteral("y/notes")}
        << QStringList {QStringLiteral(
               "Error: Nothing was encrypted, because these files would all get the key file pads/notes.otp:\n"
               "  x/notes\n  y/notes\n"
               "With --pads, the key files of a run are in one folder")};
    // Each clashing group is listed under its own pad, in the order the files were named.
    QTest::newRow("three of one name, two of another")
        << FileSet {{QStringLiteral("x/a"), "1"}, {QStringLiteral("y/a"), "2"}, {QStringLiteral("x/y/a"), "3"},
               {QStringLiteral("x/b"), "4"}, {QStringLiteral("y/b"), "5"}}
        << QStringList {encrypt, QStringLiteral("x/a"), QStringLiteral("x/b"), QStringLiteral("y/a"),
               QStringLiteral("x/y/a"), QStringLiteral("y/b")}
        << QStringList {QStringLiteral("would all get the key file pads/a.otp:\n  x/a\n  y/a\n  x/y/a\n"),
               QStringLiteral("would all get the key file pads/b.otp:\n  x/b\n  y/b\n")};
    // Two folders named docs would put f's pad at pads/docs/f.otp twice; y/docs/g does not clash.
    QTest::newRow("two folders of one name with -r")
        << FileSet {{QStringLiteral("x/docs/f"), "1"}, {QStringLiteral("y/docs/f"), "2"},
               {QStringLiteral("y/docs/g"), "3"}}
        << QStringList {encrypt, QStringLiteral("-r"), QStringLiteral("x/docs"), QStringLiteral("y/docs")}
        << QStringList {QStringLiteral("would all get the key file pads/docs/f.otp:\n  x/docs/f\n  y/docs/f\n")};
    // Two cipher files needing one pad is refused the same way.
    QTest::newRow("decryption")
        << FileSet {{QStringLiteral("x/notes.crypt"), "1"}, {QStringLiteral("y/notes.crypt"), "2"},
               {QStringLiteral("pads/notes.otp"), "k"}}
        << QStringList {decrypt, QStringLiteral("x/notes.crypt"), QStringLiteral("y/notes.crypt")}
        << QStringList {QStringLiteral(
               "Error: Nothing was decrypted, because these files would all need the key file pads/notes.otp:\n"
               "  x/notes.crypt\n  y/notes.crypt\n")};
}

// Pads that would take one name in the pad folder: refused before anything
// is written, every file named under its pad.
void TestTarvelCli::twoFilesWithOnePadName()
{
    QFETCH(FileSet, files);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, told);

    // The folders every row's files go into, and the pad folder.
    for (const QString &subfolder :
        {QStringLiteral("pads"), QStringLiteral("x/y"), QStringLiteral("x/docs"), QStringLiteral("y/docs")})
        QVERIFY(QDir(folder->path()).mkpath(subfolder));
    QVERIFY(makeFiles(files));
    const QStringList foldersBefore = foldersBelow(folder->path());
    // --pads pads goes right after the command.
    const CliRun result = run(
        QStringList {arguments.constFirst(), QStringLiteral("--pads"), QStringLiteral("pads")} + arguments.mid(1));
    COMPARE_EXIT(result, 2);
    for (const QString &text : told)
        QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.err));
    QCOMPARE(filesBelow(folder->path()), files);
    // No folder was made either, such as pads/docs.
    QCOMPARE(foldersBelow(folder->path()), foldersBefore);
}

void TestTarvelCli::padFolderTooSmall_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::newRow("files") << false;
    // The folders made for the pads go again.
    QTest::newRow("-r") << true;
}

// A pad folder whose disk cannot hold the pads: refused before anything is
// made in either place, naming the folder, the bytes needed and the bytes free.
void TestTarvelCli::padFolderTooSmall()
{
    QFETCH(bool, recursive);
    // 64k cannot hold the pads of two files of 40,000 bytes.
    ScratchDisk disk(QStringLiteral("64k"));
    REQUIRE_MOUNTED(disk);
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("d/sub")));
    const FileSet files {
        {QStringLiteral("d/a.bin"), sampleBytes(40000, 1)}, {QStringLiteral("d/sub/b.bin"), sampleBytes(40000, 2)}};
    QVERIFY(makeFiles(files));

    const QStringList named = recursive ? QStringList {QStringLiteral("-r"), QStringLiteral("d")}
                                        : QStringList {QStringLiteral("d/a.bin"), QStringLiteral("d/sub/b.bin")};
    // The same refusal in English and in German.
    for (const QByteArray &locale : {QByteArray("C"), QByteArray("de_DE.UTF-8")}) {
        const CliRun result
            = run(QStringList {QStringLiteral("encrypt"), QStringLiteral("--pads"), disk.path()} + named, locale);
        COMPARE_EXIT(result, 2);
        // Anchored at both ends: the message is the whole error output, one line.
        const QRegularExpression shortfall(locale == "C"
                ? QStringLiteral("^Error: Nothing was encrypted: There is not enough space on the drive of (.+) for "
                                 "this run: it needs (\\d+) bytes, and (\\d+) are free; nothing was written\n$")
                : QStringLiteral("^Fehler: Es wurde nichts verschlüsselt: Auf dem Datenträger von (.+) ist nicht "
                                 "genug Platz für diesen Lauf: er braucht (\\d+) Bytes, frei sind (\\d+); es wurde "
                                 "nichts geschrieben\n$"));
        const QRegularExpressionMatch told = shortfall.match(result.err);
        QVERIFY2(told.hasMatch(), qPrintable(result.err));
        // The pad folder, or the folder made in it for the named one.
        QVERIFY2(told.captured(1) == disk.path() || told.captured(1) == disk.path() + QStringLiteral("/d"),
            qPrintable(told.captured(1)));
        // 80,000 bytes at least: the two pads of 40,000 bytes each.
        QVERIFY(told.captured(2).toLongLong() >= 80000);
        QVERIFY(told.captured(2).toLongLong() > told.captured(3).toLongLong());
        QCOMPARE(filesBelow(folder->path()), files);
        // No folder was made below the test folder either.
        QCOMPARE(foldersBelow(folder->path()), QStringList({QStringLiteral("d"), QStringLiteral("d/sub")}));
        QCOMPARE(fileNames(disk.path()), QStringList());
    }
}

// A link where a folder for the pads would go is never gone through.
void TestTarvelCli::linkInThePadFolderIsNotFollowed()
{
    for (const QString &subfolder : {QStringLiteral("pads"), QStringLiteral("elsewhere"), QStringLiteral("d")})
        QVERIFY(QDir(folder->path()).mkpath(subfolder));
    // pads/d links to elsewhere, just where -r d would put its pads.
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("pads/d"))));
    const FileSet files {{QStringLiteral("d/a.txt"), "a"}};
    QVERIFY(makeFiles(files));

    const CliRun result = run({QStringLiteral("encrypt"), QStringLiteral("-r"), QStringLiteral("--pads"),
        QStringLiteral("pads"), QStringLiteral("d")});
    // Refused with status 2 before anything is written.
    COMPARE_EXIT(result, 2);
    QVERIFY2(result.err.startsWith(QStringLiteral("Error: Nothing was encrypted: pads/d is a symbolic link, and "
                                                  "tarvel-cli puts key files only in folders it reaches without a "
                                                  "link.\n")),
        qPrintable(result.err));
    QCOMPARE(filesBelow(folder->path()), files);
    // Nothing reached the link's target.
    QVERIFY(fileNames(path(QStringLiteral("elsewhere"))).isEmpty());
}

// Killed while it wrote a pad to a folder of its own, a run is finished by
// the same command, which finds the pad's unfinished file there.
void TestTarvelCli::killedRunWithPadsElsewhereIsFinishedBySameCommand()
{
    ScratchDisk disk(QStringLiteral("4m"));
    REQUIRE_MOUNTED(disk);
    // A large file and a small one.
    const FileSet plaintexts {
        {QStringLiteral("a.txt"), sampleBytes(300000, 1)}, {QStringLiteral("b.txt"), sampleBytes(10, 2)}};
    QVERIFY(makeFiles(plaintexts));
    QVERIFY(runBatchUntilKilled(true, RunPoint::FIRST_BLOCK_READ, 1, {QStringLiteral("a.txt"), QStringLiteral("b.txt")},
        folder->path(), disk.path()));

    // The same command with the same --pads folder.
    const CliRun same = run({QStringLiteral("encrypt"), QStringLiteral("--pads"), disk.path(), QStringLiteral("a.txt"),
        QStringLiteral("b.txt")});
    COMPARE_EXIT(same, 0);
    // Only the cipher files in the test folder: nothing of the killed run is left there.
    QCOMPARE(fileNames(folder->path()), QStringList({QStringLiteral("a.txt.crypt"), QStringLiteral("b.txt.crypt")}));
    // Only the pads on the other disk: the unfinished pad was taken up.
    QCOMPARE(fileNames(disk.path()), QStringList({QStringLiteral("a.txt.otp"), QStringLiteral("b.txt.otp")}));
    for (auto file = plaintexts.cbegin(); file != plaintexts.cend(); ++file)
        QCOMPARE(xorBytes(readFile(path(file.key() + QStringLiteral(".crypt"))),
                     readFile(QDir(disk.path()).filePath(file.key() + QStringLiteral(".otp")))),
            file.value());
}

// Makes a QCoreApplication and calls initMain before it.
QTEST_GUILESS_MAIN(TestTarvelCli)
#include "tst_tarvelcli.moc"
