#include "crypt/fileio.h"

#include "crypt/runhook.h"
#include "crypt/systempath.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = CryptFailure::Kind;

// Where the kernel does not copy, the join copies in chunks of this size.
constexpr qint64 COPY_CHUNK_SIZE = 1024 * 1024;

[[noreturn]] void fail(Kind kind, const QString &path, int errorCode = 0)
{
    throw CryptError(CryptFailure(kind, path, errorCode));
}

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
    state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    state.links = quint64(info.st_nlink);
    state.permissions = int(info.st_mode & 0777);
    state.owner = quint32(info.st_uid);
    return state;
}

} // namespace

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
    struct stat info
    {
    };
    const SystemPath at(path);
    if (::fstatat(at.folder(), at.name(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        fail(Kind::OPEN, path, at.errorOr(errno));
    return stateFromStat(info);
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
    // Not blocking: a pipe that took the name meanwhile must not wait for a writer.
    const SystemPath at(input.path);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = at.errorOr(errno);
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
    return state;
}

FileState stateOf(const FileHandle &open)
{
    struct stat info
    {
    };
    if (::fstat(open.fd, &info) != 0)
        fail(Kind::READ, open.path, errno);
    return stateFromStat(info);
}

qint64 readBlock(FileHandle &handle, unsigned char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        errno = 0;
        const qint64 n = ::read(handle.fd, buffer + got, static_cast<std::size_t>(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(Kind::READ, handle.path, errno);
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
        const qint64 n = ::write(handle.fd, data + written, static_cast<std::size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(Kind::WRITE, handle.path, errno);
        written += n;
    }
}

void writeBlockAt(FileHandle &handle, const unsigned char *data, qint64 size, qint64 offset)
{
    qint64 written = 0;
    while (written < size) {
        errno = 0;
        const qint64 n
            = ::pwrite(handle.fd, data + written, static_cast<std::size_t>(size - written), off_t(offset + written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(Kind::WRITE, handle.path, errno);
        written += n;
    }
}

void seekTo(FileHandle &handle, qint64 offset)
{
    errno = 0;
    if (::lseek(handle.fd, off_t(offset), SEEK_SET) < 0)
        fail(Kind::SEEK, handle.path, errno);
}

// Uses copy_file_range (the kernel copies, or shares blocks where the file
// system can), with explicit offsets: it refuses files opened for appending.
// Where the kernel declines, it copies in chunks.
void appendWholeFile(FileHandle &out, qint64 &offset, const QString &path)
{
    FileHandle part(path);
    const qint64 size = openInput(part).size;
    qint64 copied = 0;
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

std::optional<FileState> stateThroughLinks(const QString &path)
{
    struct stat info
    {
    };
    const SystemPath at(path);
    if (::fstatat(at.folder(), at.name(), &info, 0) != 0)
        return std::nullopt;
    return stateFromStat(info);
}

std::optional<qint64> sizeAt(const QString &path)
{
    const std::optional<FileState> state = stateThroughLinks(path);
    return state ? std::optional<qint64>(state->size) : std::nullopt;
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
    struct stat info
    {
    };
    const SystemPath at(path);
    return ::fstatat(at.folder(), at.name(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

QString FileState::place() const
{
    return QString::number(device) + QLatin1Char(':') + QString::number(inode);
}

std::optional<CryptFailure> renameWithoutReplacing(const QString &from, const QString &to)
{
    const SystemPath source(from);
    const SystemPath target(to);
    const auto error = [&source, &target] { return source.errorOr(target.errorOr(errno)); };
    if (::renameat2(source.folder(), source.name(), target.folder(), target.name(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    // A file system that cannot refuse within the rename says so.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        fail(Kind::RENAME, to, error());
    // A second name, then the first one goes: link refuses an existing target.
    if (::linkat(source.folder(), source.name(), target.folder(), target.name(), 0) == 0) {
        reachRunPoint(RunPoint::OUTPUT_LINKED, to);
        if (::unlinkat(source.folder(), source.name(), 0) != 0)
            return CryptFailure(Kind::REMOVE_OUTPUT, from, source.errorOr(errno));
        return std::nullopt;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        fail(Kind::RENAME, to, error());
    // A file system without hard links (FAT): the name was free when checked.
    if (pathIsTaken(to))
        fail(Kind::RENAME, to, EEXIST);
    if (::renameat(source.folder(), source.name(), target.folder(), target.name()) != 0)
        fail(Kind::RENAME, to, error());
    return std::nullopt;
}

std::optional<CryptFailure> deleteFile(const QString &path, CryptFailure::Kind kind)
{
    const SystemPath at(path);
    if (::unlinkat(at.folder(), at.name(), 0) == 0)
        return std::nullopt;
    return CryptFailure {kind, path, at.errorOr(errno)};
}

QString identityOf(const FileState &state)
{
    return QString::number(state.device) + QLatin1Char(':') + QString::number(state.inode) + QLatin1Char(':')
        + QString::number(state.size) + QLatin1Char(':') + QString::number(state.modified);
}

FileState stateThroughDescriptor(const QString &path)
{
    // Not blocking: a named pipe at the name must not wait for a writer.
    const SystemPath at(path);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int error = at.errorOr(errno);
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

QString folderPlaceOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    try {
        const FileState state = stateThroughDescriptor(folder);
        return state.type == FileState::Type::FOLDER ? state.place() : QString();
    } catch (const CryptError &) {
        return QString();
    }
}

std::optional<CryptFailure> removePrivateFile(const QString &path, const PrivateFileProof &proof)
{
    // A name that is not there proves nothing while its folder is not the one the batch wrote in.
    const auto folderAway = [&path, &proof]() -> std::optional<CryptFailure> {
        const QString place = folderPlaceOf(path);
        if (place.isEmpty() || (!proof.folder.isEmpty() && place != proof.folder)) {
            CryptFailure away {Kind::LEFTOVER_AWAY, path};
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            away.otherPath = slash <= 0 ? QStringLiteral("/") : path.left(slash);
            return away;
        }
        return std::nullopt;
    };
    const uid_t self = ::geteuid();
    const auto isOwn = [&proof, self](const FileState &found) {
        if (found.owner != self)
            return false;
        if (!proof.file.isEmpty() && found.place() != proof.file)
            return false;
        if (found.links == 1)
            return true;
        // A second name of a published output of its batch's: the output keeps the data.
        return found.links == 2 && !proof.file.isEmpty() && proof.outputs.contains(found.place());
    };
    const std::optional<CryptFailure> failure = removeIfOwn(path, stateAt, isOwn);
    if (failure && failure->kind == Kind::REMOVE_OUTPUT && failure->errorCode == ENOENT)
        return folderAway();
    if (!failure) {
        // Gone, or never there: only where the folder is the batch's.
        if (const auto away = folderAway())
            return away;
    }
    return failure;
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
                    (void)deleteFile(handle.path, Kind::REMOVE_OUTPUT);
            } catch (const CryptError &) {
            }
        }
    }
}

FileHandle &CreatedFiles::create(const QString &path, int permissions)
{
    FileHandle &handle = m_files.emplace_back(path);
    const SystemPath at(path);
    const int fd = ::openat(
        at.folder(), at.name(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(permissions));
    if (fd < 0) {
        const int error = at.errorOr(errno);
        m_files.pop_back(); // not ours: it must stay as it is
        fail(Kind::CREATE, path, error);
    }
    // The umask may have taken bits away. Set them while the file is empty; a
    // refusal (a file system without permissions) leaves fewer bits, never more.
    // Set without looking first: that would cost a look-up per file.
    (void)::fchmod(fd, static_cast<mode_t>(permissions));
    handle.fd = fd;
    return handle;
}

void CreatedFiles::commit()
{
    for (FileHandle &handle : m_files)
        handle.close();
    m_committed = true;
}
