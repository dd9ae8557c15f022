#include "crypt/systempath.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

SystemPath::SystemPath(const QString &path)
    : SystemPath(QFile::encodeName(path))
{
}

SystemPath::SystemPath(const QByteArray &nativePath)
    : m_folder(AT_FDCWD)
    , m_name(nativePath)
{
    while (m_name.size() >= PATH_MAX) {
        // The longest stretch of whole folders that one call takes. A name is
        // at most 255 bytes, so there is always one.
        const int cut = m_name.lastIndexOf('/', PATH_MAX - 2);
        if (cut < 0) {
            m_error = ENAMETOOLONG;
            break;
        }
        const QByteArray stretch = cut == 0 ? QByteArray("/") : m_name.left(cut);
        const int next = ::openat(m_folder, stretch.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        if (m_folder != AT_FDCWD)
            ::close(m_folder);
        if (next < 0) {
            m_folder = -1;
            m_error = error;
            break;
        }
        m_folder = next;
        int rest = cut + 1;
        while (rest < m_name.size() && m_name.at(rest) == '/')
            ++rest; // "a//b": the rest must not start at the root again
        m_name = m_name.mid(rest);
    }
    if (m_name.isEmpty() && m_folder >= 0)
        m_name = "."; // "deep/folder/": the folder reached is the path itself
}

SystemPath::~SystemPath()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

DIR *openFolder(const QString &path)
{
    return openFolder(QFile::encodeName(path));
}

DIR *openFolder(const QByteArray &nativePath)
{
    const SystemPath at(nativePath);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        errno = at.errorOr(errno);
        return nullptr;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return dir;
}

QString workingFolderPath()
{
    // Without a buffer, the C library walks up itself where the kernel's
    // answer would be too long.
    char *path = ::getcwd(nullptr, 0);
    if (!path)
        return QString();
    const QString folder = QFile::decodeName(path);
    std::free(path);
    return folder;
}
