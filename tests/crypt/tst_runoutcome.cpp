// A batch's result as both front ends report it: which file goes under which
// heading and what counts as done; the pads a decryption looks for; the size
// the quantum service can serve.
#include "crypt/anuqrandom.h"
#include "crypt/runoutcome.h"
#include "tests/support/batchresults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

Q_DECLARE_METATYPE(BatchResult)

namespace {

using Kind = CryptFailure::Kind;
using Error = BatchResult::Error;
using Heading = RunOutcome::Heading;

// An outcome's groups in one line each, "HEADING: path path ...", a path
// marked "*" when its line carries a reason and "?" when it was not found.
QStringList describe(const RunOutcome &outcome)
{
    static const QMap<Heading, QString> names {{Heading::STOPPED_DONE, QStringLiteral("STOPPED_DONE")},
        {Heading::STOPPED_LEFT, QStringLiteral("STOPPED_LEFT")},
        {Heading::COLLIDING_OUTPUTS, QStringLiteral("COLLIDING_OUTPUTS")},
        {Heading::SIZE_MISMATCH, QStringLiteral("SIZE_MISMATCH")}, {Heading::FAILED, QStringLiteral("FAILED")},
        {Heading::NOT_DELETED, QStringLiteral("NOT_DELETED")}};
    QStringList lines;
    for (const RunOutcome::Group &group : outcome.groups) {
        QStringList items;
        for (const RunOutcome::Item &item : group.items)
            items << item.path + (item.failure ? QStringLiteral("*") : QString())
                    + (item.notFound ? QStringLiteral("?") : QString());
        lines << names.value(group.heading) + QStringLiteral(": ") + items.join(QLatin1Char(' '));
    }
    return lines;
}

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::NewOnly | QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestRunOutcome : public QObject
{
    Q_OBJECT

private slots:
    void grouping_data();
    void grouping();
    void failureNamesFile();
    void padLookup();
    void padLookupInFolder();
    void padsInFolder_data();
    void padsInFolder();
    void samePadNames_data();
    void samePadNames();
    void decryptionTakesThePadsFound();
    void quantumLimit_data();
    void quantumLimit();
};

void TestRunOutcome::grouping_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<BatchResult>("batch");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("done");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("stopAlone");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString c = QStringLiteral("c");
    const QString d = QStringLiteral("d");
    const QStringList abc {a, b, c};

    QTest::newRow("all done") << true << abc << result(Error::NONE, {}, abc) << QStringList() << abc << false << false;
    QTest::newRow("failed, input stayed, not found")
        << true << QStringList {a, b, c, d}
        << result(Error::NONE,
               {failed(a, Kind::WRITE, ENOSPC), failed(b, Kind::DELETE_INPUT, EACCES), failed(c, Kind::OPEN, ENOENT)},
               {d})
        << QStringList {QStringLiteral("FAILED: a* c*?"), QStringLiteral("NOT_DELETED: b*")} << QStringList {b, d}
        << false << false;
    // A pad kept for another file's sake: the file itself is done.
    QTest::newRow("pad kept for a failed file")
        << false << QStringList {a, b}
        << result(Error::NONE, {failed(a, Kind::NO_PLAINTEXT_NAME), failed(b, Kind::KEPT_FOR_FAILED_FILE)}, {})
        << QStringList {QStringLiteral("FAILED: a*"), QStringLiteral("NOT_DELETED: b*")} << QStringList {b} << false
        << false;

    FileFailure stoppedBehind = failed(c, Kind::STOPPED);
    stoppedBehind.notRemoved = {CryptFailure(Kind::REMOVE_OUTPUT, c + QStringLiteral(".otp"), EACCES)};
    QTest::newRow("stopped") << true << abc << result(Error::NONE, {failed(a, Kind::STOPPED), stoppedBehind}, {b})
                             << QStringList {QStringLiteral("STOPPED_DONE: b"), QStringLiteral("STOPPED_LEFT: a c*")}
                             << QStringList {b} << true << true;
    QTest::newRow("stopped, and one failed")
        << true << abc << result(Error::NONE, {failed(a, Kind::STOPPED), failed(c, Kind::READ, EIO)}, {b})
        << QStringList {QStringLiteral("STOPPED_DONE: b"), QStringLiteral("STOPPED_LEFT: a"),
               QStringLiteral("FAILED: c*")}
        << QStringList {b} << true << false;
    QTest::newRow("stopped, and an input stayed")
        << true << abc << result(Error::NONE, {failed(a, Kind::STOPPED), failed(c, Kind::DELETE_INPUT, EBUSY)}, {})
        << QStringList {QStringLiteral("STOPPED_LEFT: a"), QStringLiteral("NOT_DELETED: c*")} << QStringList {c} << true
        << false;

    // Outputs in the way fail their file alone; the others are done.
    QTest::newRow("outputs exist") << true << QStringList {a, b, c, d}
                                   << result(Error::NONE,
                                          {blocked(a, Kind::OUTPUT_EXISTS, QStringLiteral("a.otp"),
                                               QStringLiteral("a.crypt")),
                                              blocked(c, Kind::OUTPUT_OF_INTERRUPTED_RUN, QStringLiteral("c.crypt"))},
                                          {b, d})
                                   << QStringList {QStringLiteral("FAILED: a* c*")} << QStringList {b, d} << false
                                   << false;
    // Nothing was written: the colliding outputs are named, the files only
    // when unusable on their own.
    QTest::newRow("outputs collide") << true << abc
                                     << result(Error::OUTPUTS_COLLIDE,
                                            {failed(b, Kind::SYMLINK),
                                                blocked(c, Kind::OUTPUT_EXISTS, QStringLiteral("c.otp"))},
                                            {}, {QStringLiteral("a.otp"), QStringLiteral("a.crypt")})
                                     << QStringList {QStringLiteral("COLLIDING_OUTPUTS: a.otp a.crypt"),
                                            QStringLiteral("FAILED: b* c*")}
                                     << QStringList() << false << false;
    CryptFailure mismatch(Kind::LENGTH_MISMATCH, QStringLiteral("a.otp"));
    mismatch.otherPath = a;
    QTest::newRow("decryption pad of the wrong size")
        << false << abc << result(Error::PAD_SIZE_MISMATCH, {{a, mismatch, {}}, failed(c, Kind::SYMLINK)}, {})
        << QStringList {QStringLiteral("SIZE_MISMATCH: a*"), QStringLiteral("FAILED: c*")} << QStringList() << false
        << false;
    // The batch's error is the reason of the files without one of their own.
    QTest::newRow("encryption pad too short")
        << true << abc << result(Error::PAD_SIZE_MISMATCH, {failed(b, Kind::SYMLINK)}, {})
        << QStringList {QStringLiteral("FAILED: a b* c")} << QStringList() << false << false;
    QTest::newRow("list length mismatch")
        << false << QStringList {a, b} << result(Error::LIST_LENGTH_MISMATCH, {}, {})
        << QStringList {QStringLiteral("FAILED: a b")} << QStringList() << false << false;
    // Every file of a batch that threw.
    QTest::newRow("all failed") << true << QStringList {a, b}
                                << BatchResult::allFailed({a, b}, CryptFailure(Kind::UNEXPECTED, QString()))
                                << QStringList {QStringLiteral("FAILED: a* b*")} << QStringList() << false << false;
}

void TestRunOutcome::grouping()
{
    QFETCH(bool, encrypting);
    QFETCH(QStringList, paths);
    QFETCH(BatchResult, batch);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, done);
    QFETCH(bool, stopped);
    QFETCH(bool, stopAlone);

    const RunOutcome outcome = runOutcome(batch, paths, encrypting);
    QCOMPARE(describe(outcome), groups);
    QCOMPARE(outcome.succeeded, batch.ok());
    QCOMPARE(outcome.donePaths, done);
    QCOMPARE(outcome.doneCount(), int(done.size()));
    QCOMPARE(outcome.total, int(paths.size()));
    QCOMPARE(outcome.stopped, stopped);
    QCOMPARE(outcome.stopAlone, stopAlone);
    // Every listed file is done or left, in list order.
    QStringList left;
    for (const QString &path : paths) {
        if (!done.contains(path))
            left << path;
    }
    QCOMPARE(outcome.leftPaths, left);
}

// A reason about the file itself (or its pair) names it; one about another file does not.
void TestRunOutcome::failureNamesFile()
{
    RunOutcome::Item item {QStringLiteral("/d/x.crypt"), std::nullopt, false};
    QVERIFY(!item.failureNamesFile());
    item.failure = failed(item.path, Kind::READ, EIO);
    QVERIFY(item.failureNamesFile());
    item.failure->reason.path = QStringLiteral("/d/x.otp");
    QVERIFY(!item.failureNamesFile());
    item.failure->reason.otherPath = item.path;
    QVERIFY(item.failureNamesFile());
}

void TestRunOutcome::padLookup()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto path = [&folder](const char *name) { return folder.filePath(QString::fromUtf8(name)); };
    QVERIFY(makeFile(path("paired.txt.crypt")));
    QVERIFY(makeFile(path("paired.txt.otp")));
    QVERIFY(makeFile(path("alone.txt.crypt")));
    // A cipher file that is gone needs no pad: the batch reports it on its own.
    const QString gone = path("gone.txt.crypt");
    // No "." to cut at: no pad name, and no pad missing either; the batch
    // fails it alone, for having no name to decrypt to.
    QVERIFY(makeFile(path("noname")));
    const QString noName = path("noname");

    const PadLookup pads = lookUpPads({path("paired.txt.crypt"), path("alone.txt.crypt"), gone, noName});
    QCOMPARE(
        pads.otpPaths, QStringList({path("paired.txt.otp"), path("alone.txt.otp"), path("gone.txt.otp"), QString()}));
    QCOMPARE(pads.missing, QStringList {path("alone.txt.otp")});
    QVERIFY(lookUpPads({}).missing.isEmpty());

    // What the files listed weigh together; one that is gone weighs nothing.
    QCOMPARE(totalSize({path("paired.txt.crypt"), path("alone.txt.crypt"), gone}), qint64(2));
}

// Beside the cipher file first, then in the pad folder under the same name;
// a pad in neither place is missing, named as it would be beside.
void TestRunOutcome::padLookupInFolder()
{
    QTemporaryDir files;
    QTemporaryDir pads;
    QVERIFY(files.isValid() && pads.isValid());
    const auto file = [&files](const char *name) { return files.filePath(QString::fromUtf8(name)); };
    const auto pad = [&pads](const char *name) { return pads.filePath(QString::fromUtf8(name)); };
    for (const char *name : {"both.txt.crypt", "both.txt.otp", "away.txt.crypt", "nowhere.txt.crypt"})
        QVERIFY(makeFile(file(name)));
    for (const char *name : {"both.txt.otp", "away.txt.otp", "gone.txt.otp"})
        QVERIFY(makeFile(pad(name)));
    const QStringList ciphers {
        file("both.txt.crypt"), file("away.txt.crypt"), file("nowhere.txt.crypt"), file("gone.txt.crypt")};

    for (const QString &folder : QStringList {pads.path(), pads.path() + QLatin1Char('/')}) {
        const PadLookup lookup = lookUpPads(ciphers, folder);
        QCOMPARE(lookup.otpPaths,
            QStringList({file("both.txt.otp"), pad("away.txt.otp"), file("nowhere.txt.otp"), file("gone.txt.otp")}));
        QCOMPARE(lookup.missing, QStringList {file("nowhere.txt.otp")});
    }
    // Without a folder, only beside.
    QCOMPARE(lookUpPads(ciphers).missing, QStringList({file("away.txt.otp"), file("nowhere.txt.otp")}));
    // A folder that is not there holds nothing.
    QCOMPARE(lookUpPads(ciphers, pads.filePath(QStringLiteral("unplugged"))).missing,
        QStringList({file("away.txt.otp"), file("nowhere.txt.otp")}));
}

void TestRunOutcome::padsInFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("pad");

    QTest::newRow("plain") << "/media/usb/pads"
                           << "/home/anna/notes.txt"
                           << "/media/usb/pads/notes.txt.otp";
    QTest::newRow("folder with slash") << "/media/usb/"
                                       << "/home/anna/notes.txt"
                                       << "/media/usb/notes.txt.otp";
    QTest::newRow("root") << "/"
                          << "/home/anna/notes.txt"
                          << "/notes.txt.otp";
    // A plaintext that is named like a pad still gets a pad of its own.
    QTest::newRow("named like a pad") << "/media/usb"
                                      << "/home/anna/old.otp"
                                      << "/media/usb/old.otp.otp";
    QTest::newRow("no extension") << "/media/usb"
                                  << "/home/anna/README"
                                  << "/media/usb/README.otp";
}

void TestRunOutcome::padsInFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, plain);
    QFETCH(QString, pad);
    QCOMPARE(padInFolder(folder, plain), pad);
    QCOMPARE(::padsInFolder(folder, {plain, plain}), QStringList({pad, pad}));
}

void TestRunOutcome::samePadNames_data()
{
    // Paths apart by spaces; the lists of files that share a pad name apart by "|".
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("shared");

    QTest::newRow("none") << "/a/x.txt /a/y.txt /b/z.txt"
                          << "";
    QTest::newRow("two folders, one name") << "/a/x.txt /a/y.txt /b/x.txt"
                                           << "/a/x.txt /b/x.txt";
    QTest::newRow("two names, three files") << "/b/y.txt /a/x.txt /a/y.txt /c/x.txt /d/x.txt"
                                            << "/b/y.txt /a/y.txt|/a/x.txt /c/x.txt /d/x.txt";
    // The same file listed twice takes its name once.
    QTest::newRow("one file twice") << "/a/x.txt /a/x.txt"
                                    << "";
    // Names that differ in case are two names where the file system tells them apart.
    QTest::newRow("case") << "/a/X.txt /b/x.txt"
                          << "";
}

void TestRunOutcome::samePadNames()
{
    QFETCH(QString, plain);
    QFETCH(QString, shared);
    const QStringList paths = plain.split(QLatin1Char(' '));
    QStringList got;
    for (const QStringList &group : ::samePadNames(paths, ::padsInFolder(QStringLiteral("/media/usb"), paths)))
        got << group.join(QLatin1Char(' '));
    QCOMPARE(got.join(QLatin1Char('|')), shared);
    // Beside their files, every pad has a name of its own.
    QStringList beside;
    for (const QString &path : paths)
        beside << path + QStringLiteral(".otp");
    QCOMPARE(::samePadNames(paths, beside), QList<QStringList>());
    // A file without a pad name shares it with none.
    QStringList unnamed;
    for (int i = 0; i < paths.size(); ++i)
        unnamed << QString();
    QCOMPARE(::samePadNames(paths, unnamed), QList<QStringList>());
}

// The pads looked up go to the batch with their cipher files; a cipher path
// without a name to decrypt to fails alone, whatever pad was given for it.
void TestRunOutcome::decryptionTakesThePadsFound()
{
    const QStringList ciphers {
        QStringLiteral("/d/a.txt.crypt"), QStringLiteral("/d/noname"), QStringLiteral("/d/b.txt.crypt")};
    QStringList batchCiphers;
    QStringList batchPads;
    const DecryptionBatch batch = [&](const QStringList &named, const QStringList &pads) {
        batchCiphers = named;
        batchPads = pads;
        return BatchResult();
    };
    const BatchResult result = decryptNamedPaths(
        ciphers, batch, {QStringLiteral("/usb/a.txt.otp"), QString(), QStringLiteral("/d/b.txt.otp")});
    QCOMPARE(batchCiphers, QStringList({QStringLiteral("/d/a.txt.crypt"), QStringLiteral("/d/b.txt.crypt")}));
    QCOMPARE(batchPads, QStringList({QStringLiteral("/usb/a.txt.otp"), QStringLiteral("/d/b.txt.otp")}));
    QCOMPARE(result.failedFiles.size(), 1);
    QCOMPARE(result.failedFiles.first().path, QStringLiteral("/d/noname"));
    QCOMPARE(result.failedFiles.first().reason.kind, Kind::NO_PLAINTEXT_NAME);

    // Without pads given, each beside its cipher file.
    (void)decryptNamedPaths(ciphers, batch);
    QCOMPARE(batchPads, QStringList({QStringLiteral("/d/a.txt.otp"), QStringLiteral("/d/b.txt.otp")}));
}

void TestRunOutcome::quantumLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("nothing") << qint64(0) << true;
    QTest::newRow("exactly 1 MiB") << qint64(1048576) << true;
    QTest::newRow("one byte more") << qint64(1048577) << false;
}

void TestRunOutcome::quantumLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, fits);
    QCOMPARE(MAX_LEN, qint64(1048576));
    QCOMPARE(fitsQuantumLimit(size), fits);
}

QTEST_GUILESS_MAIN(TestRunOutcome)
#include "tst_runoutcome.moc"
