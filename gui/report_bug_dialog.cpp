#include "gui/report_bug_dialog.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"
#include "crypt/answercap.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>
#include <optional>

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

// The answer's status and body, or nothing when no complete answer arrived: no
// connection, a refused certificate, a broken or cancelled transfer, an answer
// larger than maxAnswerSize or the time-out.
std::optional<ReportAnswer> await(QNetworkReply *reply, qint64 maxAnswerSize, int timeoutMs)
{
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

    // Errors below ContentAccessDenied are those of the connection, TLS and proxy;
    // the others stand for HTTP answers, which still carry a status and a body.
    const QNetworkReply::NetworkError error = reply->error();
    const bool transportFailed = (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ProtocolUnknownError;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut || transportFailed || cap.exceeded() || !status.isValid())
        return std::nullopt;
    return ReportAnswer {status.toInt(), cap.body()};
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

std::optional<QNetworkRequest> tokenRequest(const ServiceAddresses &addresses)
{
    if (!isHttps(addresses.tokenEndpoint))
        return std::nullopt;
    return verifiedRequest(addresses.tokenEndpoint, QNetworkRequest::SameOriginRedirectPolicy);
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

std::optional<QNetworkRequest> issueRequest(const ServiceAddresses &addresses, const QByteArray &token)
{
    if (!isHttps(addresses.issueService))
        return std::nullopt;
    QUrl url = addresses.issueService;
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + ISSUES_PATH);
    // The token goes to the issue service and nowhere else, and no redirect is followed.
    if (!sameOrigin(url, addresses.issueService))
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

} // namespace

ReportBugDialog::ReportBugDialog(const Config &activeconfig, const ServiceAddresses &serviceAddresses)
    : addresses(serviceAddresses)
{
    setupUi(this);
    setLanguage(activeconfig.language);
    connect(btnSend, &QPushButton::clicked, this, &ReportBugDialog::send);
}

void ReportBugDialog::setLanguage(Language language)
{
    installCatalogue(translator, QStringLiteral("report_bug"), language);
    retranslateUi(this);
}

ReportBugDialog::~ReportBugDialog()
{
    if (runningRequest)
        runningRequest->abort();
}

void ReportBugDialog::send()
{
    setCursor(Qt::WaitCursor);
    btnSend->setEnabled(false);
    QCoreApplication::processEvents();

    const QString name = txtName->text();
    const QString mail = txtMail->text();
    if (!mail.trimmed().isEmpty() && !isValidMailAddress(mail)) {
        refuse(txtMail, trInvalidMail->text());
        return;
    }
    const QString title = txtTitle->text();
    if (title.trimmed().isEmpty()) {
        refuse(txtTitle, trInvalidTitle->text());
        return;
    }
    const QString description = txtDescription->toPlainText();
    if (description.trimmed().isEmpty()) {
        refuse(txtDescription, trInvalidDescription->text());
        return;
    }
    const QString body = composeIssueBody(name, mail, description, platformLineSeparator());

    const QPointer<ReportBugDialog> alive(this);
    cancelled = false;
    QNetworkAccessManager network;
    const std::optional<ReportAnswer> answer = fileIssue(network, title, body);
    if (!alive)
        return; // destroyed while the report was on its way: no one is left to tell
    if (cancelled) {
        reset();
        return;
    }
    if (!answer || answer->status != HTTP_CREATED) {
        inform(failureText());
        reset();
        return;
    }
    reset();
    const QString issueAddress = issueAddressFrom(answer->body);
    if (issueAddress.isEmpty()) {
        inform(failureText());
        return;
    }
    showSuccess(issueAddress);
    accept();
}

std::optional<ReportAnswer> ReportBugDialog::fileIssue(
    QNetworkAccessManager &network, const QString &title, const QString &body)
{
    const std::optional<QNetworkRequest> forToken = tokenRequest(addresses);
    if (!forToken)
        return std::nullopt;
    const QPointer<ReportBugDialog> alive(this);
    const std::optional<ReportAnswer> tokenAnswer = exchange(network.get(*forToken), MAX_TOKEN_ANSWER_SIZE);
    if (!alive || cancelled || !tokenAnswer)
        return std::nullopt;
    const std::optional<QByteArray> token = tokenFromAnswer(tokenAnswer->body);
    const std::optional<QNetworkRequest> forIssue = token ? issueRequest(addresses, *token) : std::nullopt;
    if (!forIssue)
        return std::nullopt;
    return exchange(network.post(*forIssue, issueRequestJson(title, body)), MAX_ISSUE_ANSWER_SIZE);
}

std::optional<ReportAnswer> ReportBugDialog::exchange(QNetworkReply *reply, qint64 maxAnswerSize)
{
    const std::unique_ptr<QNetworkReply> owned(reply);
    const QPointer<ReportBugDialog> alive(this);
    runningRequest = reply;
    std::optional<ReportAnswer> answer = await(reply, maxAnswerSize, addresses.reportTimeoutMs);
    if (alive)
        runningRequest = nullptr;
    return answer;
}

void ReportBugDialog::done(int result)
{
    if (runningRequest) {
        cancelled = true;
        runningRequest->abort();
    }
    QDialog::done(result);
}

void ReportBugDialog::refuse(QWidget *field, const QString &text)
{
    inform(text);
    reset();
    // Not the first field of the focus chain, where closing the box left the cursor.
    field->setFocus(Qt::OtherFocusReason);
}

void ReportBugDialog::reset()
{
    setCursor(Qt::ArrowCursor);
    btnSend->setEnabled(true);
    QCoreApplication::processEvents();
}

void ReportBugDialog::inform(const QString &text)
{
    QMessageBox box(QMessageBox::Information, trError->text(), text, QMessageBox::Ok, this);
    box.exec();
}

void ReportBugDialog::showSuccess(const QString &issueAddress)
{
    const QString address = issueAddress.toHtmlEscaped();
    const QString link
        = QStringLiteral("<br><a href=\"") + address + QStringLiteral("\">") + address + QStringLiteral("</a>");
    QMessageBox box(QMessageBox::NoIcon, trSuccess->text(), trSuccessLink->text().replace(QStringLiteral("{}"), link),
        QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

QString ReportBugDialog::failureText() const
{
    return trFailureText->text().replace(QStringLiteral("{contactAddress}"), addresses.contactAddress);
}

bool isValidMailAddress(const QString &mail)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("^[-!#$%&'*+/0-9=?A-Z^_a-z{|}~](\\.?[-!#$%&'*+/0-9=?A-Z^_a-z{|}~])*"
                       "@[a-zA-Z](-?[a-zA-Z0-9])*(\\.[a-zA-Z](-?[a-zA-Z0-9])*)+$")));
    return pattern.match(mail).hasMatch();
}

QString platformLineSeparator()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString composeIssueBody(
    const QString &name, const QString &mail, const QString &description, const QString &lineSeparator)
{
    // Appended piece by piece: `+=` of a QStringBuilder reserves the exact size each time.
    QString body;
    if (!name.isEmpty()) {
        body += QStringLiteral("*Reported by*: ");
        body += name;
        body += lineSeparator;
    }
    if (!mail.isEmpty()) {
        QString disguised = mail;
        disguised.replace(QLatin1Char('@'), QStringLiteral(" [a\u0167] "));
        disguised.replace(QLatin1Char('.'), QStringLiteral(" [do\u0167] "));
        body += QStringLiteral("*Mail*: ");
        body += disguised;
        body += lineSeparator;
    }
    if (!body.isEmpty())
        body += QStringLiteral("___\n");
    body += description;
    return body;
}

static void appendJsonString(QByteArray &json, const QString &text)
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

QByteArray issueRequestJson(const QString &title, const QString &body)
{
    QByteArray json = "{\"title\": ";
    appendJsonString(json, title);
    json += ", \"body\": ";
    appendJsonString(json, body);
    json += '}';
    return json;
}
