#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;
class QNetworkRequest;

// Holds the body of one network answer to at most a given size. Beyond it, a
// declared Content-Length or the bytes received so far, the reply is aborted at
// once, so an endless or oversized answer cannot fill the memory.
//
//     AnswerCap::askForPlainBody(request);
//     QNetworkReply *reply = manager.get(request);
//     AnswerCap cap(reply, MAX_SIZE);
//     ... wait for reply->finished() ...
//     if (cap.exceeded()) ...; else body = cap.body();
class AnswerCap : public QObject
{
public:
    AnswerCap(QNetworkReply *reply, qint64 maxSize);

    // Qt would inflate a compressed answer before any cap could see its size.
    static void askForPlainBody(QNetworkRequest &request);

    bool exceeded() const;
    // Everything received, the rest of it taken from the reply once it finished.
    QByteArray body();

private:
    void checkDeclaredSize();
    void takeAvailable();
    void refuse();

    QNetworkReply *reply;
    qint64 maxSize;
    QByteArray received;
    bool tooLarge = false;
};
