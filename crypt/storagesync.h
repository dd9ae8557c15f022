#pragma once

#include "crypt/cryptfailure.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

struct FileHandle;

// When and how written files reach stable storage: a hint to start writing
// while they are written, then either each file's own flush or one flush of
// each whole file system, and the folders' names after them.

// Starts writing a range of file to disk without waiting, so that the final
// flush finds little left to do. Only a hint: errors surface in that flush.
void startWriteback(FileHandle &handle, qint64 offset, qint64 length);

// Bytes held in memory that are not on disk yet (dirty or being written back),
// of every file system together, as /proc/meminfo says; nothing where it does
// not say.
std::optional<qint64> unsavedBytes();

// Brings written files to stable storage: each file's data, then its
// folder's names. A flush of a whole file system (syncfs) also waits for
// every other program's unsaved data, measured here to double the time of a
// 2,000-file batch while another program wrote 2 GiB: it is chosen only when
// there is next to none.
class StorageSync
{
public:
    StorageSync() = default;
    StorageSync(const StorageSync &) = delete;
    StorageSync &operator=(const StorageSync &) = delete;
    ~StorageSync();

    // Flushes the file's data, once it is found to be the file of that
    // identity (identityOf), unchanged; throws. Safe to call from several
    // threads at once.
    void syncFile(const QString &path, const QString &identity) const;
    // Takes note of the file system that holds folder, before anything is
    // written there: its flush below reports every write that failed since,
    // even one that another program's flush was told of first.
    void watchFileSystemOf(const QString &folder);
    // Flushes ownFiles written files of ownBytes in all by one flush of each
    // watched file system, where mayFlushTogether allows it now; false where
    // it does not, where that flush did not work or is not available, or
    // where nothing was watched: then each file is to be flushed by syncFile.
    bool syncAllTogether(qint64 ownBytes, qint64 ownFiles);
    // Makes the names created in folder durable, once per folder; the failure
    // if that did not work.
    std::optional<CryptFailure> syncFolder(const QString &folder);
    // Makes the names given in folder since its data was flushed durable:
    // the folder alone is flushed, once.
    std::optional<CryptFailure> syncNames(const QString &folder);

    // Whether ownFiles written files of ownBytes may be flushed by one flush
    // of each file system while the machine holds unsaved bytes in all: only
    // when there is next to nothing else to wait for. Such a flush writes
    // thousands of small files in a few large writes; file by file, each is a
    // write of its own.
    static bool mayFlushTogether(qint64 ownBytes, qint64 ownFiles, std::optional<qint64> unsaved);

private:
    // Beyond this, some of the batch's own data may be on disk already, and
    // what looks like its own could be another program's.
    static constexpr qint64 TOGETHER_LIMIT = 256 * 1024 * 1024;
    // Others' unsaved data a flush of the file system may wait for.
    static constexpr qint64 OTHERS_ALLOWANCE = 16 * 1024 * 1024;
    // The file system's own unsaved records of a new file (its inode, its
    // folder entry): measured here, about 460 bytes an output on ext4.
    static constexpr qint64 METADATA_PER_FILE = 1024;

    // Flushes everything unsaved on every watched file system; false where
    // that did not work, is not available, or nothing was watched.
    bool syncWatchedFileSystems();

    QHash<QString, std::optional<CryptFailure>> m_synced; // folder -> outcome of its sync
    QHash<QString, std::optional<CryptFailure>> m_namesSynced; // folder -> outcome of syncNames
    QSet<QString> m_watchedFolders; // looked at already
    QHash<quint64, int> m_watchedFileSystems; // device -> a descriptor of a folder on it
    bool m_watchFailed = false; // a folder could not be looked at
};
