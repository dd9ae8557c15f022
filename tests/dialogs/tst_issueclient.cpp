// The bug report's two requests, without a window, against local HTTPS servers
// standing in for the token endpoint and the issue service: what goes out, which
// answers file the issue, and which fail the report.
#include "config/serviceaddresses.h"
#include "gui/issueclient.h"
#include "tests/dialogs/reportservers.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/stdoutcapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

using Answer = LocalHttpsServer::Answer;
using Certificate = LocalHttpsServer::Certificate;
using Ending = LocalHttpsServer::Ending;
using Outcome = IssueResult::Outcome;

Q_DECLARE_METATYPE(LocalHttpsServer::Answer)
Q_DECLARE_METATYPE(LocalHttpsServer::Certificate)
Q_DECLARE_METATYPE(IssueResult::Outcome)

namespace {

// The largest token and issue answer the client takes.
constexpr int TOKEN_CAP = 64 * 1024;
constexpr int ISSUE_ANSWER_CAP = 1024 * 1024;

// Long enough that it never strikes in a test that does not wait for it.
constexpr int NEVER_MS = 10 * 60 * 1000;
// Cancels the report should a capped answer not end it by itself. A report that
// ends in a second or so never meets it.
constexpr int WATCHDOG_MS = 30 * 1000;

// An answer of exactly `size` bytes, with or without a Content-Length.
Answer tokenOfSize(int size, bool contentLength)
{
    Answer answer = Answer::text(QByteArray(size, 't'));
    answer.sendContentLength = contentLength;
    return answer;
}

// A successful issue answer padded with blanks to exactly `size` bytes.
Answer issueAnswerOfSize(int size, bool contentLength)
{
    Answer answer = Answer::json(CREATED + QByteArray(size - CREATED.size(), ' '), 201);
    answer.sendContentLength = contentLength;
    return answer;
}

// A head that declares a body of `declared` bytes; one byte of it comes, then nothing.
Answer declaredSize(qint64 declared, int status)
{
    Answer answer = Answer::json("{", status);
    answer.headers.append({"Content-Length", QByteArray::number(declared)});
    answer.sendContentLength = false;
    answer.ending = Ending::Hold;
    return answer;
}

// A body without a Content-Length that never ends.
Answer endlessAnswer(int status)
{
    Answer answer = Answer::json(QByteArray(16 * 1024, ' '), status);
    answer.sendContentLength = false;
    answer.ending = Ending::Stream;
    return answer;
}

IssueResult fileCrashReport(IssueClient &client)
{
    return client.fileIssue(QStringLiteral("Crash"), QStringLiteral("It broke."));
}

} // namespace

class TestIssueClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesTheIssue();
    void issueServiceBelowAPath_data();
    void issueServiceBelowAPath();
    void answers_data();
    void answers();
    void notHttps_data();
    void notHttps();
    void noRedirectToAnotherHost_data();
    void noRedirectToAnotherHost();
    void tokenLineEnd_data();
    void tokenLineEnd();
    void cappedAnswers_data();
    void cappedAnswers();
    void cancel_data();
    void cancel();
    void requestJson_data();
    void requestJson();
};

void TestIssueClient::initTestCase()
{
    LocalHttpsServer::trustTestCa();
}

// The token is fetched with a plain GET, then the issue goes out as a POST of the
// JSON text with the token; the token is never printed.
void TestIssueClient::filesTheIssue()
{
    ReportServers servers;
    QVERIFY(servers.start());

    IssueClient client(servers.tokenEndpoint(), servers.issues.baseUrl(), builtInServiceAddresses().reportTimeoutMs);
    const QString title = QStringLiteral("  Crash beim \u00d6ffnen \U0001F63F ");
    const QString body = QStringLiteral("*Reported by*: Ann\n___\nTarvel says \"no\".\nC:\\pads\\a.otp");
    StdoutCapture capture;
    const IssueResult result = client.fileIssue(title, body);
    const QByteArray printed = capture.finish();

    QCOMPARE(result.outcome, Outcome::FILED);
    QCOMPARE(result.issueAddress, ISSUE_URL);

    QCOMPARE(servers.token.requests().size(), 1);
    const LocalHttpsServer::Request tokenRequest = servers.token.requests().first();
    QCOMPARE(tokenRequest.method, QByteArray("GET"));
    QCOMPARE(tokenRequest.target, TOKEN_PATH);
    QVERIFY(tokenRequest.header("Authorization").isEmpty());

    QCOMPARE(servers.issues.requests().size(), 1);
    const LocalHttpsServer::Request issueRequest = servers.issues.requests().first();
    QCOMPARE(issueRequest.method, QByteArray("POST"));
    QCOMPARE(issueRequest.target, ISSUES_PATH);
    QCOMPARE(issueRequest.header("Authorization"), "token " + TOKEN);
    QCOMPARE(issueRequest.header("Content-Type"), QByteArray("application/json"));
    // The plain body, so that the cap sees the real size of an answer.
    QCOMPARE(issueRequest.header("Accept-Encoding"), QByteArray("identity"));
    QCOMPARE(issueRequest.body, issueRequestJson(title, body));
    QVERIFY(!printed.contains(TOKEN));
}

void TestIssueClient::issueServiceBelowAPath_data()
{
    QTest::addColumn<QString>("basePath");

    QTest::newRow("without slash") << QStringLiteral("/api/v3");
    QTest::newRow("with slash") << QStringLiteral("/api/v3/");
    QTest::newRow("with two slashes") << QStringLiteral("/api/v3//");
}

// An issue service below a path (as a GitHub Enterprise server is) gets the issue
// path right below it, whatever slashes end the address.
void TestIssueClient::issueServiceBelowAPath()
{
    QFETCH(QString, basePath);

    ReportServers servers;
    QVERIFY(servers.start());
    servers.issues.setAnswer("/api/v3" + ISSUES_PATH, Answer::json(CREATED, 201));

    QUrl issueService = servers.issues.baseUrl();
    issueService.setPath(basePath);
    IssueClient client(servers.tokenEndpoint(), issueService, builtInServiceAddresses().reportTimeoutMs);
    const IssueResult result = fileCrashReport(client);

    QCOMPARE(result.outcome, Outcome::FILED);
    QCOMPARE(servers.issues.requests().size(), 1);
    QCOMPARE(servers.issues.requests().first().target, "/api/v3" + ISSUES_PATH);
}

void TestIssueClient::answers_data()
{
    QTest::addColumn<Certificate>("tokenCertificate");
    QTest::addColumn<Certificate>("issueCertificate");
    QTest::addColumn<bool>("tokenReachable");
    QTest::addColumn<Answer>("tokenAnswer");
    QTest::addColumn<Answer>("issueAnswer");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("issueRequests");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("issueAddress");

    const Answer token = Answer::text(TOKEN);
    const int normal = builtInServiceAddresses().reportTimeoutMs;
    // A silent token endpoint fails the report whenever the time-out strikes, so a short one
    // will do; to a silent issue service the token and the request have to get through first.
    const int shortWait = 1000;
    const int handshakeRoom = LocalHttpsServer::HANDSHAKE_ROOM_MS;
    const Certificate good = Certificate::Good;
    const Outcome filed = Outcome::FILED;
    const Outcome failed = Outcome::FAILED;
    // The token endpoint's status is not looked at: its whole body is the token.
    QTest::newRow("token with status 500") << good << good << true << Answer::text(TOKEN, 500)
                                           << Answer::json(CREATED, 201) << normal << 1 << filed << ISSUE_URL;
    QTest::newRow("201 without html_url")
        << good << good << true << token << Answer::json("{\"number\": 42}", 201) << normal << 1 << filed << QString();
    QTest::newRow("201 with a broken body")
        << good << good << true << token << Answer::json("{\"html_url\": ", 201) << normal << 1 << filed << QString();
    QTest::newRow("status 200") << good << good << true << token << Answer::json(CREATED, 200) << normal << 1 << failed
                                << QString();
    QTest::newRow("status 500") << good << good << true << token << Answer::json(CREATED, 500) << normal << 1 << failed
                                << QString();
    QTest::newRow("401 for a wrong token") << good << good << true << Answer::text("Not Found", 404)
                                           << Answer::json("{}", 401) << normal << 1 << failed << QString();
    QTest::newRow("untrusted issue service") << good << Certificate::UntrustedCa << true << token
                                             << Answer::json(CREATED, 201) << normal << 0 << failed << QString();
    QTest::newRow("untrusted token endpoint") << Certificate::UntrustedCa << good << true << token
                                              << Answer::json(CREATED, 201) << normal << 0 << failed << QString();
    QTest::newRow("token endpoint with a certificate for another host")
        << Certificate::WrongHost << good << true << token << Answer::json(CREATED, 201) << normal << 0 << failed
        << QString();
    QTest::newRow("token endpoint unreachable")
        << good << good << false << token << Answer::json(CREATED, 201) << normal << 0 << failed << QString();
    QTest::newRow("token endpoint silent") << good << good << true << Answer::silence() << Answer::json(CREATED, 201)
                                           << shortWait << 0 << failed << QString();
    QTest::newRow("issue service silent")
        << good << good << true << token << Answer::silence() << handshakeRoom << 1 << failed << QString();
    QTest::newRow("token with a line break") << good << good << true << Answer::text(TOKEN + "\r\nX-Evil: 1")
                                             << Answer::json(CREATED, 201) << normal << 0 << failed << QString();
    QTest::newRow("token ending in a tab and a line break")
        << good << good << true << Answer::text(TOKEN + "\t\n") << Answer::json(CREATED, 201) << normal << 0 << failed
        << QString();
}

// Only a 201 of the issue service files the issue; its "html_url" is the address
// the user is shown. Anything else on either request fails the report.
void TestIssueClient::answers()
{
    QFETCH(Certificate, tokenCertificate);
    QFETCH(Certificate, issueCertificate);
    QFETCH(bool, tokenReachable);
    QFETCH(Answer, tokenAnswer);
    QFETCH(Answer, issueAnswer);
    QFETCH(int, timeoutMs);
    QFETCH(int, issueRequests);
    QFETCH(Outcome, outcome);
    QFETCH(QString, issueAddress);

    ReportServers servers(tokenCertificate, issueCertificate);
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, tokenAnswer);
    servers.issues.setAnswer(ISSUES_PATH, issueAnswer);
    QUrl tokenEndpoint = servers.tokenEndpoint();
    if (!tokenReachable)
        tokenEndpoint.setPort(LocalHttpsServer::closedPort());

    IssueClient client(tokenEndpoint, servers.issues.baseUrl(), timeoutMs);
    const IssueResult result = fileCrashReport(client);

    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.issueAddress, issueAddress);
    QCOMPARE(servers.issues.requests().size(), issueRequests);
}

void TestIssueClient::notHttps_data()
{
    QTest::addColumn<bool>("tokenOverHttp");
    QTest::addColumn<int>("tokenRequests");

    QTest::newRow("token endpoint") << true << 0;
    QTest::newRow("issue service") << false << 1;
}

// Neither the token request nor the token goes out but over HTTPS.
void TestIssueClient::notHttps()
{
    QFETCH(bool, tokenOverHttp);
    QFETCH(int, tokenRequests);

    ReportServers servers;
    QVERIFY(servers.start());
    QUrl tokenEndpoint = servers.tokenEndpoint();
    QUrl issueService = servers.issues.baseUrl();
    (tokenOverHttp ? tokenEndpoint : issueService).setScheme(QStringLiteral("http"));

    IssueClient client(tokenEndpoint, issueService, builtInServiceAddresses().reportTimeoutMs);
    QCOMPARE(fileCrashReport(client).outcome, Outcome::FAILED);
    QCOMPARE(servers.token.requests().size(), tokenRequests);
    QVERIFY(servers.issues.requests().isEmpty());
}

void TestIssueClient::noRedirectToAnotherHost_data()
{
    QTest::addColumn<bool>("tokenRedirects");
    QTest::addColumn<int>("issueRequests");

    QTest::newRow("token endpoint") << true << 0;
    QTest::newRow("issue service") << false << 1;
}

// A redirect to another host is not followed: neither the token request nor the
// token itself reaches it, and the report fails.
void TestIssueClient::noRedirectToAnotherHost()
{
    QFETCH(bool, tokenRedirects);
    QFETCH(int, issueRequests);

    ReportServers servers;
    LocalHttpsServer elsewhere;
    QVERIFY(servers.start());
    QVERIFY(elsewhere.start());
    elsewhere.setFallbackAnswer(Answer::json(CREATED, 201));
    const Answer away = Answer::redirect(elsewhere.url(QStringLiteral("/away")), tokenRedirects ? 302 : 307);
    servers.token.setAnswer(TOKEN_PATH, tokenRedirects ? away : Answer::text(TOKEN));
    servers.issues.setAnswer(ISSUES_PATH, tokenRedirects ? Answer::json("{}", 401) : away);

    IssueClient client(servers.tokenEndpoint(), servers.issues.baseUrl(), builtInServiceAddresses().reportTimeoutMs);
    QCOMPARE(fileCrashReport(client).outcome, Outcome::FAILED);

    QVERIFY(elsewhere.requests().isEmpty());
    QCOMPARE(servers.token.requests().size(), 1);
    QCOMPARE(servers.issues.requests().size(), issueRequests);
}

void TestIssueClient::tokenLineEnd_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("two CR LF") << QByteArray("\r\n\r\n");
}

// A token endpoint that ends its answer with a line break still hands out the token.
void TestIssueClient::tokenLineEnd()
{
    QFETCH(QByteArray, lineEnd);

    ReportServers servers;
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, Answer::text(TOKEN + lineEnd));

    IssueClient client(servers.tokenEndpoint(), servers.issues.baseUrl(), builtInServiceAddresses().reportTimeoutMs);
    QCOMPARE(fileCrashReport(client).outcome, Outcome::FILED);
    QCOMPARE(servers.issues.requests().size(), 1);
    QCOMPARE(servers.issues.requests().first().header("Authorization"), "token " + TOKEN);
}

void TestIssueClient::cappedAnswers_data()
{
    QTest::addColumn<Answer>("tokenAnswer");
    QTest::addColumn<Answer>("issueAnswer");
    QTest::addColumn<int>("issueRequests");
    QTest::addColumn<QByteArray>("sentToken"); // empty when the report fails

    const QByteArray longestToken(TOKEN_CAP, 't');
    const Answer token = Answer::text(TOKEN);
    const Answer created = Answer::json(CREATED, 201);
    // Answers of exactly the largest size taken go through.
    QTest::newRow("token at the cap, with Content-Length")
        << tokenOfSize(TOKEN_CAP, true) << created << 1 << longestToken;
    QTest::newRow("token at the cap, without Content-Length")
        << tokenOfSize(TOKEN_CAP, false) << created << 1 << longestToken;
    QTest::newRow("issue answer at the cap, with Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP, true) << 1 << TOKEN;
    QTest::newRow("issue answer at the cap, without Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP, false) << 1 << TOKEN;
    // One byte more, or no end at all, fails the report.
    QTest::newRow("token one byte too long, with Content-Length")
        << tokenOfSize(TOKEN_CAP + 1, true) << created << 0 << QByteArray();
    QTest::newRow("token one byte too long, without Content-Length")
        << tokenOfSize(TOKEN_CAP + 1, false) << created << 0 << QByteArray();
    QTest::newRow("token declared too long") << declaredSize(TOKEN_CAP + 1, 200) << created << 0 << QByteArray();
    QTest::newRow("token without end") << endlessAnswer(200) << created << 0 << QByteArray();
    QTest::newRow("issue answer one byte too long, with Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP + 1, true) << 1 << QByteArray();
    QTest::newRow("issue answer one byte too long, without Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP + 1, false) << 1 << QByteArray();
    QTest::newRow("issue answer declared too long")
        << token << declaredSize(ISSUE_ANSWER_CAP + 1, 201) << 1 << QByteArray();
    QTest::newRow("issue answer without end") << token << endlessAnswer(201) << 1 << QByteArray();
}

// An answer at its cap goes through; one beyond it fails the report as soon as the
// cap is passed or the Content-Length says it will be, never by the time-out.
void TestIssueClient::cappedAnswers()
{
    QFETCH(Answer, tokenAnswer);
    QFETCH(Answer, issueAnswer);
    QFETCH(int, issueRequests);
    QFETCH(QByteArray, sentToken);

    ReportServers servers;
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, tokenAnswer);
    servers.issues.setAnswer(ISSUES_PATH, issueAnswer);

    IssueClient client(servers.tokenEndpoint(), servers.issues.baseUrl(), NEVER_MS);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&client] { client.cancel(); });
    watchdog.start(WATCHDOG_MS);
    const IssueResult result = fileCrashReport(client);
    watchdog.stop();

    QCOMPARE(servers.issues.requests().size(), issueRequests);
    // CANCELLED when the watchdog had to end the report.
    QCOMPARE(result.outcome, sentToken.isEmpty() ? Outcome::FAILED : Outcome::FILED);
    if (!sentToken.isEmpty())
        QVERIFY(servers.issues.requests().first().header("Authorization") == "token " + sentToken);
}

void TestIssueClient::cancel_data()
{
    QTest::addColumn<bool>("waitingForToken");

    QTest::newRow("while the token is on its way") << true;
    QTest::newRow("while the issue is filed") << false;
}

// A cancel from the event loop the client waits in ends the report at once, with
// no further request; without it the time-out would end it as a failure.
void TestIssueClient::cancel()
{
    QFETCH(bool, waitingForToken);

    ReportServers servers;
    QVERIFY(servers.start());
    IssueClient client(servers.tokenEndpoint(), servers.issues.baseUrl(), WATCHDOG_MS);
    // The first request has arrived and waits for an answer that never comes: the user
    // gives up. A later request is answered as the real service would.
    bool gaveUp = false;
    const auto giveUpOnce = [&client, &gaveUp](const Answer &later) {
        return [&client, &gaveUp, later](const LocalHttpsServer::Request &) {
            if (gaveUp)
                return later;
            gaveUp = true;
            QTimer::singleShot(0, [&client] { client.cancel(); });
            return Answer::silence();
        };
    };
    if (waitingForToken)
        servers.token.setResponder(TOKEN_PATH, giveUpOnce(Answer::text(TOKEN)));
    else
        servers.issues.setResponder(ISSUES_PATH, giveUpOnce(Answer::json(CREATED, 201)));

    QCOMPARE(fileCrashReport(client).outcome, Outcome::CANCELLED);
    QCOMPARE(servers.token.requests().size(), 1);
    QCOMPARE(servers.issues.requests().size(), waitingForToken ? 0 : 1);

    // The next report starts afresh.
    QCOMPARE(fileCrashReport(client).outcome, Outcome::FILED);
}

void TestIssueClient::requestJson_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("plain") << QStringLiteral("Crash") << QStringLiteral("It broke.")
                           << QByteArray(R"({"title": "Crash", "body": "It broke."})");
    QTest::newRow("umlauts") << QStringLiteral("\u00c4rger") << QStringLiteral("Gr\u00f6\u00dfe")
                             << QByteArray(R"({"title": "\u00c4rger", "body": "Gr\u00f6\u00dfe"})");
    QTest::newRow("emoji and euro") << QStringLiteral(" \U0001F600 ") << QStringLiteral("5 \u20ac")
                                    << QByteArray(R"({"title": " \ud83d\ude00 ", "body": "5 \u20ac"})");
    QTest::newRow("quotes, backslashes, slash")
        << QStringLiteral("\"quoted\"") << QStringLiteral("C:\\temp\\a.otp and a/b")
        << QByteArray(R"({"title": "\"quoted\"", "body": "C:\\temp\\a.otp and a/b"})");
    QTest::newRow("control characters") << QStringLiteral("t\tab")
                                        << QStringLiteral("\n\r\b\f") + QChar(0x01) + QChar(0x1f) + QChar(0x7f)
                                        << QByteArray(R"({"title": "t\tab", "body": "\n\r\b\f\u0001\u001f\u007f"})");
    QTest::newRow("empty") << QString() << QString() << QByteArray(R"({"title": "", "body": ""})");
}

// The JSON text is written by hand, ASCII only, members in their order.
void TestIssueClient::requestJson()
{
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QByteArray, json);

    const QByteArray written = issueRequestJson(title, body);
    QCOMPARE(written, json);
    // And any JSON reader gets the texts back.
    const QJsonObject object = QJsonDocument::fromJson(written).object();
    QCOMPARE(object.value(QLatin1String("title")).toString(), title);
    QCOMPARE(object.value(QLatin1String("body")).toString(), body);
}

QTEST_GUILESS_MAIN(TestIssueClient)
#include "tst_issueclient.moc"
