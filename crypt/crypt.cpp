#include "crypt/crypt.h"

#include "crypt/osrandom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <QVersionNumber>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX // keep std::min and std::max usable
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Reads and writes move this many bytes at a time: a whole number of pad
// blocks, large enough to keep system calls cheap, small enough to stay in
// the page cache's fast path.
constexpr qint64 IO_BLOCK_SIZE = 16 * MAX_SUBPART_SIZE;
// The portable stitch copies in chunks of this size.
constexpr qint64 COPY_CHUNK_SIZE = 1024 * 1024;

QString systemReason(int errorCode)
{
    return qt_error_string(errorCode);
}

[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw CryptError(QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), reason));
}

[[noreturn]] void failOn(const QFile &file, const QString &what)
{
    fail(what, file.fileName(), file.errorString());
}

// Read by name only from regular files: opening a named pipe would wait for a
// writer for ever, and a device never ends.
const QString NOT_REGULAR_FILE = QStringLiteral("not a regular file");

void openForReading(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (info.isDir())
        fail(QStringLiteral("Cannot open"), file.fileName(), systemReason(EISDIR));
    if (info.exists() && !info.isFile())
        fail(QStringLiteral("Cannot open"), file.fileName(), NOT_REGULAR_FILE);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failOn(file, QStringLiteral("Cannot open"));
}

// Reads up to size bytes, fewer only at the end of the file.
qint64 readBlock(QFile &file, unsigned char *buffer, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(reinterpret_cast<char *>(buffer) + got, size - got);
        if (n < 0)
            failOn(file, QStringLiteral("Cannot read"));
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void writeBlock(QFile &file, const unsigned char *data, qint64 size)
{
    // A short write carries no error; asking again for the rest yields it.
    qint64 written = 0;
    while (written < size) {
        const qint64 n = file.write(reinterpret_cast<const char *>(data) + written, size - written);
        if (n <= 0)
            failOn(file, QStringLiteral("Cannot write"));
        written += n;
    }
}

void seekTo(QFile &file, qint64 offset)
{
    if (!file.seek(offset))
        failOn(file, QStringLiteral("Cannot seek in"));
}

// Works on raw pointers in 64-bit words, which the compiler vectorises; a byte
// loop through QByteArray's detaching operator[] is slower than the generator.
void xorInto(unsigned char *__restrict data, const unsigned char *__restrict key, qint64 size)
{
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, data + i, 8);
        std::memcpy(&b, key + i, 8);
        a ^= b;
        std::memcpy(data + i, &a, 8);
    }
    for (; i < size; ++i)
        data[i] ^= key[i];
}

// Waits until the file's data has reached stable storage.
void syncToDisk(QFile &file)
{
#if defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (!FlushFileBuffers(handle))
        fail(QStringLiteral("Cannot flush"), file.fileName(), qt_error_string(static_cast<int>(GetLastError())));
#else
#if defined(Q_OS_DARWIN)
    if (fcntl(file.handle(), F_FULLFSYNC) == 0)
        return;
#endif
#if defined(Q_OS_LINUX)
    const int rc = fdatasync(file.handle());
#else
    const int rc = fsync(file.handle());
#endif
    if (rc != 0)
        fail(QStringLiteral("Cannot flush"), file.fileName(), systemReason(errno));
#endif
}

// Makes the names of files created in folder durable. Windows journals
// directory changes itself, and a folder cannot be opened like a file there.
void syncFolder(const QString &folder)
{
#if !defined(Q_OS_WIN)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Cannot open"), folder, systemReason(errno));
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        fail(QStringLiteral("Cannot flush"), folder, systemReason(error));
#else
    Q_UNUSED(folder)
#endif
}

void removeFile(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        failOn(file, QStringLiteral("Cannot delete"));
}

// The files one transform creates. Each is created exclusively, so an
// existing file is never truncated; unless commit() is called, the files are
// removed again when this goes out of scope.
class CreatedFiles
{
public:
    CreatedFiles() = default;
    CreatedFiles(const CreatedFiles &) = delete;
    CreatedFiles &operator=(const CreatedFiles &) = delete;
    ~CreatedFiles()
    {
        if (m_committed)
            return;
        for (QFile &file : m_files) {
            file.close();
            file.remove();
        }
    }

    QFile &create(const QString &path)
    {
        QFile &file = m_files.emplace_back(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            const QString reason = file.errorString();
            m_files.pop_back(); // not ours: it must stay as it is
            fail(QStringLiteral("Cannot create"), path, reason);
        }
        return file;
    }

    void commit()
    {
        for (QFile &file : m_files)
            file.close();
        m_committed = true;
    }

private:
    std::deque<QFile> m_files;
    bool m_committed = false;
};

qint64 expectedPartLength(qint64 fileSize, std::optional<int> partNo)
{
    if (!partNo)
        return fileSize;
    const qint64 start = qint64(*partNo) * MAX_PART_SIZE;
    return std::clamp<qint64>(fileSize - start, 0, MAX_PART_SIZE);
}

[[noreturn]] void failChanged(const QString &path)
{
    throw CryptError(QStringLiteral("%1 changed while it was being read").arg(QDir::toNativeSeparators(path)));
}

QString partPath(const QString &base, int index, const QString &kind)
{
    return base + QLatin1Char('.') + QString::number(index) + QLatin1Char('.') + kind;
}

// Appends the whole of partPath to out at offset and advances offset. Uses
// copy_file_range on Linux (the kernel copies, or shares blocks where the
// file system can), with explicit offsets: it refuses files opened for
// appending. Elsewhere, and where the kernel declines, it copies in chunks.
void appendWholeFile(QFile &out, qint64 &offset, const QString &partPath)
{
    QFile part(partPath);
    openForReading(part);
    const qint64 size = part.size();
    qint64 copied = 0;
#if defined(Q_OS_LINUX)
    loff_t inOffset = 0;
    loff_t outOffset = offset;
    while (copied < size) {
        const ssize_t n = ::copy_file_range(
            part.handle(), &inOffset, out.handle(), &outOffset, static_cast<size_t>(size - copied), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                break; // copy the rest by hand
            fail(QStringLiteral("Cannot write"), out.fileName(), systemReason(errno));
        }
        if (n == 0)
            break;
        copied += n;
    }
#endif
    if (copied < size) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[COPY_CHUNK_SIZE]);
        seekTo(part, copied);
        seekTo(out, offset + copied);
        while (copied < size) {
            const qint64 n = readBlock(part, buffer.get(), std::min(COPY_CHUNK_SIZE, size - copied));
            if (n == 0)
                break;
            writeBlock(out, buffer.get(), n);
            copied += n;
        }
    }
    if (copied != size)
        failChanged(partPath);
    offset += size;
}

// Starts writing a range of file to disk without waiting, so that the final
// flush finds little left to do. Only a hint: errors surface in that flush.
void startWriteback(QFile &file, qint64 offset, qint64 length)
{
#if defined(Q_OS_LINUX)
    ::sync_file_range(file.handle(), offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file)
    Q_UNUSED(offset)
    Q_UNUSED(length)
#endif
}

// Joins parts into a new file at target, deleting each part once appended.
void stitchInto(CreatedFiles &created, const QString &target, const QStringList &parts)
{
    QFile &out = created.create(target);
    qint64 offset = 0;
    for (const QString &part : parts) {
        const qint64 start = offset;
        appendWholeFile(out, offset, part);
        startWriteback(out, start, offset - start);
        removeFile(part);
    }
}

QStringList partPaths(const QString &base, int count, const QString &kind)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << partPath(base, i, kind);
    return paths;
}

} // namespace

CryptError::CryptError(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(reason)
{
}

QString plaintextPath(const QString &cryptPath)
{
    const int dot = cryptPath.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : cryptPath.left(dot);
}

int partCount(qint64 size)
{
    return size > MAX_PART_SIZE ? static_cast<int>(size / MAX_PART_SIZE) + 1 : 0;
}

void encryptPart(const QString &plainPath, std::optional<int> partNo, const std::optional<QByteArray> &randomBytesExt)
{
    const qint64 start = partNo ? qint64(*partNo) * MAX_PART_SIZE : 0;
    const QString base = partNo ? plainPath + QLatin1Char('.') + QString::number(*partNo) : plainPath;

    QFile input(plainPath);
    openForReading(input);
    CreatedFiles created;
    QFile &pad = created.create(base + QLatin1String(".otp"));
    QFile &cipher = created.create(base + QLatin1String(".crypt"));
    seekTo(input, start);

    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> freshKey;
    if (!randomBytesExt)
        freshKey.reset(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        const qint64 length = readBlock(input, data.get(), std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done));
        if (length == 0)
            break;
        const unsigned char *key = freshKey.get();
        if (randomBytesExt) {
            const qint64 keyStart = start + done;
            if (keyStart + length > randomBytesExt->size())
                throw CryptError(
                    QStringLiteral("The pad for %1 is shorter than the file").arg(QDir::toNativeSeparators(plainPath)));
            key = reinterpret_cast<const unsigned char *>(randomBytesExt->constData()) + keyStart;
        } else {
            try {
                fillFromOsRandom(freshKey.get(), static_cast<std::size_t>(length));
            } catch (const std::system_error &error) {
                throw CryptError(QStringLiteral("The system's random generator failed: %1")
                                     .arg(QString::fromLocal8Bit(error.what())));
            }
        }
        xorInto(data.get(), key, length);
        writeBlock(pad, key, length);
        writeBlock(cipher, data.get(), length);
        done += length;
    }
    if (done != expectedPartLength(input.size(), partNo))
        failChanged(plainPath);
    created.commit();
}

void decryptPart(const QString &cryptPath, const QString &otpPath, std::optional<int> partNo)
{
    const qint64 start = partNo ? qint64(*partNo) * MAX_PART_SIZE : 0;
    const QString plainPath = plaintextPath(cryptPath);
    if (plainPath.isEmpty())
        throw CryptError(QStringLiteral("%1 has no extension to remove, so there is no name for the decrypted file")
                             .arg(QDir::toNativeSeparators(cryptPath)));
    const QString target
        = partNo ? plainPath + QLatin1Char('.') + QString::number(*partNo) + QLatin1String(".part") : plainPath;

    CreatedFiles created;
    QFile &out = created.create(target);
    QFile pad(otpPath);
    openForReading(pad);
    QFile cipher(cryptPath);
    openForReading(cipher);
    seekTo(pad, start);
    seekTo(cipher, start);

    std::unique_ptr<unsigned char[]> padBlock(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        const qint64 want = std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done);
        const qint64 padLength = readBlock(pad, padBlock.get(), want);
        const qint64 length = readBlock(cipher, data.get(), want);
        if (padLength == 0 || length == 0)
            break;
        if (padLength != length)
            throw CryptError(QStringLiteral("The pad file %1 and the cipher file %2 differ in length")
                                 .arg(QDir::toNativeSeparators(otpPath), QDir::toNativeSeparators(cryptPath)));
        xorInto(data.get(), padBlock.get(), length);
        writeBlock(out, data.get(), length);
        done += length;
    }
    const qint64 cipherSize = cipher.size();
    if (pad.size() != cipherSize)
        throw CryptError(QStringLiteral("The pad file %1 and the cipher file %2 differ in length")
                             .arg(QDir::toNativeSeparators(otpPath), QDir::toNativeSeparators(cryptPath)));
    if (done != expectedPartLength(cipherSize, partNo))
        failChanged(cryptPath);
    created.commit();
}

void stitchEncryptionParts(const QString &path, int partCount)
{
    // The pad is joined first: the cipher file only appears once the pad file
    // is complete, which the progress watcher relies on.
    CreatedFiles created;
    stitchInto(created, path + QLatin1String(".otp"), partPaths(path, partCount, QStringLiteral("otp")));
    stitchInto(created, path + QLatin1String(".crypt"), partPaths(path, partCount, QStringLiteral("crypt")));
    created.commit();
}

void stitchDecryptionParts(const QString &targetPath, int partCount)
{
    CreatedFiles created;
    stitchInto(created, targetPath, partPaths(targetPath, partCount, QStringLiteral("part")));
    created.commit();
}

namespace {

// One listed file that takes part in a batch.
struct FileEntry
{
    int listIndex = 0;
    QStringList inputs; // the plaintext; or the cipher file and its pad file
    QString outputBase; // the plaintext path P, or Q when decrypting
    qint64 size = 0; // of the plaintext, or of the cipher file
    int parts = 0; // 0 when processed whole
    std::optional<QByteArray> padSlice;
    QString failure; // empty while all is well
};

// What differs between encryption and decryption in a batch.
struct BatchKind
{
    std::function<void(const FileEntry &, std::optional<int>)> transform;
    std::function<void(const FileEntry &)> stitch;
    std::function<QStringList(const FileEntry &, int part)> partOutputs;
    std::function<QStringList(const FileEntry &)> finalOutputs;
};

QString comparablePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool pathIsTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link blocks creation too
}

// Why a listed input cannot be used, or an empty string.
QString unusableInput(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), systemReason(ENOENT));
    if (info.isDir())
        return QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), systemReason(EISDIR));
    if (!info.isFile())
        return QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), NOT_REGULAR_FILE);
    return QString();
}

// Runs the jobs at once on a fresh pool and returns each one's failure, empty
// for those that succeeded.
std::vector<QString> runOnPool(const std::vector<std::function<void()>> &jobs)
{
    std::vector<QString> failures(jobs.size());
    const std::unique_ptr<QThreadPool> pool = getExecutor();
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        pool->start([job = jobs[k], failure = &failures[k]] {
            try {
                job();
            } catch (const CryptError &error) {
                *failure = error.reason();
            } catch (const std::exception &error) {
                *failure = QStringLiteral("Unexpected failure: %1").arg(QString::fromLocal8Bit(error.what()));
            }
        });
    }
    pool->waitForDone();
    return failures;
}

// Removes files this batch created; a file that will not go is named in the failure.
void removeOutputs(FileEntry &file, const QStringList &paths)
{
    for (const QString &path : paths) {
        QFile output(path);
        if (output.exists() && !output.remove())
            file.failure += QStringLiteral(" (%1 could not be removed: %2)")
                                .arg(QDir::toNativeSeparators(path), output.errorString());
    }
}

void failFile(FileEntry &file, const QString &reason)
{
    if (file.failure.isEmpty())
        file.failure = reason;
}

// Brings the outputs of complete files to stable storage before any input is
// deleted. Where syncfs reports write-back errors (Linux 5.8 and later), one
// syncfs per file system does it: measured here about twice as fast as a
// flush per output for a batch of 2,000 small files. Its report covers every
// write-back since the folder was opened, so the folders are opened before
// the batch writes anything. Elsewhere each output is flushed, then its folder.
class OutputFlush
{
public:
    explicit OutputFlush(const std::vector<FileEntry> &files)
    {
#if defined(Q_OS_LINUX)
        m_perFileSystem = QVersionNumber::fromString(QSysInfo::kernelVersion()) >= QVersionNumber(5, 8);
        if (!m_perFileSystem)
            return;
        for (const FileEntry &file : files) {
            const QString folder = outputFolder(file);
            if (!file.failure.isEmpty() || m_folders.contains(folder))
                continue;
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            m_folders.insert(folder, fd >= 0 ? fd : -errno);
        }
#else
        Q_UNUSED(files)
#endif
    }
    OutputFlush(const OutputFlush &) = delete;
    OutputFlush &operator=(const OutputFlush &) = delete;
    ~OutputFlush()
    {
#if defined(Q_OS_LINUX)
        for (const int fd : qAsConst(m_folders)) {
            if (fd >= 0)
                ::close(fd);
        }
#endif
    }

    // Fails every complete file whose outputs could not be flushed, and
    // removes those outputs.
    void run(std::vector<FileEntry> &files, const BatchKind &kind)
    {
        QHash<QString, QString> folderFailures; // folder -> reason, empty when synced
        for (FileEntry &file : files) {
            if (!file.failure.isEmpty())
                continue;
            const QString folder = outputFolder(file);
            try {
                if (!m_perFileSystem) {
                    for (const QString &output : kind.finalOutputs(file))
                        flushFile(output);
                }
                if (!folderFailures.contains(folder))
                    folderFailures.insert(folder, syncFolderOnce(folder));
            } catch (const CryptError &error) {
                failFile(file, error.reason());
            }
            failFile(file, folderFailures.value(folder));
            if (!file.failure.isEmpty())
                removeOutputs(file, kind.finalOutputs(file));
        }
    }

private:
    static QString outputFolder(const FileEntry &file)
    {
        return QFileInfo(file.outputBase).absolutePath();
    }

    static void flushFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            failOn(file, QStringLiteral("Cannot open"));
        syncToDisk(file);
    }

    // The failure of syncing folder (or, per file system, all of it), or "".
    QString syncFolderOnce(const QString &folder)
    {
        try {
#if defined(Q_OS_LINUX)
            if (m_perFileSystem) {
                const int fd = m_folders.value(folder, -ENOENT);
                if (fd < 0)
                    fail(QStringLiteral("Cannot open"), folder, systemReason(-fd));
                struct stat info
                {
                };
                if (::fstat(fd, &info) != 0)
                    fail(QStringLiteral("Cannot read"), folder, systemReason(errno));
                if (!m_deviceFailures.contains(info.st_dev)) {
                    const bool synced = ::syncfs(fd) == 0;
                    m_deviceFailures.insert(info.st_dev,
                        synced ? QString()
                               : QStringLiteral("Cannot flush %1 to disk: %2")
                                     .arg(QDir::toNativeSeparators(folder), systemReason(errno)));
                }
                return m_deviceFailures.value(info.st_dev);
            }
#endif
            syncFolder(folder);
        } catch (const CryptError &error) {
            return error.reason();
        }
        return QString();
    }

    bool m_perFileSystem = false;
#if defined(Q_OS_LINUX)
    QHash<QString, int> m_folders; // output folder -> descriptor opened before writing, or -errno
    QHash<dev_t, QString> m_deviceFailures; // file system -> reason, empty when synced
#endif
};

// Runs a batch whose inputs have been checked: parts and whole files, then
// the stitches, then the flush, then the deletion of the inputs of every
// complete file. Each file succeeds or fails as a whole.
void runBatch(std::vector<FileEntry> &files, const BatchKind &kind, BatchResult &result)
{
    // Nothing may be overwritten: every path the batch will create must be free,
    // and no two files may want the same one.
    QSet<QString> planned;
    for (const FileEntry &file : files) {
        if (!file.failure.isEmpty())
            continue;
        QStringList outputs = kind.finalOutputs(file);
        for (int i = 0; i < file.parts; ++i)
            outputs += kind.partOutputs(file, i);
        for (const QString &output : qAsConst(outputs)) {
            if ((pathIsTaken(output) || planned.contains(comparablePath(output)))
                && !result.existingOutputs.contains(output))
                result.existingOutputs << output;
            planned.insert(comparablePath(output));
        }
    }
    if (!result.existingOutputs.isEmpty()) {
        result.error = BatchResult::Error::OUTPUTS_EXIST;
        return;
    }

    OutputFlush flush(files);

    // Phase 1: whole files and parts, all at once.
    struct PartJob
    {
        std::size_t file;
        std::optional<int> part;
    };
    std::vector<PartJob> partJobs;
    std::vector<std::function<void()>> jobs;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!files[f].failure.isEmpty())
            continue;
        const int count = std::max(files[f].parts, 1);
        for (int i = 0; i < count; ++i) {
            const std::optional<int> part = files[f].parts > 0 ? std::optional<int>(i) : std::nullopt;
            partJobs.push_back({f, part});
            jobs.push_back([&kind, file = files[f], part] { kind.transform(file, part); });
        }
    }
    std::vector<QString> failures = runOnPool(jobs);
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        if (!failures[k].isEmpty())
            failFile(files[partJobs[k].file], failures[k]);
    }
    // A failed file loses the part files its other jobs wrote.
    for (std::size_t k = 0; k < partJobs.size(); ++k) {
        FileEntry &file = files[partJobs[k].file];
        if (!file.failure.isEmpty() && failures[k].isEmpty() && partJobs[k].part)
            removeOutputs(file, kind.partOutputs(file, *partJobs[k].part));
    }

    // Phase 2: join the split files whose parts are all there.
    std::vector<std::size_t> stitched;
    jobs.clear();
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].parts > 0 && files[f].failure.isEmpty()) {
            stitched.push_back(f);
            jobs.push_back([&kind, file = files[f]] { kind.stitch(file); });
        }
    }
    failures = runOnPool(jobs);
    for (std::size_t k = 0; k < stitched.size(); ++k) {
        if (failures[k].isEmpty())
            continue;
        FileEntry &file = files[stitched[k]];
        failFile(file, failures[k]);
        for (int i = 0; i < file.parts; ++i)
            removeOutputs(file, kind.partOutputs(file, i));
    }

    flush.run(files, kind);
    for (FileEntry &file : files) {
        if (!file.failure.isEmpty())
            continue;
        // An input that changed meanwhile may hold data the outputs lack.
        for (const QString &input : qAsConst(file.inputs)) {
            if (QFileInfo(input).size() != file.size) {
                failFile(
                    file, QStringLiteral("%1 changed while it was being read").arg(QDir::toNativeSeparators(input)));
                removeOutputs(file, kind.finalOutputs(file));
                break;
            }
        }
    }

    // A file that failed keeps its inputs, also one that another file shares
    // (one pad file listed for two cipher files).
    QSet<QString> stillNeeded;
    for (const FileEntry &file : files) {
        if (file.failure.isEmpty())
            continue;
        for (const QString &input : file.inputs)
            stillNeeded.insert(comparablePath(input));
    }

    // Only now, and only for complete files, go the inputs: in list order,
    // and for decryption all cipher files before all pad files.
    QSet<QString> deleted;
    for (int slot = 0; slot < 2; ++slot) {
        for (FileEntry &file : files) {
            if (!file.failure.isEmpty() || slot >= file.inputs.size())
                continue;
            const QString input = file.inputs.at(slot);
            if (deleted.contains(comparablePath(input)))
                continue; // one pad file listed for two cipher files
            if (stillNeeded.contains(comparablePath(input))) {
                file.failure = QStringLiteral("The outputs are complete, but %1 was kept: a file that failed needs it")
                                   .arg(QDir::toNativeSeparators(input));
                continue;
            }
            QFile doomed(input);
            if (doomed.remove()) {
                deleted.insert(comparablePath(input));
            } else {
                file.failure = QStringLiteral("The outputs are complete, but %1 could not be deleted: %2")
                                   .arg(QDir::toNativeSeparators(input), doomed.errorString());
            }
        }
    }
}

void collectOutcome(const std::vector<FileEntry> &files, const QStringList &paths, BatchResult &result)
{
    QHash<int, const FileEntry *> byIndex;
    for (const FileEntry &file : files)
        byIndex.insert(file.listIndex, &file);
    for (int i = 0; i < paths.size(); ++i) {
        const FileEntry *file = byIndex.value(i);
        if (!file)
            continue;
        if (file->failure.isEmpty()) {
            if (result.error == BatchResult::Error::NONE)
                result.succeededPaths << paths.at(i);
        } else {
            result.failedFiles << FileFailure {paths.at(i), file->failure};
        }
    }
}

} // namespace

std::unique_ptr<QThreadPool> getExecutor()
{
    // Threads on every system: the jobs share no memory, so worker processes
    // would isolate nothing more and only copy each pad into another process.
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(QThread::idealThreadCount());
    return pool;
}

BatchResult encryptPaths(const QStringList &paths, const std::optional<QByteArray> &randomBytesExt)
{
    BatchResult result;
    std::vector<FileEntry> files;
    qint64 total = 0;
    for (int i = 0; i < paths.size(); ++i) {
        FileEntry file;
        file.listIndex = i;
        file.inputs = QStringList {paths.at(i)};
        file.outputBase = paths.at(i);
        file.failure = unusableInput(paths.at(i));
        if (file.failure.isEmpty()) {
            file.size = QFileInfo(paths.at(i)).size();
            file.parts = partCount(file.size);
            total += file.size;
        }
        files.push_back(file);
    }
    if (randomBytesExt && randomBytesExt->size() < total) {
        result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
        collectOutcome(files, paths, result);
        return result;
    }
    // Each file's pad is the next stretch of the external pad, in list order.
    qint64 doneBytes = 0;
    for (FileEntry &file : files) {
        if (!randomBytesExt || !file.failure.isEmpty())
            continue;
        file.padSlice = randomBytesExt->mid(static_cast<int>(doneBytes), static_cast<int>(file.size));
        doneBytes += file.size;
    }

    BatchKind kind;
    kind.transform
        = [](const FileEntry &file, std::optional<int> part) { encryptPart(file.outputBase, part, file.padSlice); };
    kind.stitch = [](const FileEntry &file) { stitchEncryptionParts(file.outputBase, file.parts); };
    kind.partOutputs = [](const FileEntry &file, int part) {
        return QStringList {partPath(file.outputBase, part, QStringLiteral("otp")),
            partPath(file.outputBase, part, QStringLiteral("crypt"))};
    };
    kind.finalOutputs = [](const FileEntry &file) {
        return QStringList {file.outputBase + QLatin1String(".otp"), file.outputBase + QLatin1String(".crypt")};
    };
    runBatch(files, kind, result);
    collectOutcome(files, paths, result);
    return result;
}

BatchResult decryptPaths(const QStringList &cryptPaths, const QStringList &otpPaths)
{
    BatchResult result;
    if (cryptPaths.size() != otpPaths.size()) {
        result.error = BatchResult::Error::LIST_LENGTH_MISMATCH;
        return result;
    }
    std::vector<FileEntry> files;
    for (int i = 0; i < cryptPaths.size(); ++i) {
        FileEntry file;
        file.listIndex = i;
        file.inputs = QStringList {cryptPaths.at(i), otpPaths.at(i)};
        file.outputBase = plaintextPath(cryptPaths.at(i));
        file.failure = unusableInput(cryptPaths.at(i));
        failFile(file, unusableInput(otpPaths.at(i)));
        if (file.outputBase.isEmpty())
            failFile(file,
                QStringLiteral("%1 has no extension to remove, so there is no name for the decrypted file")
                    .arg(QDir::toNativeSeparators(cryptPaths.at(i))));
        if (comparablePath(cryptPaths.at(i)) == comparablePath(otpPaths.at(i)))
            failFile(
                file, QStringLiteral("%1 is given as its own pad file").arg(QDir::toNativeSeparators(otpPaths.at(i))));
        files.push_back(file);
    }
    // All cipher sizes, then all pad sizes; the first pair that differs stops the batch.
    std::vector<qint64> cryptSizes;
    std::vector<qint64> otpSizes;
    for (const FileEntry &file : files)
        cryptSizes.push_back(QFileInfo(file.inputs.at(0)).size());
    for (const FileEntry &file : files)
        otpSizes.push_back(QFileInfo(file.inputs.at(1)).size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].failure.isEmpty())
            continue;
        if (cryptSizes[i] != otpSizes[i]) {
            std::printf("cryptsize = %lld, otpsize = %lld\n", static_cast<long long>(cryptSizes[i]),
                static_cast<long long>(otpSizes[i]));
            std::fflush(stdout);
            result.error = BatchResult::Error::PAD_SIZE_MISMATCH;
            const QString reason
                = QStringLiteral("The pad file %1 has %2 bytes, the cipher file %3 has %4")
                      .arg(QDir::toNativeSeparators(otpPaths.at(int(i))), QString::number(otpSizes[i]),
                          QDir::toNativeSeparators(cryptPaths.at(int(i))), QString::number(cryptSizes[i]));
            result.failedFiles << FileFailure {cryptPaths.at(int(i)), reason};
            return result;
        }
        files[i].size = cryptSizes[i];
        files[i].parts = partCount(cryptSizes[i]);
    }

    BatchKind kind;
    kind.transform = [](const FileEntry &file, std::optional<int> part) {
        decryptPart(file.inputs.at(0), file.inputs.at(1), part);
    };
    kind.stitch = [](const FileEntry &file) { stitchDecryptionParts(file.outputBase, file.parts); };
    kind.partOutputs = [](const FileEntry &file, int part) {
        return QStringList {partPath(file.outputBase, part, QStringLiteral("part"))};
    };
    kind.finalOutputs = [](const FileEntry &file) { return QStringList {file.outputBase}; };
    runBatch(files, kind, result);
    collectOutcome(files, cryptPaths, result);
    return result;
}

namespace {

qint64 currentSize(const QString &path)
{
    return QFileInfo(path).size(); // 0 for a missing file or any other failure
}

// The loop behind both watchers. A file above MAX_PART_SIZE counts half while
// its parts are written and the other half while its joined file grows.
void watchProgress(const QStringList &paths, bool encrypting, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded)
{
    std::vector<qint64> sizes;
    qint64 total = 0;
    for (const QString &path : paths) {
        sizes.push_back(currentSize(path));
        total += sizes.back();
    }
    if (total == 0)
        return;

    for (;;) {
        // Read before measuring, so that the last report sees the batch's final files.
        const bool ended = batchEnded && batchEnded->isSet();
        double sum = 0;
        for (int i = 0; i < paths.size(); ++i) {
            const qint64 size = sizes[std::size_t(i)];
            const QString base = encrypting ? paths.at(i) : plaintextPath(paths.at(i));
            const QString output = encrypting ? base + QLatin1String(".crypt") : base;
            if (size <= MAX_PART_SIZE) {
                sum += currentSize(output);
            } else if (QFileInfo::exists(output)) {
                sum += currentSize(output) / 2.0 + size / 2.0;
            } else {
                const int count = partCount(size);
                for (int part = 0; part < count; ++part)
                    sum += currentSize(
                               partPath(base, part, encrypting ? QStringLiteral("crypt") : QStringLiteral("part")))
                        / 2.0;
            }
        }
        progressReporter(sum / double(total) * progressMod + progressOffset);
        if (batchEnded)
            batchEnded->waitFor(SLEEP_TIME);
        else
            std::this_thread::sleep_for(SLEEP_TIME);
        if (sum >= double(total) || ended)
            return;
    }
}

} // namespace

void EndSignal::set()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

bool EndSignal::isSet() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}

bool EndSignal::waitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_set; });
}

BatchResult cryptPathsWithProgress(const QStringList &paths, const QStringList &otpPaths,
    const CryptFunction &cryptFunc, const WatcherFunction &watcherFunc, bool isEncryption,
    const ProgressReporter &progressReporter, const std::optional<QByteArray> &randomBytesExt, int progressMod,
    int progressOffset)
{
    BatchResult result;
    EndSignal workerEnded;
    EndSignal watcherEnded;
    std::thread watcher([&] {
        try {
            watcherFunc(paths, progressReporter, progressMod, progressOffset, &workerEnded);
        } catch (...) {
            // Progress is only an estimate; the batch goes on without it.
        }
        watcherEnded.set();
    });
    std::thread worker([&] {
        try {
            result = isEncryption ? cryptFunc(paths, QStringList(), randomBytesExt)
                                  : cryptFunc(paths, otpPaths, std::nullopt);
        } catch (const std::exception &error) {
            // Which files got done is unknown: none is reported as a success.
            const QString reason = QStringLiteral("Unexpected failure: ") + QString::fromLocal8Bit(error.what());
            for (const QString &path : paths)
                result.failedFiles << FileFailure {path, reason};
        }
        workerEnded.set();
    });
    while (!workerEnded.waitFor(SLEEP_TIME)) { }
    while (!watcherEnded.waitFor(SLEEP_TIME)) { }
    worker.join();
    watcher.join();
    return result;
}

BatchResult encryptPathsWithProgress(const QStringList &plainPaths, const ProgressReporter &progressReporter,
    const std::optional<QByteArray> &randomBytesExt, int progressMod, int progressOffset)
{
    const CryptFunction batch
        = [](const QStringList &paths, const QStringList &, const std::optional<QByteArray> &padBytes) {
              return encryptPaths(paths, padBytes);
          };
    return cryptPathsWithProgress(plainPaths, QStringList(), batch, watchEncryptionProgress, true, progressReporter,
        randomBytesExt, progressMod, progressOffset);
}

BatchResult decryptPathsWithProgress(const QStringList &cryptPaths, const QStringList &otpPaths,
    const ProgressReporter &progressReporter, int progressMod, int progressOffset)
{
    const CryptFunction batch = [](const QStringList &paths, const QStringList &pads,
                                    const std::optional<QByteArray> &) { return decryptPaths(paths, pads); };
    return cryptPathsWithProgress(cryptPaths, otpPaths, batch, watchDecryptionProgress, false, progressReporter,
        std::nullopt, progressMod, progressOffset);
}

void watchEncryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded)
{
    watchProgress(paths, true, progressReporter, progressMod, progressOffset, batchEnded);
}

void watchDecryptionProgress(const QStringList &paths, const ProgressReporter &progressReporter, int progressMod,
    int progressOffset, const EndSignal *batchEnded)
{
    watchProgress(paths, false, progressReporter, progressMod, progressOffset, batchEnded);
}
