#include "crypt/fileio.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QVersionNumber>
#include <algorithm>
#include <cerrno>
#include <memory>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX // keep std::min and std::max usable
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Kind = CryptFailure::Kind;

// The portable join copies in chunks of this size.
constexpr qint64 COPY_CHUNK_SIZE = 1024 * 1024;

[[noreturn]] void fail(Kind kind, const QString &path, int errorCode = 0)
{
    throw CryptError(CryptFailure(kind, path, errorCode));
}

// The failure of the last operation on file. Qt keeps only the text of a
// system error, but on Unix its code is still in errno right after the failed
// call; the caller clears errno before the call and passes it here. Windows
// reports through GetLastError, so there the text is kept instead.
CryptFailure failureOn(const QFile &file, Kind kind, int errorCode)
{
#if defined(Q_OS_WIN)
    errorCode = 0;
#endif
    CryptFailure failure {kind, file.fileName(), errorCode};
    if (errorCode == 0)
        failure.systemText = file.errorString();
    return failure;
}

[[noreturn]] void failOn(const QFile &file, Kind kind, int errorCode)
{
    throw CryptError(failureOn(file, kind, errorCode));
}

// Why an existing path is no regular file, or nothing.
std::optional<CryptFailure> irregularFile(const QFileInfo &info)
{
    if (info.isDir())
        return CryptFailure(Kind::OPEN, info.filePath(), EISDIR);
    if (!info.isFile())
        return CryptFailure(Kind::NOT_REGULAR_FILE, info.filePath());
    return std::nullopt;
}

// Waits until the file's data has reached stable storage.
void syncToDisk(QFile &file)
{
#if defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (!FlushFileBuffers(handle)) {
        CryptFailure failure {Kind::SYNC, file.fileName()};
        failure.systemText = qt_error_string(static_cast<int>(GetLastError()));
        throw CryptError(failure);
    }
#else
#if defined(Q_OS_DARWIN)
    if (fcntl(file.handle(), F_FULLFSYNC) == 0)
        return;
#endif
#if defined(Q_OS_LINUX)
    const int rc = fdatasync(file.handle());
#else
    const int rc = fsync(file.handle());
#endif
    if (rc != 0)
        fail(Kind::SYNC, file.fileName(), errno);
#endif
}

} // namespace

std::optional<CryptFailure> unreadableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return CryptFailure(Kind::OPEN, path, ENOENT);
    return irregularFile(info);
}

void openForReading(QFile &file)
{
    // A missing or inaccessible file is left to open(), which knows why.
    const QFileInfo info(file.fileName());
    if (info.exists()) {
        if (const auto failure = irregularFile(info))
            throw CryptError(*failure);
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failOn(file, Kind::OPEN, errno);
}

qint64 readBlock(QFile &file, unsigned char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        errno = 0;
        const qint64 n = file.read(reinterpret_cast<char *>(buffer) + got, size - got);
        if (n < 0)
            failOn(file, Kind::READ, errno);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void writeBlock(QFile &file, const unsigned char *data, qint64 size)
{
    // A short write carries no error; asking again for the rest yields it.
    qint64 written = 0;
    while (written < size) {
        errno = 0;
        const qint64 n = file.write(reinterpret_cast<const char *>(data) + written, size - written);
        if (n <= 0)
            failOn(file, Kind::WRITE, errno);
        written += n;
    }
}

void seekTo(QFile &file, qint64 offset)
{
    errno = 0;
    if (!file.seek(offset))
        failOn(file, Kind::SEEK, errno);
}

// Uses copy_file_range on Linux (the kernel copies, or shares blocks where
// the file system can), with explicit offsets: it refuses files opened for
// appending. Elsewhere, and where the kernel declines, it copies in chunks.
void appendWholeFile(QFile &out, qint64 &offset, const QString &path)
{
    QFile part(path);
    openForReading(part);
    const qint64 size = part.size();
    qint64 copied = 0;
#if defined(Q_OS_LINUX)
    loff_t inOffset = 0;
    loff_t outOffset = offset;
    while (copied < size) {
        const ssize_t n = ::copy_file_range(
            part.handle(), &inOffset, out.handle(), &outOffset, static_cast<size_t>(size - copied), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                break; // copy the rest by hand
            fail(Kind::WRITE, out.fileName(), errno);
        }
        if (n == 0)
            break;
        copied += n;
    }
#endif
    if (copied < size) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[COPY_CHUNK_SIZE]);
        seekTo(part, copied);
        seekTo(out, offset + copied);
        while (copied < size) {
            const qint64 n = readBlock(part, buffer.get(), std::min(COPY_CHUNK_SIZE, size - copied));
            if (n == 0)
                break;
            writeBlock(out, buffer.get(), n);
            copied += n;
        }
    }
    if (copied != size)
        fail(Kind::CHANGED, path);
    offset += size;
}

void startWriteback(QFile &file, qint64 offset, qint64 length)
{
#if defined(Q_OS_LINUX)
    ::sync_file_range(file.handle(), offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file)
    Q_UNUSED(offset)
    Q_UNUSED(length)
#endif
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

bool fileExists(const QString &path)
{
    return QFileInfo::exists(path);
}

bool pathIsTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::optional<CryptFailure> deleteFile(const QString &path, CryptFailure::Kind kind)
{
    QFile file(path);
    errno = 0;
    if (file.remove())
        return std::nullopt;
    return failureOn(file, kind, errno);
}

void removeFile(const QString &path)
{
    if (const auto failure = deleteFile(path, Kind::REMOVE_OUTPUT))
        throw CryptError(*failure);
}

QList<CryptFailure> removeCreatedFiles(const QStringList &paths)
{
    QList<CryptFailure> failures;
    for (const QString &path : paths) {
        if (!fileExists(path))
            continue;
        if (const auto failure = deleteFile(path, Kind::REMOVE_OUTPUT))
            failures << *failure;
    }
    return failures;
}

CreatedFiles::~CreatedFiles()
{
    if (m_committed)
        return;
    for (QFile &file : m_files) {
        file.close();
        file.remove();
    }
}

QFile &CreatedFiles::create(const QString &path)
{
    QFile &file = m_files.emplace_back(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const CryptFailure failure = failureOn(file, Kind::CREATE, errno);
        m_files.pop_back(); // not ours: it must stay as it is
        throw CryptError(failure);
    }
    return file;
}

void CreatedFiles::commit()
{
    for (QFile &file : m_files)
        file.close();
    m_committed = true;
}

StorageSync::StorageSync()
{
#if defined(Q_OS_LINUX)
    m_perFileSystem = QVersionNumber::fromString(QSysInfo::kernelVersion()) >= QVersionNumber(5, 8);
#endif
}

StorageSync::~StorageSync()
{
#if !defined(Q_OS_WIN)
    for (const int fd : qAsConst(m_folders)) {
        if (fd >= 0)
            ::close(fd);
    }
#endif
}

void StorageSync::watchFolder(const QString &folder)
{
#if defined(Q_OS_LINUX)
    if (!m_perFileSystem || m_folders.contains(folder))
        return;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_folders.insert(folder, fd >= 0 ? fd : -errno);
#else
    Q_UNUSED(folder)
#endif
}

void StorageSync::syncFile(const QString &path)
{
    if (m_perFileSystem)
        return;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite))
        failOn(file, Kind::OPEN, errno);
    syncToDisk(file);
}

std::optional<CryptFailure> StorageSync::syncFolder(const QString &folder)
{
    const auto known = m_synced.constFind(folder);
    if (known != m_synced.cend())
        return known.value();
    const std::optional<CryptFailure> outcome = syncFolderNow(folder);
    m_synced.insert(folder, outcome);
    return outcome;
}

std::optional<CryptFailure> StorageSync::syncFolderNow(const QString &folder)
{
#if defined(Q_OS_LINUX)
    if (m_perFileSystem) {
        const int fd = m_folders.value(folder, -ENOENT);
        if (fd < 0)
            return CryptFailure(Kind::OPEN, folder, -fd);
        struct stat info
        {
        };
        if (::fstat(fd, &info) != 0)
            return CryptFailure(Kind::READ, folder, errno);
        const quint64 device = info.st_dev;
        if (!m_fileSystems.contains(device)) {
            const bool synced = ::syncfs(fd) == 0;
            const int error = errno;
            m_fileSystems.insert(
                device, synced ? std::nullopt : std::optional<CryptFailure>(CryptFailure(Kind::SYNC, folder, error)));
        }
        return m_fileSystems.value(device);
    }
#endif
#if !defined(Q_OS_WIN)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return CryptFailure(Kind::OPEN, folder, errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        return CryptFailure(Kind::SYNC, folder, error);
#else
    // Windows journals folder changes itself, and a folder cannot be opened like a file there.
    Q_UNUSED(folder)
#endif
    return std::nullopt;
}
