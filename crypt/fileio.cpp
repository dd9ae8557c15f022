#include "crypt/fileio.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QVersionNumber>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX // keep std::min and std::max usable
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601 // GetFileInformationByHandleEx
#endif
#include <io.h>
#include <share.h>
#include <thread>
#include <windows.h>
#else
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The failure of the last operation on a file. Qt keeps only the text of a
// system error, but on Unix its code is still in errno right after the failed
// call; the caller clears errno before the call and passes it here. Windows
// reports through GetLastError, so there the text is kept instead.
CryptFailure failureOn(const QFile &file, const QString &path, Kind kind, int errorCode)
{
#if defined(Q_OS_WIN)
    errorCode = 0;
#endif
    CryptFailure failure {kind, path, errorCode};
    if (errorCode == 0)
        failure.systemText = file.errorString();
    return failure;
}

#if defined(Q_OS_WIN)
[[noreturn]] void failOn(const FileHandle &handle, Kind kind, int errorCode)
{
    throw CryptError(failureOn(handle.file, handle.path, kind, errorCode));
}

int descriptorOf(const FileHandle &handle)
{
    return handle.file.handle();
}
#else
[[noreturn]] void failOn(const FileHandle &handle, Kind kind, int errorCode)
{
    throw CryptError(CryptFailure(kind, handle.path, errorCode));
}

int descriptorOf(const FileHandle &handle)
{
    return handle.fd;
}
#endif

// Why a file of this state cannot be read as a regular file, or nothing.
std::optional<CryptFailure> irregularFile(const QString &path, const FileState &state)
{
    switch (state.type) {
    case FileState::Type::REGULAR:
        return std::nullopt;
    case FileState::Type::FOLDER:
        return CryptFailure(Kind::OPEN, path, EISDIR);
    case FileState::Type::LINK: {
        CryptFailure failure {Kind::SYMLINK, path};
        failure.otherPath = QFileInfo(path).symLinkTarget();
        return failure;
    }
    case FileState::Type::OTHER:
        break;
    }
    return CryptFailure(Kind::NOT_REGULAR_FILE, path);
}

// Waits until the file's data has reached stable storage.
void syncToDisk(const FileHandle &open)
{
#if defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptorOf(open)));
    if (!FlushFileBuffers(handle)) {
        CryptFailure failure {Kind::SYNC, open.path};
        failure.systemText = qt_error_string(static_cast<int>(GetLastError()));
        throw CryptError(failure);
    }
#else
#if defined(Q_OS_DARWIN)
    if (fcntl(descriptorOf(open), F_FULLFSYNC) == 0)
        return;
#endif
#if defined(Q_OS_LINUX)
    const int rc = fdatasync(descriptorOf(open));
#else
    const int rc = fsync(descriptorOf(open));
#endif
    if (rc != 0)
        fail(Kind::SYNC, open.path, errno);
#endif
}

// Makes the names in folder durable, by flushing that folder only.
std::optional<CryptFailure> syncFolderItself(const QString &folder)
{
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

#if defined(Q_OS_WIN)
// The state of an open Windows handle. A link is never opened here:
// examineInput and openInput turn links away before.
std::optional<FileState> stateOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(handle, &info)
        || !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return std::nullopt;
    FileState state;
    state.type
        = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileState::Type::FOLDER : FileState::Type::REGULAR;
    state.device = info.dwVolumeSerialNumber;
    state.inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    state.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    state.modified = basic.LastWriteTime.QuadPart;
    state.changed = basic.ChangeTime.QuadPart;
    state.links = info.nNumberOfLinks;
    return state;
}

CryptFailure lastWindowsError(Kind kind, const QString &path)
{
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return CryptFailure(kind, path, ENOENT);
    CryptFailure failure {kind, path};
    failure.systemText = qt_error_string(static_cast<int>(error));
    return failure;
}
#else
FileState stateFromStat(const struct stat &info)
{
    FileState state;
    if (S_ISREG(info.st_mode))
        state.type = FileState::Type::REGULAR;
    else if (S_ISDIR(info.st_mode))
        state.type = FileState::Type::FOLDER;
    else if (S_ISLNK(info.st_mode))
        state.type = FileState::Type::LINK;
    state.device = quint64(info.st_dev);
    state.inode = quint64(info.st_ino);
    state.size = qint64(info.st_size);
#if defined(Q_OS_DARWIN)
    state.modified = qint64(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
    state.changed = qint64(info.st_ctimespec.tv_sec) * 1000000000 + info.st_ctimespec.tv_nsec;
#else
    state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
#endif
    state.links = quint64(info.st_nlink);
    state.permissions = int(info.st_mode & 0777);
    return state;
}
#endif

} // namespace

#if defined(Q_OS_WIN)
FileHandle::FileHandle(const QString &filePath)
    : path(filePath)
    , file(filePath)
{
}

void FileHandle::close()
{
    file.close();
}
#else
FileHandle::FileHandle(const QString &filePath)
    : path(filePath)
{
}

void FileHandle::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
#endif

FileHandle::~FileHandle()
{
    close();
}

bool FileState::isUnchangedSince(const FileState &recorded) const
{
    return isSameFile(recorded) && type == recorded.type && size == recorded.size && modified == recorded.modified
        && changed == recorded.changed && links == recorded.links;
}

bool FileState::wasReadUnchanged(const FileState &recorded) const
{
    if (links == 0)
        return isSameFile(recorded) && size == recorded.size && modified == recorded.modified;
    return isUnchangedSince(recorded);
}

FileState stateAt(const QString &path)
{
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    FileState state;
    if (info.isSymbolicLink()) {
        state.type = FileState::Type::LINK;
        return state;
    }
    if (!info.exists())
        fail(Kind::OPEN, path, ENOENT);
    if (info.isDir()) {
        state.type = FileState::Type::FOLDER;
        return state;
    }
    if (!info.isFile())
        return state; // a device or the like: never opened
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
        FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw CryptError(lastWindowsError(Kind::OPEN, path));
    const std::optional<FileState> opened = stateOfHandle(handle);
    const CryptFailure failure = opened ? CryptFailure() : lastWindowsError(Kind::OPEN, path);
    CloseHandle(handle);
    if (!opened)
        throw CryptError(failure);
    return *opened;
#else
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        fail(Kind::OPEN, path, errno);
    return stateFromStat(info);
#endif
}

FileState examineInput(const QString &path)
{
    const FileState state = stateAt(path);
    if (const auto failure = irregularFile(path, state))
        throw CryptError(*failure);
    return state;
}

FileState openInput(FileHandle &input, bool lookFirst)
{
    // Looked at first, so that no device or pipe is ever opened, in the usual case.
    if (lookFirst)
        examineInput(input.path);
#if defined(Q_OS_WIN)
    errno = 0;
    if (!input.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failOn(input, Kind::OPEN, errno);
    const FileState state = stateOf(input);
#else
    // Not blocking: a pipe that took the name meanwhile must not wait for a writer.
    const int fd = ::open(QFile::encodeName(input.path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (stateAt(input.path).type == FileState::Type::LINK)
            examineInput(input.path); // a link took the name meanwhile: says so
        fail(Kind::OPEN, input.path, error);
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        fail(Kind::READ, input.path, error);
    }
    const FileState state = stateFromStat(info);
    if (const auto failure = irregularFile(input.path, state)) {
        ::close(fd);
        throw CryptError(*failure);
    }
    input.fd = fd;
#endif
    return state;
}

FileState stateOf(const FileHandle &open)
{
#if defined(Q_OS_WIN)
    const std::optional<FileState> state = stateOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(open.file.handle())));
    if (!state)
        throw CryptError(lastWindowsError(Kind::READ, open.path));
    return *state;
#else
    struct stat info
    {
    };
    if (::fstat(open.fd, &info) != 0)
        fail(Kind::READ, open.path, errno);
    return stateFromStat(info);
#endif
}

qint64 readBlock(FileHandle &handle, unsigned char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        errno = 0;
#if defined(Q_OS_WIN)
        const qint64 n = handle.file.read(reinterpret_cast<char *>(buffer) + got, size - got);
#else
        const qint64 n = ::read(handle.fd, buffer + got, static_cast<std::size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n < 0)
            failOn(handle, Kind::READ, errno);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void writeBlock(FileHandle &handle, const unsigned char *data, qint64 size)
{
    // A short write carries no error; asking again for the rest yields it.
    qint64 written = 0;
    while (written < size) {
        errno = 0;
#if defined(Q_OS_WIN)
        const qint64 n = handle.file.write(reinterpret_cast<const char *>(data) + written, size - written);
#else
        const qint64 n = ::write(handle.fd, data + written, static_cast<std::size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n <= 0)
            failOn(handle, Kind::WRITE, errno);
        written += n;
    }
}

void seekTo(FileHandle &handle, qint64 offset)
{
    errno = 0;
#if defined(Q_OS_WIN)
    if (!handle.file.seek(offset))
        failOn(handle, Kind::SEEK, errno);
#else
    if (::lseek(handle.fd, off_t(offset), SEEK_SET) < 0)
        failOn(handle, Kind::SEEK, errno);
#endif
}

// Uses copy_file_range on Linux (the kernel copies, or shares blocks where
// the file system can), with explicit offsets: it refuses files opened for
// appending. Elsewhere, and where the kernel declines, it copies in chunks.
void appendWholeFile(FileHandle &out, qint64 &offset, const QString &path)
{
    FileHandle part(path);
    const qint64 size = openInput(part).size;
    qint64 copied = 0;
#if defined(Q_OS_LINUX)
    loff_t inOffset = 0;
    loff_t outOffset = offset;
    while (copied < size) {
        const ssize_t n
            = ::copy_file_range(part.fd, &inOffset, out.fd, &outOffset, static_cast<size_t>(size - copied), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                break; // copy the rest by hand
            fail(Kind::WRITE, out.path, errno);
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

void startWriteback(FileHandle &handle, qint64 offset, qint64 length)
{
#if defined(Q_OS_LINUX)
    ::sync_file_range(handle.fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle)
    Q_UNUSED(offset)
    Q_UNUSED(length)
#endif
}

std::optional<qint64> sizeAt(const QString &path)
{
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.size();
#else
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return qint64(info.st_size);
#endif
}

qint64 fileSize(const QString &path)
{
    return sizeAt(path).value_or(0);
}

bool fileExists(const QString &path)
{
    return sizeAt(path).has_value();
}

bool pathIsTaken(const QString &path)
{
#if defined(Q_OS_WIN)
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#else
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
#endif
}

bool FolderListing::isTaken(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(std::max(slash, 0));
    auto listing = m_listings.find(folder);
    if (listing == m_listings.end()) {
        if (++m_lookups[folder] <= LOOKUPS_BEFORE_LISTING)
            return pathIsTaken(path);
        listing = m_listings.insert(folder, namesIn(folder));
    }
    // Without a listing, or with a name in it that may be this one on a
    // file system that ignores case or Unicode forms: the system decides.
    if (!listing->has_value() || (*listing)->contains(comparableName(path.mid(slash + 1))))
        return pathIsTaken(path);
    return false;
}

QString FolderListing::comparableName(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

std::optional<QSet<QString>> FolderListing::namesIn(const QString &folder)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(folder)
    return std::nullopt;
#else
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
    if (!dir)
        return std::nullopt;
    QSet<QString> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir))
        names.insert(comparableName(QFile::decodeName(entry->d_name)));
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete)
        return std::nullopt;
    return names;
#endif
}

void renameWithoutReplacing(const QString &from, const QString &to)
{
#if defined(Q_OS_WIN)
    // MoveFileEx without MOVEFILE_REPLACE_EXISTING refuses an existing target.
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        throw CryptError(lastWindowsError(Kind::RENAME, to));
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        fail(Kind::RENAME, to, errno);
#endif
    // A second name, then the first one goes: link refuses an existing target.
    if (::link(source.constData(), target.constData()) == 0) {
        if (::unlink(source.constData()) != 0)
            fail(Kind::REMOVE_OUTPUT, from, errno);
        return;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        fail(Kind::RENAME, to, errno);
    // A file system without hard links (FAT): the name was free when checked.
    if (pathIsTaken(to))
        fail(Kind::RENAME, to, EEXIST);
    if (::rename(source.constData(), target.constData()) != 0)
        fail(Kind::RENAME, to, errno);
#endif
}

std::optional<CryptFailure> deleteFile(const QString &path, CryptFailure::Kind kind)
{
    QFile file(path);
    errno = 0;
    if (file.remove())
        return std::nullopt;
    return failureOn(file, path, kind, errno);
}

QString identityOf(const FileState &state)
{
    return QString::number(state.device) + QLatin1Char(':') + QString::number(state.inode) + QLatin1Char(':')
        + QString::number(state.size) + QLatin1Char(':') + QString::number(state.modified);
}

FileState stateThroughDescriptor(const QString &path)
{
#if defined(Q_OS_WIN)
    return stateAt(path);
#else
    // Not blocking: a named pipe at the name must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return stateAt(path); // a link: its own state, never its target's
        fail(Kind::OPEN, path, error);
    }
    struct stat info
    {
    };
    const int rc = ::fstat(fd, &info);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        fail(Kind::OPEN, path, error);
    return stateFromStat(info);
#endif
}

namespace {

// Removes path once isOwn accepts what look finds there; nothing to do when
// nothing is there.
std::optional<CryptFailure> removeIfOwn(
    const QString &path, FileState (*look)(const QString &), const std::function<bool(const FileState &)> &isOwn)
{
    FileState found;
    try {
        found = look(path);
    } catch (const CryptError &error) {
        if (error.failure().errorCode == ENOENT)
            return std::nullopt;
        CryptFailure failure = error.failure();
        failure.kind = Kind::REMOVE_OUTPUT;
        return failure;
    }
    if (found.type != FileState::Type::REGULAR || !isOwn(found))
        return CryptFailure(Kind::NOT_OWN, path);
    const auto failure = deleteFile(path, Kind::REMOVE_OUTPUT);
    if (!failure)
        return std::nullopt;
    // Gone already, unless the name is still there after all, or cannot be looked at.
    if (failure->errorCode != ENOENT)
        return failure;
    try {
        stateAt(path);
    } catch (const CryptError &error) {
        if (error.failure().errorCode == ENOENT)
            return std::nullopt;
    }
    return failure;
}

} // namespace

std::optional<CryptFailure> removePrivateFile(const QString &path)
{
    return removeIfOwn(path, stateAt, [](const FileState &found) { return found.links == 1; });
}

std::optional<CryptFailure> removeOwnOutput(const QString &path, const QString &identity)
{
    return removeIfOwn(
        path, stateThroughDescriptor, [&identity](const FileState &found) { return identityOf(found) == identity; });
}

CreatedFiles::~CreatedFiles()
{
    if (m_committed)
        return;
    for (FileHandle &handle : m_files) {
#if defined(Q_OS_WIN)
        handle.close();
        QFile::remove(handle.path);
#else
        // Only while the name still leads to the file this made, and to no other name of it.
        struct stat made
        {
        };
        const bool known = ::fstat(handle.fd, &made) == 0;
        handle.close();
        if (known && made.st_nlink == 1) {
            try {
                const FileState found = stateAt(handle.path);
                if (found.device == quint64(made.st_dev) && found.inode == quint64(made.st_ino) && found.links == 1)
                    (void)::unlink(QFile::encodeName(handle.path).constData());
            } catch (const CryptError &) {
            }
        }
#endif
    }
}

FileHandle &CreatedFiles::create(const QString &path, int permissions)
{
    FileHandle &handle = m_files.emplace_back(path);
#if defined(Q_OS_WIN)
    Q_UNUSED(permissions) // the folder's inherited access rules stay in charge
    errno = 0;
    if (!handle.file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const CryptFailure failure = failureOn(handle.file, path, Kind::CREATE, errno);
        m_files.pop_back(); // not ours: it must stay as it is
        throw CryptError(failure);
    }
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
        static_cast<mode_t>(permissions));
    if (fd < 0) {
        const int error = errno;
        m_files.pop_back(); // not ours: it must stay as it is
        fail(Kind::CREATE, path, error);
    }
    // The umask may have taken bits away. Set them while the file is empty; a
    // refusal (a file system without permissions) leaves fewer bits, never more.
    // Set without looking first: that would cost a look-up per file.
    (void)::fchmod(fd, static_cast<mode_t>(permissions));
    handle.fd = fd;
#endif
    return handle;
}

void CreatedFiles::commit()
{
    for (FileHandle &handle : m_files)
        handle.close();
    m_committed = true;
}

void StorageSync::syncFile(const QString &path, const QString &identity) const
{
    // Read-only where the system flushes through any descriptor: the file may
    // carry its plaintext's permission bits, read-only ones too.
    FileHandle handle(path);
    errno = 0;
#if defined(Q_OS_WIN)
    if (!handle.file.open(QIODevice::ReadWrite))
        failOn(handle, Kind::OPEN, errno);
#else
    handle.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (handle.fd < 0)
        failOn(handle, Kind::OPEN, errno);
#endif
    // What is flushed must be the file as it was written.
    if (identityOf(stateOf(handle)) != identity)
        fail(Kind::CHANGED, path);
    syncToDisk(handle);
}

namespace {

// Flushes folder unless outcomes holds how that went already.
std::optional<CryptFailure> syncFolderOnce(QHash<QString, std::optional<CryptFailure>> &outcomes, const QString &folder)
{
    const auto known = outcomes.constFind(folder);
    if (known != outcomes.cend())
        return known.value();
    const std::optional<CryptFailure> outcome = syncFolderItself(folder);
    outcomes.insert(folder, outcome);
    return outcome;
}

} // namespace

std::optional<CryptFailure> StorageSync::syncFolder(const QString &folder)
{
    return syncFolderOnce(m_synced, folder);
}

std::optional<qint64> unsavedBytes()
{
#if defined(Q_OS_LINUX)
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 kibibytes = 0;
    int found = 0;
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("Dirty:") && !line.startsWith("Writeback:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const qint64 value = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        kibibytes += value;
        ++found;
    }
    if (found != 2)
        return std::nullopt;
    return kibibytes * 1024;
#else
    return std::nullopt;
#endif
}

StorageSync::~StorageSync()
{
#if !defined(Q_OS_WIN)
    for (const int fd : qAsConst(m_watchedFileSystems))
        ::close(fd);
#endif
}

void StorageSync::watchFileSystemOf(const QString &folder)
{
#if defined(Q_OS_LINUX)
    if (m_watchFailed || m_watchedFolders.contains(folder))
        return;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        m_watchFailed = true;
        return;
    }
    const quint64 device = quint64(info.st_dev);
    m_watchedFolders.insert(folder);
    if (m_watchedFileSystems.contains(device))
        ::close(fd);
    else
        m_watchedFileSystems.insert(device, fd);
#else
    Q_UNUSED(folder)
    m_watchFailed = true;
#endif
}

bool StorageSync::syncWatchedFileSystems()
{
#if defined(Q_OS_LINUX)
    // Before Linux 5.8 syncfs did not report a failed write of a file's data.
    static const bool reportsWriteErrors
        = QVersionNumber::fromString(QSysInfo::kernelVersion()) >= QVersionNumber(5, 8);
    if (!reportsWriteErrors || m_watchFailed || m_watchedFileSystems.isEmpty())
        return false;
    for (const int fd : qAsConst(m_watchedFileSystems)) {
        if (::syncfs(fd) != 0)
            return false;
    }
    return true;
#else
    return false;
#endif
}

std::optional<CryptFailure> StorageSync::syncNames(const QString &folder)
{
    return syncFolderOnce(m_namesSynced, folder);
}
