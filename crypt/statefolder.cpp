/*
 * Keeps the program's state folder and the files in it. StateFolder::open creates the folder and
 * opens it once without following links, then checks its owner and write bits on that descriptor.
 * Every later listing, read, write and removal is made relative to m_fd, so open must come first.
 * StateLock takes an flock on a file in the folder and writes the holder's pid there so waiters
 * can name it; closing releases the lock. Failures that stop the work are thrown as CryptError,
 * while remove returns its failure.
 */
#include "crypt/statefolder.h"

#include "crypt/osrandom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Kind = CryptFailure::Kind;

[[noreturn]] void fail(Kind kind, const QString &path, int errorCode = 0)
{
    throw CryptError(CryptFailure(kind, path, errorCode));
}

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

// Makes folder and its missing parents, new ones readable by the owner only.
void makeFolders(const QString &folder)
{
    // Parents are made first, recursively. The recursion ends at a parent that is already a
    // folder, or at the root, where absolutePath gives back the folder itself.
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !QFileInfo(parent).isDir())
        makeFolders(parent);
    // EEXIST is accepted so that an existing folder, or one made meanwhile, is no error; whatever
    // stands there is judged later by open.
    if (::mkdir(encoded(folder).constData(), 0700) != 0 && errno != EEXIST)
        fail(Kind::JOURNAL, folder, errno);
}

QString randomHex()
{
    // Eight random bytes become sixteen hex digits in the temporary name, so concurrent writers
    // are unlikely to pick the same one.
    unsigned char random[8];
    fillFromOsRandom(random, sizeof random);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex());
}

bool writeAll(int fd, const QByteArray &data)
{
    qint64 written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, std::size_t(data.size() - written));
        // A write interrupted by a signal is retried; a zero-byte write counts as failure so the
        // loop cannot spin forever.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

QString stateFolderPath()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // As the base directory rules say: a relative path is to be ignored.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(stateHome + QStringLiteral("/tarvel"));
}

StateFolder::~StateFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void StateFolder::open()
{
    // open is meant to run once per object: a second call would overwrite m_fd without closing it.
    Q_ASSERT(m_fd < 0);
    m_path = stateFolderPath();
    makeFolders(m_path);
    // With O_NOFOLLOW a link in the folder's place fails with ELOOP, so the folder is never
    // reached through one.
    const int fd = ::open(encoded(m_path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // ELOOP means a link stands at the path; ENOTDIR, given O_DIRECTORY, means something other
        // than a folder does.
        if (error == ELOOP || error == ENOTDIR) {
            // A link is a question of whose folder it is; a file in its place is no folder at all.
            struct stat entry
            {
            };
            if (::lstat(encoded(m_path).constData(), &entry) == 0 && !S_ISLNK(entry.st_mode) && !S_ISDIR(entry.st_mode))
                fail(Kind::STATE_FOLDER_NOT_FOLDER, m_path, error);
            fail(Kind::STATE_FOLDER_UNSAFE, m_path, error);
        }
        fail(Kind::JOURNAL, m_path, error);
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        fail(Kind::JOURNAL, m_path, error);
    }
    // Checked on the opened descriptor, so the folder checked is the folder used: it must belong
    // to the effective user, and neither group nor others may write in it.
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        fail(Kind::STATE_FOLDER_UNSAFE, m_path);
    }
    m_fd = fd;
}

QString StateFolder::pathOf(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

QStringList StateFolder::namesEndingIn(const QString &suffix) const
{
    // A description of its own: a listing must start at the folder's beginning.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        // When fdopendir fails, the descriptor is still the caller's to close.
        if (fd >= 0)
            ::close(fd);
        return {};
    }
    QStringList names;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        // readdir also lists "." and ".."; they are dropped even when suffix is empty and would
        // match them.
        if (name.endsWith(suffix) && name != QLatin1String(".") && name != QLatin1String(".."))
            names << name;
    }
    ::closedir(dir);
    // readdir order depends on the file system; sorting gives callers a stable order.
    std::sort(names.begin(), names.end());
    return names;
}

bool StateFolder::contains(const QString &name) const
{
    struct stat info
    {
    };
    // AT_SYMLINK_NOFOLLOW counts a link as present without following it to a target that may be
    // missing.
    return ::fstatat(m_fd, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

StateFolder::ReadOutcome StateFolder::readOwnFile(const QString &name, qint64 maxSize, QByteArray &data) const
{
    // O_NONBLOCK keeps the open from hanging on a FIFO placed under this name; such a file is then
    // rejected below as not regular.
    const int fd = ::openat(m_fd, encoded(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadOutcome::MISSING;
        // ELOOP under O_NOFOLLOW means the name is a link.
        return errno == ELOOP ? ReadOutcome::FOREIGN : ReadOutcome::UNREADABLE;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return ReadOutcome::UNREADABLE;
    }
    // Type, owner and size are judged on the opened descriptor, so the file read is the file
    // checked, and maxSize bounds the buffer before it is allocated.
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_size > maxSize) {
        ::close(fd);
        return ReadOutcome::FOREIGN;
    }
    data.resize(int(info.st_size));
    qint64 got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, std::size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    // A read error, or a file that shrank after fstat, leaves got short of the size and is
    // reported as UNREADABLE.
    if (got != data.size())
        return ReadOutcome::UNREADABLE;
    return ReadOutcome::READ;
}

void StateFolder::writeDurably(const QString &name, const QByteArray &data, CryptFailure::Kind kind) const
{
    // The single-buffer form passes all of its data to the sink as one chunk.
    writeDurably(
        name, [&data](const ChunkSink &sink) { return sink(data); }, kind);
}

void StateFolder::writeDurably(
    const QString &name, const std::function<bool(const ChunkSink &sink)> &source, CryptFailure::Kind kind) const
{
    // The temporary name starts with a dot and ends in ".new-" plus sixteen random hex digits, so
    // it never collides with a record's own name.
    const QString temporary = QLatin1Char('.') + name + QStringLiteral(".new-") + randomHex();
    const QByteArray temporaryName = encoded(temporary);
    const int fd
        = ::openat(m_fd, temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(kind, pathOf(name), errno);
    // fdatasync runs only once every chunk has been written, so the data is on disk before the
    // rename makes it visible.
    const bool written = source([fd](const QByteArray &chunk) { return writeAll(fd, chunk); }) && ::fdatasync(fd) == 0;
    // errno is saved before close can change it.
    const int writeError = errno;
    ::close(fd);
    // Replacing is meant here: the record is the program's own, and the old
    // one stays whole until the new one takes its place.
    if (!written || ::renameat(m_fd, temporaryName.constData(), m_fd, encoded(name).constData()) != 0) {
        // A failed write reports the error saved above; a failed rename reports its own errno. In
        // both cases the temporary file is removed.
        const int error = written ? errno : writeError;
        (void)::unlinkat(m_fd, temporaryName.constData(), 0);
        fail(kind, pathOf(name), error);
    }
    // Flushing the folder makes the rename itself durable.
    if (::fsync(m_fd) != 0)
        fail(kind, pathOf(name), errno);
}

std::optional<CryptFailure> StateFolder::remove(const QString &name, CryptFailure::Kind kind) const
{
    // A name that is already gone counts as removed.
    if (::unlinkat(m_fd, encoded(name).constData(), 0) != 0 && errno != ENOENT)
        return CryptFailure(kind, pathOf(name), errno);
    return std::nullopt;
}

StateLock::~StateLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing drops the lock
}

bool StateLock::tryLock(const StateFolder &folder, const QString &name)
{
    // A second tryLock on one object would overwrite m_fd and leave the first descriptor, and its
    // lock, open.
    Q_ASSERT(m_fd < 0);
    const int fd
        = ::openat(folder.descriptor(), encoded(name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        fail(Kind::JOURNAL, folder.pathOf(name), errno);
    int rc;
    // LOCK_NB makes flock return at once rather than block; an interruption by a signal is
    // retried.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        // EWOULDBLOCK means another open file description holds the lock: a busy answer, not an
        // error.
        if (error == EWOULDBLOCK)
            return false;
        fail(Kind::JOURNAL, folder.pathOf(name), error);
    }
    m_fd = fd;
    m_name = name;
    return true;
}

void StateLock::lockWaiting(const StateFolder &folder, const QString &name, std::chrono::milliseconds limit)
{
    // The deadline uses the steady clock, so changes to the wall clock cannot shorten or stretch
    // the wait.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!tryLock(folder, name)) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            CryptFailure busy {Kind::STATE_FOLDER_BUSY, folder.path()};
            QByteArray holder;
            // The holder's pid is read from the lock file, capped at 64 bytes; if anything fails,
            // the busy failure is thrown without naming a holder.
            if (folder.readOwnFile(name, 64, holder) == StateFolder::ReadOutcome::READ) {
                bool ok = false;
                const qint64 pid = holder.trimmed().toLongLong(&ok);
                if (ok && pid > 0) {
                    busy.processId = pid;
                    // /proc/<pid>/comm holds the process's command name; if the process has ended,
                    // no name is added.
                    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
                    if (comm.open(QIODevice::ReadOnly))
                        busy.processName = QString::fromLocal8Bit(comm.readAll().trimmed());
                }
            }
            throw CryptError(busy);
        }
        // Polls every 20 ms, so a limit of 5000 ms gives about 250 tries.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // The file is emptied before the pid is written at offset 0, so no digits of a longer earlier
    // pid remain. If recording the pid fails, the lock is still held.
    if (::ftruncate(m_fd, 0) == 0)
        (void)::pwrite(m_fd, pid.constData(), std::size_t(pid.size()), 0);
}

void StateLock::removeAndUnlock(const StateFolder &folder)
{
    // Calling this without a held lock, or a second time, does nothing.
    if (m_fd < 0)
        return;
    (void)folder.remove(m_name, Kind::JOURNAL);
    ::close(m_fd);
    // Reset so the destructor does not close the descriptor again.
    m_fd = -1;
}
