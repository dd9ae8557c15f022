#include "cli/padfolders.h"

#include "crypt/systempath.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder reached from parent by name, never through a link; -1 with
// errno set (ELOOP for a link, ENOTDIR for anything else but a folder).
int openFolderBelow(int parent, const QByteArray &name)
{
    struct stat info
    {
    };
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!S_ISDIR(info.st_mode)) {
        errno = S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR;
        return -1;
    }
    // Swapped for a link meanwhile, it is refused all the same.
    return ::openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

PadFolders::PadFolders(const QString &padFolder, const QStringList &padPaths)
    : m_padFolder(padFolder.endsWith(QLatin1Char('/')) ? padFolder : padFolder + QLatin1Char('/'))
{
    QSet<QString> seen;
    for (const QString &padPath : padPaths) {
        if (!padPath.startsWith(m_padFolder))
            continue;
        const QString below = padPath.mid(m_padFolder.size());
        const int cut = below.lastIndexOf(QLatin1Char('/'));
        if (cut > 0 && !seen.contains(below.left(cut))) {
            seen.insert(below.left(cut));
            m_needed << below.left(cut);
        }
    }
    // A folder's name is a prefix of its subfolders' names, so it comes first.
    std::sort(m_needed.begin(), m_needed.end());
}

PadFolders::~PadFolders()
{
    for (auto made = m_made.crbegin(); made != m_made.crend(); ++made) {
        const SystemPath at(m_padFolder + *made);
        ::unlinkat(at.folder(), at.name(), AT_REMOVEDIR); // only an empty folder goes
    }
}

std::optional<PadFolders::Problem> PadFolders::make()
{
    const SystemPath top(m_padFolder);
    // The pad folder itself as the user named it, also through a link.
    const int padFolder = ::openat(top.folder(), top.name(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (padFolder < 0)
        return Problem {m_padFolder, top.errorOr(errno)};
    std::optional<Problem> problem;
    for (const QString &needed : qAsConst(m_needed)) {
        int current = ::dup(padFolder);
        QString reached;
        for (const QString &name : needed.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            reached += reached.isEmpty() ? name : QLatin1Char('/') + name;
            const QByteArray nativeName = QFile::encodeName(name);
            const bool made = ::mkdirat(current, nativeName.constData(), 0700) == 0;
            const int madeError = errno;
            if (!made && madeError != EEXIST) {
                problem = Problem {m_padFolder + reached, madeError};
                break;
            }
            if (made)
                m_made << reached;
            const int next = openFolderBelow(current, nativeName);
            const int openError = errno;
            ::close(current);
            current = next;
            if (current < 0) {
                problem = Problem {m_padFolder + reached, openError};
                break;
            }
        }
        if (current >= 0)
            ::close(current);
        if (problem)
            break;
    }
    ::close(padFolder);
    return problem;
}
