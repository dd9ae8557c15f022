#include "tests/support/localhttpsserver.h"

#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <stdexcept>

namespace {

QByteArray readCertificateFile(const QString &fileName)
{
    // A missing or unreadable file throws, so a test never runs with an empty certificate or key.
    QFile file(QStringLiteral(TARVEL_TEST_CERT_DIR "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test certificate file " + fileName.toStdString());
    return file.readAll();
}

// Only the listed codes get their own phrase; any other code gets the placeholder "Status", with
// the number still first on the status line.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Header names compare without regard to case, so "content-length" matches "Content-Length".
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

LocalHttpsServer::Answer withBody(const QByteArray &contentType, const QByteArray &body, int status)
{
    LocalHttpsServer::Answer answer;
    answer.status = status;
    // Only Content-Type is set here; serve() adds Content-Length when sendContentLength holds.
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

} // namespace

class LocalHttpsServer::Listener : public QTcpServer
{
public:
    explicit Listener(LocalHttpsServer *owner)
        : m_owner(owner)
    {
    }

protected:
    // QTcpServer calls this for each accepted connection before making any socket, so the
    // descriptor can become a QSslSocket instead.
    void incomingConnection(qintptr descriptor) override { m_owner->accept(descriptor); }

private:
    LocalHttpsServer *m_owner;
};

QByteArray LocalHttpsServer::Request::path() const
{
    // The split is at the first "?": "/a?b=1?c" gives the path "/a" and the query "b=1?c".
    const int question = target.indexOf('?');
    return question < 0 ? target : target.left(question);
}

QByteArray LocalHttpsServer::Request::query() const
{
    const int question = target.indexOf('?');
    return question < 0 ? QByteArray() : target.mid(question + 1);
}

QByteArray LocalHttpsServer::Request::header(const QByteArray &name) const
{
    // The scan follows the order sent, so a repeated header yields its first value; a missing one
    // yields an empty array.
    for (const Header &header : headers) {
        if (sameName(header.first, name))
            return header.second;
    }
    return {};
}

LocalHttpsServer::Answer LocalHttpsServer::Answer::json(const QByteArray &body, int status)
{
    return withBody("application/json", body, status);
}

LocalHttpsServer::Answer LocalHttpsServer::Answer::text(const QByteArray &body, int status)
{
    return withBody("text/plain; charset=utf-8", body, status);
}

LocalHttpsServer::Answer LocalHttpsServer::Answer::redirect(const QUrl &location, int status)
{
    Answer answer;
    answer.status = status;
    // There is no body and no Content-Type, but serve() still sends "Content-Length: 0" because
    // sendContentLength stays true.
    answer.headers = {{"Location", location.toEncoded()}};
    return answer;
}

LocalHttpsServer::Answer LocalHttpsServer::Answer::silence()
{
    Answer answer;
    // With never set, serve() records the request and returns without writing, and the socket
    // stays open.
    answer.never = true;
    return answer;
}

// The fallback is a 404 "not found" text answer until setFallbackAnswer() replaces it.
LocalHttpsServer::LocalHttpsServer(Certificate certificate, QObject *parent)
    : QObject(parent)
    , m_listener(new Listener(this))
    , m_certificate(certificate)
    , m_fallback(Answer::text("not found", 404))
{
}

LocalHttpsServer::~LocalHttpsServer()
{
    // Listening stops first, so no new connection arrives while the open ones are torn down.
    m_listener->close();
    for (QSslSocket *socket : m_pending.keys()) {
        // abort() may emit disconnected; with the server's connections cut first, that handler
        // cannot change m_pending or schedule a second deletion of a socket deleted here.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool LocalHttpsServer::start()
{
    // Port 0 lets the system pick a free port; port() reads it back afterwards.
    return m_listener->listen(QHostAddress::LocalHost, 0);
}

quint16 LocalHttpsServer::port() const
{
    return m_listener->serverPort();
}

QUrl LocalHttpsServer::baseUrl() const
{
    return localUrl(port());
}

QUrl LocalHttpsServer::url(const QString &pathAndQuery) const
{
    // A path starting with "/" replaces the base URL's path, and any query in pathAndQuery is
    // kept.
    return baseUrl().resolved(QUrl(pathAndQuery));
}

void LocalHttpsServer::setAnswer(const QByteArray &path, const Answer &answer)
{
    m_answers.insert(path, answer);
}

void LocalHttpsServer::setResponder(const QByteArray &path, const Responder &responder)
{
    m_responders.insert(path, responder);
}

void LocalHttpsServer::setFallbackAnswer(const Answer &answer)
{
    m_fallback = answer;
}

QList<LocalHttpsServer::Request> LocalHttpsServer::requests() const
{
    return m_requests;
}

void LocalHttpsServer::clearRequests()
{
    m_requests.clear();
}

void LocalHttpsServer::trustTestCa()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The CA list is replaced, not extended, so clients using the default configuration stop
    // trusting the system CAs.
    configuration.setCaCertificates({testCaCertificate()});
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QSslCertificate LocalHttpsServer::testCaCertificate()
{
    return QSslCertificate(readCertificateFile(QStringLiteral("test-ca.pem")), QSsl::Pem);
}

QUrl LocalHttpsServer::localUrl(quint16 port)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    return url;
}

quint16 LocalHttpsServer::closedPort()
{
    // The port is bound and released at once, so something else may take it before the test uses
    // it; 0 means no port could be bound.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalHttpsServer::accept(qintptr descriptor)
{
    // Each certificate kind uses a pair of files named after it, "server", "wrong-host" or
    // "untrusted", with ".pem" and ".key".
    const QString name = m_certificate == Certificate::WrongHost ? QStringLiteral("wrong-host")
        : m_certificate == Certificate::UntrustedCa              ? QStringLiteral("untrusted")
                                                                 : QStringLiteral("server");
    auto *socket = new QSslSocket(this);
    // A descriptor that cannot be adopted is dropped without an answer.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(QSslCertificate(readCertificateFile(name + QStringLiteral(".pem")), QSsl::Pem));
    socket->setPrivateKey(QSslKey(readCertificateFile(name + QStringLiteral(".key")), QSsl::Rsa, QSsl::Pem));
    // Clients are not asked for a certificate.
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // An entry in m_pending, even an empty one, marks the socket as open; serve() ignores sockets
    // that have none.
    m_pending.insert(socket, {});
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { serve(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_pending.remove(socket);
        socket->deleteLater();
    });
    // The handshake runs asynchronously; readyRead reports only decrypted bytes.
    socket->startServerEncryption();
}

void LocalHttpsServer::serve(QSslSocket *socket)
{
    if (!m_pending.contains(socket))
        return;
    // A reference into the hash, so the bytes of several readyRead calls add up in one buffer.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // Nothing is parsed until the blank line ending the headers has arrived; the whole header
    // block is parsed again on each later call.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    // Lines are split on "\n" and then trimmed, which removes the "\r" endings; lines without a
    // colon are skipped.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qint64 contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon < 0)
            continue;
        const Header header {lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()};
        // A missing or non-numeric Content-Length gives 0, and the body is then taken as empty.
        if (sameName(header.first, "Content-Length"))
            contentLength = header.second.toLongLong();
        request.headers.append(header);
    }
    const int bodyStart = headerEnd + 4;
    // For example, headers ending at offset 100 put the body at 104; with a Content-Length of 10,
    // the buffer needs 114 bytes before the request is complete.
    if (buffer.size() - bodyStart < contentLength)
        return; // the rest of the body is still on its way
    request.body = buffer.mid(bodyStart, static_cast<int>(contentLength));
    // Any bytes past the declared body are discarded along with the buffer.
    buffer.clear();
    // Further bytes on this connection are not read: one request per connection.
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);

    m_requests.append(request);
    const Answer answer = answerFor(request);
    // A silent answer leaves the connection open until the client or the destructor closes it.
    if (answer.never)
        return;

    // Appended piece by piece: `+=` of a QStringBuilder reserves the exact size on every call.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    const auto addHeader = [&head](const QByteArray &name, const QByteArray &value) {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    };
    for (const Header &header : answer.headers)
        addHeader(header.first, header.second);
    // Without a length the client can only find the end of the body when the connection closes,
    // which never happens with Hold.
    if (answer.sendContentLength)
        addHeader("Content-Length", QByteArray::number(answer.body.size()));
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(answer.body);
    switch (answer.ending) {
    case Ending::Close:
        socket->disconnectFromHost(); // after everything written has gone out
        break;
    case Ending::Hold:
        break;
    case Ending::Stream:
        // The next copy as soon as the last one has nearly gone out: the client sees an
        // endless answer, and the server holds no more than two copies at a time.
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket, body = answer.body] {
            // A new copy goes out only when less than one copy is waiting; a 1000-byte body, for
            // example, is written again once fewer than 1000 bytes are still queued.
            if (socket->bytesToWrite() < body.size())
                socket->write(body);
        });
        break;
    }
}

LocalHttpsServer::Answer LocalHttpsServer::answerFor(const Request &request) const
{
    // For the same path a responder takes precedence over an answer, and the query plays no part
    // in the lookup.
    const QByteArray path = request.path();
    if (m_responders.contains(path))
        return m_responders.value(path)(request);
    return m_answers.value(path, m_fallback);
}
