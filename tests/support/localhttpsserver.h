#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QUrl>
#include <functional>
#include <memory>

class QSslSocket;

// A small HTTPS server on 127.0.0.1 for the tests of Tarvel's network clients.
//
//     LocalHttpsServer::trustTestCa();            // once: clients trust the test CA, nothing else
//     LocalHttpsServer server;                    // certificate for 127.0.0.1 and localhost
//     QVERIFY(server.start());                    // on a port the system chooses
//     server.setAnswer("/oauth", LocalHttpsServer::Answer::text("token"));
//     ServiceAddresses addresses = builtInServiceAddresses();
//     addresses.tokenEndpoint = server.url(QStringLiteral("/oauth"));
//     ... run the client with these addresses ...
//     QCOMPARE(server.requests().size(), 1);
//
// Answers are chosen by the request's path (without the query): a responder set for the path,
// else an answer set for it, else the fallback answer (404 unless set). Every complete request
// is recorded before it is answered. Each connection carries one request and is closed after
// the answer ("Connection: close"); request bodies need a Content-Length (no chunked bodies).
//
// The server lives on the thread that created it and serves whenever that thread's event loop
// runs, nested loops included, so a client may block on a local event loop on the same thread.
class LocalHttpsServer : public QObject
{
    Q_OBJECT

public:
    using Header = QPair<QByteArray, QByteArray>;

    // The certificate the server presents.
    enum class Certificate
    {
        Good, // 127.0.0.1 and localhost, signed by the test CA
        WrongHost, // only "wrong-host.invalid", signed by the test CA
        UntrustedCa, // 127.0.0.1 and localhost, signed by a CA nobody trusts
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path with query, as sent
        QList<Header> headers; // in the order sent
        QByteArray body;

        QByteArray path() const; // target up to "?"
        QByteArray query() const; // target after "?", empty without one
        QByteArray header(const QByteArray &name) const; // first value, name case-insensitive
    };

    // What happens on the connection after the body of an answer.
    enum class Ending
    {
        Close, // the connection is closed
        Hold, // the connection stays open without another byte (a body cut short)
        Stream, // the body is sent again and again until the client goes (an endless answer)
    };

    struct Answer
    {
        int status = 200;
        QList<Header> headers; // sent as given
        QByteArray body;
        bool sendContentLength = true; // false: the body ends when the connection closes
        bool never = false; // never answer and keep the connection open (time-outs)
        Ending ending = Ending::Close;

        static Answer json(const QByteArray &body, int status = 200);
        static Answer text(const QByteArray &body, int status = 200);
        static Answer redirect(const QUrl &location, int status = 302);
        static Answer silence();
    };

    using Responder = std::function<Answer(const Request &)>;

    // A client time-out that leaves room for TLS handshakes and requests on a loaded machine
    // (sanitizers, tests in parallel), for tests in which the request has to arrive before the
    // client gives up on a server that never answers. Such a test waits this long.
    static constexpr int HANDSHAKE_ROOM_MS = 3000;

    explicit LocalHttpsServer(Certificate certificate = Certificate::Good, QObject *parent = nullptr);
    ~LocalHttpsServer() override;

    bool start(); // listens on 127.0.0.1 on a port the system chooses
    quint16 port() const;
    QUrl baseUrl() const; // https://127.0.0.1:<port>
    QUrl url(const QString &pathAndQuery) const; // e.g. url("/API/x?y=1")

    void setAnswer(const QByteArray &path, const Answer &answer);
    void setResponder(const QByteArray &path, const Responder &responder);
    void setFallbackAnswer(const Answer &answer);

    QList<Request> requests() const;
    void clearRequests();

    // Makes the test CA the only CA of the default SSL configuration, which clients use.
    static void trustTestCa();
    static QSslCertificate testCaCertificate();
    // https://127.0.0.1:<port>, for this server or any other on 127.0.0.1.
    static QUrl localUrl(quint16 port);
    // A port on 127.0.0.1 that nothing listened on a moment ago.
    static quint16 closedPort();

private:
    class Listener;

    void accept(qintptr descriptor);
    void serve(QSslSocket *socket);
    Answer answerFor(const Request &request) const;

    std::unique_ptr<Listener> m_listener;
    Certificate m_certificate;
    QHash<QByteArray, Answer> m_answers;
    QHash<QByteArray, Responder> m_responders;
    Answer m_fallback;
    QList<Request> m_requests;
    QHash<QSslSocket *, QByteArray> m_pending; // bytes received per open connection
};
