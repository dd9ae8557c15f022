#include "crypt/folderfiles.h"

#include "crypt/parts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

QStringList filesInFolder(const QString &folder, const QString &suffix)
{
    QStringList files;
    // Without FollowSymlinks the iterator does not descend into linked
    // folders; NoSymLinks leaves out linked files. Without System, no devices,
    // pipes or sockets.
    QDirIterator entries(
        QDir::cleanPath(folder), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!path.endsWith(suffix, Qt::CaseInsensitive) || hasPrivateName(path))
            continue;
        files.append(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}
