/*
 * Fetches random bytes for an encryption batch from the ANU service over HTTPS and masks them with
 * the operating system's generator. getRandBytes rounds the amount up to whole 1024-byte blocks.
 * fetchAnswer runs one GET in a local event loop, bounded by a timer and an AnswerCap;
 * parseAnuAnswer checks the JSON and decodes its hex elements, and joinWithFreshBytes XORs them
 * with as many fresh bytes. Each failure becomes ERROR_NO_CONNECTION, and all but a stop write one
 * line to standard error.
 */
#include "crypt/anuqrandom.h"

#include "crypt/answercap.h"
#include "crypt/osrandom.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <string>

namespace {

// Matches the "length=1024" of requestUrl, and it is the unit of blockCount and of the size check
// in getRandBytes.
constexpr qint64 BLOCK_SIZE = 1024;

// A full answer for MAX_LEN bytes is about 2.1 MB of JSON; anything far beyond is not the ANU.
constexpr qint64 MAX_ANSWER_SIZE = 4 * 1024 * 1024;

constexpr int MAX_REDIRECTS = 5;

// Thrown when the decoded elements cover fewer bytes than the blocks asked for.
const char NOT_ENOUGH_DATA[] = "I did not receive enough random data from the ANU.";

// Carries its text to the std::exception handler of getRandBytes, which writes it as the
// diagnostic line.
class AnuRequestError : public std::runtime_error
{
public:
    explicit AnuRequestError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// The caller stopped the request before the ANU answered.
class AnuRequestStopped : public std::exception
{
};

// Fresh bytes from the operating system's generator, one for every byte the ANU sent.
QByteArray freshRandomBytes(int count)
{
    // Left uninitialised because fillFromOsRandom overwrites every byte.
    QByteArray bytes(count, Qt::Uninitialized);
    fillFromOsRandom(bytes.data(), static_cast<size_t>(count));
    return bytes;
}

// The decoded length of all elements, so the fresh bytes pass the length check of
// joinWithFreshBytes exactly.
int servedSize(const QList<QByteArray> &elements)
{
    int size = 0;
    for (const QByteArray &element : elements)
        size += element.size(); // at most half the answer, which is capped
    return size;
}

// Carriage returns and line feeds become spaces, so a text from Qt or the server stays on one
// line.
void writeDiagnosticLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// setPath replaces any path of the base; with 3 blocks the query ends "size=3".
QUrl requestUrl(const QUrl &base, qint64 blocks)
{
    QUrl url = base;
    url.setPath(QStringLiteral("/API/jsonI.php"));
    url.setQuery(QStringLiteral("length=1024&type=hex16&size=") + QString::number(blocks));
    return url;
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // The peer is always verified against the trusted roots of the default configuration.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    // A redirect to another scheme, host or port is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    // Asking for the plain body keeps Qt from inflating a compressed answer past the size cap.
    AnswerCap::askForPlainBody(request);
    request.setRawHeader("Accept", "application/json");
    return request;
}

// The whole body of a successful (status 200) answer. Throws AnuRequestError otherwise.
QByteArray fetchAnswer(const QUrl &url, int timeoutMs)
{
    // Refused before any request is made, so random data never travels unencrypted.
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw AnuRequestError(QStringLiteral("The address of the ANU is not an HTTPS address: ") + url.toString());

    QNetworkAccessManager manager;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QByteArray body;
    QString failure;

    QNetworkReply *reply = manager.get(makeRequest(url));
    AnswerCap cap(reply, MAX_ANSWER_SIZE);
    // Only the first failure's text is kept; abort() makes the reply finish, which ends the loop.
    const auto fail = [&](const QString &text) {
        if (failure.isEmpty())
            failure = text;
        reply->abort();
    };
    // Only noted: without ignoreSslErrors() the handshake fails and the reply finishes.
    QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        if (failure.isEmpty())
            failure = QStringLiteral("The certificate of the ANU was refused: ") + texts.join(QStringLiteral("; "));
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout,
        [&] { fail(QStringLiteral("The ANU did not answer within %1 ms.").arg(timeoutMs)); });

    deadline.start(timeoutMs);
    // A reply that has already finished has already sent finished(), so waiting would never end.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    // The loop ended without an answer or a time-out: the caller ended this
    // thread's loop to stop the request. Nothing failed, so nothing is said.
    if (!reply->isFinished()) {
        reply->abort();
        delete reply;
        throw AnuRequestStopped();
    }
    // The checks run from the earliest cause to the latest, and only the first failure is
    // reported: certificate or time-out, then the cap, then the network error, then the status.
    if (cap.exceeded() && failure.isEmpty())
        failure = QStringLiteral("The answer of the ANU is larger than %1 bytes.").arg(MAX_ANSWER_SIZE);
    if (failure.isEmpty() && reply->error() == QNetworkReply::NoError)
        body = cap.body();
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = QStringLiteral("The request to the ANU failed: ") + reply->errorString();
    // Reads 0 when no HTTP answer came; it is checked only if nothing earlier failed.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (failure.isEmpty() && status != 200)
        failure = QStringLiteral("The ANU answered with HTTP status %1.").arg(status);

    delete reply; // before the locals its connections refer to
    if (!failure.isEmpty())
        throw AnuRequestError(failure);
    return body;
}

// The number of 1024-byte blocks that cover `amount` bytes: at least one.
qint64 blockCount(qint64 amount)
{
    // An amount of 0 or less still asks for one block; 2500 gives (2500 + 1023) / 1024 = 3.
    if (amount <= BLOCK_SIZE)
        return 1;
    return (amount + BLOCK_SIZE - 1) / BLOCK_SIZE;
}

// Each character is checked first, because QByteArray::fromHex skips invalid characters instead of
// failing.
QByteArray decodeHex(const QString &text)
{
    if (text.isEmpty())
        throw AnuAnswerError("An element of the ANU's \"data\" is empty.");
    if (text.size() % 2 != 0)
        throw AnuAnswerError("An element of the ANU's \"data\" has an odd number of digits.");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            throw AnuAnswerError("An element of the ANU's \"data\" is not hexadecimal.");
    }
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

QList<QByteArray> parseAnuAnswer(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw AnuAnswerError("The answer of the ANU is not JSON: " + error.errorString().toStdString());
    if (!document.isObject())
        throw AnuAnswerError("The answer of the ANU is not a JSON object.");
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!data.isArray())
        throw AnuAnswerError("The answer of the ANU has no \"data\" array.");
    const QJsonArray array = data.toArray();
    QList<QByteArray> elements;
    elements.reserve(array.size());
    // The first bad element throws, so no partial list is returned.
    for (int i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isString())
            throw AnuAnswerError("An element of the ANU's \"data\" is not a string.");
        elements.append(decodeHex(element.toString()));
    }
    return elements;
}

QByteArray joinWithFreshBytes(const QList<QByteArray> &elements, const QByteArray &freshBytes)
{
    QByteArray joined;
    for (const QByteArray &element : elements) {
        // Checked again, since this function can be handed any list, not only one from
        // parseAnuAnswer.
        if (element.isEmpty())
            throw AnuAnswerError("An element of the ANU's \"data\" is empty.");
        joined.append(element);
    }
    // A mismatch is the caller's error, not the service's; getRandBytes still catches it as a
    // std::exception.
    if (freshBytes.size() != joined.size())
        throw std::logic_error("joinWithFreshBytes needs one fresh byte per byte of the elements");
    auto *bytes = reinterpret_cast<uchar *>(joined.data());
    const auto *fresh = reinterpret_cast<const uchar *>(freshBytes.constData());
    for (int i = 0; i < joined.size(); ++i)
        bytes[i] ^= fresh[i];
    return joined;
}

void getRandBytes(qint64 amount, RandBytesResult &result, const QUrl &serviceBase, int timeoutMs)
{
    // Over the limit, no request is made at all.
    if (amount > MAX_LEN) {
        result = {std::nullopt, Message::ERROR_TOO_MUCH_DATA, std::nullopt};
        return;
    }
    const qint64 blocks = blockCount(amount);
    QElapsedTimer clock;
    clock.start();
    try {
        const QList<QByteArray> elements = parseAnuAnswer(fetchAnswer(requestUrl(serviceBase, blocks), timeoutMs));
        QByteArray rnd = joinWithFreshBytes(elements, freshRandomBytes(servedSize(elements)));
        // More than asked is kept; for 2500 bytes, 3 blocks require at least 3072 bytes.
        if (rnd.size() < blocks * BLOCK_SIZE)
            throw AnuAnswerError(NOT_ENOUGH_DATA);
        // Whole seconds, truncated: 1999 ms reads 1.
        const qint64 seconds = clock.elapsed() / 1000;
        result = {std::move(rnd), Message::INFO_SUCCESS, seconds};
    } catch (const AnuRequestStopped &) {
        result = {std::nullopt, Message::ERROR_NO_CONNECTION, std::nullopt};
    } catch (const std::exception &error) {
        writeDiagnosticLine(QString::fromStdString(error.what()));
        result = {std::nullopt, Message::ERROR_NO_CONNECTION, std::nullopt};
    } catch (...) {
        writeDiagnosticLine(QStringLiteral("The request to the ANU failed."));
        result = {std::nullopt, Message::ERROR_NO_CONNECTION, std::nullopt};
    }
}
