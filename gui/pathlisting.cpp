#include "gui/pathlisting.h"

#include "crypt/fileio.h"
#include "crypt/folderfiles.h"
#include "crypt/heldnames.h"
#include "crypt/journal.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// What the decryption list takes from a folder given for encryption.
const QString CIPHER_SUFFIX = QStringLiteral(".crypt");

enum class Sorting
{
    BY_SUFFIX,
    ONE_TAB,
};

// Walks a folder into listing: names that Qt cannot hold are left out, each
// named, since their text would lead to another file or to none.
void addFolderFiles(
    PathListing &listing, const QString &folder, const QString &suffix, Sorting sorting, bool decrypting)
{
    // A folder for encryption is sorted by names as one given to the window:
    // its cipher files to decryption, its pads to neither list.
    if (sorting == Sorting::ONE_TAB && !decrypting)
        sorting = Sorting::BY_SUFFIX;
    int encrypting = 0;
    int decryptingFiles = 0;
    int pads = 0;
    for (const QString &found : filesInFolder(folder, sorting == Sorting::ONE_TAB ? suffix : QString())) {
        if (isUnheldName(found)) {
            listing.leftOut.append({shownUnheldName(found), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        if (!holdsExactly(found)) {
            listing.leftOut.append({QDir::toNativeSeparators(found), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        const bool toDecryption
            = sorting == Sorting::ONE_TAB ? decrypting : found.endsWith(CIPHER_SUFFIX, Qt::CaseInsensitive);
        if (!toDecryption && isTarvelFile(found)) {
            ++pads;
            continue;
        }
        (toDecryption ? listing.toDecrypt : listing.toEncrypt).append(found);
        ++(toDecryption ? decryptingFiles : encrypting);
    }
    if (pads > 0)
        listing.padsLeftOut.append({folder, pads});
    if (sorting == Sorting::ONE_TAB) {
        listing.folders.append({folder, decrypting ? decryptingFiles : encrypting, decrypting});
        return;
    }
    // An empty folder is noted on the encryption tab, where files are added first.
    if (encrypting > 0 || (decryptingFiles == 0 && pads == 0))
        listing.folders.append({folder, encrypting, false});
    if (decryptingFiles > 0)
        listing.folders.append({folder, decryptingFiles, true});
}

// The folder as the system resolves it. One deeper than the system names in
// one answer is taken as given when no "." or ".." in it could mean another
// folder than the text says; empty when it cannot be told.
QString resolvedFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() || !QDir::isAbsolutePath(path))
        return canonical;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral("..")))
        return QString();
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

PathListing listPaths(const QStringList &paths, const QString &suffix, Sorting sorting, bool decrypting)
{
    PathListing listing;
    for (const QString &path : paths) {
        if (isUnheldName(path)) {
            listing.leftOut.append({shownUnheldName(path), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        if (!holdsExactly(path)) {
            listing.leftOut.append({QDir::toNativeSeparators(path), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        // Qt's own absolute path would cut "l/.." before the system follows l:
        // folders and files are resolved by the system.
        const std::optional<FileState> given = stateThroughLinks(path);
        if (given && given->type == FileState::Type::FOLDER) {
            const QString folder = resolvedFolder(path);
            if (!folder.isEmpty() && holdsExactly(folder))
                addFolderFiles(listing, folder, suffix, sorting, decrypting);
            else
                listing.leftOut.append({QDir::toNativeSeparators(path), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        const QString absolute = comparablePath(path);
        // The folder as the system resolved it may lead through a name Qt
        // cannot hold (a link into "\xff/"): its text would be another folder.
        if (!holdsExactly(absolute)) {
            listing.leftOut.append({QDir::toNativeSeparators(path), PathListing::Reason::NAME_NOT_HELD});
            continue;
        }
        // Looked up by the cipher's file layer, which reaches files deeper
        // than one system call takes.
        const std::optional<FileState> file = stateThroughLinks(absolute);
        if (file && file->type == FileState::Type::REGULAR) {
            const bool toDecryption
                = sorting == Sorting::ONE_TAB ? decrypting : absolute.endsWith(suffix, Qt::CaseInsensitive);
            if (!toDecryption && isTarvelFile(absolute))
                listing.tarvelFilesNamed.append(absolute);
            else
                (toDecryption ? listing.toDecrypt : listing.toEncrypt).append(absolute);
        } else {
            const bool exists = file || pathIsTaken(absolute);
            listing.leftOut.append({QDir::toNativeSeparators(path),
                exists ? PathListing::Reason::NOT_REGULAR_FILE : PathListing::Reason::NOT_FOUND});
        }
    }
    if (sorting == Sorting::ONE_TAB) {
        listing.decrypting = decrypting;
    } else {
        listing.showDecryption = !listing.toDecrypt.isEmpty();
        listing.decrypting = listing.showDecryption && listing.toEncrypt.isEmpty();
    }
    return listing;
}

} // namespace

PathListing sortIntoTabs(const QStringList &paths, const QString &cipherSuffix)
{
    return listPaths(paths, cipherSuffix, Sorting::BY_SUFFIX, false);
}

PathListing listForTab(const QStringList &paths, const QString &suffix, bool decrypting)
{
    return listPaths(paths, suffix, Sorting::ONE_TAB, decrypting);
}

QStringList notYetListed(const QStringList &paths, const QStringList &listed)
{
    QSet<QString> seen;
    seen.reserve(listed.size() + paths.size());
    for (const QString &path : listed)
        seen.insert(path);
    QStringList added;
    for (const QString &path : paths) {
        if (!seen.contains(path)) {
            seen.insert(path);
            added.append(path);
        }
    }
    return added;
}
