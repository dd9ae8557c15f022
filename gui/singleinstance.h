#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One Tarvel window per user. The first start holds a lock and serves a local
// socket, both in a folder that is the user's own and that nobody else may
// write in, so no other user can take the names over; a later start hands its
// files to it and ends, as desktop programs do when a file manager opens a
// second file. Either side deals only with a process of the same user: the
// window drops a connection of anyone else, and a start that cannot prove the
// window is the user's opens one of its own.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The lock and the socket live in folder (runtimeFolder() by default). A
    // folder that is not the user's own, or none, leaves this start on its
    // own: it is the first, and serves nobody.
    explicit SingleInstance(const QString &folder = runtimeFolder());
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR when it is the user's own (no link, the user's, not
    // writable by group or others); else the folder "tarvel/window" in the
    // user's cache folder ($XDG_CACHE_HOME, or ~/.cache), made for the user
    // alone and checked alike. Empty when neither can be had.
    static QString runtimeFolder();

    // Whether this start is the first: it then holds the lock until it ends.
    // A lock left by a Tarvel that died is taken over.
    bool isFirst();

    // Hands paths to the first start, waiting at most patience for it to
    // serve and to take them; true when it took them. Nothing is sent to a
    // socket or a server that is not this user's.
    bool handOver(const QStringList &paths, std::chrono::milliseconds patience = std::chrono::seconds(5));

    // The first start serves: every later start's paths arrive as pathsHandedOver.
    bool serve();

signals:
    void pathsHandedOver(const QStringList &paths);

private:
    void readFrom(QLocalSocket *socket);

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock; // none when the folder is not the user's own
    QLocalServer *m_server = nullptr;
};
