#include "crypt/batch.h"
#include "crypt/batchprogress.h"
#include "crypt/crypt.h"
#include "crypt/osrandom.h"
#include "crypt/parts.h"
#include "crypt/progress.h"
#include "crypt/runhook.h"
#include "crypt/spacecheck.h"
#include "crypt/storagesync.h"
#include "tests/support/scratchdisk.h"
#include "tests/support/stdoutcapture.h"
#include "tests/support/testbytes.h"
#include "tests/support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

Q_DECLARE_METATYPE(CryptFailure::Kind)
Q_DECLARE_METATYPE(RunPoint)

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Progress reported as fraction * progressMod + progressOffset, measured every pollPeriod.
ProgressOptions scaled(int progressMod, int progressOffset, std::chrono::milliseconds pollPeriod = SLEEP_TIME)
{
    ProgressOptions options;
    options.progressMod = progressMod;
    options.progressOffset = progressOffset;
    options.pollPeriod = pollPeriod;
    return options;
}

QByteArray randomBytes(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    fillFromOsRandom(bytes.data(), std::size_t(size));
    return bytes;
}

// What transform threw; an UNEXPECTED failure when it threw nothing.
CryptFailure failureOf(const std::function<void()> &transform)
{
    try {
        transform();
    } catch (const CryptError &error) {
        return error.failure();
    }
    return CryptFailure(CryptFailure::Kind::UNEXPECTED, QStringLiteral("nothing thrown"));
}

// Collects progress reports from the watcher's thread.
struct ReportLog
{
    std::mutex mutex;
    QList<double> values;

    ProgressReporter reporter()
    {
        return [this](double value) {
            const std::lock_guard<std::mutex> lock(mutex);
            values << value;
        };
    }
};

} // namespace

// Lets QCOMPARE show two failures that differ.
char *toString(const CryptFailure &failure)
{
    return QTest::toString(
        QStringLiteral("kind %1, path \"%2\", errno %3, text \"%4\", other \"%5\", sizes %6/%7, links %8")
            .arg(QString::number(int(failure.kind)), failure.path, QString::number(failure.errorCode),
                failure.systemText, failure.otherPath, QString::number(failure.size),
                QString::number(failure.otherSize), QString::number(failure.linkCount)));
}

class TestCrypt : public QObject
{
    Q_OBJECT

public:
    // Before Qt starts threads: the scratch disks need a mount namespace of the test's own.
    static void initMain() { enterPrivateMountNamespace(); }

private slots:
    void partLayout_data();
    void partLayout();
    void plaintextPathCut_data();
    void plaintextPathCut();
    void roundTrip_data();
    void roundTrip();
    void lastPartFiles_data();
    void lastPartFiles();
    void splitFileJoinedByStitches_data();
    void splitFileJoinedByStitches();
    void failedTransformLeavesNothing();
    void outputsAreNamedOnlyOnceComplete();
    void externalPadSlices();
    void padsDifferBetweenFilesAndRuns();
    void watcherArithmetic_data();
    void watcherArithmetic();
    void watcherStopsAtTotal();
    void watcherFollowsTheCount();
    void batchCountsItsProgress();
    void watcherSilentForEmptyBatch();
    void flushTogetherOnlyWhenLittleElseIsUnsaved_data();
    void flushTogetherOnlyWhenLittleElseIsUnsaved();
    void runnerReturnsWhenBatchFails();
    void runnerNamesEveryFileWhenBatchThrows();
    void batchEndWakesTheWatcher();
    void existingOutputsFailTheirFile_data();
    void existingOutputsFailTheirFile();
    void collidingOutputsStopBatch_data();
    void collidingOutputsStopBatch();
    void badInputFailsAlone_data();
    void badInputFailsAlone();
    void padSizeMismatch();
    void listLengthMismatch();
    void fileNameWithoutDot_data();
    void fileNameWithoutDot();
    void sharedPadOutlivesFailedFile();
    void unwritableFolder();
    void fullDisk_data();
    void fullDisk();
    void failingFileAmongGoodOnes();
    void padsKeptOnAnotherDisk_data();
    void padsKeptOnAnotherDisk();
    void spaceShortfallCountsThePeak_data();
    void spaceShortfallCountsThePeak();
    void permissionsFollowTheFile_data();
    void permissionsFollowTheFile();
    void linksAreRefused_data();
    void linksAreRefused();
    void inputEditedDuringRun_data();
    void inputEditedDuringRun();
    void sharedPadOutlivesFileChangedBeforeDeletion();
    void padSizeMismatchNamesEveryFailure();

private:
    QTemporaryDir m_dir;
};

void TestCrypt::partLayout_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("parts");
    QTest::newRow("empty") << qint64(0) << 0;
    QTest::newRow("exactly 32 MiB, whole") << MAX_PART_SIZE << 0;
    QTest::newRow("32 MiB + 1") << MAX_PART_SIZE + 1 << 2;
    QTest::newRow("exactly 64 MiB, last part empty") << 2 * MAX_PART_SIZE << 3;
    QTest::newRow("100 MiB") << 100 * 1024 * 1024LL << 4;
}

void TestCrypt::partLayout()
{
    QFETCH(qint64, size);
    QFETCH(int, parts);
    QCOMPARE(partCount(size), parts);
}

void TestCrypt::plaintextPathCut_data()
{
    QTest::addColumn<QString>("cryptPath");
    QTest::addColumn<QString>("plainPath");
    QTest::newRow("cipher file") << QStringLiteral("/data/report.txt.crypt") << QStringLiteral("/data/report.txt");
    // The cut is made in the file name: a dotted folder never shortens the path.
    QTest::newRow("dotted folder, plain file name") << QStringLiteral("/data/my.folder/file") << QString();
    QTest::newRow("dotted folder, dotted file name")
        << QStringLiteral("photos.2024/cipher.crypt") << QStringLiteral("photos.2024/cipher");
    QTest::newRow("no dot at all") << QStringLiteral("file") << QString();
    QTest::newRow("a name that is all extension") << QStringLiteral("/data/.crypt") << QString();
    QTest::newRow("hidden file") << QStringLiteral("/data/.notes.crypt") << QStringLiteral("/data/.notes");
}

void TestCrypt::plaintextPathCut()
{
    QFETCH(QString, cryptPath);
    QFETCH(QString, plainPath);
    QCOMPARE(plaintextPath(cryptPath), plainPath);
}

void TestCrypt::roundTrip_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("small") << qint64(1000);
    QTest::newRow("exactly 32 MiB") << MAX_PART_SIZE;
    QTest::newRow("32 MiB + 1") << MAX_PART_SIZE + 1;
    QTest::newRow("exactly 64 MiB") << 2 * MAX_PART_SIZE;
}

// Encryption leaves exactly a pad and a cipher file that XOR to the plaintext;
// decryption brings the plaintext back byte for byte and leaves nothing else.
void TestCrypt::roundTrip()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    const QByteArray plain = randomBytes(size);
    QVERIFY(writeFile(path, plain));

    BatchResult result = encryptPaths({path});
    QVERIFY(result.ok());
    QCOMPARE(result.succeededPaths, QStringList {path});
    QCOMPARE(fileNames(dir.path()), (QStringList {QStringLiteral("data.bin.crypt"), QStringLiteral("data.bin.otp")}));
    const QByteArray pad = readFile(path + QLatin1String(".otp"));
    const QByteArray cipher = readFile(path + QLatin1String(".crypt"));
    QCOMPARE(pad.size(), plain.size());
    QCOMPARE(cipher.size(), plain.size());
    QVERIFY(xorBytes(cipher, pad) == plain);

    result = decryptPaths({path + QLatin1String(".crypt")}, {path + QLatin1String(".otp")});
    QVERIFY(result.ok());
    QCOMPARE(fileNames(dir.path()), QStringList {QStringLiteral("data.bin")});
    QVERIFY(readFile(path) == plain);
}

void TestCrypt::lastPartFiles_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("lastPart");
    QTest::addColumn<qint64>("lastPartSize");
    QTest::newRow("32 MiB + 1: one byte") << MAX_PART_SIZE + 1 << 1 << qint64(1);
    QTest::newRow("64 MiB: empty") << 2 * MAX_PART_SIZE << 2 << qint64(0);
}

// The last part of a split file gets its own part files, empty ones included.
void TestCrypt::lastPartFiles()
{
    QFETCH(qint64, size);
    QFETCH(int, lastPart);
    QFETCH(qint64, lastPartSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big"));
    QVERIFY(writeSparseFile(path, size));
    const QString base = path + QLatin1Char('.') + QString::number(lastPart);

    encryptPart(path, lastPart, std::nullopt);
    QCOMPARE(QFileInfo(base + QLatin1String(".otp")).size(), lastPartSize);
    QCOMPARE(QFileInfo(base + QLatin1String(".crypt")).size(), lastPartSize);

    QVERIFY(QFile::rename(path, path + QLatin1String(".crypt")));
    decryptPart(path + QLatin1String(".crypt"), path + QLatin1String(".crypt"), lastPart);
    QVERIFY(QFileInfo::exists(base + QLatin1String(".part")));
    QCOMPARE(QFileInfo(base + QLatin1String(".part")).size(), lastPartSize);
}

void TestCrypt::splitFileJoinedByStitches_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("one byte beyond a part") << MAX_PART_SIZE + 1;
    QTest::newRow("two whole parts, the third empty") << 2 * MAX_PART_SIZE;
}

// A split file through its part transforms and the stitches: the joined pad
// and cipher hold the plaintext, and decrypting the parts and stitching them
// gives it back byte for byte; no part file is left.
void TestCrypt::splitFileJoinedByStitches()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big"));
    const QByteArray plain = randomBytes(int(size));
    QVERIFY(writeFile(path, plain));
    const int parts = partCount(size);

    for (int part = 0; part < parts; ++part)
        encryptPart(path, part, std::nullopt);
    stitchEncryptionParts(path, parts);
    QCOMPARE(fileNames(dir.path()),
        QStringList({QStringLiteral("big"), QStringLiteral("big.crypt"), QStringLiteral("big.otp")}));
    const QString cipher = path + QLatin1String(".crypt");
    const QString pad = path + QLatin1String(".otp");
    QCOMPARE(xorBytes(readFile(cipher), readFile(pad)), plain);

    QVERIFY(QFile::remove(path));
    for (int part = 0; part < parts; ++part)
        decryptPart(cipher, pad, part);
    stitchDecryptionParts(path, parts);
    QCOMPARE(fileNames(dir.path()),
        QStringList({QStringLiteral("big"), QStringLiteral("big.crypt"), QStringLiteral("big.otp")}));
    QCOMPARE(readFile(path), plain);
}

// A transform that fails removes what it created and never touches a file
// that was there before.
void TestCrypt::failedTransformLeavesNothing()
{
    QTemporaryDir dir;
    const QString cipher = dir.filePath(QStringLiteral("a.crypt"));
    QVERIFY(writeFile(cipher, randomBytes(100)));
    // A missing pad: decryption opens its inputs before it creates its output.
    const QString pad = dir.filePath(QStringLiteral("a.otp"));
    QCOMPARE(failureOf([&] { decryptPart(cipher, pad, std::nullopt); }),
        CryptFailure(CryptFailure::Kind::OPEN, pad, ENOENT));
    QCOMPARE(fileNames(dir.path()), QStringList {QStringLiteral("a.crypt")});
    // An input that vanished before its job ran.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    QCOMPARE(failureOf([&] { encryptPart(gone, std::nullopt); }), CryptFailure(CryptFailure::Kind::OPEN, gone, ENOENT));
    QCOMPARE(fileNames(dir.path()), QStringList {QStringLiteral("a.crypt")});
    // A cipher output that appeared after the batch's check is left alone, and
    // the pad file already written for it goes again.
    const QString plain = dir.filePath(QStringLiteral("b"));
    QVERIFY(writeFile(plain, randomBytes(100)));
    QVERIFY(writeFile(plain + QLatin1String(".crypt"), "someone else's"));
    QCOMPARE(failureOf([&] { encryptPart(plain, std::nullopt); }),
        CryptFailure(CryptFailure::Kind::CREATE, plain + QLatin1String(".crypt"), EEXIST));
    QCOMPARE(fileNames(dir.path()),
        (QStringList {QStringLiteral("a.crypt"), QStringLiteral("b"), QStringLiteral("b.crypt")}));
    QCOMPARE(readFile(plain + QLatin1String(".crypt")), QByteArray("someone else's"));
}

namespace {

// Whether folder takes unnamed files (ext4, tmpfs and the like do; FAT and
// the suite's named-outputs run do not).
bool takesUnnamedFiles(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// While a batch writes and flushes, its outputs have no name in a folder
// that takes unnamed files: a kill leaves nothing to clean. Elsewhere they
// have private names of the batch until they are complete.
void TestCrypt::outputsAreNamedOnlyOnceComplete()
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString big = dir.filePath(QStringLiteral("big"));
    QVERIFY(writeFile(small, randomBytes(5000)));
    QVERIFY(writeSparseFile(big, MAX_PART_SIZE + 100));
    QStringList seenWhileWriting;
    QStringList seenWhenFlushed;
    std::mutex mutex;
    setRunHook([&](RunPoint point, const QString &) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (point == RunPoint::PART_WRITTEN)
            seenWhileWriting += fileNames(dir.path());
        else if (point == RunPoint::OUTPUTS_FLUSHED)
            seenWhenFlushed = fileNames(dir.path());
    });
    const BatchResult result = encryptPaths({small, big});
    setRunHook({});
    QVERIFY(result.ok());

    const QStringList inputs {QStringLiteral("big"), QStringLiteral("small")};
    QVERIFY(!seenWhileWriting.isEmpty());
    if (takesUnnamedFiles(dir.path())) {
        seenWhileWriting.removeDuplicates();
        QCOMPARE(seenWhileWriting, inputs);
        QCOMPARE(seenWhenFlushed, inputs);
    } else {
        // Pad and cipher of each, hidden, with the batch's id.
        QCOMPARE(seenWhenFlushed.size(), 6);
        for (const QString &name : seenWhenFlushed)
            QVERIFY2(inputs.contains(name) || hasPrivateName(name), qPrintable(name));
    }
    QCOMPARE(fileNames(dir.path()),
        QStringList({QStringLiteral("big.crypt"), QStringLiteral("big.otp"), QStringLiteral("small.crypt"),
            QStringLiteral("small.otp")}));
}

// Files of 300 and 500 bytes under a pad of 1024: bytes 0-299 and 300-799.
void TestCrypt::externalPadSlices()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    const QByteArray firstPlain = randomBytes(300);
    const QByteArray secondPlain = randomBytes(500);
    QVERIFY(writeFile(first, firstPlain));
    QVERIFY(writeFile(second, secondPlain));
    const QByteArray pad = randomBytes(1024);

    ReportLog log;
    const BatchResult result = encryptPathsWithProgress({first, second}, log.reporter(), pad, scaled(90, 10));
    QVERIFY(result.ok());
    QCOMPARE(readFile(first + QLatin1String(".otp")), pad.mid(0, 300));
    QCOMPARE(readFile(second + QLatin1String(".otp")), pad.mid(300, 500));
    QCOMPARE(readFile(first + QLatin1String(".crypt")), xorBytes(firstPlain, pad.mid(0, 300)));
    QCOMPARE(readFile(second + QLatin1String(".crypt")), xorBytes(secondPlain, pad.mid(300, 500)));
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(!log.values.isEmpty());
    QCOMPARE(log.values.last(), 100.0);
}

void TestCrypt::padsDifferBetweenFilesAndRuns()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    const QByteArray plain(4096, 'x');
    QVERIFY(writeFile(a, plain));
    QVERIFY(writeFile(b, plain));

    QVERIFY(encryptPaths({a, b}).ok());
    const QByteArray firstPad = readFile(a + QLatin1String(".otp"));
    QCOMPARE(firstPad.size(), plain.size());
    QVERIFY(firstPad != readFile(b + QLatin1String(".otp")));

    QVERIFY(decryptPaths({a + QLatin1String(".crypt")}, {a + QLatin1String(".otp")}).ok());
    QCOMPARE(readFile(a), plain);
    QVERIFY(encryptPaths({a}).ok());
    QVERIFY(readFile(a + QLatin1String(".otp")) != firstPad);
}

void TestCrypt::watcherArithmetic_data()
{
    // Listed files are "name=size" (sparse, so sizes above 32 MiB cost
    // nothing); counted is what the batch says it has done.
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<int>("progressMod");
    QTest::addColumn<int>("progressOffset");
    QTest::addColumn<double>("expected");

    const QString twice = QString::number(2 * MAX_PART_SIZE);
    QTest::newRow("encrypt, small file half done")
        << true << QStringList {QStringLiteral("a=1000")} << qint64(500) << 90 << 10 << 55.0;
    QTest::newRow("encrypt, split file, one part of two done")
        << true << QStringList {QStringLiteral("big=") + twice} << MAX_PART_SIZE << 100 << 0 << 50.0;
    QTest::newRow("encrypt, a small and a split file")
        << true << QStringList {QStringLiteral("a=") + QString::number(MAX_PART_SIZE), QStringLiteral("big=") + twice}
        << MAX_PART_SIZE << 100 << 0 << 100.0 / 3;
    QTest::newRow("encrypt, nothing done yet")
        << true << QStringList {QStringLiteral("a=1000")} << qint64(0) << 90 << 10 << 10.0;
    // A file that grew after the watcher measured it cannot take the bar past its end.
    QTest::newRow("encrypt, more counted than listed")
        << true << QStringList {QStringLiteral("a=1000")} << qint64(1500) << 100 << 0 << 100.0;
    QTest::newRow("decrypt, a quarter done")
        << false << QStringList {QStringLiteral("a.txt.crypt=1000"), QStringLiteral("b.txt.crypt=3000")} << qint64(1000)
        << 100 << 0 << 25.0;
}

// The watcher is driven by a count set here; with the batch marked as ended
// it reads once, reports once and returns.
void TestCrypt::watcherArithmetic()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, inputs);
    QFETCH(qint64, counted);
    QFETCH(int, progressMod);
    QFETCH(int, progressOffset);
    QFETCH(double, expected);

    QTemporaryDir dir;
    QStringList paths;
    for (const QString &entry : inputs) {
        paths << dir.filePath(entry.section(QLatin1Char('='), 0, 0));
        QVERIFY(writeSparseFile(paths.last(), entry.section(QLatin1Char('='), 1).toLongLong()));
    }
    const QString batchId = newBatchId();
    const std::shared_ptr<BatchProgress> progress = registerProgress(batchId);
    progress->doneBytes = counted;
    ReportLog log;
    EndSignal ended;
    ended.set();
    if (encrypting)
        watchEncryptionProgress(paths, log.reporter(), scaled(progressMod, progressOffset), &ended, batchId);
    else
        watchDecryptionProgress(paths, log.reporter(), scaled(progressMod, progressOffset), &ended, batchId);
    QCOMPARE(log.values.size(), 1);
    QCOMPARE(log.values.first(), expected);
}

// Without an end signal the watcher goes on until the batch counts the total,
// and its last report is exactly progressMod + progressOffset; with nothing
// to follow at all it reports once and returns.
void TestCrypt::watcherStopsAtTotal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));
    QVERIFY(writeFile(path, QByteArray(1000, 'a')));
    const QString batchId = newBatchId();
    const std::shared_ptr<BatchProgress> progress = registerProgress(batchId);
    progress->doneBytes = 1000;
    ReportLog log;
    watchEncryptionProgress({path}, log.reporter(), scaled(90, 10), nullptr, batchId);
    QCOMPARE(log.values, QList<double> {100.0});

    ReportLog alone;
    watchEncryptionProgress({path}, alone.reporter(), scaled(90, 10), nullptr, newBatchId());
    QCOMPARE(alone.values, QList<double> {10.0});
}

// The watcher follows the count as the batch raises it, at its period,
// never backwards, and ends once the count reaches the total.
void TestCrypt::watcherFollowsTheCount()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));
    QVERIFY(writeFile(path, QByteArray(1000, 'a')));
    const QString batchId = newBatchId();
    const std::shared_ptr<BatchProgress> progress = registerProgress(batchId);
    progress->doneBytes = 500;
    ReportLog log;
    std::thread watcher([&] {
        watchEncryptionProgress(
            {path}, log.reporter(), scaled(100, 0, std::chrono::milliseconds(20)), nullptr, batchId);
    });
    const auto reports = [&log] {
        const std::lock_guard<std::mutex> lock(log.mutex);
        return log.values;
    };
    QTRY_VERIFY(!reports().isEmpty());
    QCOMPARE(reports().first(), 50.0);
    progress->doneBytes = 1000;
    watcher.join(); // it ends once the count reaches the total
    const QList<double> seen = reports();
    QCOMPARE(seen.last(), 100.0);
    QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
}

// A real batch's reports, split file and small file together: from the
// first to the last they never go back, and the last is the whole.
void TestCrypt::batchCountsItsProgress()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big"));
    const QString small = dir.filePath(QStringLiteral("small"));
    QVERIFY(writeFile(big, randomBytes(int(MAX_PART_SIZE + 4096))));
    QVERIFY(writeFile(small, randomBytes(1000)));
    ReportLog log;
    const BatchResult result = encryptPathsWithProgress(
        {big, small}, log.reporter(), std::nullopt, scaled(100, 0, std::chrono::milliseconds(5)));
    QVERIFY(result.ok());
    QVERIFY(!log.values.isEmpty());
    QVERIFY(std::is_sorted(log.values.cbegin(), log.values.cend()));
    QCOMPARE(log.values.last(), 100.0);
}

void TestCrypt::flushTogetherOnlyWhenLittleElseIsUnsaved_data()
{
    QTest::addColumn<qint64>("ownBytes");
    QTest::addColumn<qint64>("ownFiles");
    QTest::addColumn<std::optional<qint64>>("unsaved");
    QTest::addColumn<bool>("together");

    const qint64 mib = 1024 * 1024;
    // As measured: 40,000 outputs of 4 KiB left about 18 MiB of the file system's own records unsaved.
    QTest::newRow("small outputs with their records")
        << 160 * mib << qint64(40000) << std::optional<qint64>(178 * mib) << true;
    QTest::newRow("a little of others' data") << 8 * mib << qint64(2) << std::optional<qint64>(20 * mib) << true;
    QTest::newRow("another program writing 2 GiB")
        << 160 * mib << qint64(40000) << std::optional<qint64>(2048 * mib) << false;
    QTest::newRow("others' data just too much") << 8 * mib << qint64(0) << std::optional<qint64>(25 * mib) << false;
    QTest::newRow("unsaved data unknown") << 8 * mib << qint64(2) << std::optional<qint64>() << false;
    // Some of a large batch's own data may be on disk already: what looks like its own may be others'.
    QTest::newRow("large outputs") << 2048 * mib << qint64(2) << std::optional<qint64>(0) << false;
}

// One flush of the whole file system waits for every program's unsaved data:
// only taken when there is next to none besides the batch's own.
void TestCrypt::flushTogetherOnlyWhenLittleElseIsUnsaved()
{
    QFETCH(qint64, ownBytes);
    QFETCH(qint64, ownFiles);
    QFETCH(std::optional<qint64>, unsaved);
    QFETCH(bool, together);
    QCOMPARE(StorageSync::mayFlushTogether(ownBytes, ownFiles, unsaved), together);
}

void TestCrypt::watcherSilentForEmptyBatch()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty"));
    QVERIFY(writeFile(path, QByteArray()));
    ReportLog log;
    watchEncryptionProgress({path}, log.reporter());
    QVERIFY(log.values.isEmpty());
}

// A batch that never writes its outputs must not leave the runner waiting.
void TestCrypt::runnerReturnsWhenBatchFails()
{
    QTemporaryDir dir;
    const QString cipher = dir.filePath(QStringLiteral("a.txt.crypt"));
    const QString pad = dir.filePath(QStringLiteral("a.txt.otp"));
    QVERIFY(writeFile(cipher, QByteArray(100, 'c')));
    QVERIFY(writeFile(pad, QByteArray(99, 'p')));
    ReportLog log;
    StdoutCapture output;
    const BatchResult result = decryptPathsWithProgress({cipher}, {pad}, log.reporter());
    QCOMPARE(output.finish(), QByteArray()); // the core prints nothing; the front ends word it
    QCOMPARE(result.error, BatchResult::Error::PAD_SIZE_MISMATCH);
    QVERIFY(!log.values.isEmpty());
    QCOMPARE(log.values.last(), 0.0);
}

// A batch that throws has an unknown outcome: every listed file is named as
// failed, so the window reports each one and keeps it in its list. Caught on
// the batch's own thread, whatever it throws.
void TestCrypt::runnerNamesEveryFileWhenBatchThrows()
{
    const QStringList paths {QStringLiteral("first"), QStringLiteral("second")};
    const CryptFunction throwsError
        = [](const QStringList &, const QStringList &, const std::optional<QByteArray> &,
              const QString &) -> BatchResult { throw std::runtime_error("out of memory"); };
    const CryptFunction throwsOther = [](const QStringList &, const QStringList &, const std::optional<QByteArray> &,
                                          const QString &) -> BatchResult { throw 42; };
    for (const auto &[throwing, said] :
        {std::pair(throwsError, QStringLiteral("out of memory")), std::pair(throwsOther, QString())}) {
        ReportLog log;
        const BatchResult result = cryptPathsWithProgress(
            paths, QStringList(), throwing, watchEncryptionProgress, true, log.reporter(), std::nullopt);
        QVERIFY(!result.ok());
        QVERIFY(result.succeededPaths.isEmpty());
        QCOMPARE(result.failedFiles.size(), paths.size());
        for (int i = 0; i < paths.size(); ++i) {
            QCOMPARE(result.failedFiles.at(i).path, paths.at(i));
            QCOMPARE(result.failedFiles.at(i).reason.kind, CryptFailure::Kind::UNEXPECTED);
            QCOMPARE(result.failedFiles.at(i).reason.systemText, said);
        }
    }
}

// The end of the batch wakes the watcher at once: with a poll period of an
// hour, the runner still returns as soon as the batch has ended.
void TestCrypt::batchEndWakesTheWatcher()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a"));
    QVERIFY(writeFile(path, QByteArray(1000, 'a')));
    const CryptFunction writesNothing = [](const QStringList &, const QStringList &, const std::optional<QByteArray> &,
                                            const QString &) { return BatchResult(); };
    ReportLog log;
    const BatchResult result = cryptPathsWithProgress({path}, QStringList(), writesNothing, watchEncryptionProgress,
        true, log.reporter(), std::nullopt, scaled(100, 0, std::chrono::hours(1)));
    QVERIFY(result.ok());
    QVERIFY(!log.values.isEmpty());
    QCOMPARE(log.values.last(), 0.0);
}

void TestCrypt::existingOutputsFailTheirFile_data()
{
    // Inputs of the batch, files that exist beside them, the inputs that fail
    // and, for each, the outputs it names ("a.otp & a.crypt" for two).
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("encrypt, a cipher file exists")
        << true << QStringList {QStringLiteral("a"), QStringLiteral("b")} << QStringList {QStringLiteral("b.crypt")}
        << QStringList {QStringLiteral("b")} << QStringList {QStringLiteral("b.crypt")};
    QTest::newRow("encrypt, pad and cipher file exist")
        << true << QStringList {QStringLiteral("a"), QStringLiteral("b")}
        << QStringList {QStringLiteral("a.otp"), QStringLiteral("a.crypt")} << QStringList {QStringLiteral("a")}
        << QStringList {QStringLiteral("a.otp & a.crypt")};
    // A neighbour named like a part of a split file is no part: it stays out of the way.
    QTest::newRow("encrypt, a pad exists beside a neighbour named like a part")
        << true << QStringList {QStringLiteral("a"), QStringLiteral("big")}
        << QStringList {QStringLiteral("a.otp"), QStringLiteral("big.1.crypt")} << QStringList {QStringLiteral("a")}
        << QStringList {QStringLiteral("a.otp")};
    QTest::newRow("decrypt, the plaintext exists")
        << false << QStringList {QStringLiteral("a.crypt"), QStringLiteral("b.crypt")}
        << QStringList {QStringLiteral("b")} << QStringList {QStringLiteral("b.crypt")}
        << QStringList {QStringLiteral("b")};
    // Enough names in one folder that the batch reads the folder's names once
    // instead of looking each one up; one in ten has a pad beside it.
    QStringList many;
    QStringList present;
    QStringList failing;
    QStringList named;
    for (int i = 0; i < 40; ++i) {
        many << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i % 10 == 3) {
            present << many.last() + QStringLiteral(".otp");
            failing << many.last();
            named << present.last();
        }
    }
    present << QStringLiteral("f39.crypt");
    failing << QStringLiteral("f39");
    named << QStringLiteral("f39.crypt");
    QTest::newRow("encrypt, many files, some with a pad or cipher file") << true << many << present << failing << named;
}

// Nothing is overwritten: a file whose outputs exist fails before anything
// of it is written, naming them; they and its inputs stay as they were, and
// the other files finish.
void TestCrypt::existingOutputsFailTheirFile()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, present);
    QFETCH(QStringList, failing);
    QFETCH(QStringList, named);

    QTemporaryDir dir;
    QStringList paths;
    QStringList pads;
    QHash<QString, QByteArray> plaintexts;
    for (const QString &name : qAsConst(inputs)) {
        const QString path = dir.filePath(name);
        paths << path;
        const bool big = name.startsWith(QLatin1String("big"));
        const QByteArray plain = big ? QByteArray() : randomBytes(100 + int(paths.size()));
        plaintexts.insert(path, plain);
        if (big) {
            QVERIFY(writeSparseFile(path, MAX_PART_SIZE + 5));
        } else if (encrypting) {
            QVERIFY(writeFile(path, plain));
        } else {
            const QByteArray pad = randomBytes(plain.size());
            pads << plaintextPath(path) + QLatin1String(".otp");
            QVERIFY(writeFile(path, xorBytes(plain, pad)));
            QVERIFY(writeFile(pads.last(), pad));
        }
    }
    for (const QString &name : qAsConst(present))
        QVERIFY(writeFile(dir.filePath(name), "keep me"));
    const auto before = snapshot(dir.path());

    const BatchResult result = encrypting ? encryptPaths(paths) : decryptPaths(paths, pads);
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QVERIFY(result.collidingOutputs.isEmpty());
    QCOMPARE(result.failedFiles.size(), failing.size());
    for (int i = 0; i < failing.size(); ++i) {
        const FileFailure &failure = result.failedFiles.at(i);
        QCOMPARE(failure.path, dir.filePath(failing.at(i)));
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::OUTPUT_EXISTS);
        const QStringList outputs = named.at(i).split(QStringLiteral(" & "));
        QCOMPARE(failure.reason.path, dir.filePath(outputs.first()));
        QCOMPARE(failure.reason.otherPath, outputs.size() > 1 ? dir.filePath(outputs.last()) : QString());
        QVERIFY(failure.notRemoved.isEmpty());
    }
    QVERIFY(result.notices.isEmpty());

    // The files in the way, and the failed files' inputs, as they were.
    const auto after = snapshot(dir.path());
    for (const QString &name : qAsConst(present))
        QCOMPARE(after.value(name), QByteArray("keep me"));
    for (const QString &name : qAsConst(failing)) {
        QCOMPARE(after.value(name), before.value(name));
        if (!encrypting)
            QCOMPARE(after.value(name.chopped(6) + QStringLiteral(".otp")),
                before.value(name.chopped(6) + QStringLiteral(".otp")));
    }
    // The others are done.
    QStringList done;
    for (int i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        if (failing.contains(inputs.at(i)))
            continue;
        done << path;
        QVERIFY(!QFileInfo::exists(path));
        if (encrypting) {
            QVERIFY(QFileInfo::exists(path + QLatin1String(".crypt")));
            if (!plaintexts.value(path).isEmpty())
                QCOMPARE(xorBytes(readFile(path + QLatin1String(".crypt")), readFile(path + QLatin1String(".otp"))),
                    plaintexts.value(path));
        } else {
            QVERIFY(!QFileInfo::exists(pads.at(i)));
            QCOMPARE(readFile(plaintextPath(path)), plaintexts.value(path));
        }
    }
    QCOMPARE(result.succeededPaths, done);
}

void TestCrypt::collidingOutputsStopBatch_data()
{
    // Inputs of the batch (and where their pads go, when not beside them),
    // files that exist beforehand, the outputs named as colliding, and the
    // inputs that fail alone besides.
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("pads");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("colliding");
    QTest::addColumn<QStringList>("failing");
    const QStringList none;
    QTest::newRow("encrypt, one file listed twice")
        << true << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")} << none << none
        << QStringList {QStringLiteral("a.otp"), QStringLiteral("a.crypt")} << none;
    QTest::newRow("encrypt, two pads with one name")
        << true << QStringList {QStringLiteral("x/a"), QStringLiteral("y/a")}
        << QStringList {QStringLiteral("pads/a.otp"), QStringLiteral("pads/a.otp")} << none
        << QStringList {QStringLiteral("pads/a.otp")} << none;
    QTest::newRow("decrypt, two cipher files of one plaintext")
        << false << QStringList {QStringLiteral("a.crypt"), QStringLiteral("a.old")}
        << QStringList {QStringLiteral("a.otp"), QStringLiteral("a.old.otp")} << none
        << QStringList {QStringLiteral("a")} << none;
    // Every reason is told at once: the clash, and the outputs in the way.
    QTest::newRow("encrypt, a file listed twice whose pad exists")
        << true << QStringList {QStringLiteral("a"), QStringLiteral("a")} << none
        << QStringList {QStringLiteral("a.otp")} << QStringList {QStringLiteral("a.otp"), QStringLiteral("a.crypt")}
        << QStringList {QStringLiteral("a"), QStringLiteral("a")};
}

// Two listed files that would make the same output stop the whole batch
// before anything is written: nothing is deleted, and the outputs are named.
void TestCrypt::collidingOutputsStopBatch()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, pads);
    QFETCH(QStringList, present);
    QFETCH(QStringList, colliding);
    QFETCH(QStringList, failing);

    QTemporaryDir dir;
    QStringList paths;
    for (const QString &name : qAsConst(inputs)) {
        paths << dir.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(paths.last()).path()));
        if (!QFileInfo::exists(paths.last()))
            QVERIFY(writeFile(paths.last(), randomBytes(100)));
    }
    QStringList padPaths;
    for (const QString &name : qAsConst(pads)) {
        padPaths << dir.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(padPaths.last()).path()));
        if (!encrypting)
            QVERIFY(writeFile(padPaths.last(), randomBytes(100)));
    }
    for (const QString &name : qAsConst(present))
        QVERIFY(writeFile(dir.filePath(name), "keep me"));
    // Every file below the folder, with its content.
    const auto everyFile = [&dir] {
        QMap<QString, QByteArray> files;
        QDirIterator found(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString path = found.next();
            files.insert(path, readFile(path));
        }
        return files;
    };
    const auto before = everyFile();

    const BatchResult result
        = encrypting ? encryptPaths(paths, std::nullopt, nullptr, QString(), padPaths) : decryptPaths(paths, padPaths);
    QCOMPARE(result.error, BatchResult::Error::OUTPUTS_COLLIDE);
    QVERIFY(!result.ok());
    QStringList expected;
    for (const QString &name : qAsConst(colliding))
        expected << dir.filePath(name);
    QCOMPARE(result.collidingOutputs, expected);
    QStringList failed;
    for (const FileFailure &failure : result.failedFiles) {
        failed << QDir(dir.path()).relativeFilePath(failure.path);
        QCOMPARE(failure.reason.kind, CryptFailure::Kind::OUTPUT_EXISTS);
    }
    QCOMPARE(failed, failing);
    QVERIFY(result.succeededPaths.isEmpty());
    QVERIFY(everyFile() == before);
}

void TestCrypt::badInputFailsAlone_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QString>("badKind");
    QTest::addColumn<CryptFailure::Kind>("kind");
    QTest::addColumn<int>("errorCode");
    const auto open = CryptFailure::Kind::OPEN;
    const auto irregular = CryptFailure::Kind::NOT_REGULAR_FILE;
    QTest::newRow("encrypt, missing file") << true << QStringLiteral("missing") << open << ENOENT;
    QTest::newRow("encrypt, folder") << true << QStringLiteral("folder") << open << EISDIR;
    QTest::newRow("decrypt, missing cipher file") << false << QStringLiteral("missing") << open << ENOENT;
    QTest::newRow("decrypt, folder") << false << QStringLiteral("folder") << open << EISDIR;
    QTest::newRow("decrypt, missing pad file") << false << QStringLiteral("missing pad") << open << ENOENT;
    // Opening a named pipe would wait for a writer for ever.
    QTest::newRow("encrypt, named pipe") << true << QStringLiteral("pipe") << irregular << 0;
    QTest::newRow("decrypt, named pipe") << false << QStringLiteral("pipe") << irregular << 0;
    QTest::newRow("decrypt, named pipe as pad") << false << QStringLiteral("pipe pad") << irregular << 0;
}

// A listed input that cannot be used fails with the system's reason; the
// other files of the batch complete.
void TestCrypt::badInputFailsAlone()
{
    QFETCH(bool, encrypting);
    QFETCH(QString, badKind);
    QFETCH(CryptFailure::Kind, kind);
    QFETCH(int, errorCode);

    QTemporaryDir dir;
    const QString good = dir.filePath(encrypting ? QStringLiteral("good") : QStringLiteral("good.crypt"));
    const QString bad = dir.filePath(encrypting ? QStringLiteral("bad") : QStringLiteral("bad.crypt"));
    const QByteArray content = randomBytes(2000);
    QVERIFY(writeFile(good, content));
    const bool badPad = badKind.endsWith(QLatin1String(" pad"));
    if (badKind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(bad));
    if (badPad)
        QVERIFY(writeFile(bad, content));
    const QString pipe = badPad ? dir.filePath(QStringLiteral("bad.otp")) : bad;
    if (badKind.startsWith(QLatin1String("pipe")))
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);

    BatchResult result;
    if (encrypting) {
        result = encryptPaths({good, bad});
    } else {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("good.otp")), randomBytes(2000)));
        if (!badPad)
            QVERIFY(writeFile(dir.filePath(QStringLiteral("bad.otp")), randomBytes(2000)));
        result = decryptPaths(
            {good, bad}, {dir.filePath(QStringLiteral("good.otp")), dir.filePath(QStringLiteral("bad.otp"))});
    }
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.succeededPaths, QStringList {good});
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, bad);
    const QString named = badPad ? dir.filePath(QStringLiteral("bad.otp")) : bad;
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(kind, named, errorCode));
    QVERIFY(!QFileInfo::exists(good));
    if (badPad)
        QCOMPARE(readFile(bad), content);
}

void TestCrypt::padSizeMismatch()
{
    QTemporaryDir dir;
    const QString fine = dir.filePath(QStringLiteral("fine.crypt"));
    const QString cipher = dir.filePath(QStringLiteral("short.crypt"));
    QVERIFY(writeFile(fine, randomBytes(10)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("fine.otp")), randomBytes(10)));
    QVERIFY(writeFile(cipher, randomBytes(100)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("short.otp")), randomBytes(99)));
    const auto before = snapshot(dir.path());

    StdoutCapture capture;
    const BatchResult result = decryptPaths(
        {fine, cipher}, {dir.filePath(QStringLiteral("fine.otp")), dir.filePath(QStringLiteral("short.otp"))});
    QCOMPARE(capture.finish(), QByteArray());
    QCOMPARE(result.error, BatchResult::Error::PAD_SIZE_MISMATCH);
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, cipher);
    CryptFailure mismatch(CryptFailure::Kind::LENGTH_MISMATCH, dir.filePath(QStringLiteral("short.otp")));
    mismatch.otherPath = cipher;
    mismatch.size = 99;
    mismatch.otherSize = 100;
    QCOMPARE(result.failedFiles.first().reason, mismatch);
    QVERIFY(snapshot(dir.path()) == before);

    // An external pad too short for the batch stops encryption the same way.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writeFile(plain, randomBytes(500)));
    const auto beforeEncryption = snapshot(dir.path());
    QCOMPARE(encryptPaths({plain}, randomBytes(499)).error, BatchResult::Error::PAD_SIZE_MISMATCH);
    QVERIFY(snapshot(dir.path()) == beforeEncryption);
}

void TestCrypt::listLengthMismatch()
{
    QTemporaryDir dir;
    const QString cipher = dir.filePath(QStringLiteral("a.crypt"));
    QVERIFY(writeFile(cipher, randomBytes(10)));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.otp")), randomBytes(10)));
    const auto before = snapshot(dir.path());
    const BatchResult result = decryptPaths({cipher}, {});
    QCOMPARE(result.error, BatchResult::Error::LIST_LENGTH_MISMATCH);
    QVERIFY(!result.ok());
    QVERIFY(snapshot(dir.path()) == before);
}

void TestCrypt::fileNameWithoutDot_data()
{
    // Paths relative to the test's folder; the pad is where a cut of the whole path would look for it.
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("pad");
    QTest::newRow("no dot at all") << QStringLiteral("noext") << QStringLiteral("pad");
    QTest::newRow("dot only in a folder name") << QStringLiteral("photos.2024/cipher") << QStringLiteral("photos.otp");
}

// A cipher file name without "." has no plaintext name: it fails and is kept,
// and nothing is written, in its folder or above.
void TestCrypt::fileNameWithoutDot()
{
    QFETCH(QString, cipher);
    QFETCH(QString, pad);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkpath(QFileInfo(cipher).path()));
    const QByteArray padBytes = randomBytes(10);
    QVERIFY(writeFile(cipher, xorBytes(randomBytes(10), padBytes)));
    QVERIFY(writeFile(pad, padBytes));
    const QString folder = dir.filePath(QFileInfo(cipher).path());
    const auto before = snapshot(dir.path());
    const auto beforeInFolder = snapshot(folder);
    const BatchResult result = decryptPaths({cipher}, {pad});
    QDir::setCurrent(previous);
    QVERIFY(result.succeededPaths.isEmpty());
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, cipher);
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(CryptFailure::Kind::NO_PLAINTEXT_NAME, cipher));
    QVERIFY(snapshot(dir.path()) == before);
    QVERIFY(snapshot(folder) == beforeInFolder);
}

// Two cipher files listed with one pad: when one of them fails, the pad stays,
// or that cipher file could never be decrypted again.
void TestCrypt::sharedPadOutlivesFailedFile()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.crypt"));
    const QString failing = dir.filePath(QStringLiteral("noext")); // no name for its plaintext
    const QString pad = dir.filePath(QStringLiteral("shared.otp"));
    const QByteArray padBytes = randomBytes(300);
    const QByteArray goodPlain = randomBytes(300);
    QVERIFY(writeFile(good, xorBytes(goodPlain, padBytes)));
    QVERIFY(writeFile(failing, xorBytes(randomBytes(300), padBytes)));
    QVERIFY(writeFile(pad, padBytes));

    const BatchResult result = decryptPaths({good, failing}, {pad, pad});
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("good"))), goodPlain);
    QVERIFY(QFileInfo::exists(failing));
    QCOMPARE(readFile(pad), padBytes);
    // The good file is complete, but not all its inputs went: it says so.
    QVERIFY(result.succeededPaths.isEmpty());
    QCOMPARE(result.failedFiles.size(), 2);
    QCOMPARE(result.failedFiles.first().path, good);
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(CryptFailure::Kind::KEPT_FOR_FAILED_FILE, pad));
    QCOMPARE(result.failedFiles.last().reason, CryptFailure(CryptFailure::Kind::NO_PLAINTEXT_NAME, failing));
}

// Outputs that cannot be created leave the input as it was, and the reason
// names the system's error.
void TestCrypt::unwritableFolder()
{
    QString folder;
    QString reason;
    QTemporaryDir plainDir;
    ScratchDisk disk(QStringLiteral("64k"));
    if (::geteuid() == 0) {
        // Root (also of the test's own user namespace) writes through any permission bits: use a read-only mount.
        REQUIRE_MOUNTED(disk);
        folder = disk.path();
        reason = qt_error_string(EROFS);
    } else {
        folder = plainDir.path();
        reason = qt_error_string(EACCES);
    }
    const QString path = folder + QLatin1String("/plain");
    const QByteArray content = randomBytes(1000);
    QVERIFY(writeFile(path, content));
    if (::geteuid() == 0)
        QVERIFY(disk.makeReadOnly());
    else
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

    const BatchResult result = encryptPaths({path});
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QCOMPARE(result.failedFiles.size(), 1);
    const CryptFailure &failure = result.failedFiles.first().reason;
    QCOMPARE(failure.kind, CryptFailure::Kind::CREATE);
    QCOMPARE(failure.path, path); // the pad file of the listed file
    QCOMPARE(failure.output, CryptFailure::Output::PAD);
    QCOMPARE(qt_error_string(failure.errorCode), reason); // EROFS or EACCES, as chosen above
    QVERIFY(result.failedFiles.first().notRemoved.isEmpty());
    QCOMPARE(fileNames(folder), QStringList {QStringLiteral("plain")});
    QCOMPARE(readFile(path), content);
}

namespace {

// Another program takes all but room bytes of a disk once a run has
// checked its space: the run meets a full disk while it writes. The bytes
// are held by a file without a name, which goes with this.
class SpaceTaker
{
public:
    SpaceTaker(const QString &folder, qint64 room)
    {
        setRunHook([this, folder, room](RunPoint point, const QString &) {
            if (point != RunPoint::JOURNAL_WRITTEN || m_fd >= 0)
                return;
            struct statvfs space
            {
            };
            if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0)
                return;
            const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
            m_fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR, 0600);
            if (m_fd < 0) {
                const QByteArray path = QFile::encodeName(folder + QLatin1String("/.space-taker"));
                m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
                ::unlink(path.constData());
            }
            if (m_fd >= 0 && free > room)
                m_taken = ::posix_fallocate(m_fd, 0, off_t(free - room)) == 0;
        });
    }
    ~SpaceTaker()
    {
        setRunHook({});
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SpaceTaker(const SpaceTaker &) = delete;
    SpaceTaker &operator=(const SpaceTaker &) = delete;
    bool taken() const { return m_taken; }

private:
    int m_fd = -1;
    bool m_taken = false;
};

} // namespace

void TestCrypt::fullDisk_data()
{
    // tmpfs size, plaintext size, encrypting: where the disk fills up.
    QTest::addColumn<QString>("diskSize");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<qint64>("room"); // left once the run has checked its space
    QTest::newRow("encrypt, small file") << QStringLiteral("512k") << qint64(100 * 1024) << true << qint64(64 * 1024);
    QTest::newRow("encrypt, split file, while writing parts")
        << QStringLiteral("140m") << MAX_PART_SIZE + 8 * 1024 * 1024 << true << qint64(20 * 1024 * 1024);
    QTest::newRow("decrypt, split file, while writing parts")
        << QStringLiteral("140m") << MAX_PART_SIZE + 8 * 1024 * 1024 << false << qint64(20 * 1024 * 1024);
    QTest::newRow("decrypt, small file") << QStringLiteral("512k") << qint64(100 * 1024) << false << qint64(64 * 1024);
}

// A disk that fills up while the outputs are written fails the file: its
// inputs survive byte for byte and no partial output remains.
void TestCrypt::fullDisk()
{
    QFETCH(QString, diskSize);
    QFETCH(qint64, size);
    QFETCH(bool, encrypting);
    QFETCH(qint64, room);
    ScratchDisk disk(diskSize);
    REQUIRE_MOUNTED(disk);
    const SpaceTaker other(disk.path(), room);

    const QString plain = disk.path() + QLatin1String("/data.bin");
    const QByteArray content = randomBytes(size);
    BatchResult result;
    if (encrypting) {
        QVERIFY(writeFile(plain, content));
        result = encryptPaths({plain});
    } else {
        QVERIFY(writeFile(plain + QLatin1String(".crypt"), content));
        QVERIFY(writeFile(plain + QLatin1String(".otp"), content));
        result = decryptPaths({plain + QLatin1String(".crypt")}, {plain + QLatin1String(".otp")});
    }
    QVERIFY(other.taken());
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().reason.kind, CryptFailure::Kind::WRITE);
    QCOMPARE(result.failedFiles.first().reason.errorCode, ENOSPC);
    QVERIFY(result.failedFiles.first().notRemoved.isEmpty());
    // Told about the listed file and the output being written, not the part
    // or the unfinished file the user never listed.
    const CryptFailure &reason = result.failedFiles.first().reason;
    QCOMPARE(reason.path, encrypting ? plain : plain + QLatin1String(".crypt"));
    if (encrypting)
        QVERIFY(reason.output == CryptFailure::Output::PAD || reason.output == CryptFailure::Output::CIPHER);
    else
        QVERIFY(reason.output == CryptFailure::Output::PLAINTEXT);
    if (encrypting) {
        QCOMPARE(fileNames(disk.path()), QStringList {QStringLiteral("data.bin")});
        QVERIFY(readFile(plain) == content);
    } else {
        QCOMPARE(
            fileNames(disk.path()), (QStringList {QStringLiteral("data.bin.crypt"), QStringLiteral("data.bin.otp")}));
        QVERIFY(readFile(plain + QLatin1String(".crypt")) == content);
        QVERIFY(readFile(plain + QLatin1String(".otp")) == content);
    }
}

void TestCrypt::padsKeptOnAnotherDisk_data()
{
    // Sizes of the disk the files are on and of the disk the pads go to,
    // the file sizes, and what becomes of the run.
    QTest::addColumn<QString>("filesDisk");
    QTest::addColumn<QString>("padsDisk");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("padFolder"); // below the pads' disk; "" for its top
    QTest::addColumn<bool>("fillsUpWhileWriting");
    QTest::addColumn<int>("refusal"); // -1: none; else the CryptFailure::Kind of every file
    QTest::newRow("there and back") << QStringLiteral("4m") << QStringLiteral("4m") << QList<int> {1000, 70000, 0}
                                    << QString() << false << -1;
    QTest::newRow("a split file") << QStringLiteral("120m") << QStringLiteral("60m")
                                  << QList<int> {int(MAX_PART_SIZE) + 5000} << QString() << false << -1;
    // Both are refused before anything is made, in either place.
    QTest::newRow("pad disk too small") << QStringLiteral("4m") << QStringLiteral("64k") << QList<int> {45000, 45000}
                                        << QString() << false << int(CryptFailure::Kind::NO_SPACE);
    QTest::newRow("files disk too small for the ciphers")
        << QStringLiteral("160k") << QStringLiteral("4m") << QList<int> {45000, 45000} << QString() << false
        << int(CryptFailure::Kind::NO_SPACE);
    QTest::newRow("pad folder missing") << QStringLiteral("4m") << QStringLiteral("4m") << QList<int> {1000, 2000}
                                        << QStringLiteral("gone") << false << int(CryptFailure::Kind::CREATE);
    QTest::newRow("pad disk fills up while writing")
        << QStringLiteral("4m") << QStringLiteral("4m") << QList<int> {300000} << QString() << true << -2;
}

// Pads written straight to another disk and read back from there: no piece
// of a pad is ever on the files' disk. A run either fits on both disks or is
// refused before it makes anything; a pad disk that goes away fails the
// files not finished, whose plaintexts stay.
void TestCrypt::padsKeptOnAnotherDisk()
{
    QFETCH(QString, filesDisk);
    QFETCH(QString, padsDisk);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, padFolder);
    QFETCH(bool, fillsUpWhileWriting);
    QFETCH(int, refusal);
    ScratchDisk files(filesDisk);
    ScratchDisk pads(padsDisk);
    REQUIRE_MOUNTED(files);
    REQUIRE_MOUNTED(pads);

    QStringList plain;
    QStringList padPaths;
    QList<QByteArray> contents;
    const QString padTop = padFolder.isEmpty() ? pads.path() : pads.path() + QLatin1Char('/') + padFolder;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString name = QStringLiteral("f%1").arg(i);
        plain << files.path() + QLatin1Char('/') + name;
        padPaths << padTop + QLatin1Char('/') + name + QLatin1String(".otp");
        contents << randomBytes(sizes.at(i));
        QVERIFY(writeFile(plain.last(), contents.last()));
    }
    const QStringList filesBefore = fileNames(files.path());
    // Another program takes the pad disk's last byte once the run has checked the space.
    const QString filler = pads.path() + QLatin1String("/filler");
    std::atomic<bool> filled {false};
    if (fillsUpWhileWriting) {
        setRunHook([&filler, &filled](RunPoint point, const QString &) {
            if (point != RunPoint::FIRST_BLOCK_READ || filled.exchange(true))
                return;
            QFile fill(filler);
            if (!fill.open(QIODevice::WriteOnly))
                return;
            const QByteArray block(65536, 'f');
            while (fill.write(block) == block.size() && fill.flush()) { }
        });
    }
    const BatchResult result = encryptPaths(plain, std::nullopt, nullptr, QString(), padPaths);
    setRunHook({});

    if (refusal == -1) {
        QVERIFY(result.ok());
        QStringList ciphers;
        for (const QString &path : plain)
            ciphers << QFileInfo(path).fileName() + QLatin1String(".crypt");
        ciphers.sort();
        QCOMPARE(fileNames(files.path()), ciphers); // no pad, no piece of one
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(
                xorBytes(readFile(plain.at(i) + QLatin1String(".crypt")), readFile(padPaths.at(i))), contents.at(i));
        QStringList ciphersListed;
        for (const QString &path : plain)
            ciphersListed << path + QLatin1String(".crypt");
        QVERIFY(decryptPaths(ciphersListed, padPaths).ok());
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(readFile(plain.at(i)), contents.at(i));
        QVERIFY(fileNames(pads.path()).isEmpty());
        return;
    }
    QVERIFY(!result.ok());
    QVERIFY(result.succeededPaths.isEmpty());
    QCOMPARE(result.failedFiles.size(), plain.size());
    if (refusal >= 0) {
        QCOMPARE(int(result.failedFiles.first().reason.kind), refusal);
        if (refusal == int(CryptFailure::Kind::NO_SPACE)) {
            QCOMPARE(result.error, BatchResult::Error::NO_SPACE);
            const CryptFailure &shortfall = result.failedFiles.first().reason;
            QVERIFY(shortfall.size > shortfall.otherSize);
            QVERIFY(shortfall.path == files.path() || shortfall.path == pads.path());
        }
    } else {
        QVERIFY(filled);
        QCOMPARE(result.failedFiles.first().reason.errorCode, ENOSPC);
        QVERIFY(QFile::remove(filler));
    }
    // Every plaintext as it was; nothing made in either place.
    for (int i = 0; i < plain.size(); ++i)
        QCOMPARE(readFile(plain.at(i)), contents.at(i));
    QCOMPARE(fileNames(files.path()), filesBefore);
    QVERIFY(fileNames(pads.path()).isEmpty());
}

void TestCrypt::spaceShortfallCountsThePeak_data()
{
    // Folders as "folder=device" with each device's free bytes and block
    // size; outputs as "folder=size"; the shortfall expected, if any.
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("kind"); // "", "NO_SPACE" or "TOO_LARGE"
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("needed");
    QTest::newRow("fits exactly") << QStringList {QStringLiteral("/a=4096"), QStringLiteral("/a=4096")} << QString()
                                  << QString() << qint64(0);
    QTest::newRow("two folders of one disk add up")
        << QStringList {QStringLiteral("/a=4096"), QStringLiteral("/b=4096"), QStringLiteral("/b=1")}
        << QStringLiteral("NO_SPACE") << QStringLiteral("/a") << qint64(3 * 4096);
    // A file of one byte takes a whole block.
    QTest::newRow("small files take whole blocks")
        << QStringList {QStringLiteral("/a=1"), QStringLiteral("/a=1"), QStringLiteral("/a=1")}
        << QStringLiteral("NO_SPACE") << QStringLiteral("/a") << qint64(3 * 4096);
    QTest::newRow("the other disk has room") << QStringList {QStringLiteral("/a=8192"), QStringLiteral("/usb=100000")}
                                             << QString() << QString() << qint64(0);
    QTest::newRow("FAT takes no file of 4 GiB")
        << QStringList {QStringLiteral("/fat=4294967296")} << QStringLiteral("TOO_LARGE") << QStringLiteral("/fat")
        << qint64(4294967296LL);
    QTest::newRow("FAT takes 4 GiB less a byte")
        << QStringList {QStringLiteral("/fat=4294967295")} << QString() << QString() << qint64(0);
    QTest::newRow("a folder that cannot be asked holds nothing up")
        << QStringList {QStringLiteral("/unknown=99999999999")} << QString() << QString() << qint64(0);
}

// What a run must find free: every output at once, in whole blocks, per
// file system (device), however many folders of it the outputs go to.
void TestCrypt::spaceShortfallCountsThePeak()
{
    QFETCH(QStringList, outputs);
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(qint64, needed);
    const auto lookUp = [](const QString &path) -> std::optional<FileSystemSpace> {
        if (path == QLatin1String("/a") || path == QLatin1String("/b"))
            return FileSystemSpace {1, 8192, 4096, -1};
        if (path == QLatin1String("/usb"))
            return FileSystemSpace {2, 1 << 20, 512, -1};
        if (path == QLatin1String("/fat"))
            return FileSystemSpace {3, qint64(1) << 40, 512, 4294967295LL};
        return std::nullopt;
    };
    QList<PlannedOutput> planned;
    for (const QString &output : outputs)
        planned << PlannedOutput {
            output.section(QLatin1Char('='), 0, 0), output.section(QLatin1Char('='), 1).toLongLong()};
    const std::optional<CryptFailure> shortfall = spaceShortfall(planned, lookUp);
    if (kind.isEmpty()) {
        QVERIFY(!shortfall);
        return;
    }
    QVERIFY(shortfall);
    QCOMPARE(shortfall->kind,
        kind == QLatin1String("NO_SPACE") ? CryptFailure::Kind::NO_SPACE
                                          : CryptFailure::Kind::TOO_LARGE_FOR_FILE_SYSTEM);
    QCOMPARE(shortfall->path, folder);
    QCOMPARE(shortfall->size, needed);
}

// One file fails half-way (its disk fills up); it keeps its input and loses
// its partial outputs, while the other files of the batch complete.
void TestCrypt::failingFileAmongGoodOnes()
{
    ScratchDisk disk(QStringLiteral("512k"));
    REQUIRE_MOUNTED(disk);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString bad = disk.path() + QLatin1String("/bad");
    const QString last = dir.filePath(QStringLiteral("last"));
    const QByteArray badContent = randomBytes(100 * 1024);
    QVERIFY(writeFile(first, randomBytes(5000)));
    QVERIFY(writeFile(bad, badContent));
    QVERIFY(writeFile(last, randomBytes(7000)));

    const SpaceTaker other(disk.path(), 64 * 1024);
    ReportLog log;
    const BatchResult result = encryptPathsWithProgress({first, bad, last}, log.reporter());
    QVERIFY(other.taken());
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.succeededPaths, (QStringList {first, last}));
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, bad);
    QCOMPARE(result.failedFiles.first().reason.errorCode, ENOSPC);
    QCOMPARE(fileNames(disk.path()), QStringList {QStringLiteral("bad")});
    QVERIFY(readFile(bad) == badContent);
    QCOMPARE(fileNames(dir.path()),
        (QStringList {QStringLiteral("first.crypt"), QStringLiteral("first.otp"), QStringLiteral("last.crypt"),
            QStringLiteral("last.otp")}));
    QVERIFY(!log.values.isEmpty());
}

namespace {

int permissionsOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The process's umask for the extent of one test.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask)
        : m_saved(::umask(mask))
    {
    }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;
    ~UmaskScope() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

} // namespace

void TestCrypt::permissionsFollowTheFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("size");
    QTest::newRow("0600") << 0600 << qint64(1000);
    QTest::newRow("0644") << 0644 << qint64(1000);
    QTest::newRow("0666, more than the umask lets through") << 0666 << qint64(1000);
    QTest::newRow("0400, read-only") << 0400 << qint64(1000);
    QTest::newRow("0600, split file") << 0600 << MAX_PART_SIZE + 1;
}

// Under the usual umask 022, pad files (parts too) are the owner's alone, the
// cipher file has the plaintext's permission bits and the restored plaintext
// those of the cipher file: a 0600 file comes back 0600, a 0644 file 0644.
void TestCrypt::permissionsFollowTheFile()
{
    QFETCH(int, mode);
    QFETCH(qint64, size);
    const UmaskScope umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    const QByteArray plain = randomBytes(size);
    QVERIFY(writeFile(path, plain));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    const QString pad = path + QLatin1String(".otp");
    const QString cipher = path + QLatin1String(".crypt");
    if (size > MAX_PART_SIZE) {
        // The last part, through the transform, to see its part files.
        encryptPart(path, 1, std::nullopt);
        QCOMPARE(permissionsOf(path + QLatin1String(".1.otp")), 0600);
        QCOMPARE(permissionsOf(path + QLatin1String(".1.crypt")), mode);
        QVERIFY(QFile::remove(path + QLatin1String(".1.otp")));
        QVERIFY(QFile::remove(path + QLatin1String(".1.crypt")));
    }

    QVERIFY(encryptPaths({path}).ok());
    QCOMPARE(permissionsOf(pad), 0600);
    QCOMPARE(permissionsOf(cipher), mode);
    if (size > MAX_PART_SIZE) {
        decryptPart(cipher, pad, 1);
        QCOMPARE(permissionsOf(path + QLatin1String(".1.part")), mode);
        QVERIFY(QFile::remove(path + QLatin1String(".1.part")));
    }
    QVERIFY(decryptPaths({cipher}, {pad}).ok());
    QCOMPARE(permissionsOf(path), mode);
    QVERIFY(readFile(path) == plain);
}

void TestCrypt::linksAreRefused_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QString>("linked"); // which listed input is a link: "plain", "cipher" or "pad"
    QTest::addColumn<bool>("hardLink"); // a second name of the file instead of a symbolic link
    QTest::newRow("encrypt, symbolic link") << true << QStringLiteral("plain") << false;
    QTest::newRow("encrypt, file with a second name") << true << QStringLiteral("plain") << true;
    QTest::newRow("decrypt, cipher file is a symbolic link") << false << QStringLiteral("cipher") << false;
    QTest::newRow("decrypt, pad file is a symbolic link") << false << QStringLiteral("pad") << false;
}

// A listed link is refused, saying where it points, and a plaintext with a
// second name too: deleting one name would leave the plaintext under the
// other. Link and file stay as they were; the other file of the batch goes
// through.
void TestCrypt::linksAreRefused()
{
    QFETCH(bool, encrypting);
    QFETCH(QString, linked);
    QFETCH(bool, hardLink);
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString goodFolder = dir.filePath(QStringLiteral("good"));
    QVERIFY(QDir().mkdir(elsewhere));
    QVERIFY(QDir().mkdir(goodFolder));
    const QString good = goodFolder + QLatin1String("/good.txt");
    QVERIFY(writeFile(good, randomBytes(500)));
    const QString plain = dir.filePath(QStringLiteral("secret.txt"));
    const QString cipher = plain + QLatin1String(".crypt");
    const QString pad = plain + QLatin1String(".otp");
    const QString listed = linked == QLatin1String("plain") ? plain : linked == QLatin1String("cipher") ? cipher : pad;
    const QString target = elsewhere + QLatin1Char('/') + QFileInfo(listed).fileName();
    if (!encrypting) {
        const QByteArray padBytes = randomBytes(300);
        QVERIFY(writeFile(cipher == listed ? target : cipher, xorBytes(randomBytes(300), padBytes)));
        QVERIFY(writeFile(pad == listed ? target : pad, padBytes));
        QVERIFY(encryptPaths({good}).ok());
    } else {
        QVERIFY(writeFile(target, randomBytes(300)));
    }
    const QByteArray linkName = QFile::encodeName(listed);
    const QByteArray targetName = QFile::encodeName(target);
    QVERIFY(hardLink ? ::link(targetName.constData(), linkName.constData()) == 0
                     : ::symlink(targetName.constData(), linkName.constData()) == 0);
    const auto before = snapshot(dir.path());
    const auto beforeElsewhere = snapshot(elsewhere);

    const BatchResult result = encrypting
        ? encryptPaths({plain, good})
        : decryptPaths({cipher, good + QLatin1String(".crypt")}, {pad, good + QLatin1String(".otp")});
    QCOMPARE(result.error, BatchResult::Error::NONE);
    QCOMPARE(result.succeededPaths, QStringList {encrypting ? good : good + QLatin1String(".crypt")});
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, encrypting ? plain : cipher);
    CryptFailure refusal(hardLink ? CryptFailure::Kind::HARD_LINKED : CryptFailure::Kind::SYMLINK, listed);
    if (hardLink)
        refusal.linkCount = 2;
    else
        refusal.otherPath = target;
    QCOMPARE(result.failedFiles.first().reason, refusal);
    QVERIFY(snapshot(dir.path()) == before);
    QVERIFY(snapshot(elsewhere) == beforeElsewhere);
    QCOMPARE(QFileInfo(listed).isSymLink(), !hardLink);
}

void TestCrypt::inputEditedDuringRun_data()
{
    // Which input is edited ("plain", "cipher" or "pad"), how ("rename": a
    // same-size file renamed over it, as editors save; "rewrite": its first MiB
    // rewritten in place; "delete"; or one after the other), and at which
    // point of the batch.
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<RunPoint>("point");
    QTest::addColumn<CryptFailure::Kind>("kind");
    QTest::addColumn<bool>("outputsStay");
    const qint64 split = MAX_PART_SIZE + 1024 * 1024;
    const qint64 small = 1024 * 1024;
    const QString plain = QStringLiteral("plain");
    const QString cipher = QStringLiteral("cipher");
    const QString pad = QStringLiteral("pad");
    const QString rename = QStringLiteral("rename");
    const QString rewrite = QStringLiteral("rewrite");
    const QString remove = QStringLiteral("delete");
    const auto reading = RunPoint::FIRST_BLOCK_READ;
    // Read whole: the outputs are complete, and the inputs go next.
    const auto read = RunPoint::OUTPUTS_COMPLETE;
    const auto changed = CryptFailure::Kind::CHANGED;
    const auto vanished = CryptFailure::Kind::VANISHED;
    QTest::newRow("encrypt, replaced by rename while being read")
        << true << split << plain << rename << reading << changed << false;
    QTest::newRow("encrypt, first MiB rewritten while being read")
        << true << split << plain << rewrite << reading << changed << false;
    QTest::newRow("encrypt, replaced by rename after its last read")
        << true << small << plain << rename << read << changed << false;
    QTest::newRow("encrypt, rewritten just before it is deleted")
        << true << small << plain << rewrite << read << changed << false;
    QTest::newRow("encrypt, deleted while being read")
        << true << small << plain << remove << reading << vanished << true;
    // Its data changed before it went: the outputs hold no version whole, and are not kept as a copy.
    QTest::newRow("encrypt, rewritten and deleted while being read")
        << true << small << plain << QStringLiteral("rewrite, delete") << reading << changed << false;
    QTest::newRow("encrypt, deleted after its last read, just before Tarvel deletes it")
        << true << small << plain << remove << read << vanished << true;
    // The open file is read whole, as it was: the plaintext is its only copy now.
    QTest::newRow("decrypt, cipher file replaced by rename while being read")
        << false << small << cipher << rename << reading << changed << true;
    QTest::newRow("decrypt, first MiB of the pad rewritten while being read")
        << false << split << pad << rewrite << reading << changed << false;
    QTest::newRow("decrypt, pad rewritten just before it is deleted")
        << false << small << pad << rewrite << read << changed << true;
    QTest::newRow("decrypt, cipher file rewritten after its last read")
        << false << small << cipher << rewrite << read << changed << true;
    QTest::newRow("decrypt, cipher file deleted after its last read")
        << false << small << cipher << remove << read << vanished << true;
    QTest::newRow("decrypt, pad deleted just before Tarvel deletes it")
        << false << small << pad << remove << read << vanished << true;
}

// An input that changes during the run fails its file: it is kept with its
// new content. Outputs that may mix two versions are removed, and so are a
// pad and cipher file of a plaintext changed after it was read; a plaintext
// restored from a pair read whole stays, since the changed input may no
// longer hold it. An input that disappears after it was read whole leaves its
// complete outputs, the last copy of its data. A test hook edits the input at
// a chosen point.
void TestCrypt::inputEditedDuringRun()
{
    QFETCH(bool, encrypting);
    QFETCH(qint64, size);
    QFETCH(QString, edited);
    QFETCH(QString, edit);
    QFETCH(RunPoint, point);
    QFETCH(CryptFailure::Kind, kind);
    QFETCH(bool, outputsStay);

    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("data.bin"));
    const QString cipher = plain + QLatin1String(".crypt");
    const QString pad = plain + QLatin1String(".otp");
    const QByteArray plainBytes = randomBytes(size);
    QVERIFY(writeFile(plain, plainBytes));
    if (!encrypting)
        QVERIFY(encryptPaths({plain}).ok());
    const QString target = edited == QLatin1String("plain") ? plain : edited == QLatin1String("cipher") ? cipher : pad;
    QMap<QString, QByteArray> before;
    for (const QString &input : encrypting ? QStringList {plain} : QStringList {cipher, pad})
        before.insert(input, readFile(input));
    const QByteArray oldBytes = before.value(target);
    // Dated back, so that a rewrite shows in the modification time whatever the clock's resolution.
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(978307200), QFileDevice::FileModificationTime));
    }
    QByteArray newBytes = oldBytes;
    const qint64 rewritten = edit == QLatin1String("rename") ? size : std::min<qint64>(size, 1024 * 1024);
    newBytes.replace(0, int(rewritten), randomBytes(rewritten));

    std::atomic<bool> editDone {false};
    std::atomic<bool> editWorked {false};
    const auto editNow = [&] {
        bool worked = true;
        if (edit.contains(QLatin1String("rewrite"))) {
            QFile file(target);
            worked = file.open(QIODevice::ReadWrite) && file.write(newBytes.left(int(rewritten))) == rewritten;
        }
        if (edit.contains(QLatin1String("rename"))) {
            QFile file(target + QLatin1String(".new"));
            worked = file.open(QIODevice::WriteOnly) && file.write(newBytes) == size && file.flush()
                && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData())
                    == 0;
        }
        if (edit.contains(QLatin1String("delete")))
            worked = worked && QFile::remove(target);
        editWorked = worked;
    };
    setRunHook([&](RunPoint reached, const QString &) {
        if (reached == point && !editDone.exchange(true))
            editNow();
    });
    const BatchResult result = encrypting ? encryptPaths({plain}) : decryptPaths({cipher}, {pad});
    setRunHook(RunHook());
    QVERIFY(editDone);
    QVERIFY(editWorked);

    QVERIFY(result.succeededPaths.isEmpty());
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, encrypting ? plain : cipher);
    QCOMPARE(result.failedFiles.first().reason, CryptFailure(kind, target));
    QVERIFY(result.failedFiles.first().notRemoved.isEmpty());
    QStringList inputs = encrypting ? QStringList {plain} : QStringList {cipher, pad};
    const QStringList outputs = encrypting ? QStringList {cipher, pad} : QStringList {plain};
    if (edit.contains(QLatin1String("delete")))
        inputs.removeOne(target);
    for (const QString &input : qAsConst(inputs)) {
        if (input != target)
            QVERIFY(readFile(input) == before.value(input));
    }
    if (inputs.contains(target) && kind == CryptFailure::Kind::CHANGED)
        QVERIFY(readFile(target) == newBytes); // as it was made
    if (!outputsStay) {
        // The inputs stay; no output is left.
        QCOMPARE(fileNames(dir.path()).size(), inputs.size());
        for (const QString &input : qAsConst(inputs))
            QVERIFY(QFileInfo::exists(input));
    } else {
        // The outputs are complete: the last copy of the data stays.
        QCOMPARE(fileNames(dir.path()).size(), inputs.size() + outputs.size());
        for (const QString &file : inputs + outputs)
            QVERIFY(QFileInfo::exists(file));
        QVERIFY(encrypting ? xorBytes(readFile(cipher), readFile(pad)) == plainBytes : readFile(plain) == plainBytes);
    }
}

// Two cipher files share a pad; one changes just before the inputs go, so it
// fails and keeps its cipher file. The pad stays too: that cipher file needs it.
void TestCrypt::sharedPadOutlivesFileChangedBeforeDeletion()
{
    QTemporaryDir dir;
    const QString changing = dir.filePath(QStringLiteral("changing.crypt"));
    const QString good = dir.filePath(QStringLiteral("good.crypt"));
    const QString pad = dir.filePath(QStringLiteral("shared.otp"));
    const QByteArray padBytes = randomBytes(300);
    const QByteArray goodPlain = randomBytes(300);
    const QByteArray changingPlain = randomBytes(300);
    QVERIFY(writeFile(changing, xorBytes(changingPlain, padBytes)));
    QVERIFY(writeFile(good, xorBytes(goodPlain, padBytes)));
    QVERIFY(writeFile(pad, padBytes));
    const QByteArray newCipher = randomBytes(300);
    {
        QFile file(changing); // dated back, so that the rewrite shows in its times
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(978307200), QFileDevice::FileModificationTime));
    }
    std::atomic<bool> rewritten {false};
    setRunHook([&](RunPoint reached, const QString &) {
        if (reached != RunPoint::OUTPUTS_COMPLETE)
            return;
        QFile file(changing);
        rewritten = file.open(QIODevice::ReadWrite) && file.write(newCipher) == newCipher.size();
    });
    const BatchResult result = decryptPaths({changing, good}, {pad, pad});
    setRunHook(RunHook());
    QVERIFY(rewritten);

    QVERIFY(result.succeededPaths.isEmpty());
    QCOMPARE(result.failedFiles.size(), 2);
    QCOMPARE(result.failedFiles.at(0).reason, CryptFailure(CryptFailure::Kind::CHANGED, changing));
    QCOMPARE(result.failedFiles.at(1).reason, CryptFailure(CryptFailure::Kind::KEPT_FOR_FAILED_FILE, pad));
    // The plaintext restored from the cipher file as it was read stays: the rewritten one no longer holds it.
    QCOMPARE(fileNames(dir.path()),
        (QStringList {QStringLiteral("changing"), QStringLiteral("changing.crypt"), QStringLiteral("good"),
            QStringLiteral("shared.otp")}));
    QCOMPARE(readFile(changing), newCipher);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("changing"))), changingPlain);
    QCOMPARE(readFile(pad), padBytes);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("good"))), goodPlain);
}

// A pad of the wrong size stops the batch; the result names that pair and
// every file that had failed on its own already, wherever it is listed.
void TestCrypt::padSizeMismatchNamesEveryFailure()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.crypt"));
    const QString cipher = dir.filePath(QStringLiteral("short.crypt"));
    const QString lonely = dir.filePath(QStringLiteral("lonely.crypt"));
    const QString pad = dir.filePath(QStringLiteral("short.otp"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("folder.otp")), randomBytes(10)));
    QVERIFY(writeFile(cipher, randomBytes(100)));
    QVERIFY(writeFile(pad, randomBytes(99)));
    QVERIFY(writeFile(lonely, randomBytes(10)));
    const auto before = snapshot(dir.path());

    const BatchResult result = decryptPaths({folder, cipher, lonely},
        {dir.filePath(QStringLiteral("folder.otp")), pad, dir.filePath(QStringLiteral("lonely.otp"))});
    QCOMPARE(result.error, BatchResult::Error::PAD_SIZE_MISMATCH);
    QVERIFY(result.succeededPaths.isEmpty());
    CryptFailure mismatch(CryptFailure::Kind::LENGTH_MISMATCH, pad);
    mismatch.otherPath = cipher;
    mismatch.size = 99;
    mismatch.otherSize = 100;
    QCOMPARE(result.failedFiles.size(), 3);
    QCOMPARE(result.failedFiles.at(0).path, folder);
    QCOMPARE(result.failedFiles.at(0).reason, CryptFailure(CryptFailure::Kind::OPEN, folder, EISDIR));
    QCOMPARE(result.failedFiles.at(1).path, cipher);
    QCOMPARE(result.failedFiles.at(1).reason, mismatch);
    QCOMPARE(result.failedFiles.at(2).path, lonely);
    QCOMPARE(result.failedFiles.at(2).reason,
        CryptFailure(CryptFailure::Kind::OPEN, dir.filePath(QStringLiteral("lonely.otp")), ENOENT));
    QVERIFY(snapshot(dir.path()) == before);
}

QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
