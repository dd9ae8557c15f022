#include "crypt/parts.h"

#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/osrandom.h"
#include "crypt/runhook.h"
#include "crypt/storagesync.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

using Kind = CryptFailure::Kind;

// Reads and writes move this many bytes at a time: a whole number of pad
// blocks, large enough to keep system calls cheap, small enough to stay in
// the page cache's fast path.
constexpr qint64 IO_BLOCK_SIZE = 16 * MAX_SUBPART_SIZE;

// Smaller ranges are left to the batch's flush: written one by one, each
// would be a write of its own, where a flush of many together merges them.
constexpr qint64 EARLY_WRITEBACK_SIZE = 1024 * 1024;

// Between the eye-friendly start of a private name and the batch's id.
const QString PRIVATE_MARK = QStringLiteral(".tarvel-");

qint64 expectedPartLength(qint64 fileSize, std::optional<int> partNo)
{
    if (!partNo)
        return fileSize;
    const qint64 start = qint64(*partNo) * MAX_PART_SIZE;
    return std::clamp<qint64>(fileSize - start, 0, MAX_PART_SIZE);
}

[[noreturn]] void fail(Kind kind, const QString &path)
{
    throw CryptError(CryptFailure(kind, path));
}

// The pad file and the cipher file being decrypted differ in length.
[[noreturn]] void failLength(const QString &otpPath, const QString &cryptPath)
{
    CryptFailure failure {Kind::LENGTH_MISMATCH, otpPath};
    failure.otherPath = cryptPath;
    throw CryptError(failure);
}

// Opens input; with a record, it must still be the file and in the state
// recorded. Returns the record, or the state found when there is none.
FileState openRecorded(FileHandle &input, const std::optional<FileState> &recorded)
{
    // A batch looked at its inputs when it started: no need to look again before opening.
    const FileState opened = openInput(input, !recorded);
    if (!recorded)
        return opened;
    if (!opened.isUnchangedSince(*recorded))
        fail(Kind::CHANGED, input.path);
    return *recorded;
}

// After the last read: the data read must be the data recorded.
void checkReadUnchanged(const FileHandle &input, const FileState &recorded, const FileState &afterRead)
{
    if (!afterRead.wasReadUnchanged(recorded))
        fail(Kind::CHANGED, input.path);
}

void failIfStopped(const StopRequest *stop, const QString &path)
{
    if (stop && stop->isRequested())
        fail(Kind::STOPPED, path);
}

} // namespace

QString newBatchId()
{
    unsigned char random[8];
    fillFromOsRandom(random, sizeof random);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex());
}

QString privatePath(
    const QString &base, const QString &batchId, int listIndex, std::optional<int> part, const QString &role)
{
    const int nameStart = base.lastIndexOf(QLatin1Char('/')) + 1;
    QString suffix = PRIVATE_MARK + batchId + QLatin1Char('-') + QString::number(listIndex);
    if (part)
        suffix += QLatin1Char('.') + QString::number(*part);
    suffix += QLatin1Char('.') + role;
    // The name's start is only for the eye: cut, at a whole character, so that
    // a name of any length leaves room for the part that makes it private.
    QString stem = base.mid(nameStart);
    const int room = NAME_BYTES - 1 - int(QFile::encodeName(suffix).size());
    while (!stem.isEmpty() && QFile::encodeName(stem).size() > room) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.at(stem.size() - 1).isHighSurrogate())
            stem.chop(1);
    }
    return base.left(nameStart) + QLatin1Char('.') + stem + suffix;
}

bool hasPrivateName(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^\\..*\\.tarvel-[0-9a-f]{16}-\\d+(\\.\\d+)?\\.[a-z]+$"));
    return form.match(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)).hasMatch();
}

bool isPrivatePathOf(const QString &path, const QString &batchId)
{
    if (batchId.size() < 16)
        return false;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.startsWith(QLatin1Char('.')) && name.contains(PRIVATE_MARK + batchId + QLatin1Char('-'));
}

CryptFailure aboutListedFile(CryptFailure failure, const QString &listedFile, const QString &batchId)
{
    if (failure.kind == CryptFailure::Kind::NOT_OWN || !isPrivatePathOf(failure.path, batchId))
        return failure;
    const QString role = failure.path.mid(failure.path.lastIndexOf(QLatin1Char('.')) + 1);
    if (role == QLatin1String("otp"))
        failure.output = CryptFailure::Output::PAD;
    else if (role == QLatin1String("crypt"))
        failure.output = CryptFailure::Output::CIPHER;
    else
        failure.output = CryptFailure::Output::PLAINTEXT;
    failure.path = listedFile;
    return failure;
}

QList<FileState> joinParts(const QList<Join> &joins, const StopRequest *stop, QList<CryptFailure> *notRemoved)
{
    CreatedFiles created;
    QList<FileState> joined;
    for (const Join &join : joins) {
        const int permissions = join.parts.isEmpty() ? PAD_PERMISSIONS : stateAt(join.parts.first()).permissions;
        FileHandle &out = created.create(join.target, permissions);
        qint64 offset = 0;
        for (const QString &part : join.parts) {
            failIfStopped(stop, join.target);
            const qint64 start = offset;
            appendWholeFile(out, offset, part);
            startWriteback(out, start, offset - start);
            // A part that stays takes nothing from the joined file: it is named, not fatal.
            if (const auto failure = removePrivateFile(part)) {
                if (!notRemoved)
                    throw CryptError(*failure);
                *notRemoved << *failure;
            }
            reachRunPoint(RunPoint::PART_APPENDED, part);
        }
        joined << stateOf(out);
    }
    created.commit();
    return joined;
}

bool outputsMatch(const QString &plainPath, const QString &padPath, const QString &cipherPath)
{
    FileHandle plain(plainPath);
    FileHandle pad(padPath);
    FileHandle cipher(cipherPath);
    const qint64 size = openInput(plain).size;
    if (openInput(pad).size != size || openInput(cipher).size != size)
        return false;
    std::unique_ptr<unsigned char[]> plainBlock(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> padBlock(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> cipherBlock(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < size) {
        const qint64 want = std::min(IO_BLOCK_SIZE, size - done);
        const qint64 length = readBlock(plain, plainBlock.get(), want);
        if (length == 0 || readBlock(pad, padBlock.get(), length) != length
            || readBlock(cipher, cipherBlock.get(), length) != length)
            return false;
        xorInto(cipherBlock.get(), padBlock.get(), length);
        if (std::memcmp(cipherBlock.get(), plainBlock.get(), static_cast<std::size_t>(length)) != 0)
            return false;
        done += length;
    }
    return true;
}

QString partPath(const QString &base, int index, const QString &kind)
{
    return base + QLatin1Char('.') + QString::number(index) + QLatin1Char('.') + kind;
}

QStringList partPaths(const QString &base, int count, const QString &kind)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << partPath(base, i, kind);
    return paths;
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

QString plaintextPath(const QString &cryptPath)
{
    const int nameStart = cryptPath.lastIndexOf(QLatin1Char('/')) + 1;
    // A dot that starts the name (".crypt") would leave no name at all.
    const int dot = cryptPath.lastIndexOf(QLatin1Char('.'));
    return dot <= nameStart ? QString() : cryptPath.left(dot);
}

QString padPathOf(const QString &cryptPath)
{
    const QString plain = plaintextPath(cryptPath);
    return plain.isEmpty() ? QString() : plain + QStringLiteral(".otp");
}

int partCount(qint64 size)
{
    return size > MAX_PART_SIZE ? static_cast<int>(size / MAX_PART_SIZE) + 1 : 0;
}

namespace {

// The part of a file that partNo names (the whole file without one), and the
// file's input opened for it, at its start.
struct Range
{
    qint64 start = 0;
    std::optional<int> partNo;
};

Range rangeOf(std::optional<int> partNo)
{
    return {partNo ? qint64(*partNo) * MAX_PART_SIZE : 0, partNo};
}

void addWritten(std::atomic<qint64> *written, qint64 length)
{
    if (written)
        written->fetch_add(length, std::memory_order_relaxed);
}

// Encrypts one range of the open input into pad and cipher, written from
// outputOffset on; returns the bytes written to each. plain is the input's
// recorded state: a change while it is read fails with CHANGED.
qint64 encryptRange(FileHandle &input, const FileState &plain, const Range &range,
    const std::optional<QByteArray> &randomBytesExt, FileHandle &pad, FileHandle &cipher, qint64 outputOffset,
    const StopRequest *stop, std::atomic<qint64> *written)
{
    if (range.start > 0)
        seekTo(input, range.start);
    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> freshKey;
    if (!randomBytesExt)
        freshKey.reset(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        if (done > 0)
            failIfStopped(stop, input.path);
        const qint64 want = std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done);
        const qint64 length = readBlock(input, data.get(), want);
        if (done == 0)
            reachRunPoint(RunPoint::FIRST_BLOCK_READ, input.path);
        if (length == 0)
            break;
        const unsigned char *key = freshKey.get();
        if (randomBytesExt) {
            const qint64 keyStart = range.start + done;
            if (keyStart + length > randomBytesExt->size())
                fail(Kind::PAD_TOO_SHORT, input.path);
            key = reinterpret_cast<const unsigned char *>(randomBytesExt->constData()) + keyStart;
        } else {
            try {
                fillFromOsRandom(freshKey.get(), static_cast<std::size_t>(length));
            } catch (const std::system_error &error) {
                CryptFailure failure {Kind::RANDOM_SOURCE, input.path};
                failure.systemText = QString::fromLocal8Bit(error.what());
                throw CryptError(failure);
            }
        }
        xorInto(data.get(), key, length);
        writeBlockAt(pad, key, length, outputOffset + done);
        writeBlockAt(cipher, data.get(), length, outputOffset + done);
        done += length;
        addWritten(written, length);
        if (length < want) {
            failIfStopped(stop, input.path); // as before the next block
            break; // the end of the file: no need to read on
        }
    }
    const FileState afterRead = stateOf(input);
    if (done != expectedPartLength(afterRead.size, range.partNo))
        fail(Kind::CHANGED, input.path);
    checkReadUnchanged(input, plain, afterRead);
    return done;
}

// Decrypts one range of the open cipher and pad files into out, written
// from outputOffset on; returns the bytes written.
qint64 decryptRange(FileHandle &cipher, const FileState &cipherState, FileHandle &pad, const FileState &padState,
    const Range &range, FileHandle &out, qint64 outputOffset, const StopRequest *stop, std::atomic<qint64> *written)
{
    if (range.start > 0) {
        seekTo(pad, range.start);
        seekTo(cipher, range.start);
    }
    std::unique_ptr<unsigned char[]> padBlock(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        if (done > 0)
            failIfStopped(stop, cipher.path);
        const qint64 want = std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done);
        const qint64 padLength = readBlock(pad, padBlock.get(), want);
        const qint64 length = readBlock(cipher, data.get(), want);
        if (done == 0)
            reachRunPoint(RunPoint::FIRST_BLOCK_READ, cipher.path);
        if (padLength == 0 || length == 0)
            break;
        if (padLength != length)
            failLength(pad.path, cipher.path);
        xorInto(data.get(), padBlock.get(), length);
        writeBlockAt(out, data.get(), length, outputOffset + done);
        done += length;
        addWritten(written, length);
        if (length < want) {
            failIfStopped(stop, cipher.path);
            break; // as in encryptRange
        }
    }
    const FileState padAfterRead = stateOf(pad);
    const FileState cipherAfterRead = stateOf(cipher);
    if (padAfterRead.size != cipherAfterRead.size)
        failLength(pad.path, cipher.path);
    if (done != expectedPartLength(cipherAfterRead.size, range.partNo))
        fail(Kind::CHANGED, cipher.path);
    checkReadUnchanged(pad, padState, padAfterRead);
    checkReadUnchanged(cipher, cipherState, cipherAfterRead);
    return done;
}

// The outputs of a batch are written in place, each part at its offset:
// their write-back starts as soon as a range is written, so that the
// batch's flush finds little left to do.
void startWritebackOf(FileHandle &output, qint64 offset, qint64 length)
{
    if (length >= EARLY_WRITEBACK_SIZE)
        startWriteback(output, offset, length);
}

} // namespace

void encryptPart(const QString &plainPath, std::optional<int> partNo, const std::optional<QByteArray> &randomBytesExt)
{
    const QString base = partNo ? plainPath + QLatin1Char('.') + QString::number(*partNo) : plainPath;
    FileHandle input(plainPath);
    const FileState plain = openInput(input);
    CreatedFiles created;
    FileHandle &pad = created.create(base + QLatin1String(".otp"), PAD_PERMISSIONS);
    // The cipher reveals nothing alone: it may be as readable as the plaintext was.
    FileHandle &cipher = created.create(base + QLatin1String(".crypt"), plain.permissions);
    // A part file is joined and deleted: one deleted before its write-back is never written at all.
    const qint64 done = encryptRange(input, plain, rangeOf(partNo), randomBytesExt, pad, cipher, 0, nullptr, nullptr);
    if (!partNo) {
        startWritebackOf(pad, 0, done);
        startWritebackOf(cipher, 0, done);
    }
    created.commit();
}

void encryptRecordedPart(const QString &plainPath, const FileState &recorded, std::optional<int> partNo,
    const std::optional<QByteArray> &randomBytesExt, FileHandle &pad, FileHandle &cipher, const StopRequest *stop,
    std::atomic<qint64> *written)
{
    const Range range = rangeOf(partNo);
    failIfStopped(stop, plainPath);
    FileHandle input(plainPath);
    const FileState plain = openRecorded(input, recorded);
    const qint64 done = encryptRange(input, plain, range, randomBytesExt, pad, cipher, range.start, stop, written);
    startWritebackOf(pad, range.start, done);
    startWritebackOf(cipher, range.start, done);
    if (partNo)
        reachRunPoint(RunPoint::PART_WRITTEN, plainPath);
}

void decryptPart(const QString &cryptPath, const QString &otpPath, std::optional<int> partNo)
{
    const QString plainPath = plaintextPath(cryptPath);
    if (plainPath.isEmpty())
        fail(Kind::NO_PLAINTEXT_NAME, cryptPath);
    const QString target = partNo ? partPath(plainPath, *partNo, QStringLiteral("part")) : plainPath;
    // The inputs are opened first: the output takes the cipher file's permission bits.
    FileHandle pad(otpPath);
    const FileState padState = openInput(pad);
    FileHandle cipher(cryptPath);
    const FileState cipherState = openInput(cipher);
    CreatedFiles created;
    FileHandle &out = created.create(target, cipherState.permissions);
    const qint64 done = decryptRange(cipher, cipherState, pad, padState, rangeOf(partNo), out, 0, nullptr, nullptr);
    if (!partNo)
        startWritebackOf(out, 0, done);
    created.commit();
}

void decryptRecordedPart(const QString &cryptPath, const FileState &cryptRecorded, const QString &otpPath,
    const FileState &otpRecorded, std::optional<int> partNo, FileHandle &out, const StopRequest *stop,
    std::atomic<qint64> *written)
{
    const Range range = rangeOf(partNo);
    failIfStopped(stop, cryptPath);
    FileHandle pad(otpPath);
    const FileState padState = openRecorded(pad, otpRecorded);
    FileHandle cipher(cryptPath);
    const FileState cipherState = openRecorded(cipher, cryptRecorded);
    const qint64 done = decryptRange(cipher, cipherState, pad, padState, range, out, range.start, stop, written);
    startWritebackOf(out, range.start, done);
    if (partNo)
        reachRunPoint(RunPoint::PART_WRITTEN, cryptPath);
}

void stitchEncryptionParts(const QString &path, int partCount)
{
    // The pad is joined first: the cipher file only appears once the pad file
    // is complete, which the progress watcher relies on.
    joinParts({{partPaths(path, partCount, QStringLiteral("otp")), path + QLatin1String(".otp")},
                  {partPaths(path, partCount, QStringLiteral("crypt")), path + QLatin1String(".crypt")}},
        nullptr);
}

void stitchDecryptionParts(const QString &targetPath, int partCount)
{
    joinParts({{partPaths(targetPath, partCount, QStringLiteral("part")), targetPath}}, nullptr);
}
