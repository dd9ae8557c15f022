#include "gui/singleinstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The answer of the first start once it has the paths.
const char TAKEN = '1';

// More than any list of paths: a larger announced block is no hand-over of Tarvel's.
constexpr quint32 MAX_BLOCK = 64 * 1024 * 1024;

// How long a hand-over waits between attempts while the first start is still
// on its way to serving.
constexpr int RETRY_MS = 100;

// Whether folder is the user's own: a folder, not a link, of this user's,
// that neither group nor others may write in. Looked at through one
// descriptor, so that what is checked is what was opened.
bool isOwnFolder(const QString &folder)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    const bool own = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    ::close(fd);
    return own;
}

// Makes folder and its missing parents, new ones for the owner alone.
void makeFolders(const QString &folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !QFileInfo(parent).isDir())
        makeFolders(parent);
    (void)::mkdir(QFile::encodeName(folder).constData(), 0700);
}

// The user's cache folder, as the base directory rules say: a relative
// $XDG_CACHE_HOME is to be ignored.
QString cacheHome()
{
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.cache");
}

// Whether the process at the other end of the connected local socket
// descriptor runs as this user; false when the system cannot tell.
bool peerIsThisUser(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
#if defined(SO_PEERCRED)
    struct ucred credentials
    {
    };
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return credentials.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(descriptor), &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

enum class SocketFile
{
    MISSING = 0, // the first start is not serving yet
    OWN = 1,
    FOREIGN = 2, // no socket, a link, or another user's
};

SocketFile socketFileAt(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? SocketFile::MISSING : SocketFile::FOREIGN;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid() ? SocketFile::OWN : SocketFile::FOREIGN;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    if (!isOwnFolder(cleaned))
        return;
    m_socketPath = cleaned + QStringLiteral("/tarvel.socket");
    m_lock = std::make_unique<QLockFile>(cleaned + QStringLiteral("/tarvel.lock"));
    m_lock->setStaleLockTime(0); // held for the window's whole life: only a dead holder is stale
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isOwnFolder(QDir::cleanPath(runtime)))
        return QDir::cleanPath(runtime);
    // Never the shared temporary folder: anyone may make the names there first.
    const QString own = QDir::cleanPath(cacheHome() + QStringLiteral("/tarvel/window"));
    makeFolders(own);
    return isOwnFolder(own) ? own : QString();
}

bool SingleInstance::isFirst()
{
    if (!m_lock)
        return true; // nobody to hand over to: this start opens a window of its own
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool SingleInstance::handOver(const QStringList &paths, std::chrono::milliseconds patience)
{
    if (!m_lock)
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << quint32(0) << paths;
    out.device()->seek(0);
    out << quint32(block.size() - sizeof(quint32));

    const QDeadlineTimer deadline(patience);
    while (!deadline.hasExpired()) {
        const SocketFile file = socketFileAt(m_socketPath);
        if (file == SocketFile::FOREIGN)
            return false;
        QLocalSocket socket;
        if (file == SocketFile::OWN)
            socket.connectToServer(m_socketPath);
        if (file == SocketFile::MISSING
            || !socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            QThread::msleep(RETRY_MS);
            continue;
        }
        // The socket file is the user's; the process serving it must be too.
        if (!peerIsThisUser(socket.socketDescriptor()))
            return false;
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
    if (!m_lock || !m_lock->isLocked())
        return false;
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
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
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
