#include "gui/singleinstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

// The answer of the first start once it has the paths.
const char TAKEN = '1';

// More than any list of paths: a larger announced block is no hand-over of Tarvel's.
constexpr quint32 MAX_BLOCK = 64 * 1024 * 1024;

// How long a hand-over waits between attempts while the first start is still
// on its way to serving.
constexpr int RETRY_MS = 100;

} // namespace

SingleInstance::SingleInstance(const QString &folder)
    : m_socketPath(QDir(folder).filePath(QStringLiteral("tarvel.socket")))
    , m_lock(QDir(folder).filePath(QStringLiteral("tarvel.lock")))
{
    m_lock.setStaleLockTime(0); // held for the window's whole life: only a dead holder is stale
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder()
{
    // $XDG_RUNTIME_DIR, or a folder Qt makes for the user alone; either is the
    // user's own, with no access for anyone else.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

bool SingleInstance::isFirst()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
}

bool SingleInstance::handOver(const QStringList &paths, std::chrono::milliseconds patience)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << quint32(0) << paths;
    out.device()->seek(0);
    out << quint32(block.size() - sizeof(quint32));

    const QDeadlineTimer deadline(patience);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (!socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            QThread::msleep(RETRY_MS);
            continue;
        }
        socket.write(block);
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        while (socket.bytesAvailable() < 1) {
            if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                return false;
        }
        return socket.read(1) == QByteArray(1, TAKEN);
    }
    return false;
}

bool SingleInstance::serve()
{
    if (m_server)
        return true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket file left there is a dead start's.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            readFrom(socket);
        }
    });
    return true;
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 size = 0;
    const QByteArray header = socket->peek(sizeof(quint32));
    QDataStream(header) >> size;
    if (size > MAX_BLOCK) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32)) + size)
        return;
    in >> size;
    QStringList paths;
    in >> paths;
    if (in.status() != QDataStream::Ok) {
        socket->abort();
        return;
    }
    socket->write(QByteArray(1, TAKEN));
    socket->flush();
    socket->disconnectFromServer();
    emit pathsHandedOver(paths);
}
