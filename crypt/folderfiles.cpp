#include "crypt/folderfiles.h"

#include "crypt/heldnames.h"
#include "crypt/journal.h"
#include "crypt/parts.h"
#include "crypt/systempath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

const QString PRIVATE_MARK = QStringLiteral(".tarvel-");
constexpr int ID_DIGITS = 16;

// The ids of the batches this user has records of, running or interrupted.
// Without a readable state folder there are none: no batch can run then.
QSet<QString> recordedBatchIds()
{
    if (!QFileInfo::exists(journalFolder()))
        return {};
    QSet<QString> ids;
    BatchJournal journal;
    try {
        journal.open();
    } catch (const CryptError &) {
        return {};
    }
    for (const StoredJournal &stored : journal.records())
        ids.insert(stored.record.id);
    return ids;
}

// Whether file is an unfinished output of a batch of this user's: a name of
// the private shape alone is no proof, any file may be called so.
bool isRecordedPrivateFile(const QString &file, std::optional<QSet<QString>> &ids)
{
    if (!hasPrivateName(file))
        return false;
    // The shape ends in the id and a few digits and letters: the last mark is its own.
    const int mark = file.lastIndexOf(PRIVATE_MARK);
    const QString id = file.mid(mark + PRIVATE_MARK.size(), ID_DIGITS);
    if (!ids)
        ids = recordedBatchIds(); // read once a walk, and only when such a name is met
    return ids->contains(id) && isPrivatePathOf(file, id);
}

} // namespace

QStringList filesInFolder(const QString &folder, const QString &suffix)
{
    QStringList files;
    std::optional<QSet<QString>> recordedIds;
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
                if (file.endsWith(suffix, Qt::CaseInsensitive) && !isRecordedPrivateFile(file, recordedIds))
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
