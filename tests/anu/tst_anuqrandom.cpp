/*
 * Tests getRandBytes and its helpers against a LocalHttpsServer started for each test, whose
 * address is put into the ServiceAddresses through quantumServiceAt. Each fetch runs on a worker
 * thread through fetchOnThread while this thread's event loop serves the requests. The tests then
 * check the RandBytesResult, the requests the server recorded, and what was printed to standard
 * error. In every bad-answer row, the fetch must end in ERROR_NO_CONNECTION and print exactly one
 * line saying why.
 */
#include "config/serviceaddresses.h"
#include "crypt/anuqrandom.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/muteserver.h"
#include "tests/support/quantumservice.h"
#include "tests/support/stdoutcapture.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Elements per answer: the expected request always says length=1024, and the responder serves this
// many elements.
constexpr int BLOCK = 1024;
const QByteArray API_PATH = "/API/jsonI.php";

// Runs getRandBytes on a thread of its own, as the encryption run does, while this thread
// keeps serving the local server. Returns what it printed to standard error.
QByteArray fetchOnThread(qint64 amount, const ServiceAddresses &addresses, RandBytesResult &result)
{
    // Captures standard error for the whole run, so lines printed from the worker thread are
    // included.
    StdoutCapture capture(stderr);
    // addresses is copied into the thread, while result is written through a reference that stays
    // valid because this function waits for the thread to end.
    QThread *thread = QThread::create([amount, &result, addresses] {
        getRandBytes(amount, result, addresses.quantumService, addresses.quantumTimeoutMs);
    });
    QEventLoop loop;
    // Connected before start, so that a thread that finishes at once still ends the loop.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // Makes sure the thread's run has returned before the thread object is deleted.
    thread->wait();
    delete thread;
    return capture.finish();
}

// Builds an answer body from count copies of element, passing the element's size as the size.
QByteArray repeatedElements(int count, const QByteArray &element)
{
    QList<QByteArray> elements;
    for (int i = 0; i < count; ++i)
        elements.append(element);
    return quantumAnswer(elements, element.size());
}

// How the service behaves in a row of failsOnBadAnswers.
enum class Setup
{
    Answer,
    // The service's port is replaced by one where nothing listens.
    ClosedPort,
    Mute, // takes the connection, then never a word: not even the TLS handshake
    Silence, // takes the request, then never answers
    // The server answers with a redirect to the same path under the host name localhost.
    RedirectToOtherHost
};

} // namespace

// Lets QTest data columns and QFETCH carry Setup and the certificate kind.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(LocalHttpsServer::Certificate)

class TestAnuQRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fetchesWholeBlocks_data();
    void fetchesWholeBlocks();
    void refusesMoreThanMaxLen();
    void failsOnBadAnswers_data();
    void failsOnBadAnswers();
    void joinsElementsWithFreshBytes();
};

void TestAnuQRandom::initTestCase()
{
    // Done once before any test so that rows with the Good certificate can connect, while rows
    // with UntrustedCa must still be refused.
    LocalHttpsServer::trustTestCa();
}

void TestAnuQRandom::fetchesWholeBlocks_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("blocks");

    // Even zero bytes asks for one block; each further started 1024 bytes adds one to size. For
    // example, 1025 bytes gives size=2.
    QTest::newRow("nothing") << qint64(0) << 1;
    QTest::newRow("one byte") << qint64(1) << 1;
    QTest::newRow("one block") << qint64(1024) << 1;
    QTest::newRow("one byte more") << qint64(1025) << 2;
    // The largest amount allowed, which needs 1024 blocks.
    QTest::newRow("MAX_LEN") << MAX_LEN << 1024;
}

void TestAnuQRandom::fetchesWholeBlocks()
{
    QFETCH(qint64, amount);
    QFETCH(int, blocks);

    LocalHttpsServer server;
    QVERIFY(server.start());
    QList<QByteArray> served;
    server.setResponder(API_PATH, [&served](const LocalHttpsServer::Request &request) {
        // Answers with BLOCK random elements of the requested size each, and keeps them so that
        // the pad can be compared with what was served.
        const int size = QUrlQuery(QString::fromLatin1(request.query())).queryItemValue(QStringLiteral("size")).toInt();
        for (int i = 0; i < BLOCK; ++i) {
            QByteArray element(size, Qt::Uninitialized);
            for (char &byte : element)
                byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
            served.append(element);
        }
        return LocalHttpsServer::Answer::json(quantumAnswer(served, size));
    });

    RandBytesResult result;
    const QByteArray printed = fetchOnThread(amount, quantumServiceAt(server.baseUrl()), result);

    // Exactly one GET, whose query carries the block count as size.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().method, QByteArray("GET"));
    QCOMPARE(server.requests().first().target, API_PATH + "?length=1024&type=hex16&size=" + QByteArray::number(blocks));
    QCOMPARE(printed, QByteArray());
    QVERIFY(result.message.has_value());
    QCOMPARE(*result.message, Message::INFO_SUCCESS);
    QVERIFY(result.passed_time.has_value());
    QVERIFY(*result.passed_time >= 0);
    QVERIFY(result.rnd.has_value());
    // For amount 1025, size is 2, so the pad holds 1024 elements of 2 bytes, 2048 bytes in all,
    // even though only 1025 were asked for.
    QCOMPARE(result.rnd->size(), blocks * BLOCK);

    // Every pad byte is the served byte XOR a fresh one: the two agree about
    // once in 256 positions, not in all but one byte of each element.
    QByteArray servedBytes;
    for (const QByteArray &element : qAsConst(served))
        servedBytes.append(element);
    QCOMPARE(servedBytes.size(), result.rnd->size());
    int agreeing = 0;
    for (int i = 0; i < servedBytes.size(); ++i)
        agreeing += servedBytes.at(i) == result.rnd->at(i);
    // For 2048 bytes, about 8 agreements are expected by chance; the bound allows 2*8+16 = 32, so
    // a pad that copies the served bytes fails.
    const int expectedAgreeing = servedBytes.size() / 256;
    QVERIFY2(agreeing <= 2 * expectedAgreeing + 16, qPrintable(QString::number(agreeing)));
}

void TestAnuQRandom::refusesMoreThanMaxLen()
{
    LocalHttpsServer server;
    QVERIFY(server.start());
    // An answer is set so that any request would succeed; the empty request list then shows that
    // the refusal comes before anything is sent.
    server.setAnswer(API_PATH, LocalHttpsServer::Answer::json(repeatedElements(BLOCK, QByteArray(1025, 'x'))));

    RandBytesResult result;
    // One byte past MAX_LEN.
    const QByteArray printed = fetchOnThread(MAX_LEN + 1, quantumServiceAt(server.baseUrl()), result);

    QVERIFY(server.requests().isEmpty());
    QCOMPARE(result.message, std::optional<Message>(Message::ERROR_TOO_MUCH_DATA));
    QVERIFY(!result.rnd.has_value());
    QVERIFY(!result.passed_time.has_value());
    QCOMPARE(printed, QByteArray());
}

void TestAnuQRandom::failsOnBadAnswers_data()
{
    using Certificate = LocalHttpsServer::Certificate;
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Certificate>("certificate");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("sendContentLength");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QByteArray>("lineStart");

    // good serves BLOCK two-byte elements; huge serves 4*BLOCK elements of 1024 bytes each, for
    // the size-limit rows.
    const QByteArray good = repeatedElements(BLOCK, "\x12\x34");
    const QByteArray huge = repeatedElements(4 * BLOCK, QByteArray(1024, '\x5a'));
    // Rows that do not wait for the time-out get the built-in one.
    const int builtInTimeout = builtInServiceAddresses().quantumTimeoutMs;
    // A timeoutMs of 0 means the built-in time-out, and the content length is sent unless a row
    // says otherwise.
    const auto row
        = [builtInTimeout](const char *name, Setup setup, Certificate certificate, int status, const QByteArray &body,
              const QByteArray &lineStart, bool sendContentLength = true, int timeoutMs = 0) {
              QTest::newRow(name) << setup << certificate << status << body << sendContentLength
                                  << (timeoutMs ? timeoutMs : builtInTimeout) << lineStart;
          };
    // The expected message names the time-out that the row actually set.
    const auto timedOut = [](int timeoutMs) -> QByteArray {
        return "The ANU did not answer within " + QByteArray::number(timeoutMs) + " ms.\n";
    };
    const QByteArray failed = "The request to the ANU failed: ";
    const QByteArray refused = "The certificate of the ANU was refused: ";
    const QByteArray notJson = "The answer of the ANU is not JSON: ";
    const QByteArray noData = "The answer of the ANU has no \"data\" array.\n";
    // Lines are matched only by their start, so the text after these prefixes may vary.
    const QByteArray tooLarge = "The answer of the ANU is larger than ";

    row("no connection", Setup::ClosedPort, Certificate::Good, 200, good, failed);
    // Proves that the certificate is verified at all.
    row("untrusted CA", Setup::Answer, Certificate::UntrustedCa, 200, good, refused);
    row("wrong host name", Setup::Answer, Certificate::WrongHost, 200, good, refused);
    // The mute server can only be waited out, so a short time-out is safe; the silent one has to
    // receive the request first, which needs room for a handshake.
    row("time-out before the handshake", Setup::Mute, Certificate::Good, 200, good, timedOut(300), true, 300);
    const int room = LocalHttpsServer::HANDSHAKE_ROOM_MS;
    row("time-out waiting for the answer", Setup::Silence, Certificate::Good, 200, good, timedOut(room), true, room);
    row("redirect to another host", Setup::RedirectToOtherHost, Certificate::Good, 302, good, failed);
    row("HTTP error with a good body", Setup::Answer, Certificate::Good, 503, good, failed);
    row("not found", Setup::Answer, Certificate::Good, 404, "<html>gone</html>", failed);
    // These rows reach the server and get status 200, but their bodies fail the parsing at
    // successive steps.
    row("empty body", Setup::Answer, Certificate::Good, 200, "", notJson);
    row("not JSON", Setup::Answer, Certificate::Good, 200, "<html>busy</html>", notJson);
    row("not UTF-8", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"00\xff\"]}", notJson);
    row("JSON not an object", Setup::Answer, Certificate::Good, 200, "[\"0011\"]",
        "The answer of the ANU is not a JSON object.\n");
    row("no data", Setup::Answer, Certificate::Good, 200, "{\"success\":false}", noData);
    row("data not an array", Setup::Answer, Certificate::Good, 200, "{\"data\":\"0011\"}", noData);
    row("element not a string", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"0011\",17]}",
        "An element of the ANU's \"data\" is not a string.\n");
    row("element not hexadecimal", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"00g1\"]}",
        "An element of the ANU's \"data\" is not hexadecimal.\n");
    row("element with a space", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"00 112\"]}",
        "An element of the ANU's \"data\" is not hexadecimal.\n");
    row("element of odd length", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"001\"]}",
        "An element of the ANU's \"data\" has an odd number of digits.\n");
    row("empty element", Setup::Answer, Certificate::Good, 200, "{\"data\":[\"\"]}",
        "An element of the ANU's \"data\" is empty.\n");
    // 1023 one-byte elements are more than the one byte asked for, yet short of the whole block
    // requested, and the fetch must still refuse them.
    row("too few bytes", Setup::Answer, Certificate::Good, 200, repeatedElements(BLOCK - 1, "\x01"),
        "I did not receive enough random data from the ANU.\n");
    row("many megabytes", Setup::Answer, Certificate::Good, 200, huge, tooLarge);
    // The size limit must hold even when no Content-Length header announces the size.
    row("many megabytes without length", Setup::Answer, Certificate::Good, 200, huge, tooLarge, false);
}

void TestAnuQRandom::failsOnBadAnswers()
{
    QFETCH(Setup, setup);
    QFETCH(LocalHttpsServer::Certificate, certificate);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, sendContentLength);
    QFETCH(int, timeoutMs);
    QFETCH(QByteArray, lineStart);

    LocalHttpsServer server(certificate);
    QVERIFY(server.start());
    MuteServer mute;
    ServiceAddresses addresses = quantumServiceAt(server.baseUrl());
    // The row's time-out replaces the configured one for this run only.
    addresses.quantumTimeoutMs = timeoutMs;
    LocalHttpsServer::Answer answer = LocalHttpsServer::Answer::json(body, status);
    answer.sendContentLength = sendContentLength;
    switch (setup) {
    case Setup::Answer:
        break;
    case Setup::ClosedPort:
        addresses.quantumService.setPort(LocalHttpsServer::closedPort());
        break;
    case Setup::Mute:
        // The mute server is started only for its row; in other rows it stays unused.
        QVERIFY(mute.start());
        addresses.quantumService = mute.baseUrl();
        break;
    case Setup::Silence:
        answer = LocalHttpsServer::Answer::silence();
        break;
    case Setup::RedirectToOtherHost: {
        // The test certificate is good for localhost too, so only the policy stops this.
        QUrl elsewhere = server.url(QString::fromLatin1(API_PATH) + QStringLiteral("?length=1024&type=hex16&size=1"));
        elsewhere.setHost(QStringLiteral("localhost"));
        answer = LocalHttpsServer::Answer::redirect(elsewhere, status);
        break;
    }
    }
    server.setAnswer(API_PATH, answer);

    RandBytesResult result;
    // A single byte, so every row asks for exactly one block.
    const QByteArray printed = fetchOnThread(1, addresses, result);

    // Every failure, whatever its cause, is reported as ERROR_NO_CONNECTION; only the line on
    // standard error tells the causes apart.
    QCOMPARE(result.message, std::optional<Message>(Message::ERROR_NO_CONNECTION));
    QVERIFY(!result.rnd.has_value());
    QVERIFY(!result.passed_time.has_value());
    // One line, saying what went wrong.
    QCOMPARE(printed.count('\n'), 1);
    QVERIFY(printed.endsWith('\n'));
    QVERIFY2(printed.startsWith(lineStart), printed.constData());
    // Only a trusted certificate and a listening server let the request arrive; with a refused
    // certificate, the handshake fails first and nothing is recorded.
    const bool reachesServer
        = certificate == LocalHttpsServer::Certificate::Good && setup != Setup::ClosedPort && setup != Setup::Mute;
    QCOMPARE(server.requests().size(), reachesServer ? 1 : 0);
}

void TestAnuQRandom::joinsElementsWithFreshBytes()
{
    // Hex digits of either case are read, and the elements may differ in length whatever the
    // answer's size says.
    const QList<QByteArray> elements = parseAnuAnswer("{\"data\":[\"0102\",\"A0b0c0\",\"ff\"],\"size\":2}");
    QCOMPARE(elements, (QList<QByteArray> {"\x01\x02", "\xa0\xb0\xc0", "\xff"}));
    // Each output byte is the joined element byte XOR the fresh byte at the same place. For
    // example, 0xa0 XOR 0x0f = 0xaf, and 0xff XOR 0x0f = 0xf0.
    QCOMPARE(joinWithFreshBytes(elements, QByteArray("\x10\x20\x0f\x01\xff\x0f", 6)),
        QByteArray("\x11\x22\xaf\xb1\x3f\xf0"));
}

// Runs the tests under a QCoreApplication, which provides the event loops used here without
// needing a display.
QTEST_GUILESS_MAIN(TestAnuQRandom)
#include "tst_anuqrandom.moc"
