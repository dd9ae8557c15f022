#include "crypt/crypt.h"
#include "tests/support/testbytes.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// tarvel-cli under random faults of the file-system calls it makes: libfiu's
// POSIX preload fails open, read, write, close, fsync, fdatasync, unlink,
// rename and the like; a preload of Tarvel's own fails what libfiu does not
// cover (renameat2, openat, lstat, fstat, link, unlinkat, copy_file_range,
// syncfs, fchmod). Whatever fails, every file must survive, as itself or as a
// pair that decrypts to it, and a clean run must then finish what is left.

namespace {

const QString FIU_FOLDER = QStringLiteral("/usr/lib/fiu");

struct Original
{
    QString name;
    QByteArray content;
};

// A mixed batch: a split file, small ones and an empty one.
QList<Original> originals(quint32 seed)
{
    return {{QStringLiteral("big"), sampleBytes(int(MAX_PART_SIZE) + 70000, int(seed))},
        {QStringLiteral("small one"), sampleBytes(3000, int(seed) + 1)},
        {QStringLiteral("small two"), sampleBytes(70000, int(seed) + 2)}, {QStringLiteral("empty"), QByteArray()}};
}

struct Outcome
{
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray err;
};

Outcome runCli(
    const QString &folder, const QStringList &arguments, const QString &state, double probability = 0, quint64 seed = 0)
{
    QProcess cli;
    cli.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    if (probability > 0) {
        const QString p = QString::number(probability);
        environment.insert(
            QStringLiteral("FIU_ENABLE"), QStringLiteral("enable_random name=posix/io/*,probability=") + p);
        environment.insert(QStringLiteral("FIU_CTRL_FIFO"), QString());
        environment.insert(QStringLiteral("LD_PRELOAD"),
            FIU_FOLDER + QStringLiteral("/fiu_run_preload.so ") + FIU_FOLDER + QStringLiteral("/fiu_posix_preload.so ")
                + QStringLiteral(FAULT_PRELOAD));
        environment.insert(QStringLiteral("TARVEL_FAULT_PROBABILITY"), p);
        environment.insert(QStringLiteral("TARVEL_FAULT_SEED"), QString::number(seed));
    }
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(TARVEL_CLI), QStringList {QStringLiteral("--quiet")} + arguments);
    Outcome outcome;
    outcome.finished = cli.waitForFinished(120000);
    if (!outcome.finished)
        cli.kill();
    cli.waitForFinished();
    outcome.crashed = cli.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = cli.exitCode();
    outcome.err = cli.readAllStandardError();
    return outcome;
}

QStringList privateNames(const QString &folder)
{
    QStringList names;
    for (const QString &name : fileNames(folder)) {
        if (name.contains(QLatin1String(".tarvel-")))
            names << name;
    }
    return names;
}

// Whether the pad and cipher beside plain hold content.
bool pairHolds(const QString &plain, const QByteArray &content)
{
    const QString pad = plain + QStringLiteral(".otp");
    const QString cipher = plain + QStringLiteral(".crypt");
    if (!QFileInfo::exists(pad) || !QFileInfo::exists(cipher))
        return false;
    const QByteArray padBytes = readFile(pad);
    const QByteArray cipherBytes = readFile(cipher);
    return padBytes.size() == content.size() && xorBytes(cipherBytes, padBytes) == content;
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileSurvivesFaults_data();
    void everyFileSurvivesFaults();
    void cleanupTestCase();

private:
    int m_trials = 0;
    QMap<QString, int> m_exitCodes; // what the faulty runs ended with
};

void TestFaults::initTestCase()
{
    QVERIFY2(QFileInfo::exists(FIU_FOLDER + QStringLiteral("/fiu_posix_preload.so")),
        "libfiu's preload libraries are missing (Debian package fiu-utils)");
}

// A row a trial: each gets its own seed, and a slow trial cannot run into the
// time a test function may take.
void TestFaults::everyFileSurvivesFaults_data()
{
    QTest::addColumn<bool>("encrypting");
    QTest::addColumn<double>("probability");
    QTest::addColumn<quint64>("seed");
    const int trials
        = qEnvironmentVariableIsSet("TARVEL_FAULT_TRIALS") ? qEnvironmentVariableIntValue("TARVEL_FAULT_TRIALS") : 10;
    // Fixed seeds, so that a run fails only on patterns that were seen before;
    // TARVEL_FAULT_BASE_SEED=random draws new ones (printed in the rows' names).
    const QByteArray asked = qgetenv("TARVEL_FAULT_BASE_SEED");
    const quint64 base = asked == "random" ? QRandomGenerator::global()->generate()
        : asked.isEmpty()                  ? quint64(20261217)
                                           : asked.toULongLong();
    quint64 seed = base;
    for (const double probability : {0.002, 0.01, 0.04}) {
        for (int trial = 0; trial < trials; ++trial) {
            QTest::addRow("encrypt, p = %g, seed %llu", probability, ++seed) << true << probability << seed;
            QTest::addRow("decrypt, p = %g, seed %llu", probability, ++seed) << false << probability << seed;
        }
    }
}

void TestFaults::everyFileSurvivesFaults()
{
    QFETCH(bool, encrypting);
    QFETCH(double, probability);
    QFETCH(quint64, seed);
    {
        const QString where = QStringLiteral("seed %1").arg(seed);
        QTemporaryDir dir;
        QTemporaryDir state;
        const QList<Original> files = originals(quint32(seed % 100000));
        QStringList listed;
        for (const Original &file : files) {
            QVERIFY(writeFile(dir.filePath(file.name), file.content));
            listed << (encrypting ? file.name : file.name + QStringLiteral(".crypt"));
        }
        if (!encrypting)
            QCOMPARE(runCli(dir.path(),
                         QStringList {QStringLiteral("encrypt")}
                             + QStringList(listed).replaceInStrings(QStringLiteral(".crypt"), QString()),
                         state.path())
                         .exitCode,
                0);

        const QString verb = encrypting ? QStringLiteral("encrypt") : QStringLiteral("decrypt");
        const Outcome faulty = runCli(dir.path(), QStringList {verb} + listed, state.path(), probability, seed);
        ++m_trials;
        QVERIFY2(faulty.finished, qPrintable(where + QStringLiteral(": the run did not end")));
        ++m_exitCodes[faulty.crashed ? QStringLiteral("crashed") : QString::number(faulty.exitCode)];

        // Each file as itself or as a pair that decrypts to it; no partial file under a final name.
        QStringList again;
        for (const Original &file : files) {
            const QString plain = dir.filePath(file.name);
            const bool plainThere = QFileInfo::exists(plain);
            if (plainThere)
                QVERIFY2(readFile(plain) == file.content, qPrintable(where + QStringLiteral(": ") + file.name));
            const bool pair = pairHolds(plain, file.content);
            QVERIFY2(plainThere || pair, qPrintable(where + QStringLiteral(": lost ") + file.name));
            if (plainThere && pair) {
                // Done, but an input stayed: the report asked the user to delete it.
                if (encrypting)
                    QVERIFY(QFile::remove(plain));
                else
                    QVERIFY(QFile::remove(plain + QStringLiteral(".otp"))
                        && QFile::remove(plain + QStringLiteral(".crypt")));
            } else if (encrypting ? plainThere : !plainThere) {
                again << (encrypting ? file.name : file.name + QStringLiteral(".crypt"));
            }
        }

        if (!again.isEmpty()) {
            const Outcome clean = runCli(dir.path(), QStringList {verb} + again, state.path());
            QVERIFY2(clean.exitCode == 0,
                qPrintable(where + QStringLiteral(": the clean run failed: ") + QString::fromLocal8Bit(clean.err)));
        } else if (!privateNames(dir.path()).isEmpty()) {
            // Every file was done, but something Tarvel made would not go: it
            // must have said so, and any later run removes it.
            QVERIFY2(faulty.err.contains("Tarvel removes it on the next run"),
                qPrintable(where + QStringLiteral(": not named: ") + QString::fromLocal8Bit(faulty.err)));
            QVERIFY(writeFile(dir.filePath(QStringLiteral("later")), "later"));
            const Outcome later
                = runCli(dir.path(), {QStringLiteral("encrypt"), QStringLiteral("later")}, state.path());
            QVERIFY2(later.exitCode == 0, qPrintable(where + QStringLiteral(": a later run failed")));
        }
        for (const Original &file : files) {
            const QString plain = dir.filePath(file.name);
            if (encrypting)
                QVERIFY2(!QFileInfo::exists(plain) && pairHolds(plain, file.content), qPrintable(where));
            else
                QVERIFY2(readFile(plain) == file.content && !QFileInfo::exists(plain + QStringLiteral(".crypt")),
                    qPrintable(where));
        }
        QVERIFY2(privateNames(dir.path()).isEmpty(),
            qPrintable(where + QStringLiteral(": left ") + privateNames(dir.path()).join(QStringLiteral(", "))));
    }
}

void TestFaults::cleanupTestCase()
{
    QStringList codes;
    for (auto code = m_exitCodes.cbegin(); code != m_exitCodes.cend(); ++code)
        codes << code.key() + QStringLiteral(": ") + QString::number(code.value());
    qInfo("%d faulty runs; their ends: %s", m_trials, qPrintable(codes.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
