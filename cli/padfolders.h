#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The folders below a pad folder of the user's (--pads) that a run's pads go
// to: with -r, one for each named folder and its subfolders. Those missing
// are made before the run, owner-only (0700), one name at a time from the pad
// folder down; anything but a folder in the way, a link to one too, is never
// gone through, and the run is refused instead.
class PadFolders
{
public:
    // A folder that could not be had: its path and the system's error
    // (ELOOP: a link is in the way; ENOTDIR: a file is).
    struct Problem
    {
        QString path;
        int errorCode = 0;
    };

    // The folder of each pad path: padFolder itself or a folder below it.
    PadFolders(const QString &padFolder, const QStringList &padPaths);
    // The folders made that are still empty go again, the deepest first: a
    // run that wrote no pad into them leaves none behind.
    ~PadFolders();
    PadFolders(const PadFolders &) = delete;
    PadFolders &operator=(const PadFolders &) = delete;

    // Makes what is missing; the first folder that cannot be had, if any.
    std::optional<Problem> make();

private:
    QString m_padFolder; // ending in "/"
    QStringList m_needed; // below m_padFolder, each once, parents first
    QStringList m_made; // below m_padFolder, in the order they were made
};
