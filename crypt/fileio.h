#pragma once

#include "crypt/cryptfailure.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

// Tarvel's only contact with the file system. It knows files and folders,
// not parts or batches; every failure names its path and the system's error,
// thrown as CryptError or handed back as a CryptFailure.

// Why path cannot be read as a regular file (missing, a folder, a named pipe,
// a device), or nothing when it can.
std::optional<CryptFailure> unreadableFile(const QString &path);

// Opens file for unbuffered reading, regular files only: opening a named pipe
// would wait for a writer for ever, and a device never ends.
void openForReading(QFile &file);

// Reads up to size bytes, fewer only at the end of the file.
qint64 readBlock(QFile &file, unsigned char *buffer, qint64 size);
void writeBlock(QFile &file, const unsigned char *data, qint64 size);
void seekTo(QFile &file, qint64 offset);

// Appends the whole of path to out at offset and advances offset.
void appendWholeFile(QFile &out, qint64 &offset, const QString &path);

// Starts writing a range of file to disk without waiting, so that the final
// flush finds little left to do. Only a hint: errors surface in that flush.
void startWriteback(QFile &file, qint64 offset, qint64 length);

// The current size of path; 0 for a missing file or any other failure.
qint64 fileSize(const QString &path);
bool fileExists(const QString &path);
// True when a file, folder or link (a dangling one too) holds the name.
bool pathIsTaken(const QString &path);

// Deletes path; the failure, of the given kind, when it stays.
std::optional<CryptFailure> deleteFile(const QString &path, CryptFailure::Kind kind);
// Deletes a file a job wrote and no longer needs; throws REMOVE_OUTPUT.
void removeFile(const QString &path);
// Removes those of paths that exist; the failures of those that would not go.
QList<CryptFailure> removeCreatedFiles(const QStringList &paths);

// The files one job creates. Each is created exclusively, so an existing file
// is never truncated; unless commit() is called, the files are removed again
// when this goes out of scope.
class CreatedFiles
{
public:
    CreatedFiles() = default;
    CreatedFiles(const CreatedFiles &) = delete;
    CreatedFiles &operator=(const CreatedFiles &) = delete;
    ~CreatedFiles();

    // Throws CREATE when path exists or cannot be made.
    QFile &create(const QString &path);
    void commit();

private:
    std::deque<QFile> m_files;
    bool m_committed = false;
};

// Brings written files to stable storage. Where syncfs reports write-back
// errors (Linux 5.8 and later), one syncfs per file system does it: measured
// here about twice as fast as a flush per file for 2,000 small files. Its
// report covers every write-back since the folder was opened, so each folder
// is to be watched before anything is written into it. Elsewhere each file is
// flushed, then its folder.
class StorageSync
{
public:
    StorageSync();
    StorageSync(const StorageSync &) = delete;
    StorageSync &operator=(const StorageSync &) = delete;
    ~StorageSync();

    // Opens folder now, so that its sync covers everything written from here on.
    void watchFolder(const QString &folder);
    // Flushes the file's data, where files are flushed one by one; throws.
    void syncFile(const QString &path);
    // Makes the names created in folder durable (per file system: everything
    // written there), once per folder; the failure if that did not work.
    std::optional<CryptFailure> syncFolder(const QString &folder);

private:
    std::optional<CryptFailure> syncFolderNow(const QString &folder);

    bool m_perFileSystem = false;
    QHash<QString, int> m_folders; // watched folder -> descriptor, or -errno
    QHash<quint64, std::optional<CryptFailure>> m_fileSystems; // device -> outcome of its syncfs
    QHash<QString, std::optional<CryptFailure>> m_synced; // folder -> outcome of its sync
};
