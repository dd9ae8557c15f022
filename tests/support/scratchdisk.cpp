/*
 * Gives the test process a mount namespace of its own and mounts small tmpfs disks on temporary
 * folders. enterPrivateMountNamespace() has to run first, while the process has a single thread.
 * It tries a plain mount namespace, then a user namespace that maps the process's ids to root,
 * then makes every mount private. It records how that went in a note, which ScratchDisk adds to
 * its failure message when a mount fails; makeReadOnly() remounts the disk and the destructor
 * detaches it.
 */
#include "tests/support/scratchdisk.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Where the process stands with namespaces, for the message of a disk that cannot be mounted.
QString &namespaceNote()
{
    // Each call of enterPrivateMountNamespace() overwrites this note.
    static QString note = QStringLiteral("in no namespace of its own: enterPrivateMountNamespace() was not called");
    return note;
}

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A short write counts as a failure; errno is saved across close() so the caller's
    // qt_error_string(errno) reports the write's error.
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == ssize_t(text.size());
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

// Maps uid and gid 0 of a fresh user namespace to the ones the process had outside.
bool becomeNamespaceRoot(uid_t uid, gid_t gid, QString *failure)
{
    // An unprivileged process may write gid_map only once setgroups() is off (older kernels lack the file).
    if (!writeProcFile("/proc/self/setgroups", "deny") && errno != ENOENT) {
        *failure = QStringLiteral("writing /proc/self/setgroups: ") + qt_error_string(errno);
        return false;
    }
    // Each line maps exactly one id: "0 1000 1" maps uid 0 inside the namespace to uid 1000
    // outside, over a range of length 1.
    const struct
    {
        const char *file;
        QByteArray line;
    } maps[] = {{"/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1\n"},
        {"/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1\n"}};
    // The uid map is written before the gid map, and the first write that fails ends the function.
    for (const auto &map : maps) {
        if (!writeProcFile(map.file, map.line)) {
            *failure
                = QStringLiteral("writing ") + QLatin1String(map.file) + QStringLiteral(": ") + qt_error_string(errno);
            return false;
        }
    }
    return true;
}

} // namespace

bool enterPrivateMountNamespace()
{
    QString &note = namespaceNote();
    // The ids are read before unshare, because inside a new user namespace they read as the
    // overflow id until the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // A plain mount namespace needs CAP_SYS_ADMIN; when it is refused, a new user namespace grants
    // that capability inside it.
    if (::unshare(CLONE_NEWNS) == 0) {
        note = QStringLiteral("in a mount namespace of its own");
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        QString failure;
        if (!becomeNamespaceRoot(uid, gid, &failure)) {
            note = QStringLiteral("in a user namespace without ids: ") + failure;
            return false;
        }
        note = QStringLiteral("in a user and mount namespace of its own");
    } else {
        // errno is copied before building any QString can change it.
        const int error = errno;
        note = QStringLiteral("in no namespace of its own: unshare: ") + qt_error_string(error);
        if (error == EINVAL)
            note += QStringLiteral(" (the process had started threads already)");
        else if (error == EPERM || error == ENOSPC)
            note += QStringLiteral(" (see sysctl kernel.unprivileged_userns_clone and user.max_user_namespaces)");
        return false;
    }
    // Mounts made here stay here, whatever the propagation of the mounts inherited from outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        note += QStringLiteral(", but its mounts would propagate: ") + qt_error_string(errno);
        return false;
    }
    return true;
}

ScratchDisk::ScratchDisk(const QString &size)
{
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("No folder to mount a tmpfs on: ") + m_dir.errorString();
        return;
    }
    // Size "16M", for example, gives "size=16M,mode=0700", so only the owner can enter the disk's
    // root.
    const QByteArray options = "size=" + size.toLatin1() + ",mode=0700";
    // The source name is only a label in the mount table; tmpfs does not read it.
    m_mounted
        = ::mount("tarvel-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted) {
        const QString error = qt_error_string(errno);
        m_failure = QStringLiteral("Cannot mount a %1 tmpfs on %2: %3; the process is %4")
                        .arg(size, m_dir.path(), error, namespaceNote());
    }
}

ScratchDisk::~ScratchDisk()
{
    // MNT_DETACH unmounts even while files on the disk are still open. It runs before m_dir is
    // destroyed and removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool ScratchDisk::makeReadOnly()
{
    // Fails at once when the disk was never mounted; the remount changes only the flags and keeps
    // the files on the tmpfs.
    return m_mounted
        && ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
