// Declining an interrupted batch for good, and which records are offered at
// all: a batch that ended in its own time (the user stopped it) never is.
#include "crypt/crypt.h"
#include "crypt/forgetbatch.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// The id recordOf gives every record, and the id inside each leftover's private name, so those
// leftovers carry the record's own id.
const QString BATCH_ID = QStringLiteral("0123456789abcdef");
// The base name of the record file and its lock that leaveRecord writes;
// forgetRemovesOnlyWhatIsProvablyTarvels checks that the lock of this name is gone after
// forgetting.
const QString RECORD_NAME = QStringLiteral("20240101-000000000-0123456789ab");

using Kind = CryptFailure::Kind;

} // namespace

// Each test runs with fresh folders for its files and for the state home, made in init and removed
// in cleanup, so no record of one test reaches the next.
class TestForgetBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stoppedMarkSurvivesTheRecord_data();
    void stoppedMarkSurvivesTheRecord();
    void offeredRecords_data();
    void offeredRecords();
    void forgetRemovesOnlyWhatIsProvablyTarvels_data();
    void forgetRemovesOnlyWhatIsProvablyTarvels();
    void forgetLeavesOtherBatchesAlone_data();
    void forgetLeavesOtherBatchesAlone();

private:
    QString path(const QString &name) const { return QDir(files->path()).filePath(name); }
    // A record of the files as a killed batch leaves it: its lock free.
    bool leaveRecord(const QByteArray &json, const QString &name = RECORD_NAME) const;
    // Builds a record as a batch of the given direction keeps it for the listed paths, with one
    // private leftover name per output of each file.
    JournalRecord recordOf(bool encrypting, const QStringList &listed) const;
    QStringList recordsOnDisk() const;

    // Owned by the test object: made with new in init and deleted in cleanup, which also removes
    // the folders and everything in them.
    QTemporaryDir *files = nullptr;
    QTemporaryDir *stateHome = nullptr;
    // Null when the variable was unset before the test, so cleanup can unset it again rather than
    // leave it set to an empty value.
    QByteArray previousStateHome;
};

void TestForgetBatch::init()
{
    files = new QTemporaryDir;
    stateHome = new QTemporaryDir;
    QVERIFY(files->isValid() && stateHome->isValid());
    previousStateHome = qgetenv("XDG_STATE_HOME");
    // From here on, records that the tests leave and look for are kept under this temporary state
    // home.
    qputenv("XDG_STATE_HOME", stateHome->path().toLocal8Bit());
}

void TestForgetBatch::cleanup()
{
    // qgetenv gives a null array for an unset variable; an empty but set one is put back as it
    // was.
    if (previousStateHome.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", previousStateHome);
    delete stateHome;
    stateHome = nullptr;
    delete files;
    files = nullptr;
}

// Writes the folder with owner-only permissions, the record's JSON and an empty lock file beside
// it. Nothing holds the lock, as after a killed batch. Any failing step stops the chain and gives
// false.
bool TestForgetBatch::leaveRecord(const QByteArray &json, const QString &name) const
{
    const QDir folder(journalFolder());
    return QDir().mkpath(folder.path())
        && QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && writeFile(folder.filePath(name + QStringLiteral(".json")), json)
        && writeFile(folder.filePath(name + QStringLiteral(".lock")), QByteArray());
}

// For encryption, the listed path is the plaintext: its input, with pad then cipher file as
// outputs. For decryption, the listed path is the cipher file; base is the plaintext path that
// plaintextPath gives for it, the inputs are the cipher file and base plus ".otp", and base is the
// one output.
JournalRecord TestForgetBatch::recordOf(bool encrypting, const QStringList &listed) const
{
    JournalRecord record;
    record.id = BATCH_ID;
    record.encrypting = encrypting;
    for (int i = 0; i < listed.size(); ++i) {
        JournalFile file;
        const QString base = encrypting ? listed.at(i) : plaintextPath(listed.at(i));
        file.inputs
            = encrypting ? QStringList {listed.at(i)} : QStringList {listed.at(i), base + QStringLiteral(".otp")};
        file.outputs = encrypting ? QStringList {base + QStringLiteral(".otp"), base + QStringLiteral(".crypt")}
                                  : QStringList {base};
        // One leftover per output role, named with the file's index i and no part number, so
        // leftovers.first() is the pad's private name when encrypting and the plaintext's when
        // decrypting.
        for (const QString &role : encrypting ? QStringList {QStringLiteral("otp"), QStringLiteral("crypt")}
                                              : QStringList {QStringLiteral("plain")})
            file.leftovers << privatePath(base, BATCH_ID, i, std::nullopt, role);
        record.files << file;
    }
    return record;
}

QStringList TestForgetBatch::recordsOnDisk() const
{
    // Only visible ".json" files count; the lock files are left out by the pattern.
    return QDir(journalFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

void TestForgetBatch::stoppedMarkSurvivesTheRecord_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("stopped") << true;
    QTest::newRow("interrupted") << false;
}

// The mark is written only when set, so that records without it read as before.
void TestForgetBatch::stoppedMarkSurvivesTheRecord()
{
    QFETCH(bool, stopped);
    JournalRecord record = recordOf(true, {path(QStringLiteral("a.txt"))});
    record.stopped = stopped;
    const QByteArray json = record.toJson();
    // The first check shows a set mark is written as true; the second that an unset mark leaves no
    // "stopped" key at all.
    QCOMPARE(json.contains("\"stopped\":true"), stopped);
    QCOMPARE(json.contains("stopped"), stopped);
    // Reading it back keeps the mark and the listed inputs.
    const std::optional<JournalRecord> back = JournalRecord::fromJson(json);
    QVERIFY(back);
    QCOMPARE(back->stopped, stopped);
    QCOMPARE(back->files.size(), 1);
    QCOMPARE(back->files.first().inputs, record.files.first().inputs);
}

void TestForgetBatch::offeredRecords_data()
{
    QTest::addColumn<QByteArray>("stoppedField");
    QTest::addColumn<bool>("offered");
    QTest::newRow("record of an older Tarvel, without the mark") << QByteArray() << true;
    QTest::newRow("killed batch") << QByteArray(",\"stopped\":false") << true;
    QTest::newRow("stopped batch") << QByteArray(",\"stopped\":true") << false;
}

// Only batches cut short are offered to finish.
void TestForgetBatch::offeredRecords()
{
    QFETCH(QByteArray, stoppedField);
    QFETCH(bool, offered);
    const QString plain = path(QStringLiteral("a.txt"));
    QByteArray json = recordOf(true, {plain}).toJson();
    // The field goes just before the record's last ",\"version\"" key; an empty field leaves the
    // JSON as toJson wrote it, without the mark.
    json.insert(json.lastIndexOf(",\"version\""), stoppedField);
    QVERIFY(leaveRecord(json));

    // A record with the mark set to true is not offered; a false or missing mark is, with the
    // listed plaintext as its path.
    const QList<InterruptedBatch> batches = findInterruptedBatches();
    QCOMPARE(batches.size(), offered ? 1 : 0);
    if (offered)
        QCOMPARE(batches.first().paths, QStringList {plain});
}

void TestForgetBatch::forgetRemovesOnlyWhatIsProvablyTarvels_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::newRow("encryption") << true;
    QTest::newRow("decryption") << false;
}

// A half-written output under the batch's private name goes, with the record
// and its lock. The listed files, complete outputs, and a file at a private
// name with a second name (which Tarvel never makes) stay as they are.
void TestForgetBatch::forgetRemovesOnlyWhatIsProvablyTarvels()
{
    QFETCH(bool, encrypting);
    // Three files: "done" gets complete outputs under their final names, "half" a partial output
    // at its private name, and "linked" a private file that is given a second name.
    const QStringList plain {
        path(QStringLiteral("done.txt")), path(QStringLiteral("half.txt")), path(QStringLiteral("linked.txt"))};
    QStringList listed;
    for (const QString &file : plain) {
        QVERIFY(writeFile(file, file.toUtf8()));
        if (encrypting) {
            listed << file;
        } else {
            QVERIFY(writeFile(file + QStringLiteral(".crypt"), "cipher"));
            QVERIFY(writeFile(file + QStringLiteral(".otp"), "padpad"));
            QVERIFY(QFile::remove(file));
            listed << file + QStringLiteral(".crypt");
        }
    }
    // The first file's outputs are complete under final names, so forgetting must leave them.
    if (encrypting) {
        QVERIFY(writeFile(plain[0] + QStringLiteral(".otp"), "complete pad"));
        QVERIFY(writeFile(plain[0] + QStringLiteral(".crypt"), "complete cipher"));
    } else {
        QVERIFY(writeFile(plain[0], "complete plaintext"));
    }
    // Taken before the private files exist, so comparing it to the folder afterwards shows that
    // only they changed.
    const QMap<QString, QByteArray> before = snapshot(files->path());
    const JournalRecord record = recordOf(encrypting, listed);
    const QString half = record.files.at(1).leftovers.first();
    QVERIFY(writeFile(half, "partial"));
    const QString linked = record.files.at(2).leftovers.first();
    QVERIFY(writeFile(linked, "two names"));
    const QString otherName = path(QStringLiteral("other name"));
    // The second name makes this private file one that the batch cannot have made alone; it must
    // stay and be named.
    QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(otherName).constData()), 0);
    QVERIFY(leaveRecord(record.toJson()));

    const QList<InterruptedBatch> offered = findInterruptedBatches();
    QCOMPARE(offered.size(), 1);
    const ForgottenBatch forgotten = forgetInterruptedBatch(offered.first());

    QVERIFY(forgotten.found);
    QVERIFY(!QFile::exists(half));
    QVERIFY(QFile::exists(linked));
    QMap<QString, QByteArray> after = snapshot(files->path());
    // The linked file and its second name were not in the snapshot; without them the folder must
    // equal what it was.
    after.remove(QFileInfo(linked).fileName());
    after.remove(QFileInfo(otherName).fileName());
    QVERIFY(after == before);
    // Exactly one notice, NOT_OWN, for the hard-linked private file; the removed partial output
    // brings none.
    QCOMPARE(forgotten.notices.size(), 1);
    QCOMPARE(forgotten.notices.first().kind, Kind::NOT_OWN);
    QCOMPARE(forgotten.notices.first().path, linked);
    QCOMPARE(recordsOnDisk(), QStringList());
    QVERIFY(!QFile::exists(QDir(journalFolder()).filePath(RECORD_NAME + QStringLiteral(".lock"))));
    QVERIFY(findInterruptedBatches().isEmpty());
}

void TestForgetBatch::forgetLeavesOtherBatchesAlone_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("names");
    // Each row differs from the left record in one thing: the direction, the file, or the length
    // of the list.
    QTest::newRow("other direction") << false << QStringList {QStringLiteral("a.txt")};
    QTest::newRow("other files") << true << QStringList {QStringLiteral("b.txt")};
    QTest::newRow("longer list") << true << QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")};
}

// Only the record the offer was made of goes.
void TestForgetBatch::forgetLeavesOtherBatchesAlone()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, names);
    // The left record is always an encryption of "a.txt" alone, with its partial pad in place.
    const JournalRecord record = recordOf(true, {path(QStringLiteral("a.txt"))});
    QVERIFY(writeFile(record.files.first().leftovers.first(), "partial"));
    QVERIFY(leaveRecord(record.toJson()));

    // An offer built by hand rather than by findInterruptedBatches, from the row's direction and
    // names; decryption offers name the cipher files and their pads.
    InterruptedBatch batch {encrypting, {}, {}};
    for (const QString &name : names) {
        batch.paths << path(encrypting ? name : name + QStringLiteral(".crypt"));
        if (!encrypting)
            batch.otpPaths << path(name + QStringLiteral(".otp"));
    }
    const ForgottenBatch forgotten = forgetInterruptedBatch(batch);
    // Nothing matches, so nothing is found: the record, its leftover and the offer all stay.
    QVERIFY(!forgotten.found);
    QCOMPARE(recordsOnDisk().size(), 1);
    QVERIFY(QFile::exists(record.files.first().leftovers.first()));
    QCOMPARE(findInterruptedBatches().size(), 1);
}

QTEST_GUILESS_MAIN(TestForgetBatch)
#include "tst_forgetbatch.moc"
