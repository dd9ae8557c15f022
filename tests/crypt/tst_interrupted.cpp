/*
 * Kills or stops batches of encryption and decryption at chosen run points, then checks what lies
 * on disk and that running a list again finishes the batch with nothing left behind. A Fixture
 * gives four plaintexts, one larger than MAX_PART_SIZE so it is split, and one empty. Records
 * either come from batches killed by runBatchUntilKilled or are written by leaveRecord as a killed
 * batch leaves them; the tests then check which leftovers a later run removes, which it names as
 * notices, and which files fail and why. The run hook lets a test act at a run point inside a
 * batch, such as stopping it, editing an output or starting a second batch. initTestCase points
 * XDG_STATE_HOME at a temporary folder once, and cleanup clears the hook and every record after
 * each test.
 */
#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "crypt/runhook.h"
#include "tests/support/killedbatch.h"
#include "tests/support/scratchdisk.h"
#include "tests/support/setupcheck.h"
#include "tests/support/testbytes.h"
#include "tests/support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets run points and failure kinds be columns of the data tables below.
Q_DECLARE_METATYPE(RunPoint)
Q_DECLARE_METATYPE(CryptFailure::Kind)

namespace {

// The files of a batch: a split one and small ones, with what they held.
struct Fixture
{
    // Holds the plaintexts and every output the batches make beside them; it goes with the
    // fixture.
    QTemporaryDir dir;
    QStringList plain; // the plaintexts
    // The bytes each plaintext held, at the same index as its path in plain.
    QList<QByteArray> contents;

    Fixture()
    {
        // Sizes: 1000 bytes, more than one part's worth so the file is split, 70000 bytes, and an
        // empty file.
        const QList<QPair<QString, int>> files {{QStringLiteral("a.txt"), 1000},
            {QStringLiteral("big.bin"), int(MAX_PART_SIZE) + 65536}, {QStringLiteral("b.txt"), 70000},
            {QStringLiteral("empty"), 0}};
        // A different seed for each file, so no two files hold the same bytes.
        int seed = 1;
        for (const auto &file : files) {
            plain << dir.filePath(file.first);
            contents << sampleBytes(file.second, seed++);
            // A constructor cannot fail a test the usual way, so the whole test program stops.
            if (!writeFile(plain.last(), contents.last()))
                qFatal("cannot write the test files");
        }
    }

    // Keeps the order of plain, so pads().at(i) and ciphers().at(i) belong to plain.at(i).
    QStringList withSuffix(const QString &suffix) const
    {
        QStringList paths;
        for (const QString &path : plain)
            paths << path + suffix;
        return paths;
    }
    QStringList ciphers() const { return withSuffix(QStringLiteral(".crypt")); }
    QStringList pads() const { return withSuffix(QStringLiteral(".otp")); }

    // The names a finished batch leaves: pads and cipher files, or the plaintexts.
    QStringList finishedNames(bool encrypted) const
    {
        // For example, "a.txt" gives "a.txt.crypt" and "a.txt.otp" when encrypted, "a.txt" alone
        // when decrypted.
        QStringList names;
        for (const QString &path : plain) {
            const QString name = QFileInfo(path).fileName();
            names << (encrypted ? QStringList {name + QStringLiteral(".crypt"), name + QStringLiteral(".otp")}
                                : QStringList {name});
        }
        // Sorted, as the lists it is compared with through fileNames are compared.
        names.sort();
        return names;
    }
};

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

QStringList recordsOnDisk()
{
    // Hidden records count too, so a record under a dotted name still shows.
    return QDir(journalFolder()).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
}

// The id of the batch whose record leaveRecord writes, as a killed one leaves it.
const QString KILLED_ID = QStringLiteral("fedcba9876543210");

// Leaves record in the state folder with its lock free, as a killed batch does.
bool leaveRecord(const JournalRecord &record, const QString &name = QStringLiteral("20240101-000000000-000000000000"))
{
    // Unlike the one in the forgetting tests, no lock file is written; only the record is left.
    const QString folder = journalFolder();
    return QDir().mkpath(folder)
        && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".json"), record.toJson());
}

// An encryption record of a killed batch for one plaintext, naming leftovers.
JournalRecord killedEncryptionOf(const QString &plain, const QStringList &leftovers)
{
    // The one file's inputs are the plaintext, its outputs pad then cipher file, its leftovers
    // those given; the identities and the other two lists are empty.
    JournalRecord record;
    record.id = KILLED_ID;
    record.encrypting = true;
    record.files << JournalFile {
        {plain}, {plain + QStringLiteral(".otp"), plain + QStringLiteral(".crypt")}, leftovers, {}, {}, {}};
    return record;
}

// Only the kinds, in order, so failures and notices compare without their paths.
QList<CryptFailure::Kind> kindsOf(const QList<CryptFailure> &failures)
{
    QList<CryptFailure::Kind> kinds;
    for (const CryptFailure &failure : failures)
        kinds << failure.kind;
    return kinds;
}

// Whether the file system lets this process make a file immutable (root on ext4, say).
bool setImmutable(const QString &path, bool immutable)
{
    // chattr's exit status zero means the flag was set or cleared; callers skip the test where it
    // was not.
    return QProcess::execute(QStringLiteral("chattr"), {immutable ? QStringLiteral("+i") : QStringLiteral("-i"), path})
        == 0;
}

} // namespace

class TestInterrupted : public QObject
{
    Q_OBJECT

public:
    // Runs before the test object is made, so the mounts some tests make are done inside this
    // namespace.
    static void initMain() { enterPrivateMountNamespace(); }

private slots:
    void initTestCase();
    void cleanup();
    void killedRunIsFinishedByRunningItAgain_data();
    void killedRunIsFinishedByRunningItAgain();
    void killedRunWithPadsOnAnotherDiskIsFinished_data();
    void killedRunWithPadsOnAnotherDiskIsFinished();
    void anotherListFinishesTheFilesItNames();
    void relativeListIsFinishedFromAnotherFolder();
    void ownFileInTheWayIsKept();
    void interruptedRunsOutputFailsItsFileAlone_data();
    void interruptedRunsOutputFailsItsFileAlone();
    void changedInputKeepsTheLeftOutputs();
    void stopAfterTheLastBlockFinishesEveryFile_data();
    void stopAfterTheLastBlockFinishesEveryFile();
    void stopWhileReadingLeavesEachFileWholeOrUntouched();
    void runningBatchKeepsItsFiles();
    void recordThatCannotBeWrittenStartsNothing();
    void killedRunSparesANeighbourNamedLikeItsParts();
    void neighboursNamedLikePartsAreNotInTheWay();
    void onlyProvableLeftoversGo_data();
    void onlyProvableLeftoversGo();
    void recordsThatProveNothingAdoptNothing_data();
    void recordsThatProveNothingAdoptNothing();
    void unsafeStateFolderStartsNothing_data();
    void unsafeStateFolderStartsNothing();
    void heldStateFolderIsGivenUpOn();
    void rerunLeavesARunningBatchAlone();
    void outputChangedBeforeTheInputGoesKeepsThePlaintext();
    void failedRemovalIsReportedAndFinishedLater();
    void decryptionKilledTwiceWhileDeletingIsFinished();
    void recordWrittenInPiecesReadsBackWhole();
    void leftoverIsFollowedUntilItIsGone_data();
    void leftoverIsFollowedUntilItIsGone();
    void forgottenRunIsNoLongerLookedFor();
    void decryptionStepAfterTheRestoreIsFinishedBySameList_data();
    void decryptionStepAfterTheRestoreIsFinishedBySameList();
    void spentRecordGoesWhenRead();

private:
    // The state home for the whole run, kept for all tests; cleanup only empties its records
    // folder.
    QTemporaryDir m_state;
};

void TestInterrupted::initTestCase()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
}

void TestInterrupted::cleanup()
{
    // A hook a test set must not fire in the next test's batches.
    setRunHook({});
    // Each test starts without records; a failed one may have left some.
    QDir(journalFolder()).removeRecursively();
}

void TestInterrupted::killedRunIsFinishedByRunningItAgain_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<RunPoint>("point");
    QTest::addColumn<int>("occurrence");
    // Each row kills the batch at the given occurrence of a run point. Encryption has two outputs
    // per file and decryption one, so "half the outputs renamed" is the third rename when
    // encrypting and the second when decrypting; "most inputs deleted" when encrypting is three of
    // the four plaintexts.
    for (const bool encrypting : {true, false}) {
        const QString direction = encrypting ? QStringLiteral("encrypt, ") : QStringLiteral("decrypt, ");
        const auto row = [&direction, encrypting](const char *name, RunPoint point, int occurrence) {
            QTest::newRow(qPrintable(direction + QLatin1String(name))) << encrypting << point << occurrence;
        };
        row("record written", RunPoint::JOURNAL_WRITTEN, 1);
        row("reading", RunPoint::FIRST_BLOCK_READ, 2);
        row("parts written", RunPoint::JOBS_DONE, 1);
        row("a part written in place", RunPoint::PART_WRITTEN, 1);
        row("flushed", RunPoint::OUTPUTS_FLUSHED, 1);
        row("first output renamed", RunPoint::OUTPUT_RENAMED, 1);
        row("half the outputs renamed", RunPoint::OUTPUT_RENAMED, encrypting ? 3 : 2);
        row("outputs complete", RunPoint::OUTPUTS_COMPLETE, 1);
        row("first input deleted", RunPoint::INPUT_DELETED, 1);
        // Decryption: every cipher file gone, one pad too.
        row("most inputs deleted", RunPoint::INPUT_DELETED, encrypting ? 3 : 5);
    }
}

// Whenever a batch dies, every file under a final name is complete and every
// plaintext can still be had; running the same list again finishes the batch
// and leaves nothing behind.
void TestInterrupted::killedRunIsFinishedByRunningItAgain()
{
    QFETCH(bool, encrypting);
    QFETCH(RunPoint, point);
    QFETCH(int, occurrence);

    Fixture files;
    // Decryption needs cipher files and pads to start from, made by a whole encryption.
    if (!encrypting)
        QVERIFY(encryptPaths(files.plain).ok());
    const QStringList listed = encrypting ? files.plain : files.ciphers();
    // The listed batch dies at that occurrence of the point and leaves its record.
    QVERIFY(runBatchUntilKilled(encrypting, point, occurrence, listed));

    // Whatever exists must be whole: a plaintext as it was, an output at full size, a pad and
    // cipher file that together give the plaintext back; where they do not both exist, the
    // plaintext must still be there.
    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QByteArray &content = files.contents.at(i);
        const QString pad = plain + QStringLiteral(".otp");
        const QString cipher = plain + QStringLiteral(".crypt");
        if (exists(plain))
            QCOMPARE(readFile(plain), content);
        for (const QString &output : {pad, cipher}) {
            if (exists(output))
                QCOMPARE(QFileInfo(output).size(), qint64(content.size()));
        }
        if (exists(pad) && exists(cipher))
            QCOMPARE(xorBytes(readFile(cipher), readFile(pad)), content);
        else
            QVERIFY2(exists(plain), qPrintable(plain + QStringLiteral(" is lost")));
    }
    // Exactly the killed batch is offered, with its direction and its list as given.
    const QList<InterruptedBatch> interrupted = findInterruptedBatches();
    QCOMPARE(interrupted.size(), 1);
    QCOMPARE(interrupted.first().encrypting, encrypting);
    QCOMPARE(interrupted.first().paths, listed);

    // The same list again, with the fixture's pads for decryption.
    const BatchResult result = encrypting ? encryptPaths(listed) : decryptPaths(listed, files.pads());
    // Names each file that failed and its kind, to tell which step went wrong.
    for (const FileFailure &failure : result.failedFiles)
        qWarning("%s: kind %d", qPrintable(failure.path), int(failure.reason.kind));
    QVERIFY(result.ok());
    QCOMPARE(result.succeededPaths, listed);
    // Only the finished names are left: no private file, no part, no input.
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(encrypting));
    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QByteArray decrypted = encrypting
            ? xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(plain + QStringLiteral(".otp")))
            : readFile(plain);
        QCOMPARE(decrypted, files.contents.at(i));
    }
    QVERIFY(recordsOnDisk().isEmpty());
    QVERIFY(findInterruptedBatches().isEmpty());
}

void TestInterrupted::killedRunWithPadsOnAnotherDiskIsFinished_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<RunPoint>("point");
    QTest::addColumn<int>("occurrence");
    for (const bool encrypting : {true, false}) {
        const QString direction = encrypting ? QStringLiteral("encrypt, ") : QStringLiteral("decrypt, ");
        const auto row = [&direction, encrypting](const char *name, RunPoint point, int occurrence) {
            QTest::newRow(qPrintable(direction + QLatin1String(name))) << encrypting << point << occurrence;
        };
        row("reading", RunPoint::FIRST_BLOCK_READ, 2);
        row("a part written", RunPoint::PART_WRITTEN, 1);
        row("flushed", RunPoint::OUTPUTS_FLUSHED, 1);
        row("first output named", RunPoint::OUTPUT_RENAMED, 1);
        row("first input deleted", RunPoint::INPUT_DELETED, 1);
    }
}

// Pads on another disk: wherever the run dies, every plaintext can still be
// had, and the same command finishes the run with nothing left on either
// disk but the finished files.
void TestInterrupted::killedRunWithPadsOnAnotherDiskIsFinished()
{
    QFETCH(bool, encrypting);
    QFETCH(RunPoint, point);
    QFETCH(int, occurrence);
    // A small separate file system for the pads, so outputs and inputs lie on different disks; the
    // test goes on only with it mounted.
    ScratchDisk padDisk(QStringLiteral("48m"));
    REQUIRE_MOUNTED(padDisk);
    const QString padFolder = padDisk.path();

    Fixture files;
    QStringList pads;
    // Each pad is named after its plaintext, on the pad disk.
    for (const QString &plain : qAsConst(files.plain))
        pads << padFolder + QLatin1Char('/') + QFileInfo(plain).fileName() + QStringLiteral(".otp");
    // Decryption starts from cipher files beside the plaintexts and pads on the other disk.
    if (!encrypting)
        QVERIFY(encryptPaths(files.plain, std::nullopt, nullptr, QString(), pads).ok());
    const QStringList listed = encrypting ? files.plain : files.ciphers();
    // The batch is killed while writing its pads into the folder on the other disk.
    QVERIFY(runBatchUntilKilled(encrypting, point, occurrence, listed, QString(), padFolder));

    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QString cipher = plain + QStringLiteral(".crypt");
        if (exists(plain))
            QCOMPARE(readFile(plain), files.contents.at(i));
        else
            QCOMPARE(xorBytes(readFile(cipher), readFile(pads.at(i))), files.contents.at(i));
    }

    const BatchResult result
        = encrypting ? encryptPaths(listed, std::nullopt, nullptr, QString(), pads) : decryptPaths(listed, pads);
    QVERIFY(result.ok());
    QCOMPARE(result.succeededPaths, listed);
    QStringList padNames;
    for (const QString &pad : qAsConst(pads))
        padNames << QFileInfo(pad).fileName();
    padNames.sort();
    // What lies beside the plaintexts after finishing: the cipher files when encrypting, the
    // plaintexts when decrypting; the pad disk then holds the pads after encryption and nothing
    // after decryption.
    QStringList beside;
    for (const QString &plain : qAsConst(files.plain))
        beside << QFileInfo(plain).fileName() + (encrypting ? QStringLiteral(".crypt") : QString());
    beside.sort();
    QCOMPARE(fileNames(files.dir.path()), beside);
    QCOMPARE(fileNames(padFolder), encrypting ? padNames : QStringList());
    QVERIFY(recordsOnDisk().isEmpty());
}

// Any list that names a file of an interrupted run finishes that file: the
// run's private files go, whichever list they were made for, and the rest of
// the run waits for its own files to be listed.
void TestInterrupted::anotherListFinishesTheFilesItNames()
{
    Fixture files;
    QVERIFY(runBatchUntilKilled(true, RunPoint::JOBS_DONE, 1, files.plain));

    // The first file alone is listed; no notice comes of the private files it removes.
    const BatchResult first = encryptPaths({files.plain.first()});
    QVERIFY(first.ok());
    QVERIFY(first.notices.isEmpty());
    // The other plaintexts stay untouched and only "a.txt"'s outputs are new: no private file of
    // the killed run is left in the folder, whichever file it was made for.
    QStringList expected = files.plain.mid(1);
    for (QString &path : expected)
        path = QFileInfo(path).fileName();
    expected << QStringLiteral("a.txt.crypt") << QStringLiteral("a.txt.otp");
    expected.sort();
    QCOMPARE(fileNames(files.dir.path()), expected);
    QCOMPARE(recordsOnDisk().size(), 1);
    // The record still offers the three files not yet listed.
    QCOMPARE(findInterruptedBatches().first().paths, files.plain.mid(1));

    QVERIFY(encryptPaths(files.plain.mid(1)).ok());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A run started with names relative to its working folder is recorded with
// whole paths: it is offered, and finished, from anywhere.
void TestInterrupted::relativeListIsFinishedFromAnotherFolder()
{
    Fixture files;
    QStringList names;
    for (const QString &path : qAsConst(files.plain))
        names << QFileInfo(path).fileName();
    // The names are relative to the fixture's folder, which the killed batch runs in.
    QVERIFY(runBatchUntilKilled(true, RunPoint::OUTPUTS_FLUSHED, 1, names, files.dir.path()));
    // The test's own working folder is elsewhere, so relative names would not reach the files from
    // here.
    QVERIFY(QDir::currentPath() != files.dir.path());

    const QList<InterruptedBatch> offered = findInterruptedBatches();
    QCOMPARE(offered.size(), 1);
    // The offer names whole paths, which reach the files from this folder.
    QCOMPARE(offered.first().paths, files.plain);
    QVERIFY(encryptPaths(offered.first().paths).ok());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A file the user put where the run had given an output its name is not the
// run's: it stays, and it is in the way of finishing that file alone.
void TestInterrupted::ownFileInTheWayIsKept()
{
    Fixture files;
    // Killed after the first rename: the first file's pad has its final name, its cipher file not
    // yet.
    QVERIFY(runBatchUntilKilled(true, RunPoint::OUTPUT_RENAMED, 1, files.plain));
    const QString pad = files.plain.first() + QStringLiteral(".otp");
    QVERIFY(exists(pad));
    QVERIFY(!exists(files.plain.first() + QStringLiteral(".crypt")));
    // The pad is replaced by a new file of the user's, not the one the run made.
    QVERIFY(QFile::remove(pad));
    QVERIFY(writeFile(pad, "the user's own"));

    const BatchResult result = encryptPaths(files.plain);
    // The batch itself ran; only the first file fails, with OUTPUT_EXISTS naming the user's pad,
    // which stays with its plaintext.
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, files.plain.first());
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(CryptFailure::Kind::OUTPUT_EXISTS, pad));
    QCOMPARE(readFile(pad), QByteArray("the user's own"));
    QCOMPARE(readFile(files.plain.first()), files.contents.first());
    QVERIFY(!exists(files.plain.first() + QStringLiteral(".crypt")));
    // The others are finished.
    QCOMPARE(result.succeededPaths, files.plain.mid(1));
    for (int i = 1; i < files.plain.size(); ++i) {
        QVERIFY(!exists(files.plain.at(i)));
        QCOMPARE(xorBytes(readFile(files.ciphers().at(i)), readFile(files.pads().at(i))), files.contents.at(i));
    }
}

void TestInterrupted::interruptedRunsOutputFailsItsFileAlone_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encrypt, the pad in a folder of pads") << true;
    QTest::newRow("decrypt, the restored plaintext") << false;
}

// An output that an interrupted run completed, in the way of a file of
// another list: that file fails alone, saying so, and everything of both
// stays as it is; the other files of the list finish, and the interrupted
// run's own list then finishes that run.
void TestInterrupted::interruptedRunsOutputFailsItsFileAlone()
{
    QFETCH(bool, encrypting);
    QTemporaryDir dir;
    QTemporaryDir pads;
    const QString plain = dir.filePath(QStringLiteral("a.txt"));
    const QByteArray content = sampleBytes(3000, 5);
    QVERIFY(writeFile(plain, content));
    QString leftOutput;
    QStringList interruptedList;
    QStringList interruptedPads;
    // Encryption: the pads go into a separate folder, and the killed run leaves a complete pad
    // there for "a.txt".
    if (encrypting) {
        interruptedList = QStringList {plain};
        interruptedPads = QStringList {pads.filePath(QStringLiteral("a.txt.otp"))};
        QVERIFY(runBatchUntilKilled(true, RunPoint::OUTPUTS_COMPLETE, 1, interruptedList, QString(), pads.path()));
        leftOutput = interruptedPads.first();
    } else {
        // Decryption: the killed run leaves the restored plaintext beside the cipher file it has
        // not yet deleted.
        QVERIFY(encryptPaths({plain}).ok());
        interruptedList = QStringList {plain + QStringLiteral(".crypt")};
        interruptedPads = QStringList {plain + QStringLiteral(".otp")};
        QVERIFY(runBatchUntilKilled(false, RunPoint::OUTPUTS_COMPLETE, 1, interruptedList));
        leftOutput = plain;
    }
    QVERIFY(exists(leftOutput));
    QVERIFY(exists(interruptedList.first()));

    // The other list: a file whose output the interrupted run made, and one that is free.
    QTemporaryDir other;
    QStringList listed;
    QStringList listedPads;
    // Encryption: a second "a.txt" in another folder wants the same pad in the pads folder;
    // "b.txt" has no output in the way.
    if (encrypting) {
        for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
            listed << other.filePath(name);
            QVERIFY(writeFile(listed.last(), sampleBytes(500, 7)));
            listedPads << pads.filePath(name + QStringLiteral(".otp"));
        }
    } else {
        const QByteArray pad = sampleBytes(500, 8);
        // Decryption: a cipher file named after the plaintext with ".bak", which the test expects
        // to be restored at the plaintext path the killed run left, and a cipher file of "b.txt"
        // whose plaintext path is free.
        listed << plain + QStringLiteral(".bak");
        listedPads << dir.filePath(QStringLiteral("bak.otp"));
        QVERIFY(writeFile(listed.last(), xorBytes(sampleBytes(500, 7), pad)));
        QVERIFY(writeFile(listedPads.last(), pad));
        const QString free = dir.filePath(QStringLiteral("b.txt"));
        QVERIFY(writeFile(free, sampleBytes(500, 7)));
        QVERIFY(encryptPaths({free}).ok());
        listed << free + QStringLiteral(".crypt");
        listedPads << free + QStringLiteral(".otp");
    }
    // The bytes of the blocking output and of the blocked file's cipher and pad, to show that none
    // of them changes.
    const QByteArray leftBytes = readFile(leftOutput);
    const QByteArray blockedBytes = readFile(listed.first());
    const QByteArray blockedPadBytes = readFile(listedPads.first());

    const BatchResult result = encrypting ? encryptPaths(listed, std::nullopt, nullptr, QString(), listedPads)
                                          : decryptPaths(listed, listedPads);
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, listed.first());
    // The one failure names the interrupted run's output as what is in the way, not a plain
    // existing file.
    QCOMPARE(
        result.failedFiles.first().reason, CryptFailure(CryptFailure::Kind::OUTPUT_OF_INTERRUPTED_RUN, leftOutput));
    QCOMPARE(result.succeededPaths, QStringList {listed.last()});
    QCOMPARE(readFile(leftOutput), leftBytes);
    QCOMPARE(readFile(listed.first()), blockedBytes);
    QCOMPARE(readFile(listedPads.first()), blockedPadBytes);
    // The interrupted run is still offered; nothing of it was taken over.
    QCOMPARE(findInterruptedBatches().size(), 1);

    // The same list as then finishes the interrupted run.
    const BatchResult finished = encrypting
        ? encryptPaths(interruptedList, std::nullopt, nullptr, QString(), interruptedPads)
        : decryptPaths(interruptedList, interruptedPads);
    QVERIFY(finished.ok());
    QVERIFY(!exists(interruptedList.first()));
    if (encrypting)
        QCOMPARE(xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(interruptedPads.first())), content);
    else
        QCOMPARE(readFile(plain), content);
    QVERIFY(recordsOnDisk().isEmpty());
}

// Outputs that no longer hold their input are not the input's copy: nothing
// of that file goes, and the other files finish.
void TestInterrupted::changedInputKeepsTheLeftOutputs()
{
    Fixture files;
    // Killed once every output is complete, with each plaintext still there.
    QVERIFY(runBatchUntilKilled(true, RunPoint::OUTPUTS_COMPLETE, 1, files.plain));
    const QString edited = files.plain.first();
    QFile file(edited);
    // The first plaintext grows after the batch died, so its outputs no longer hold its bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    QVERIFY(file.write("edited after the crash") > 0);
    file.close();
    const QByteArray editedContent = readFile(edited);

    const BatchResult result = encryptPaths(files.plain);
    QCOMPARE(result.failedFiles.size(), 1);
    // UNFINISHED_MISMATCH fails the edited file alone; its plaintext stays as edited and its
    // outputs stay beside it.
    QCOMPARE(result.failedFiles.first().reason.kind, CryptFailure::Kind::UNFINISHED_MISMATCH);
    QCOMPARE(result.failedFiles.first().path, edited);
    QCOMPARE(result.succeededPaths, files.plain.mid(1));
    QCOMPARE(readFile(edited), editedContent);
    QVERIFY(exists(edited + QStringLiteral(".otp")) && exists(edited + QStringLiteral(".crypt")));
    // The other files finish, and no record is kept for the mismatched file.
    QVERIFY(recordsOnDisk().isEmpty());
}

void TestInterrupted::stopAfterTheLastBlockFinishesEveryFile_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encrypt") << true;
    QTest::newRow("decrypt") << false;
}

// Stopped once every block is written: nothing is left to stop, and complete
// outputs are not thrown away. Every file finishes and no record stays.
void TestInterrupted::stopAfterTheLastBlockFinishesEveryFile()
{
    QFETCH(bool, encrypting);
    Fixture files;
    if (!encrypting)
        QVERIFY(encryptPaths(files.plain).ok());
    const QStringList listed = encrypting ? files.plain : files.ciphers();

    StopRequest stop;
    // The stop is asked for once every block is written; the batch still finishes every file.
    setRunHook([&stop](RunPoint point, const QString &) {
        if (point == RunPoint::JOBS_DONE)
            stop.request();
    });
    const BatchResult result
        = encrypting ? encryptPaths(listed, std::nullopt, &stop) : decryptPaths(listed, files.pads(), &stop);

    QVERIFY(result.ok());
    QCOMPARE(result.succeededPaths, listed);
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(encrypting));
    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QByteArray restored = encrypting
            ? xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(plain + QStringLiteral(".otp")))
            : readFile(plain);
        QCOMPARE(restored, files.contents.at(i));
    }
    QVERIFY(recordsOnDisk().isEmpty());
}

// Stopped while the split file is being read, whichever small files were
// done by then: each file is either finished or exactly as it was, and
// nothing else is left in the folder.
void TestInterrupted::stopWhileReadingLeavesEachFileWholeOrUntouched()
{
    Fixture files;
    StopRequest stop;
    const QString big = files.plain.at(1);
    // The stop is asked for when the first block of the split file is read; the small files may or
    // may not be done by then.
    setRunHook([&stop, &big](RunPoint point, const QString &path) {
        if (point == RunPoint::FIRST_BLOCK_READ && path == big)
            stop.request();
    });
    const BatchResult result = encryptPaths(files.plain, std::nullopt, &stop);

    // Every listed file is either finished or failed, and the split file never finishes.
    QVERIFY(result.succeededPaths.size() + result.failedFiles.size() == files.plain.size());
    QVERIFY(!result.succeededPaths.contains(big));
    QStringList expected;
    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QString name = QFileInfo(plain).fileName();
        // A finished file has both outputs, which give its bytes back; any other is left as it
        // was.
        if (result.succeededPaths.contains(plain)) {
            expected << name + QStringLiteral(".otp") << name + QStringLiteral(".crypt");
            QCOMPARE(xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(plain + QStringLiteral(".otp"))),
                files.contents.at(i));
        } else {
            expected << name;
            QCOMPARE(readFile(plain), files.contents.at(i));
        }
    }
    // Every failure here is STOPPED.
    for (const FileFailure &failure : result.failedFiles)
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::STOPPED);
    expected.sort();
    QCOMPARE(fileNames(files.dir.path()), expected);

    setRunHook({});
    // One record is left for the stopped files, and the same list run again without the hook
    // finishes them.
    QCOMPARE(recordsOnDisk().size(), 1);
    const BatchResult again = encryptPaths(files.plain);
    QVERIFY(again.ok());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
    QVERIFY(recordsOnDisk().isEmpty());
}

// While a batch runs, a second one on the same files leaves them alone, and
// the running batch is not offered as an interrupted one.
void TestInterrupted::runningBatchKeepsItsFiles()
{
    Fixture files;
    // exchange gives true on every call after the first, so the nested work runs once even if the
    // nested batch reaches the hook.
    std::atomic<bool> nested {false};
    BatchResult second;
    // Starts with one entry so that finding it empty shows findInterruptedBatches was run and
    // offered nothing.
    QList<InterruptedBatch> offered {InterruptedBatch()};
    setRunHook([&](RunPoint point, const QString &) {
        if (point != RunPoint::JOBS_DONE || nested.exchange(true))
            return;
        offered = findInterruptedBatches();
        // A second batch on the same files while the first is at work: each file fails IN_USE.
        second = encryptPaths(files.plain);
    });
    const BatchResult first = encryptPaths(files.plain);

    QVERIFY(first.ok());
    QVERIFY(offered.isEmpty());
    QCOMPARE(second.failedFiles.size(), files.plain.size());
    for (const FileFailure &failure : qAsConst(second.failedFiles))
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::IN_USE);
    QVERIFY(second.succeededPaths.isEmpty());
    // The first batch finishes every file regardless.
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
}

void TestInterrupted::recordThatCannotBeWrittenStartsNothing()
{
    Fixture files;
    const auto before = snapshot(files.dir.path());
    QTemporaryDir elsewhere;
    // A plain file where the state home should be, so no record can be written.
    const QString notAFolder = elsewhere.filePath(QStringLiteral("state"));
    QVERIFY(writeFile(notAFolder, "a file where the state folder would be"));
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(notAFolder));
    const BatchResult result = encryptPaths(files.plain);
    // Put back at once, so a failure below cannot leave the other tests without their state home.
    qputenv("XDG_STATE_HOME", previous);

    // No record means no file is started: each fails JOURNAL, and the folder is exactly as it was.
    QCOMPARE(result.failedFiles.size(), files.plain.size());
    for (const FileFailure &failure : qAsConst(result.failedFiles))
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::JOURNAL);
    QVERIFY(snapshot(files.dir.path()) == before);
}

// A batch killed while the parts of a large file were written, then a file
// named like one of those parts encrypted on its own: finishing the first
// batch leaves that file's pad and cipher alone.
void TestInterrupted::killedRunSparesANeighbourNamedLikeItsParts()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log"));
    const QString neighbour = dir.filePath(QStringLiteral("log.2"));
    // Two parts' worth and 100 bytes, so the file is split into three parts.
    const QByteArray logBytes = sampleBytes(int(MAX_PART_SIZE) * 2 + 100, 41);
    QVERIFY(writeFile(log, logBytes));
    QVERIFY(writeFile(neighbour, "x\n"));
    QVERIFY(runBatchUntilKilled(true, RunPoint::JOBS_DONE, 1, {log}));
    // A file named like one of the killed batch's parts is encrypted alone, between the kill and
    // the rerun.
    QVERIFY(encryptPaths({neighbour}).ok());

    // The rerun finishes "log" with no notice and leaves the neighbour's pad and cipher file as
    // they were.
    const BatchResult again = encryptPaths({log});
    QVERIFY(again.ok());
    QVERIFY(again.notices.isEmpty());
    QCOMPARE(xorBytes(readFile(neighbour + QStringLiteral(".crypt")), readFile(neighbour + QStringLiteral(".otp"))),
        QByteArray("x\n"));
    QCOMPARE(xorBytes(readFile(log + QStringLiteral(".crypt")), readFile(log + QStringLiteral(".otp"))), logBytes);
    QCOMPARE(fileNames(dir.path()),
        QStringList({QStringLiteral("log.2.crypt"), QStringLiteral("log.2.otp"), QStringLiteral("log.crypt"),
            QStringLiteral("log.otp")}));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A split file and files named like its parts, in one batch and beside it.
void TestInterrupted::neighboursNamedLikePartsAreNotInTheWay()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log"));
    const QString first = dir.filePath(QStringLiteral("log.1"));
    const QString userPad = dir.filePath(QStringLiteral("log.0.otp"));
    // Just over one part, so the file is split into two; "log.1" and "log.0.otp" are named like
    // its parts.
    QVERIFY(writeFile(log, sampleBytes(int(MAX_PART_SIZE) + 10, 42)));
    QVERIFY(writeFile(first, "first"));
    QVERIFY(writeFile(userPad, "the user's own"));

    const BatchResult result = encryptPaths({log, first});
    QVERIFY(result.ok());
    // The user's file named like a pad of a part is neither used nor removed, and "log.1" is
    // encrypted in the same batch.
    QCOMPARE(readFile(userPad), QByteArray("the user's own"));
    QCOMPARE(fileNames(dir.path()),
        QStringList({QStringLiteral("log.0.otp"), QStringLiteral("log.1.crypt"), QStringLiteral("log.1.otp"),
            QStringLiteral("log.crypt"), QStringLiteral("log.otp")}));
}

void TestInterrupted::onlyProvableLeftoversGo_data()
{
    // What lies at the name a killed batch's record gives as a leftover, and whether it goes.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("removed");
    QTest::newRow("its private file") << QStringLiteral("own") << true;
    QTest::newRow("its private name, hard-linked by the user") << QStringLiteral("hard link") << false;
    QTest::newRow("its private name, a symbolic link") << QStringLiteral("symlink") << false;
    QTest::newRow("another batch's private name") << QStringLiteral("other id") << false;
    QTest::newRow("a neighbour's ordinary name") << QStringLiteral("ordinary") << false;
    QTest::newRow("its private name in a folder reached through a link") << QStringLiteral("linked folder") << false;
    QTest::newRow("its private name, another user's file") << QStringLiteral("foreign") << false;
}

// A record proves only its own private files: anything else it names is left
// alone, named once as not Tarvel's, and the file of the record finishes.
void TestInterrupted::onlyProvableLeftoversGo()
{
    QFETCH(QString, what);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString plain = dir.filePath(QStringLiteral("a"));
    QVERIFY(writeFile(plain, "plain"));
    // By default, the private pad name of file 0 of the killed batch; the rows below move or
    // replace it.
    QString leftover = privatePath(plain, KILLED_ID, 0, std::nullopt, QStringLiteral("otp"));
    if (what == QLatin1String("other id"))
        leftover = privatePath(plain, QStringLiteral("0000111122223333"), 0, std::nullopt, QStringLiteral("otp"));
    else if (what == QLatin1String("ordinary"))
        leftover = dir.filePath(QStringLiteral("a.2.otp"));
    else if (what == QLatin1String("linked folder")) {
        // A link to the other folder, so the private name is reached through it.
        QVERIFY(QFile::link(other.path(), dir.filePath(QStringLiteral("l"))));
        leftover = privatePath(dir.filePath(QStringLiteral("l/a")), KILLED_ID, 0, std::nullopt, QStringLiteral("otp"));
    }
    if (what == QLatin1String("symlink")) {
        QVERIFY(writeFile(other.filePath(QStringLiteral("target")), "target"));
        // A link at the private name to a file elsewhere; the target must survive.
        QVERIFY(QFile::link(other.filePath(QStringLiteral("target")), leftover));
    } else {
        QVERIFY(writeFile(leftover, "left"));
    }
    if (what == QLatin1String("foreign")) {
        if (::geteuid() != 0)
            SKIP_OUTSIDE_CI("only root can give a file to another user");
        // A world-writable folder with the sticky bit, holding a private file given to another
        // user id.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        QVERIFY(::chown(QFile::encodeName(leftover).constData(), 65534, 65534) == 0);
    }
    // A second name outside the folder for the private file.
    if (what == QLatin1String("hard link"))
        QVERIFY(::link(QFile::encodeName(leftover).constData(),
                    QFile::encodeName(other.filePath(QStringLiteral("kept"))).constData())
            == 0);
    QVERIFY(leaveRecord(killedEncryptionOf(plain, {leftover})));

    const BatchResult result = encryptPaths({plain});
    QVERIFY(result.ok());
    // exists follows a link to its target, so isSymLink is needed to see that the link itself
    // stayed.
    QCOMPARE(QFileInfo(leftover).exists() || QFileInfo(leftover).isSymLink(), !removed);
    // Only the batch's own private file goes silently; each other case gives one NOT_OWN notice.
    QCOMPARE(kindsOf(result.notices),
        removed ? QList<CryptFailure::Kind>() : QList<CryptFailure::Kind> {CryptFailure::Kind::NOT_OWN});
    // The link's target is read only in the symlink row; anywhere else there is no such file.
    QCOMPARE(readFile(other.filePath(QStringLiteral("target"))).isNull(), what != QLatin1String("symlink"));
    QVERIFY(recordsOnDisk().isEmpty());
    // Named once: the record no longer names it.
    QVERIFY(encryptPaths({plain + QStringLiteral(".crypt")}).notices.isEmpty());
}

void TestInterrupted::recordsThatProveNothingAdoptNothing_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("forged identity") << QStringLiteral("forged");
    QTest::newRow("a link to a record") << QStringLiteral("symlink");
    QTest::newRow("another user's record") << QStringLiteral("foreign");
}

// The user's own pad beside a plaintext, and a record that claims it: it
// stays, and it is in the way.
void TestInterrupted::recordsThatProveNothingAdoptNothing()
{
    QFETCH(QString, record);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("a"));
    const QString pad = plain + QStringLiteral(".otp");
    QVERIFY(writeFile(plain, "plain"));
    QVERIFY(writeFile(pad, "the user's own"));
    JournalRecord claim = killedEncryptionOf(plain, {});
    // The record claims the user's pad by its real identity, with a second entry of zeros for the
    // cipher file.
    claim.files.first().identities = QStringList {identityOf(stateThroughDescriptor(pad)), QStringLiteral("0:0:0:0")};
    if (record == QLatin1String("forged"))
        claim.files.first().identities.first() = QStringLiteral("1:2:14:0");
    QVERIFY(leaveRecord(claim));
    const QString recordPath = journalFolder() + QStringLiteral("/20240101-000000000-000000000000.json");
    if (record == QLatin1String("symlink")) {
        // The record moves into the files' folder, and a link to it takes its place.
        QVERIFY(QFile::rename(recordPath, dir.filePath(QStringLiteral("record"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("record")), recordPath));
    } else if (record == QLatin1String("foreign")) {
        if (::geteuid() != 0)
            SKIP_OUTSIDE_CI("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(recordPath).constData(), 65534, 65534) == 0);
    }

    const BatchResult result = encryptPaths({plain});
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(CryptFailure::Kind::OUTPUT_EXISTS, pad));
    QCOMPARE(readFile(pad), QByteArray("the user's own"));
    QCOMPARE(readFile(plain), QByteArray("plain"));
    // A forged claim is simply not matched; a linked record or another user's record is ignored
    // with a RECORD_IGNORED notice.
    const auto expected = record == QLatin1String("forged")
        ? QList<CryptFailure::Kind>()
        : QList<CryptFailure::Kind> {CryptFailure::Kind::RECORD_IGNORED};
    QCOMPARE(kindsOf(result.notices), expected);
}

void TestInterrupted::unsafeStateFolderStartsNothing_data()
{
    using Kind = CryptFailure::Kind;
    QTest::addColumn<QString>("folder");
    QTest::addColumn<CryptFailure::Kind>("kind");
    QTest::newRow("a link to a folder") << QStringLiteral("symlink") << Kind::STATE_FOLDER_UNSAFE;
    QTest::newRow("writable by the group") << QStringLiteral("group-writable") << Kind::STATE_FOLDER_UNSAFE;
    QTest::newRow("another user's") << QStringLiteral("foreign") << Kind::STATE_FOLDER_UNSAFE;
    QTest::newRow("a plain file") << QStringLiteral("file") << Kind::STATE_FOLDER_NOT_FOLDER;
}

void TestInterrupted::unsafeStateFolderStartsNothing()
{
    QFETCH(QString, folder);
    QFETCH(CryptFailure::Kind, kind);
    Fixture files;
    const auto before = snapshot(files.dir.path());
    const QString state = journalFolder();
    // The parent exists; each row puts something other than a proper folder at the records' folder
    // itself.
    QVERIFY(QDir().mkpath(QFileInfo(state).path()));
    QTemporaryDir elsewhere;
    if (folder == QLatin1String("symlink")) {
        QVERIFY(QFile::link(elsewhere.path(), state));
    } else if (folder == QLatin1String("file")) {
        QVERIFY(writeFile(state, "not a folder"));
    } else {
        QVERIFY(QDir().mkpath(state));
        if (folder == QLatin1String("group-writable")) {
            // Writable by the group, which the batch refuses as unsafe.
            QVERIFY(::chmod(QFile::encodeName(state).constData(), 0770) == 0);
        } else {
            if (::geteuid() != 0)
                SKIP_OUTSIDE_CI("only root can give a folder to another user");
            QVERIFY(::chown(QFile::encodeName(state).constData(), 65534, 65534) == 0);
        }
    }
    const BatchResult result = encryptPaths(files.plain);
    // Removes the link or the file so later tests can make the folder; a folder stays for cleanup.
    QFile::remove(state); // the link or the file, if it is one
    QCOMPARE(result.failedFiles.size(), files.plain.size());
    for (const FileFailure &failure : qAsConst(result.failedFiles)) {
        QCOMPARE(failure.reason.kind, kind);
        // Every file fails with the row's kind, naming the records' folder.
        QCOMPARE(failure.reason.path, state);
    }
    QVERIFY(snapshot(files.dir.path()) == before);
    // Nothing was written through the link into the folder it points to.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

// A batch that holds the records' folder (suspended at its start, say) makes
// another give up after a few seconds, naming it.
void TestInterrupted::heldStateFolderIsGivenUpOn()
{
    Fixture files;
    const auto before = snapshot(files.dir.path());
    // This process holds the records' lock itself, as another batch at its start would.
    StateFolder folder;
    folder.open();
    StateLock held;
    held.lockWaiting(folder, QStringLiteral("records.lock"), STATE_FOLDER_WAIT);

    const BatchResult result = encryptPaths(files.plain);
    QCOMPARE(result.failedFiles.size(), files.plain.size());
    const CryptFailure &busy = result.failedFiles.first().reason;
    QCOMPARE(busy.kind, CryptFailure::Kind::STATE_FOLDER_BUSY);
    // The busy failure names the holder, which here is this very process.
    QCOMPARE(busy.processId, qint64(::getpid()));
    QVERIFY(!busy.processName.isEmpty());
    QVERIFY(snapshot(files.dir.path()) == before);
}

// The list of a killed batch run again while another batch works on one of
// its files: that file is left to the running batch, which finishes it.
void TestInterrupted::rerunLeavesARunningBatchAlone()
{
    Fixture files;
    // A killed batch over all four files leaves its record.
    QVERIFY(runBatchUntilKilled(true, RunPoint::JOBS_DONE, 1, files.plain));
    const QString big = files.plain.at(1);
    std::atomic<bool> nested {false};
    BatchResult rerun;
    setRunHook([&](RunPoint point, const QString &) {
        if (point != RunPoint::JOBS_DONE || nested.exchange(true))
            return;
        // While a new batch works on the split file alone, the killed batch's list is run again
        // inside it.
        rerun = encryptPaths(files.plain);
    });
    const BatchResult running = encryptPaths({big});

    QVERIFY(running.ok());
    // Only the split file fails IN_USE; the rerun finishes the other three, and the running batch
    // the split one.
    QCOMPARE(rerun.failedFiles.size(), 1);
    QCOMPARE(rerun.failedFiles.first().path, big);
    QCOMPARE(rerun.failedFiles.first().reason.kind, CryptFailure::Kind::IN_USE);
    QStringList others = files.plain;
    others.removeAt(1);
    QCOMPARE(rerun.succeededPaths, others);
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
    QVERIFY(recordsOnDisk().isEmpty());
}

// An edit to a complete pad between its flush and the deletion of the
// plaintext: the pad is no longer what was written, so the plaintext stays;
// the edited pad is not Tarvel's to remove.
void TestInterrupted::outputChangedBeforeTheInputGoesKeepsThePlaintext()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("a"));
    QVERIFY(writeFile(plain, "plain"));
    // Once both outputs are complete, the pad grows, before the plaintext would go.
    setRunHook([&plain](RunPoint point, const QString &) {
        if (point != RunPoint::OUTPUTS_COMPLETE)
            return;
        QFile pad(plain + QStringLiteral(".otp"));
        if (pad.open(QIODevice::Append))
            pad.write("edited");
    });
    const BatchResult result = encryptPaths({plain});

    QCOMPARE(result.failedFiles.size(), 1);
    const FileFailure &failure = result.failedFiles.first();
    // CHANGED names the pad, and the pad is not removed but named NOT_OWN; the plaintext stays and
    // the cipher file goes.
    QCOMPARE(failure.reason.kind, CryptFailure::Kind::CHANGED);
    QCOMPARE(failure.reason.path, plain + QStringLiteral(".otp"));
    QCOMPARE(kindsOf(failure.notRemoved), QList<CryptFailure::Kind> {CryptFailure::Kind::NOT_OWN});
    QCOMPARE(readFile(plain), QByteArray("plain"));
    QCOMPARE(fileNames(dir.path()), QStringList({QStringLiteral("a"), QStringLiteral("a.otp")}));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A private file that would not go is named, stays in its record, and goes
// in a later run of any list.
void TestInterrupted::failedRemovalIsReportedAndFinishedLater()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("a"));
    // A partial cipher file at the killed batch's private name for file 0.
    const QString leftover = privatePath(plain, KILLED_ID, 0, std::nullopt, QStringLiteral("crypt"));
    QVERIFY(writeFile(plain, "plain"));
    QVERIFY(writeFile(leftover, "partial"));
    QVERIFY(leaveRecord(killedEncryptionOf(plain, {leftover})));
    // Immutable, so removing it fails.
    if (!setImmutable(leftover, true))
        SKIP_OUTSIDE_CI("this file system or user cannot make a file immutable");
    const QString other = dir.filePath(QStringLiteral("b"));
    QVERIFY(writeFile(other, "other"));

    // A list that does not name the record's file still tries its leftovers: REMOVE_OUTPUT names
    // this one, and the record stays.
    const BatchResult first = encryptPaths({other});
    // Cleared at once, so later runs and the temporary folder's removal can delete it.
    setImmutable(leftover, false);
    QVERIFY(first.ok());
    QCOMPARE(kindsOf(first.notices), QList<CryptFailure::Kind> {CryptFailure::Kind::REMOVE_OUTPUT});
    QCOMPARE(first.notices.first().path, leftover);
    QVERIFY(QFileInfo::exists(leftover));
    QCOMPARE(recordsOnDisk().size(), 1);

    const QString third = dir.filePath(QStringLiteral("c"));
    QVERIFY(writeFile(third, "third"));
    // Another unrelated list removes the leftover silently.
    const BatchResult later = encryptPaths({third});
    QVERIFY(later.ok());
    QVERIFY(later.notices.isEmpty());
    QVERIFY(!QFileInfo::exists(leftover));
    // The record still holds its plaintext for a run that lists it.
    QVERIFY(encryptPaths({plain}).ok());
    QVERIFY(recordsOnDisk().isEmpty());
}

// Killed once a cipher file was deleted, then killed again as the same list
// started over: the record still names each file by its cipher file and pad,
// offers the cipher files, and the third run finishes them.
void TestInterrupted::decryptionKilledTwiceWhileDeletingIsFinished()
{
    Fixture files;
    QVERIFY(encryptPaths(files.plain).ok());
    // Killed once while deleting inputs, then killed again right after the rerun wrote its record.
    QVERIFY(runBatchUntilKilled(false, RunPoint::INPUT_DELETED, 1, files.ciphers()));
    QVERIFY(runBatchUntilKilled(false, RunPoint::JOURNAL_WRITTEN, 1, files.ciphers()));
    const QList<InterruptedBatch> offered = findInterruptedBatches();
    QVERIFY(!offered.isEmpty());
    // Every offer names cipher files, never restored plaintexts or pads.
    for (const InterruptedBatch &batch : offered) {
        for (const QString &path : batch.paths)
            QVERIFY2(path.endsWith(QLatin1String(".crypt")), qPrintable(path));
    }

    const BatchResult result = decryptPaths(files.ciphers(), files.pads());
    QVERIFY(result.ok());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(false));
    for (int i = 0; i < files.plain.size(); ++i)
        QCOMPARE(readFile(files.plain.at(i)), files.contents.at(i));
    QVERIFY(recordsOnDisk().isEmpty());
}

void TestInterrupted::recordWrittenInPiecesReadsBackWhole()
{
    // Many pieces, and names that JSON must escape.
    JournalRecord record;
    // A decryption record of 3000 files whose names cycle through the odd ones, with a placeholder
    // identity for each.
    record.id = QStringLiteral("00ff00ff00ff00ff");
    record.encrypting = false;
    const QStringList odd {QStringLiteral("quote\"back\\slash"), QStringLiteral("tab\tnew\nline"),
        QStringLiteral("gr\u00fc\u00dfe \U0001F600"), QString(QChar(0x01))};
    for (int i = 0; i < 3000; ++i) {
        const QString name = QStringLiteral("/d/%1-%2").arg(odd.at(i % odd.size())).arg(i);
        // Only files with an odd index have a leftover, so empty and filled lists alternate.
        record.files << JournalFile {{name + QStringLiteral(".crypt"), name + QStringLiteral(".otp")}, {name},
            {i % 2 ? QStringList {name + QStringLiteral(".plain")} : QStringList()}, {QStringLiteral("1:2:3:4")}, {},
            {}};
    }
    int pieces = 0;
    QByteArray json;
    // The sink counts the pieces and joins them, taking each.
    QVERIFY(record.writeJson([&](const QByteArray &piece) {
        ++pieces;
        json += piece;
        return true;
    }));
    QVERIFY2(pieces > 2, "a large record is written in several pieces");
    // The joined pieces are the same JSON that toJson gives, and it reads back field for field.
    QCOMPARE(json, record.toJson());
    const std::optional<JournalRecord> read = JournalRecord::fromJson(json);
    QVERIFY(read);
    QCOMPARE(read->id, record.id);
    QCOMPARE(read->encrypting, false);
    QCOMPARE(read->files.size(), record.files.size());
    for (int i = 0; i < record.files.size(); ++i) {
        QCOMPARE(read->files.at(i).inputs, record.files.at(i).inputs);
        QCOMPARE(read->files.at(i).outputs, record.files.at(i).outputs);
        QCOMPARE(read->files.at(i).leftovers, record.files.at(i).leftovers);
        QCOMPARE(read->files.at(i).identities, record.files.at(i).identities);
    }

    // A sink that fails stops the writing there.
    int calls = 0;
    // The sink takes the first piece and refuses the second: writeJson gives false and asks no
    // third piece.
    QVERIFY(!record.writeJson([&calls](const QByteArray &) { return ++calls < 2; }));
    QCOMPARE(calls, 2);
}

namespace {

// The place of a path as the batch's proof keeps it, read through a descriptor.
QString placeOf(const QString &path)
{
    return stateThroughDescriptor(path).place();
}

// A killed batch's record of one plaintext with one leftover, with the proof a batch keeps.
JournalRecord killedWithProof(const QString &plain, const QString &leftover)
{
    // Adds the place of the leftover's folder and of the leftover itself, by which a run can tell
    // that the folder moved.
    JournalRecord record = killedEncryptionOf(plain, {leftover});
    record.files.first().leftoverFolders = QStringList {placeOf(QFileInfo(leftover).path())};
    record.files.first().leftoverFiles = QStringList {placeOf(leftover)};
    return record;
}

} // namespace

void TestInterrupted::leftoverIsFollowedUntilItIsGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder renamed, its file listed from there") << QStringLiteral("renamed");
    QTest::newRow("folder moved away, then back") << QStringLiteral("away");
    QTest::newRow("medium not mounted, then mounted again") << QStringLiteral("unmounted");
}

// A leftover whose folder is not where the record says is not taken for
// gone: found where the folder went, or named at every run until it is back.
void TestInterrupted::leftoverIsFollowedUntilItIsGone()
{
    QFETCH(QString, how);
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    // Made in every row, but needed mounted only when the folder is the disk itself.
    ScratchDisk disk(QStringLiteral("1m"));
    QString folder = parent.filePath(QStringLiteral("docs"));
    if (how == QLatin1String("unmounted")) {
        REQUIRE_MOUNTED(disk);
        folder = disk.path();
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    const QString plain = folder + QStringLiteral("/big");
    const QString leftover = privatePath(plain, KILLED_ID, 0, std::nullopt, QStringLiteral("otp"));
    QVERIFY(writeFile(plain, "plain"));
    QVERIFY(writeFile(leftover, "half a pad"));
    QVERIFY(leaveRecord(killedWithProof(plain, leftover)));

    // The folder renamed, and the file listed at its new path: the leftover is found there and
    // goes, with no notice.
    if (how == QLatin1String("renamed")) {
        const QString renamed = parent.filePath(QStringLiteral("documents"));
        QVERIFY(QFile::rename(folder, renamed));
        const BatchResult result = encryptPaths({renamed + QStringLiteral("/big")});
        QVERIFY(result.ok());
        QVERIFY(result.notices.isEmpty());
        QCOMPARE(fileNames(renamed), QStringList({QStringLiteral("big.crypt"), QStringLiteral("big.otp")}));
        QVERIFY(recordsOnDisk().isEmpty());
        return;
    }
    const QString moved = elsewhere.filePath(QStringLiteral("moved"));
    if (how == QLatin1String("away")) {
        QVERIFY(QFile::rename(folder, moved));
    } else {
        // Another medium at the same mount point: the folder's place differs.
        QVERIFY(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0);
    }
    const QString other = elsewhere.filePath(QStringLiteral("other"));
    QVERIFY(writeFile(other, "other"));
    // Two runs in a row each name the leftover as away, by its plaintext, its pad role and its
    // folder, and keep the record.
    for (int run = 0; run < 2; ++run) {
        const BatchResult result = encryptPaths({other});
        QVERIFY(result.ok());
        QCOMPARE(kindsOf(result.notices), QList<CryptFailure::Kind> {CryptFailure::Kind::LEFTOVER_AWAY});
        QCOMPARE(result.notices.first().path, plain);
        QCOMPARE(result.notices.first().output, CryptFailure::Output::PAD);
        QCOMPARE(result.notices.first().otherPath, folder);
        QCOMPARE(recordsOnDisk().size(), 1);
        // The unrelated file is turned back into a single file of its name, so the next run can
        // encrypt it again.
        QVERIFY(
            QFile::remove(other + QStringLiteral(".otp")) && QFile::rename(other + QStringLiteral(".crypt"), other));
    }
    // The folder comes back where the record says, by rename or by unmounting the tmpfs.
    if (how == QLatin1String("away"))
        QVERIFY(QFile::rename(moved, folder));
    else
        QVERIFY(::umount(QFile::encodeName(folder).constData()) == 0);
    QVERIFY(QFileInfo::exists(leftover));
    // Once the folder is back, an unrelated run removes the leftover silently.
    const BatchResult back = encryptPaths({other});
    QVERIFY(back.ok());
    QVERIFY(back.notices.isEmpty());
    QVERIFY(!QFileInfo::exists(leftover));
    // The record still offers the plaintext, which the same list finishes.
    QVERIFY(encryptPaths({plain}).ok());
    QVERIFY(recordsOnDisk().isEmpty());
}

// The user may drop a run whose leftovers are away for good: it is no longer
// named, nor offered, and nothing on disk is touched.
void TestInterrupted::forgottenRunIsNoLongerLookedFor()
{
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    const QString folder = parent.filePath(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(folder));
    const QString plain = folder + QStringLiteral("/big");
    const QString leftover = privatePath(plain, KILLED_ID, 0, std::nullopt, QStringLiteral("crypt"));
    QVERIFY(writeFile(plain, "plain"));
    QVERIFY(writeFile(leftover, "half a cipher"));
    QVERIFY(leaveRecord(killedWithProof(plain, leftover)));
    // Moved away for good, so the leftover cannot be found at its recorded place.
    QVERIFY(QFile::rename(folder, elsewhere.filePath(QStringLiteral("moved"))));

    const QList<InterruptedBatch> offered = findInterruptedBatches();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().id, KILLED_ID);
    // True when the run's record is dropped, false when there is none left to drop.
    QVERIFY(forgetInterruptedRun(KILLED_ID));
    QVERIFY(!forgetInterruptedRun(KILLED_ID));
    QVERIFY(findInterruptedBatches().isEmpty());
    QVERIFY(recordsOnDisk().isEmpty());
    const QString other = elsewhere.filePath(QStringLiteral("other"));
    QVERIFY(writeFile(other, "other"));
    const BatchResult result = encryptPaths({other});
    QVERIFY(result.ok());
    QVERIFY(result.notices.isEmpty());
    // Forgetting touched nothing on disk: the leftover is still in the moved folder.
    QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("moved/")) + QFileInfo(leftover).fileName()));
}

void TestInterrupted::decryptionStepAfterTheRestoreIsFinishedBySameList_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("cipher file touched before it goes") << QStringLiteral("touched");
    QTest::newRow("cipher file will not go") << QStringLiteral("immutable");
}

// Whatever fails once the plaintext is restored, the record keeps the file,
// the report says it is restored but unfinished, and the same list finishes it.
void TestInterrupted::decryptionStepAfterTheRestoreIsFinishedBySameList()
{
    QFETCH(QString, step);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("s2"));
    const QString cipher = plain + QStringLiteral(".crypt");
    const QString pad = plain + QStringLiteral(".otp");
    QVERIFY(writeFile(plain, "secret"));
    QVERIFY(encryptPaths({plain}).ok());
    bool immutable = false;
    // At OUTPUTS_COMPLETE the plaintext is restored; then the cipher file is either touched into
    // the future or made immutable, before it would go.
    setRunHook([&](RunPoint point, const QString &) {
        if (point != RunPoint::OUTPUTS_COMPLETE)
            return;
        if (step == QLatin1String("touched")) {
            QFile file(cipher);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        } else {
            immutable = setImmutable(cipher, true);
        }
    });
    const BatchResult first = decryptPaths({cipher}, {pad});
    setRunHook({});
    if (step == QLatin1String("immutable")) {
        setImmutable(cipher, false);
        if (!immutable)
            SKIP_OUTSIDE_CI("this file system or user cannot make a file immutable");
    }
    QCOMPARE(first.failedFiles.size(), 1);
    // The file fails but is marked to finish later; its plaintext is restored, and its record
    // stays.
    QCOMPARE(first.failedFiles.first().finishLater, true);
    QCOMPARE(readFile(plain), QByteArray("secret"));
    QCOMPARE(recordsOnDisk().size(), 1);

    const BatchResult again = decryptPaths({cipher}, {pad});
    QVERIFY(again.ok());
    // The same list finishes it: only the plaintext is left.
    QCOMPARE(fileNames(dir.path()), QStringList {QStringLiteral("s2")});
    QCOMPARE(readFile(plain), QByteArray("secret"));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A record whose files are all gone, with nothing left behind, goes when read.
void TestInterrupted::spentRecordGoesWhenRead()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("gone"));
    // A record of a plaintext that never existed and with no leftovers; an unrelated run reads it
    // and removes it.
    QVERIFY(leaveRecord(killedEncryptionOf(plain, {})));
    const QString other = dir.filePath(QStringLiteral("other"));
    QVERIFY(writeFile(other, "other"));
    QVERIFY(encryptPaths({other}).ok());
    QVERIFY(recordsOnDisk().isEmpty());
}

QTEST_GUILESS_MAIN(TestInterrupted)
#include "tst_interrupted.moc"
