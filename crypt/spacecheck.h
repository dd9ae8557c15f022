#pragma once

#include "crypt/cryptfailure.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Whether the file systems a run writes to can hold what it writes, asked
// before anything is written. What goes only after the inputs are deleted
// counts as still there, so a run needs room for all of its outputs at once.

// One output a run will write: the folder it goes to and its size.
struct PlannedOutput
{
    QString folder;
    qint64 size = 0;
};

// A file system as a run sees it.
struct FileSystemSpace
{
    quint64 device = 0;
    qint64 freeBytes = 0; // free to the user (f_bavail, not the reserve of root)
    qint64 blockSize = 1; // every file takes whole blocks
    qint64 largestFile = -1; // the largest file it can hold; -1 where it sets no limit of its own
};

// What the system says of folder's file system (statvfs, statfs); nothing
// when it cannot be asked, and then the run is not held up for it.
std::optional<FileSystemSpace> fileSystemSpaceOf(const QString &folder);

// The first shortfall among outputs: an output larger than its file system
// holds as one file (TOO_LARGE_FOR_FILE_SYSTEM: path the folder, size the
// output's, otherSize the limit), else a file system with less free space
// than all outputs to it take (NO_SPACE: path the first folder of those,
// size the bytes needed, otherSize the bytes free). Each folder is looked up
// once, through lookUp.
std::optional<CryptFailure> spaceShortfall(const QList<PlannedOutput> &outputs,
    const std::function<std::optional<FileSystemSpace>(const QString &folder)> &lookUp = fileSystemSpaceOf);
