#include "crypt/answercap.h"

#include <QNetworkReply>
#include <QNetworkRequest>

AnswerCap::AnswerCap(QNetworkReply *capped, qint64 maxAnswerSize)
    : reply(capped)
    , maxSize(maxAnswerSize)
{
    // One byte more than allowed is enough to tell that the answer is too large.
    reply->setReadBufferSize(maxSize + 1);
    connect(reply, &QNetworkReply::metaDataChanged, this, &AnswerCap::checkDeclaredSize);
    connect(reply, &QNetworkReply::readyRead, this, &AnswerCap::takeAvailable);
}

void AnswerCap::askForPlainBody(QNetworkRequest &request)
{
    request.setRawHeader("Accept-Encoding", "identity");
}

bool AnswerCap::exceeded() const
{
    return tooLarge;
}

QByteArray AnswerCap::body()
{
    takeAvailable();
    return tooLarge ? QByteArray() : received;
}

void AnswerCap::checkDeclaredSize()
{
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxSize)
        refuse();
}

void AnswerCap::takeAvailable()
{
    if (tooLarge)
        return;
    received += reply->read(maxSize + 1 - received.size());
    if (received.size() > maxSize)
        refuse();
}

void AnswerCap::refuse()
{
    if (tooLarge)
        return;
    tooLarge = true;
    received.clear();
    // Queued: aborting from inside the reply's own signals makes Qt 5 report its error
    // twice. Nothing more is read meanwhile, and Qt buffers at most the cap.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}
