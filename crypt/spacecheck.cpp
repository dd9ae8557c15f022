/*
 * Decides, before a run writes anything, whether the file systems it targets can hold the planned
 * outputs. fileSystemSpaceOf asks the kernel about one folder's file system. spaceShortfall looks
 * each distinct folder up once, through a lookup the caller can replace, and groups outputs by
 * device. It then reports the first output too large for a FAT size limit, or else the first
 * device whose block-rounded total exceeds its free bytes.
 */
#include "crypt/spacecheck.h"

#include "crypt/systempath.h"

#include <QHash>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using Kind = CryptFailure::Kind;

// FAT keeps a file's size in 32 bits.
constexpr qint64 FAT_LARGEST_FILE = 4294967295LL;

// Rounds size up to whole blocks: size 5000 with blockSize 4096 gives (5000 + 4095) / 4096 * 4096
// = 8192. A size of 0 stays 0, and a block size of 0 or 1 leaves size unchanged.
qint64 roundedUp(qint64 size, qint64 blockSize)
{
    return blockSize <= 1 ? size : (size + blockSize - 1) / blockSize * blockSize;
}

} // namespace

std::optional<FileSystemSpace> fileSystemSpaceOf(const QString &folder)
{
    const SystemPath at(folder);
    const int fd = ::openat(at.folder(), at.name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    struct statvfs space
    {
    };
    struct statfs kind
    {
    };
    // All three queries run on one descriptor, so they describe the same folder. If any of them
    // fails, no answer is given.
    const bool known = ::fstat(fd, &info) == 0 && ::fstatvfs(fd, &space) == 0 && ::fstatfs(fd, &kind) == 0;
    ::close(fd);
    if (!known)
        return std::nullopt;
    FileSystemSpace found;
    found.device = quint64(info.st_dev);
    // f_frsize is the unit f_bavail counts in; f_bsize stands in where f_frsize is reported as
    // zero.
    found.blockSize = qint64(space.f_frsize > 0 ? space.f_frsize : space.f_bsize);
    found.freeBytes = qint64(space.f_bavail) * found.blockSize;
    // Only FAT sets largestFile here; every other file system keeps -1, meaning no limit.
    if (kind.f_type == MSDOS_SUPER_MAGIC)
        found.largestFile = FAT_LARGEST_FILE;
    return found;
}

std::optional<CryptFailure> spaceShortfall(const QList<PlannedOutput> &outputs,
    const std::function<std::optional<FileSystemSpace>(const QString &folder)> &lookUp)
{
    // Caches each folder's answer, failed lookups included, so a folder receiving many outputs is
    // asked only once.
    QHash<QString, std::optional<FileSystemSpace>> folders;
    struct Need
    {
        QString firstFolder;
        qint64 bytes = 0;
        qint64 freeBytes = 0;
    };
    // Free space belongs to a device, not a folder: two folders on one file system add to a single
    // need, which is named after the first folder that reached it.
    QHash<quint64, Need> needs;
    QList<quint64> order; // devices in the order the outputs reach them
    for (const PlannedOutput &output : outputs) {
        auto known = folders.find(output.folder);
        if (known == folders.end())
            known = folders.insert(output.folder, lookUp(output.folder));
        // A folder that cannot be looked up is skipped, so its outputs neither count toward a need
        // nor stop the run.
        if (!known.value())
            continue;
        const FileSystemSpace &space = *known.value();
        if (space.largestFile >= 0 && output.size > space.largestFile) {
            CryptFailure tooLarge {Kind::TOO_LARGE_FOR_FILE_SYSTEM, output.folder};
            tooLarge.size = output.size;
            tooLarge.otherSize = space.largestFile;
            return tooLarge;
        }
        auto need = needs.find(space.device);
        if (need == needs.end()) {
            need = needs.insert(space.device, Need {output.folder, 0, space.freeBytes});
            order << space.device;
        }
        need->bytes += roundedUp(output.size, space.blockSize);
    }
    // Devices are checked in the order outputs first reached them, not in QHash order, so the same
    // plan always reports the same shortfall.
    for (const quint64 device : order) {
        const Need &need = needs[device];
        if (need.bytes > need.freeBytes) {
            CryptFailure shortfall {Kind::NO_SPACE, need.firstFolder};
            shortfall.size = need.bytes;
            shortfall.otherSize = need.freeBytes;
            return shortfall;
        }
    }
    return std::nullopt;
}
