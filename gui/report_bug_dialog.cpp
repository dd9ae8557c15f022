#include "gui/report_bug_dialog.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"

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

struct Answer
{
    int status = 0;
    QByteArray body;
};

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(443) == b.port(443);
}

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// The answer's status and body, or nothing when no complete answer arrived:
// no connection, a refused certificate, a broken transfer or the time-out.
std::optional<Answer> await(QNetworkReply *reply, int timeoutMs)
{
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
    if (timedOut || transportFailed || !status.isValid())
        return std::nullopt;
    return Answer {status.toInt(), reply->readAll()};
}

QNetworkRequest verifiedRequest(const QUrl &url, QNetworkRequest::RedirectPolicy redirects)
{
    QNetworkRequest request(url);
    // The system's trusted roots; SSL errors are never ignored.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    return request;
}

// The whole answer of the token endpoint is the token, whatever its status. A
// token that could not stand in a header line counts as no token.
std::optional<QByteArray> fetchToken(QNetworkAccessManager &network, const ServiceAddresses &addresses)
{
    if (!isHttps(addresses.tokenEndpoint))
        return std::nullopt;
    std::unique_ptr<QNetworkReply> reply(
        network.get(verifiedRequest(addresses.tokenEndpoint, QNetworkRequest::SameOriginRedirectPolicy)));
    const std::optional<Answer> answer = await(reply.get(), addresses.reportTimeoutMs);
    if (!answer)
        return std::nullopt;
    for (const char c : answer->body) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
    }
    return answer->body;
}

std::optional<Answer> postIssue(QNetworkAccessManager &network, const ServiceAddresses &addresses,
    const QByteArray &token, const QString &title, const QString &body)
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
    std::unique_ptr<QNetworkReply> reply(network.post(request, issueRequestJson(title, body)));
    return await(reply.get(), addresses.reportTimeoutMs);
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

void ReportBugDialog::send()
{
    setCursor(Qt::WaitCursor);
    btnSend->setEnabled(false);
    QCoreApplication::processEvents();

    const QString name = txtName->text();
    const QString mail = txtMail->text();
    if (!mail.trimmed().isEmpty() && !isValidMailAddress(mail)) {
        inform(trInvalidMail->text());
        reset();
        return;
    }
    const QString title = txtTitle->text();
    if (title.trimmed().isEmpty()) {
        inform(trInvalidTitle->text());
        reset();
        return;
    }
    const QString description = txtDescription->toPlainText();
    if (description.trimmed().isEmpty()) {
        inform(trInvalidDescription->text());
        reset();
        return;
    }
    const QString body = composeIssueBody(name, mail, description, platformLineSeparator());

    QNetworkAccessManager network;
    const std::optional<QByteArray> token = fetchToken(network, addresses);
    const std::optional<Answer> answer = token ? postIssue(network, addresses, *token, title, body) : std::nullopt;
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
