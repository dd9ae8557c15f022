#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// pathIsTaken (fileio.h) for many names in few folders: after a few look-ups
// in one folder, its names are read once, and only a name that the listing
// holds (in any case and Unicode form, as some file systems match names) is
// looked up. A batch of thousands of files in one folder checks their names
// so. Each folder's listing is kept for the life of this object.
class FolderListing
{
public:
    // True when a file, folder or link (a dangling one too) holds the name.
    bool isTaken(const QString &path);

private:
    static constexpr int LOOKUPS_BEFORE_LISTING = 16;
    static QString comparableName(const QString &name);
    // Nothing when the folder cannot be read.
    static std::optional<QSet<QString>> namesIn(const QString &folder);

    QHash<QString, int> m_lookups;
    QHash<QString, std::optional<QSet<QString>>> m_listings;
};
