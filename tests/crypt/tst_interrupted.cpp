#include "crypt/crypt.h"
#include "crypt/journal.h"
#include "crypt/runhook.h"
#include "tests/support/testbytes.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

Q_DECLARE_METATYPE(RunPoint)

namespace {

// The files of a batch: a split one and small ones, with what they held.
struct Fixture
{
    QTemporaryDir dir;
    QStringList plain; // the plaintexts
    QList<QByteArray> contents;

    Fixture()
    {
        const QList<QPair<QString, int>> files {{QStringLiteral("a.txt"), 1000},
            {QStringLiteral("big.bin"), int(MAX_PART_SIZE) + 65536}, {QStringLiteral("b.txt"), 70000},
            {QStringLiteral("empty"), 0}};
        int seed = 1;
        for (const auto &file : files) {
            plain << dir.filePath(file.first);
            contents << sampleBytes(file.second, seed++);
            if (!writeFile(plain.last(), contents.last()))
                qFatal("cannot write the test files");
        }
    }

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
        QStringList names;
        for (const QString &path : plain) {
            const QString name = QFileInfo(path).fileName();
            names << (encrypted ? QStringList {name + QStringLiteral(".crypt"), name + QStringLiteral(".otp")}
                                : QStringList {name});
        }
        names.sort();
        return names;
    }
};

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// Runs a batch in a child process that dies when it reaches point for the
// occurrence-th time; true when it died there.
bool runUntilKilled(
    bool encrypting, RunPoint point, int occurrence, const QStringList &paths, const QString &workingFolder = QString())
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    child.start(QStringLiteral(BATCH_CHILD),
        QStringList {encrypting ? QStringLiteral("encrypt") : QStringLiteral("decrypt"), QString::number(int(point)),
            QString::number(occurrence)}
            + paths);
    if (!child.waitForFinished(120000))
        return false;
    return child.exitStatus() == QProcess::CrashExit;
}

QStringList recordsOnDisk()
{
    return QDir(journalFolder()).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestInterrupted : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void killedRunIsFinishedByRunningItAgain_data();
    void killedRunIsFinishedByRunningItAgain();
    void anotherListFinishesTheFilesItNames();
    void relativeListIsFinishedFromAnotherFolder();
    void ownFileInTheWayIsKept();
    void changedInputKeepsTheLeftOutputs();
    void stopFinishesCompleteFilesOnly_data();
    void stopFinishesCompleteFilesOnly();
    void stopWhileReadingLeavesEachFileWholeOrUntouched();
    void runningBatchKeepsItsFiles();
    void recordThatCannotBeWrittenStartsNothing();

private:
    QTemporaryDir m_state;
};

void TestInterrupted::initTestCase()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
}

void TestInterrupted::cleanup()
{
    setRunHook({});
    // Each test starts without records; a failed one may have left some.
    QDir(journalFolder()).removeRecursively();
}

void TestInterrupted::killedRunIsFinishedByRunningItAgain_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<RunPoint>("point");
    QTest::addColumn<int>("occurrence");
    for (const bool encrypting : {true, false}) {
        const QString direction = encrypting ? QStringLiteral("encrypt, ") : QStringLiteral("decrypt, ");
        const auto row = [&direction, encrypting](const char *name, RunPoint point, int occurrence) {
            QTest::newRow(qPrintable(direction + QLatin1String(name))) << encrypting << point << occurrence;
        };
        row("record written", RunPoint::JOURNAL_WRITTEN, 1);
        row("reading", RunPoint::FIRST_BLOCK_READ, 2);
        row("parts written", RunPoint::JOBS_DONE, 1);
        row("joining", RunPoint::PART_APPENDED, 1);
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
    if (!encrypting)
        QVERIFY(encryptPaths(files.plain).ok());
    const QStringList listed = encrypting ? files.plain : files.ciphers();
    QVERIFY(runUntilKilled(encrypting, point, occurrence, listed));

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
    const QList<InterruptedBatch> interrupted = findInterruptedBatches();
    QCOMPARE(interrupted.size(), 1);
    QCOMPARE(interrupted.first().encrypting, encrypting);
    QCOMPARE(interrupted.first().paths, listed);

    const BatchResult result = encrypting ? encryptPaths(listed) : decryptPaths(listed, files.pads());
    for (const FileFailure &failure : result.failedFiles)
        qWarning("%s: kind %d", qPrintable(failure.path), int(failure.reason.kind));
    QVERIFY(result.ok());
    QCOMPARE(result.succeededPaths, listed);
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

// Any list that names a file of an interrupted run finishes that file: the
// run's private files go, whichever list they were made for, and the rest of
// the run waits for its own files to be listed.
void TestInterrupted::anotherListFinishesTheFilesItNames()
{
    Fixture files;
    QVERIFY(runUntilKilled(true, RunPoint::JOBS_DONE, 1, files.plain));

    const BatchResult first = encryptPaths({files.plain.first()});
    QVERIFY(first.ok());
    QVERIFY(first.notices.isEmpty());
    QStringList expected = files.plain.mid(1);
    for (QString &path : expected)
        path = QFileInfo(path).fileName();
    expected << QStringLiteral("a.txt.crypt") << QStringLiteral("a.txt.otp");
    expected.sort();
    QCOMPARE(fileNames(files.dir.path()), expected);
    QCOMPARE(recordsOnDisk().size(), 1);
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
    QVERIFY(runUntilKilled(true, RunPoint::OUTPUTS_FLUSHED, 1, names, files.dir.path()));
    QVERIFY(QDir::currentPath() != files.dir.path());

    const QList<InterruptedBatch> offered = findInterruptedBatches();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().paths, files.plain);
    QVERIFY(encryptPaths(offered.first().paths).ok());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
    QVERIFY(recordsOnDisk().isEmpty());
}

// A file the user put where the run had given an output its name is not the
// run's: it stays, and it is in the way of finishing that file.
void TestInterrupted::ownFileInTheWayIsKept()
{
    Fixture files;
    QVERIFY(runUntilKilled(true, RunPoint::OUTPUT_RENAMED, 1, files.plain));
    const QString pad = files.plain.first() + QStringLiteral(".otp");
    QVERIFY(exists(pad));
    QVERIFY(!exists(files.plain.first() + QStringLiteral(".crypt")));
    QVERIFY(QFile::remove(pad));
    QVERIFY(writeFile(pad, "the user's own"));

    const BatchResult result = encryptPaths(files.plain);
    QCOMPARE(result.error, BatchResult::Error::OUTPUTS_EXIST);
    QCOMPARE(result.existingOutputs, QStringList {pad});
    QVERIFY(result.unfinishedOutputs.isEmpty());
    QCOMPARE(readFile(pad), QByteArray("the user's own"));
    QCOMPARE(readFile(files.plain.first()), files.contents.first());
}

// Outputs that no longer hold their input are not the input's copy: nothing
// of that file goes, and the other files finish.
void TestInterrupted::changedInputKeepsTheLeftOutputs()
{
    Fixture files;
    QVERIFY(runUntilKilled(true, RunPoint::OUTPUTS_COMPLETE, 1, files.plain));
    const QString edited = files.plain.first();
    QFile file(edited);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    QVERIFY(file.write("edited after the crash") > 0);
    file.close();
    const QByteArray editedContent = readFile(edited);

    const BatchResult result = encryptPaths(files.plain);
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().reason.kind, CryptFailure::Kind::UNFINISHED_MISMATCH);
    QCOMPARE(result.failedFiles.first().path, edited);
    QCOMPARE(result.succeededPaths, files.plain.mid(1));
    QCOMPARE(readFile(edited), editedContent);
    QVERIFY(exists(edited + QStringLiteral(".otp")) && exists(edited + QStringLiteral(".crypt")));
    QVERIFY(recordsOnDisk().isEmpty());
}

void TestInterrupted::stopFinishesCompleteFilesOnly_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encrypt") << true;
    QTest::newRow("decrypt") << false;
}

// Stopped once every part is written, before the joins: whole files are
// complete and finish; the split file keeps its input and loses its parts.
void TestInterrupted::stopFinishesCompleteFilesOnly()
{
    QFETCH(bool, encrypting);
    Fixture files;
    if (!encrypting)
        QVERIFY(encryptPaths(files.plain).ok());
    const auto before = snapshot(files.dir.path());
    const QStringList listed = encrypting ? files.plain : files.ciphers();

    StopRequest stop;
    setRunHook([&stop](RunPoint point, const QString &) {
        if (point == RunPoint::JOBS_DONE)
            stop.request();
    });
    const BatchResult result
        = encrypting ? encryptPaths(listed, std::nullopt, &stop) : decryptPaths(listed, files.pads(), &stop);

    const int big = 1;
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, listed.at(big));
    QCOMPARE(result.failedFiles.first().reason.kind, CryptFailure::Kind::STOPPED);
    QCOMPARE(result.failedFiles.first().reason.path, listed.at(big));
    QStringList done = listed;
    done.removeAt(big);
    QCOMPARE(result.succeededPaths, done);

    // The split file is as it was, and only it is left as it was.
    const QString name = QFileInfo(files.plain.at(big)).fileName();
    QStringList expected = files.finishedNames(encrypting);
    QStringList unchanged;
    if (encrypting) {
        expected.removeAll(name + QStringLiteral(".otp"));
        expected.removeAll(name + QStringLiteral(".crypt"));
        unchanged << name;
    } else {
        expected.removeAll(name);
        unchanged << name + QStringLiteral(".otp") << name + QStringLiteral(".crypt");
    }
    expected += unchanged;
    expected.sort();
    QCOMPARE(fileNames(files.dir.path()), expected);
    const auto after = snapshot(files.dir.path());
    for (const QString &kept : qAsConst(unchanged))
        QCOMPARE(after.value(kept), before.value(kept));

    // Stopped is interrupted: the same list again counts the finished files as done.
    setRunHook({});
    QCOMPARE(recordsOnDisk().size(), 1);
    const BatchResult again = encrypting ? encryptPaths(listed) : decryptPaths(listed, files.pads());
    QVERIFY(again.ok());
    QCOMPARE(again.succeededPaths, listed);
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(encrypting));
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
    setRunHook([&stop, &big](RunPoint point, const QString &path) {
        if (point == RunPoint::FIRST_BLOCK_READ && path == big)
            stop.request();
    });
    const BatchResult result = encryptPaths(files.plain, std::nullopt, &stop);

    QVERIFY(result.succeededPaths.size() + result.failedFiles.size() == files.plain.size());
    QVERIFY(!result.succeededPaths.contains(big));
    QStringList expected;
    for (int i = 0; i < files.plain.size(); ++i) {
        const QString &plain = files.plain.at(i);
        const QString name = QFileInfo(plain).fileName();
        if (result.succeededPaths.contains(plain)) {
            expected << name + QStringLiteral(".otp") << name + QStringLiteral(".crypt");
            QCOMPARE(xorBytes(readFile(plain + QStringLiteral(".crypt")), readFile(plain + QStringLiteral(".otp"))),
                files.contents.at(i));
        } else {
            expected << name;
            QCOMPARE(readFile(plain), files.contents.at(i));
        }
    }
    for (const FileFailure &failure : result.failedFiles)
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::STOPPED);
    expected.sort();
    QCOMPARE(fileNames(files.dir.path()), expected);

    setRunHook({});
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
    std::atomic<bool> nested {false};
    BatchResult second;
    QList<InterruptedBatch> offered {InterruptedBatch()};
    setRunHook([&](RunPoint point, const QString &) {
        if (point != RunPoint::JOBS_DONE || nested.exchange(true))
            return;
        offered = findInterruptedBatches();
        second = encryptPaths(files.plain);
    });
    const BatchResult first = encryptPaths(files.plain);

    QVERIFY(first.ok());
    QVERIFY(offered.isEmpty());
    QCOMPARE(second.failedFiles.size(), files.plain.size());
    for (const FileFailure &failure : qAsConst(second.failedFiles))
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::IN_USE);
    QVERIFY(second.succeededPaths.isEmpty());
    QCOMPARE(fileNames(files.dir.path()), files.finishedNames(true));
}

void TestInterrupted::recordThatCannotBeWrittenStartsNothing()
{
    Fixture files;
    const auto before = snapshot(files.dir.path());
    QTemporaryDir elsewhere;
    const QString notAFolder = elsewhere.filePath(QStringLiteral("state"));
    QVERIFY(writeFile(notAFolder, "a file where the state folder would be"));
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(notAFolder));
    const BatchResult result = encryptPaths(files.plain);
    qputenv("XDG_STATE_HOME", previous);

    QCOMPARE(result.failedFiles.size(), files.plain.size());
    for (const FileFailure &failure : qAsConst(result.failedFiles))
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::JOURNAL);
    QVERIFY(snapshot(files.dir.path()) == before);
}

QTEST_GUILESS_MAIN(TestInterrupted)
#include "tst_interrupted.moc"
