#include "crypt/folderlisting.h"

#include "crypt/fileio.h"
#include "crypt/systempath.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>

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
    DIR *dir = openFolder(folder.isEmpty() ? QStringLiteral("/") : folder);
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
}
