#include "crypt/folderfiles.h"

#include "crypt/heldnames.h"
#include "crypt/parts.h"
#include "crypt/systempath.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

QStringList filesInFolder(const QString &folder, const QString &suffix)
{
    QStringList files;
    // Folder by folder, each read whole and closed before the next: a deep
    // tree holds no descriptor per level, and a folder deeper than one system
    // call takes is reached as the file layer reaches files. Walked as the
    // file system's bytes, so that a name Qt cannot decode leads into its own
    // folder and not into a namesake's.
    QList<QByteArray> folders {QFile::encodeName(QDir::cleanPath(folder))};
    while (!folders.isEmpty()) {
        const QByteArray current = folders.takeLast();
        const std::unique_ptr<DIR, int (*)(DIR *)> dir(openFolder(current), ::closedir);
        if (!dir)
            continue;
        const QByteArray prefix = current.endsWith('/') ? current : current + '/';
        while (const dirent *entry = ::readdir(dir.get())) {
            const char *name = entry->d_name;
            if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
                continue;
            // The entry itself, never what a link leads to: nothing outside
            // the folder is touched, and no device, pipe or socket is taken.
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN) {
                struct stat info
                {
                };
                if (::fstatat(::dirfd(dir.get()), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            const QByteArray path = prefix + name;
            if (type == DT_DIR) {
                folders.append(path);
            } else if (type == DT_REG) {
                const QString file = heldOrMarked(path);
                if (file.endsWith(suffix, Qt::CaseInsensitive) && !hasPrivateName(file))
                    files.append(file);
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TarvelFile tarvelFileKind(const QString &path)
{
    if (path.endsWith(QLatin1String(".otp"), Qt::CaseInsensitive))
        return TarvelFile::PAD;
    if (path.endsWith(QLatin1String(".crypt"), Qt::CaseInsensitive))
        return TarvelFile::CIPHER;
    return TarvelFile::NONE;
}
