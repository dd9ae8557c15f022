// The quantum pad of an encryption batch: the size check, the request on a
// thread of its own, the creeping progress while it runs, and its outcomes.
// The service is a local server on a thread of its own, never the real one.
#include "config/serviceaddresses.h"
#include "gui/quantumfetch.h"
#include "tests/support/stdoutcapture.h"
#include "windowtestkit.h"

#include <QElapsedTimer>
#include <QTest>

Q_DECLARE_METATYPE(QuantumOutcome)

namespace {

constexpr int NO_MESSAGE = -1;
const QByteArray API_PATH = "/API/jsonI.php";

// A wait on a progress value of the test's own that notes every time it
// handles events: once a poll, unless it is given slices shorter than its polls.
struct Watch
{
    double progress = 0.0;
    int progressWrites = 0;
    QList<double> afterPoll; // the progress as each handling of events found it
    std::function<void()> onPoll = [] {};
    std::function<bool()> stopRequested; // none: the wait cannot be stopped

    QuantumWait wait(std::chrono::milliseconds poll) { return wait(poll, poll); }
    QuantumWait wait(std::chrono::milliseconds poll, std::chrono::milliseconds slice)
    {
        return {poll, slice, [this] { return progress; },
            [this](double value) {
                progress = value;
                ++progressWrites;
            },
            [this] {
                afterPoll.append(progress);
                onPoll();
            },
            stopRequested};
    }
};

} // namespace

class TestQuantumFetch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outcomeOfTheRecord_data();
    void outcomeOfTheRecord();
    void fetch_data();
    void fetch();
    void progressCreepsWhileTheServerHoldsItsAnswer_data();
    void progressCreepsWhileTheServerHoldsItsAnswer();
    void eventsAreHandledEverySlice_data();
    void eventsAreHandledEverySlice();
    void stopCutsTheRequestShort();
    void defaultWait();
};

void TestQuantumFetch::initTestCase()
{
    LocalHttpsServer::trustTestCa();
}

void TestQuantumFetch::outcomeOfTheRecord_data()
{
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("withBytes");
    QTest::addColumn<QuantumOutcome>("outcome");
    QTest::addColumn<qint64>("seconds");

    const auto m = [](Message message) { return static_cast<int>(message); };
    QTest::newRow("success") << m(Message::INFO_SUCCESS) << true << QuantumOutcome::SUCCESS << qint64(7);
    // The bytes go with the record, whatever it says: without them there is no pad.
    QTest::newRow("success without bytes") << m(Message::INFO_SUCCESS) << false << QuantumOutcome::SUCCESS << qint64(7);
    QTest::newRow("too much data") << m(Message::ERROR_TOO_MUCH_DATA) << false << QuantumOutcome::TOO_MUCH_DATA
                                   << qint64(0);
    QTest::newRow("no connection") << m(Message::ERROR_NO_CONNECTION) << false << QuantumOutcome::NO_CONNECTION
                                   << qint64(0);
    QTest::newRow("no message") << NO_MESSAGE << false << QuantumOutcome::UNKNOWN << qint64(0);
    QTest::newRow("unknown message") << 7 << true << QuantumOutcome::UNKNOWN << qint64(0);
}

void TestQuantumFetch::outcomeOfTheRecord()
{
    QFETCH(int, message);
    QFETCH(bool, withBytes);
    QFETCH(QuantumOutcome, outcome);
    QFETCH(qint64, seconds);

    RandBytesResult record;
    if (message != NO_MESSAGE)
        record.message = static_cast<Message>(message);
    if (withBytes)
        record.rnd = QByteArray("pad bytes");
    if (seconds)
        record.passed_time = seconds;

    const QuantumPad pad = quantumOutcome(record);
    QCOMPARE(pad.outcome, outcome);
    QCOMPARE(pad.seconds, seconds);
    QCOMPARE(pad.pad, withBytes ? std::optional<QByteArray>("pad bytes") : std::nullopt);
}

void TestQuantumFetch::fetch_data()
{
    QTest::addColumn<qint64>("totalSize");
    QTest::addColumn<int>("status");
    QTest::addColumn<QuantumOutcome>("outcome");
    QTest::addColumn<int>("blocks"); // asked for; 0: no request at all

    QTest::newRow("two blocks") << qint64(1500) << 200 << QuantumOutcome::SUCCESS << 2;
    QTest::newRow("MAX_LEN") << MAX_LEN << 200 << QuantumOutcome::SUCCESS << 1024;
    QTest::newRow("one byte more") << MAX_LEN + 1 << 200 << QuantumOutcome::TOO_BIG << 0;
    QTest::newRow("service refuses") << qint64(10) << 503 << QuantumOutcome::NO_CONNECTION << 1;
}

void TestQuantumFetch::fetch()
{
    QFETCH(qint64, totalSize);
    QFETCH(int, status);
    QFETCH(QuantumOutcome, outcome);
    QFETCH(int, blocks);

    // The service sends 1024 elements of one byte per block.
    ServerThread server;
    QVERIFY(server.started());
    const QByteArray served = sampleBytes(blocks * 1024, 9);
    server.call([&](LocalHttpsServer &s) {
        s.setAnswer(API_PATH,
            status == 200 ? LocalHttpsServer::Answer::json(quantumAnswer(served, blocks))
                          : LocalHttpsServer::Answer::text("busy", status));
    });

    // A poll far longer than the request: the wait ends with the request, not with the poll.
    Watch watch;
    QElapsedTimer clock;
    clock.start();
    StdoutCapture capture(stderr); // a failed request leaves a diagnostic line
    const QuantumPad fetched
        = fetchQuantumPad(totalSize, quantumServiceAt(server.baseUrl()), watch.wait(std::chrono::minutes(2)));
    capture.finish();
    QVERIFY2(clock.elapsed() < 60 * 1000, qPrintable(QString::number(clock.elapsed())));

    QCOMPARE(fetched.outcome, outcome);
    QCOMPARE(fetched.pad.has_value(), outcome == QuantumOutcome::SUCCESS);
    if (fetched.pad) {
        QCOMPARE(fetched.pad->size(), blocks * 1024);
        QVERIFY(*fetched.pad != served); // mixed with Tarvel's own randomness
        QVERIFY(fetched.seconds >= 0 && fetched.seconds <= builtInServiceAddresses().quantumTimeoutMs / 1000);
    }
    QCOMPARE(server.requestCount(), blocks ? 1 : 0);
    QCOMPARE(server.lastQuery(), blocks ? "length=1024&type=hex16&size=" + QByteArray::number(blocks) : QByteArray());
    if (!blocks) {
        // Refused at once: no poll, the progress untouched.
        QCOMPARE(watch.afterPoll.size(), 0);
        QCOMPARE(watch.progressWrites, 0);
    }
    QVERIFY(watch.afterPoll.size() <= 1);
}

void TestQuantumFetch::progressCreepsWhileTheServerHoldsItsAnswer_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("creepingPolls");
    QTest::addColumn<double>("last");

    QTest::newRow("from nothing") << 0.0 << 21 << 10.5;
    QTest::newRow("just below the limit") << 9.75 << 1 << 10.25;
    QTest::newRow("at the limit") << 10.0 << 1 << 10.5;
    QTest::newRow("above the limit") << 10.25 << 0 << 10.25;
}

// 0.5 a poll for as long as the progress is at most 10; the server answers only
// once a few polls have gone by without creeping.
void TestQuantumFetch::progressCreepsWhileTheServerHoldsItsAnswer()
{
    QFETCH(double, start);
    QFETCH(int, creepingPolls);
    QFETCH(double, last);

    ServerThread server;
    QVERIFY(server.started());
    AnswerGate gate;
    server.call([&gate](LocalHttpsServer &s) {
        s.setResponder(API_PATH, gate.holding(LocalHttpsServer::Answer::text("busy", 503)));
    });

    const int heldPolls = creepingPolls + 5;
    Watch watch;
    watch.progress = start;
    watch.onPoll = [&] {
        if (watch.afterPoll.size() == heldPolls)
            gate.open();
    };
    StdoutCapture capture(stderr);
    const QuantumPad fetched
        = fetchQuantumPad(10, quantumServiceAt(server.baseUrl()), watch.wait(std::chrono::milliseconds(1)));
    capture.finish();

    QCOMPARE(fetched.outcome, QuantumOutcome::NO_CONNECTION);
    QVERIFY2(watch.afterPoll.size() >= heldPolls, qPrintable(QString::number(watch.afterPoll.size())));
    for (int poll = 0; poll < watch.afterPoll.size(); ++poll) {
        const double expected = poll < creepingPolls ? start + 0.5 * (poll + 1) : last;
        QVERIFY2(watch.afterPoll.at(poll) == expected,
            qPrintable(QStringLiteral("poll %1: %2, not %3").arg(poll).arg(watch.afterPoll.at(poll)).arg(expected)));
    }
    QCOMPARE(watch.progressWrites, creepingPolls);
}

void TestQuantumFetch::eventsAreHandledEverySlice_data()
{
    QTest::addColumn<int>("poll");
    QTest::addColumn<int>("slice");
    QTest::addColumn<int>("perPoll");

    QTest::newRow("even") << 40 << 10 << 4;
    QTest::newRow("a short last slice") << 45 << 10 << 5;
    QTest::newRow("slice as long as the poll") << 10 << 10 << 1;
    QTest::newRow("slice longer than the poll") << 5 << 10 << 1;
}

// The progress still creeps once a poll, and the events are handled once a
// slice in between; counted per poll while the server holds its answer.
void TestQuantumFetch::eventsAreHandledEverySlice()
{
    QFETCH(int, poll);
    QFETCH(int, slice);
    QFETCH(int, perPoll);

    ServerThread server;
    QVERIFY(server.started());
    AnswerGate gate;
    server.call([&gate](LocalHttpsServer &s) {
        s.setResponder(API_PATH, gate.holding(LocalHttpsServer::Answer::text("busy", 503)));
    });

    // The handlings of events in each poll, by the number of creeps so far;
    // the server answers in the fourth poll, so the first three are whole.
    QMap<int, int> handledInPoll;
    Watch watch;
    watch.onPoll = [&] {
        ++handledInPoll[watch.progressWrites];
        if (watch.progressWrites == 4)
            gate.open();
    };
    StdoutCapture capture(stderr);
    const QuantumPad fetched = fetchQuantumPad(10, quantumServiceAt(server.baseUrl()),
        watch.wait(std::chrono::milliseconds(poll), std::chrono::milliseconds(slice)));
    capture.finish();

    QCOMPARE(fetched.outcome, QuantumOutcome::NO_CONNECTION);
    QCOMPARE(handledInPoll.value(0), 0);
    for (int creeps = 1; creeps <= 3; ++creeps)
        QCOMPARE(handledInPoll.value(creeps), perPoll);
}

// Asked after each handling of events whether to stop: once it says yes, the
// request ends at once, though the server still holds its answer.
void TestQuantumFetch::stopCutsTheRequestShort()
{
    ServerThread server;
    QVERIFY(server.started());
    AnswerGate gate; // opened only when the test ends
    server.call([&gate](LocalHttpsServer &s) {
        s.setResponder(API_PATH, gate.holding(LocalHttpsServer::Answer::json(quantumAnswer(sampleBytes(1024, 3), 1))));
    });
    ServiceAddresses addresses = quantumServiceAt(server.baseUrl());
    addresses.quantumTimeoutMs = 120000;

    constexpr int POLLS_BEFORE_STOP = 5;
    int asked = 0;
    Watch watch;
    watch.stopRequested = [&watch, &asked] {
        ++asked;
        return watch.afterPoll.size() >= POLLS_BEFORE_STOP;
    };
    QElapsedTimer clock;
    clock.start();
    StdoutCapture capture(stderr); // a request cut short failed in nothing: it prints nothing
    const QuantumPad fetched = fetchQuantumPad(10, addresses, watch.wait(std::chrono::milliseconds(2)));
    QCOMPARE(capture.finish(), QByteArray());

    QVERIFY2(clock.elapsed() < addresses.quantumTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(fetched.outcome, QuantumOutcome::STOPPED);
    QVERIFY(!fetched.pad);
    // Asked once a handling of events until it said yes, and not again after.
    QCOMPARE(asked, POLLS_BEFORE_STOP);
    QVERIFY(watch.afterPoll.size() >= POLLS_BEFORE_STOP);
}

// A second between creeps, and the events handled every 50 ms within it.
void TestQuantumFetch::defaultWait()
{
    const QuantumWait wait;
    QCOMPARE(int(wait.poll.count()), 1000);
    QCOMPARE(int(wait.eventSlice.count()), 50);
}

QTEST_GUILESS_MAIN(TestQuantumFetch)
#include "tst_quantumfetch.moc"
