#include "gui/issueclient.h"

#include "crypt/answercap.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

namespace {

const QString ISSUES_PATH = QStringLiteral("/repos/hollowfen/tarvel/issues");
constexpr int HTTP_CREATED = 201;

// Far beyond any real token or issue answer; a larger answer is refused before it
// fills the memory.
constexpr qint64 MAX_TOKEN_ANSWER_SIZE = 64 * 1024;
constexpr qint64 MAX_ISSUE_ANSWER_SIZE = 1024 * 1024;

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(443) == b.port(443);
}

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QNetworkRequest verifiedRequest(const QUrl &url, QNetworkRequest::RedirectPolicy redirects)
{
    QNetworkRequest request(url);
    // The system's trusted roots; SSL errors are never ignored.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    AnswerCap::askForPlainBody(request);
    return request;
}

std::optional<QNetworkRequest> tokenRequest(const QUrl &tokenEndpoint)
{
    if (!isHttps(tokenEndpoint))
        return std::nullopt;
    return verifiedRequest(tokenEndpoint, QNetworkRequest::SameOriginRedirectPolicy);
}

// The whole answer of the token endpoint is the token, whatever its status, but
// for a line break at its end, which servers and editors like to add. A token
// that could not stand in a header line counts as no token.
std::optional<QByteArray> tokenFromAnswer(QByteArray answer)
{
    while (answer.endsWith('\n') || answer.endsWith('\r'))
        answer.chop(1);
    for (const char c : answer) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
    }
    return answer;
}

std::optional<QNetworkRequest> issueRequest(const QUrl &issueService, const QByteArray &token)
{
    if (!isHttps(issueService))
        return std::nullopt;
    QUrl url = issueService;
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + ISSUES_PATH);
    // The token goes to the issue service and nowhere else, and no redirect is followed.
    if (!sameOrigin(url, issueService))
        return std::nullopt;
    QNetworkRequest request = verifiedRequest(url, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", QByteArrayLiteral("token ") + token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

// The new issue's web address from the issue service's answer, or empty.
QString issueAddressFrom(const QByteArray &answerBody)
{
    const QJsonDocument document = QJsonDocument::fromJson(answerBody);
    if (!document.isObject())
        return {};
    return document.object().value(QLatin1String("html_url")).toString();
}

void appendJsonString(QByteArray &json, const QString &text)
{
    json += '"';
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        switch (unit) {
        case u'"':
            json += "\\\"";
            break;
        case u'\\':
            json += "\\\\";
            break;
        case u'\n':
            json += "\\n";
            break;
        case u'\r':
            json += "\\r";
            break;
        case u'\t':
            json += "\\t";
            break;
        case u'\b':
            json += "\\b";
            break;
        case u'\f':
            json += "\\f";
            break;
        default:
            // UTF-16 units, so a character beyond U+FFFF comes out as its surrogate pair.
            // Two appends: `+=` of a QStringBuilder would reserve the exact size for every
            // character and make a long non-ASCII text quadratic.
            if (unit < 0x20 || unit >= 0x7f) {
                json += "\\u";
                json += QByteArray::number(int(unit), 16).rightJustified(4, '0');
            } else {
                json += static_cast<char>(unit);
            }
        }
    }
    json += '"';
}

} // namespace

IssueClient::IssueClient(const QUrl &tokenAddress, const QUrl &issueAddress, int requestTimeoutMs)
    : tokenEndpoint(tokenAddress)
    , issueService(issueAddress)
    , timeoutMs(requestTimeoutMs)
{
}

IssueResult IssueClient::fileIssue(const QString &title, const QString &body)
{
    using Outcome = IssueResult::Outcome;
    cancelled = false;
    const std::optional<QNetworkRequest> forToken = tokenRequest(tokenEndpoint);
    if (!forToken)
        return {Outcome::FAILED, {}};
    const std::optional<Answer> tokenAnswer = exchange(network.get(*forToken), MAX_TOKEN_ANSWER_SIZE);
    if (cancelled)
        return {Outcome::CANCELLED, {}};
    if (!tokenAnswer)
        return {Outcome::FAILED, {}};
    const std::optional<QByteArray> token = tokenFromAnswer(tokenAnswer->body);
    const std::optional<QNetworkRequest> forIssue = token ? issueRequest(issueService, *token) : std::nullopt;
    if (!forIssue)
        return {Outcome::FAILED, {}};
    const std::optional<Answer> issueAnswer
        = exchange(network.post(*forIssue, issueRequestJson(title, body)), MAX_ISSUE_ANSWER_SIZE);
    if (cancelled)
        return {Outcome::CANCELLED, {}};
    if (!issueAnswer || issueAnswer->status != HTTP_CREATED)
        return {Outcome::FAILED, {}};
    return {Outcome::FILED, issueAddressFrom(issueAnswer->body)};
}

void IssueClient::cancel()
{
    cancelled = true;
    if (running)
        running->abort();
}

// The answer's status and body, or nothing when no complete answer arrived: no
// connection, a refused certificate, a broken or cancelled transfer, an answer
// larger than maxAnswerSize or the time-out.
std::optional<IssueClient::Answer> IssueClient::exchange(QNetworkReply *reply, qint64 maxAnswerSize)
{
    const std::unique_ptr<QNetworkReply> owned(reply);
    running = reply;
    AnswerCap cap(reply, maxAnswerSize);
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    running = nullptr;

    // Errors below ContentAccessDenied are those of the connection, TLS and proxy;
    // the others stand for HTTP answers, which still carry a status and a body.
    const QNetworkReply::NetworkError error = reply->error();
    const bool transportFailed = (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ProtocolUnknownError;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut || transportFailed || cap.exceeded() || !status.isValid())
        return std::nullopt;
    return Answer {status.toInt(), cap.body()};
}

QByteArray issueRequestJson(const QString &title, const QString &body)
{
    QByteArray json = "{\"title\": ";
    appendJsonString(json, title);
    json += ", \"body\": ";
    appendJsonString(json, body);
    json += '}';
    return json;
}
