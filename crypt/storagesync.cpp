/*
 * Brings written files to stable storage, choosing between an fdatasync of each file and one
 * syncfs of each whole file system. startWriteback asks the kernel to begin writing early.
 * watchFileSystemOf is called for each output folder before writing there and keeps one descriptor
 * per device for syncfs. syncAllTogether uses syncfs only when /proc/meminfo shows little unsaved
 * data beyond the batch's own; otherwise the caller falls back to syncFile. Each folder flush is
 * remembered per folder, so it runs at most once.
 */
#include "crypt/storagesync.h"

#include "crypt/fileio.h"
#include "crypt/systempath.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSysInfo>
#include <QVersionNumber>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = CryptFailure::Kind;

[[noreturn]] void fail(Kind kind, const QString &path, int errorCode = 0)
{
    throw CryptError(CryptFailure(kind, path, errorCode));
}

// Waits until the file's data has reached stable storage.
void syncToDisk(const FileHandle &open)
{
    if (::fdatasync(open.fd) != 0)
        fail(Kind::SYNC, open.path, errno);
}

// Makes the names in folder durable, by flushing that folder only.
std::optional<CryptFailure> syncFolderItself(const QString &folder)
{
    const SystemPath at(folder);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // errorOr reports a failure on the way to a long path's last folder instead of the EBADF it
    // causes here.
    if (fd < 0)
        return CryptFailure(Kind::OPEN, folder, at.errorOr(errno));
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        return CryptFailure(Kind::SYNC, folder, error);
    return std::nullopt;
}

// Flushes folder unless outcomes holds how that went already.
std::optional<CryptFailure> syncFolderOnce(QHash<QString, std::optional<CryptFailure>> &outcomes, const QString &folder)
{
    // A remembered outcome is returned again, so a folder that failed once is not retried.
    const auto known = outcomes.constFind(folder);
    if (known != outcomes.cend())
        return known.value();
    const std::optional<CryptFailure> outcome = syncFolderItself(folder);
    outcomes.insert(folder, outcome);
    return outcome;
}

} // namespace

void startWriteback(FileHandle &handle, qint64 offset, qint64 length)
{
    ::sync_file_range(handle.fd, offset, length, SYNC_FILE_RANGE_WRITE);
}

std::optional<qint64> unsavedBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 kibibytes = 0;
    int found = 0;
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("Dirty:") && !line.startsWith("Writeback:"))
            continue;
        // A line such as "Dirty:   1234 kB" is simplified and split on spaces, so fields.at(1)
        // holds the number of kibibytes.
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const qint64 value = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        kibibytes += value;
        ++found;
    }
    // Both Dirty and Writeback must be found; with only one, the total is unknown.
    if (found != 2)
        return std::nullopt;
    // Dirty 1000 plus Writeback 24 gives 1024 KiB, that is 1,048,576 bytes.
    return kibibytes * 1024;
}

StorageSync::~StorageSync()
{
    for (const int fd : qAsConst(m_watchedFileSystems))
        ::close(fd);
}

void StorageSync::syncFile(const QString &path, const QString &identity) const
{
    // Read-only, as the system flushes through any descriptor: the file may
    // carry its plaintext's permission bits, read-only ones too.
    FileHandle handle(path);
    const SystemPath at(path);
    // O_NOFOLLOW refuses a link in the file's place; O_NONBLOCK keeps the open from waiting on a
    // FIFO.
    handle.fd = ::openat(at.folder(), at.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (handle.fd < 0)
        fail(Kind::OPEN, path, at.errorOr(errno));
    // What is flushed must be the file as it was written.
    if (identityOf(stateOf(handle)) != identity)
        fail(Kind::CHANGED, path);
    syncToDisk(handle);
}

void StorageSync::watchFileSystemOf(const QString &folder)
{
    // Once any folder fails, watching stops altogether, because syncWatchedFileSystems then
    // refuses anyway.
    if (m_watchFailed || m_watchedFolders.contains(folder))
        return;
    const SystemPath at(folder);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        m_watchFailed = true;
        return;
    }
    const quint64 device = quint64(info.st_dev);
    m_watchedFolders.insert(folder);
    // One descriptor per device is enough for syncfs, so a second folder on a device already
    // watched is closed.
    if (m_watchedFileSystems.contains(device))
        ::close(fd);
    else
        m_watchedFileSystems.insert(device, fd);
}

bool StorageSync::mayFlushTogether(qint64 ownBytes, qint64 ownFiles, std::optional<qint64> unsaved)
{
    // Example: 1,000 files of 100 MiB in total allow up to 104,857,600 + 1,024,000 + 16,777,216 =
    // 122,658,816 unsaved bytes. If more is unsaved, or the amount is unknown, the answer is
    // false.
    return ownBytes <= TOGETHER_LIMIT && unsaved
        && *unsaved <= ownBytes + ownFiles * METADATA_PER_FILE + OTHERS_ALLOWANCE;
}

bool StorageSync::syncAllTogether(qint64 ownBytes, qint64 ownFiles)
{
    // Memory is measured just before the flush; when the answer is no, syncfs is not attempted.
    return mayFlushTogether(ownBytes, ownFiles, unsavedBytes()) && syncWatchedFileSystems();
}

bool StorageSync::syncWatchedFileSystems()
{
    // Before Linux 5.8 syncfs did not report a failed write of a file's data.
    static const bool reportsWriteErrors
        = QVersionNumber::fromString(QSysInfo::kernelVersion()) >= QVersionNumber(5, 8);
    // A single failed watch means some output's file system may not be covered, so file-by-file
    // flushing is left to the caller.
    if (!reportsWriteErrors || m_watchFailed || m_watchedFileSystems.isEmpty())
        return false;
    for (const int fd : qAsConst(m_watchedFileSystems)) {
        // Stops at the first file system that fails, and the caller then flushes file by file.
        if (::syncfs(fd) != 0)
            return false;
    }
    return true;
}

std::optional<CryptFailure> StorageSync::syncFolder(const QString &folder)
{
    // m_synced and m_namesSynced are separate caches, so a folder flushed here is flushed once
    // more when syncNames is called for it.
    return syncFolderOnce(m_synced, folder);
}

std::optional<CryptFailure> StorageSync::syncNames(const QString &folder)
{
    return syncFolderOnce(m_namesSynced, folder);
}
