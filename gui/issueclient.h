#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkReply;

// How a bug report ended.
struct IssueResult
{
    enum class Outcome
    {
        FILED = 0, // the issue service answered 201 Created
        FAILED = 1, // no usable token, no connection, a refused certificate, a time-out,
                    // an answer beyond its cap, or any other status of the issue service
        CANCELLED = 2, // cancel() ended the report
    };

    Outcome outcome = Outcome::FAILED;
    // FILED: the new issue's web address, the answer's "html_url"; empty when the
    // answer did not name one.
    QString issueAddress;
};

// The bug report's way to Tarvel's GitHub repository, without any window: the
// access token from the token endpoint, then the issue through the GitHub REST
// interface below the issue service address.
//
//     IssueClient client(addresses.tokenEndpoint, addresses.issueService, addresses.reportTimeoutMs);
//     const IssueResult result = client.fileIssue(title, body);
//
// Both requests go over HTTPS with the server checked against the system's
// trusted roots, one after the other, each bounded by the time-out and by a cap
// on the size of its answer. fileIssue waits in a local event loop, so the
// calling thread keeps handling its events meanwhile; one of them may cancel().
class IssueClient
{
public:
    IssueClient(const QUrl &tokenEndpoint, const QUrl &issueService, int timeoutMs);
    IssueClient(const IssueClient &) = delete;
    IssueClient &operator=(const IssueClient &) = delete;

    // Fetches the token and files the issue with this title and body. The client
    // must outlive the call, which is why it lives on its caller's stack.
    IssueResult fileIssue(const QString &title, const QString &body);
    // Ends the report on its way at once; fileIssue returns CANCELLED.
    void cancel();

private:
    // What a service answered to one request.
    struct Answer
    {
        int status = 0;
        QByteArray body;
    };

    // Waits for the reply, which it owns, and keeps its answer to maxAnswerSize
    // bytes; nothing when no complete answer arrived.
    std::optional<Answer> exchange(QNetworkReply *reply, qint64 maxAnswerSize);

    QUrl tokenEndpoint;
    QUrl issueService;
    int timeoutMs;
    QNetworkAccessManager network;
    QPointer<QNetworkReply> running; // aborted by cancel()
    bool cancelled = false;
};

// {"title": ..., "body": ...} as pure ASCII: every character outside ASCII and
// every control character escaped.
QByteArray issueRequestJson(const QString &title, const QString &body);
