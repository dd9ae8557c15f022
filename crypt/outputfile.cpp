#include "crypt/outputfile.h"

#include "crypt/systempath.h"

#include <QByteArray>
#include <QFile>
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

// The umask, read once without changing it (umask() would, for every
// thread at once); nothing where the system does not tell.
std::optional<mode_t> processUmask()
{
    static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
            return ok ? std::optional<mode_t>(mode_t(value)) : std::nullopt;
        }
        return std::nullopt;
    }();
    return mask;
}

// An unnamed file is named through its entry in /proc: without /proc it
// could never be linked, so it is not made.
bool canLinkUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// The errors by which a folder says it takes no unnamed file.
bool refusesUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

QString folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

OutputFile::OutputFile(const QString &finalPath, const QString &privatePath, int permissions)
    : m_handle(privatePath)
    , m_finalPath(finalPath)
{
    const mode_t mode = static_cast<mode_t>(permissions);
    int fd = -1;
    if (canLinkUnnamedFiles()) {
        const SystemPath folder(folderOf(finalPath));
        fd = ::openat(folder.folder(), folder.name(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        const int error = folder.errorOr(errno);
        if (fd < 0 && !refusesUnnamedFiles(error))
            fail(Kind::CREATE, privatePath, error);
        m_unnamed = fd >= 0;
    }
    if (fd < 0) {
        // Exclusively: an existing file is never truncated.
        const SystemPath at(privatePath);
        fd = ::openat(at.folder(), at.name(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0)
            fail(Kind::CREATE, privatePath, at.errorOr(errno));
        // A name not found later proves the file gone only in this very folder.
        m_folderPlace = folderPlaceOf(privatePath);
    }
    m_handle.fd = fd;
    // The umask may have taken bits away: they are set while the file is
    // still empty. A refusal (a file system without permissions) leaves
    // fewer bits, never more.
    const std::optional<mode_t> mask = processUmask();
    if (!mask || (*mask & mode) != 0)
        (void)::fchmod(fd, mode);
}

OutputFile::~OutputFile()
{
    if (!m_done)
        (void)discard();
}

FileState OutputFile::state() const
{
    return stateOf(m_handle);
}

void OutputFile::sync() const
{
    if (::fdatasync(m_handle.fd) != 0)
        fail(Kind::SYNC, m_handle.path, errno);
}

std::optional<CryptFailure> OutputFile::publish()
{
    std::optional<CryptFailure> secondName;
    if (m_unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_handle.fd);
        const SystemPath target(m_finalPath);
        // A link never replaces a name that exists.
        if (::linkat(AT_FDCWD, self.constData(), target.folder(), target.name(), AT_SYMLINK_FOLLOW) != 0)
            fail(Kind::RENAME, m_finalPath, target.errorOr(errno));
    } else {
        secondName = renameWithoutReplacing(m_handle.path, m_finalPath);
    }
    m_done = true;
    m_handle.close();
    return secondName;
}

std::optional<CryptFailure> OutputFile::discard()
{
    if (m_done)
        return std::nullopt;
    m_done = true;
    if (m_unnamed || m_handle.fd < 0) {
        m_handle.close();
        return std::nullopt;
    }
    // Only while the private name still leads to this very file, and to no
    // other name of it.
    struct stat made
    {
    };
    const bool known = ::fstat(m_handle.fd, &made) == 0;
    m_handle.close();
    if (!known)
        return CryptFailure(Kind::REMOVE_OUTPUT, m_handle.path, errno);
    FileState found;
    try {
        found = stateAt(m_handle.path);
    } catch (const CryptError &error) {
        if (error.failure().errorCode == ENOENT) {
            if (!m_folderPlace.isEmpty() && folderPlaceOf(m_handle.path) == m_folderPlace)
                return std::nullopt;
            CryptFailure away {Kind::LEFTOVER_AWAY, m_handle.path};
            away.otherPath = folderOf(m_handle.path);
            return away;
        }
        CryptFailure failure = error.failure();
        failure.kind = Kind::REMOVE_OUTPUT;
        return failure;
    }
    if (found.type != FileState::Type::REGULAR || found.device != quint64(made.st_dev)
        || found.inode != quint64(made.st_ino) || found.links != 1)
        return CryptFailure(Kind::NOT_OWN, m_handle.path);
    return deleteFile(m_handle.path, Kind::REMOVE_OUTPUT);
}
