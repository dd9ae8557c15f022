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
// socket, both in the user's runtime folder (which only the user may enter, so
// no other user can take the name over); a later start hands its files to it
// and ends, as desktop programs do when a file manager opens a second file.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The lock and the socket live in folder (the runtime folder by default).
    explicit SingleInstance(const QString &folder = runtimeFolder());
    ~SingleInstance() override;

    static QString runtimeFolder();

    // Whether this start is the first: it then holds the lock until it ends.
    // A lock left by a Tarvel that died is taken over.
    bool isFirst();

    // Hands paths to the first start, waiting at most patience for it to
    // serve and to take them; true when it took them.
    bool handOver(const QStringList &paths, std::chrono::milliseconds patience = std::chrono::seconds(5));

    // The first start serves: every later start's paths arrive as pathsHandedOver.
    bool serve();

signals:
    void pathsHandedOver(const QStringList &paths);

private:
    void readFrom(QLocalSocket *socket);

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
