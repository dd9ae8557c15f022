#pragma once

#include "crypt/cryptfailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

// The folder where batches keep their records ($XDG_STATE_HOME/tarvel, by
// default ~/.local/state/tarvel). A record decides what Tarvel may remove, so
// the folder is used only while it is the user's own and nobody else may
// write in it, and never through a link: it is opened once, checked through
// that descriptor, and every file in it is read, written, locked and removed
// relative to it. POSIX systems only.

// Where records are kept.
QString stateFolderPath();

class StateFolder
{
public:
    StateFolder() = default;
    StateFolder(const StateFolder &) = delete;
    StateFolder &operator=(const StateFolder &) = delete;
    ~StateFolder();

    // Makes the folder (owner only) when it is missing, opens and checks it.
    // Throws JOURNAL when it cannot be made or opened, STATE_FOLDER_NOT_FOLDER
    // when a file (or anything else but a folder or a link) is in its place,
    // STATE_FOLDER_UNSAFE when it is a link, not the user's, or writable by
    // group or others.
    void open();
    QString path() const { return m_path; }
    QString pathOf(const QString &name) const;

    // The names of the entries ending in suffix, sorted.
    QStringList namesEndingIn(const QString &suffix) const;
    bool contains(const QString &name) const;

    enum class ReadOutcome
    {
        READ = 0,
        MISSING = 1, // gone meanwhile
        FOREIGN = 2, // a link, no regular file, another user's, or larger than allowed
        UNREADABLE = 3,
    };
    // Reads a regular file of the user's, never through a link.
    ReadOutcome readOwnFile(const QString &name, qint64 maxSize, QByteArray &data) const;
    // Writes name whole or not at all: a private name first, flushed, then
    // renamed over name, and the folder flushed. Owner-only. Throws kind.
    void writeDurably(const QString &name, const QByteArray &data, CryptFailure::Kind kind) const;
    // The same for contents handed over in pieces, so that a large record is
    // never held whole: source passes each piece to the sink it is given and
    // stops with false when the sink fails.
    using ChunkSink = std::function<bool(const QByteArray &chunk)>;
    void writeDurably(
        const QString &name, const std::function<bool(const ChunkSink &sink)> &source, CryptFailure::Kind kind) const;
    // Removes name; why it stays, as a failure of the given kind.
    std::optional<CryptFailure> remove(const QString &name, CryptFailure::Kind kind) const;

    int descriptor() const { return m_fd; }

private:
    QString m_path;
    int m_fd = -1;
};

// An exclusive lock on a file in the state folder, held until this goes; the
// system drops it when the process ends, however it ends. Every holder has
// its own, so two locks in one process exclude each other too.
class StateLock
{
public:
    StateLock() = default;
    StateLock(const StateLock &) = delete;
    StateLock &operator=(const StateLock &) = delete;
    ~StateLock();

    // Opens or creates name (owner-only, never through a link) and locks it
    // if nobody holds it; false while someone does. Throws JOURNAL.
    bool tryLock(const StateFolder &folder, const QString &name);
    // As tryLock, waiting up to limit for the holder; then throws
    // STATE_FOLDER_BUSY naming the holder. The holder's process id is kept
    // in the file, so that a waiting run can name it.
    void lockWaiting(const StateFolder &folder, const QString &name, std::chrono::milliseconds limit);
    // Removes the file, then lets the lock go.
    void removeAndUnlock(const StateFolder &folder);

private:
    QString m_name;
    int m_fd = -1;
};

// How long a batch waits for another one to finish looking at the records.
inline constexpr std::chrono::milliseconds STATE_FOLDER_WAIT {5000};
