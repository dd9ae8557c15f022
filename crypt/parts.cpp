#include "crypt/parts.h"

#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/osrandom.h"
#include "crypt/runhook.h"
#include "crypt/storagesync.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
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

// Smaller outputs are left to the batch's flush: written one by one, each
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

QList<FileState> encryptRecorded(const QString &plainPath, const std::optional<FileState> &recorded,
    std::optional<int> partNo, const std::optional<QByteArray> &randomBytesExt, const QString &padPath,
    const QString &cipherPath, const StopRequest *stop)
{
    const qint64 start = partNo ? qint64(*partNo) * MAX_PART_SIZE : 0;
    failIfStopped(stop, plainPath);

    FileHandle input(plainPath);
    const FileState plain = openRecorded(input, recorded);
    CreatedFiles created;
    FileHandle &pad = created.create(padPath, PAD_PERMISSIONS);
    // The cipher reveals nothing alone: it may be as readable as the plaintext was.
    FileHandle &cipher = created.create(cipherPath, plain.permissions);
    if (start > 0)
        seekTo(input, start);

    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> freshKey;
    if (!randomBytesExt)
        freshKey.reset(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        if (done > 0)
            failIfStopped(stop, plainPath);
        const qint64 want = std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done);
        const qint64 length = readBlock(input, data.get(), want);
        if (done == 0)
            reachRunPoint(RunPoint::FIRST_BLOCK_READ, plainPath);
        if (length == 0)
            break;
        const unsigned char *key = freshKey.get();
        if (randomBytesExt) {
            const qint64 keyStart = start + done;
            if (keyStart + length > randomBytesExt->size())
                fail(Kind::PAD_TOO_SHORT, plainPath);
            key = reinterpret_cast<const unsigned char *>(randomBytesExt->constData()) + keyStart;
        } else {
            try {
                fillFromOsRandom(freshKey.get(), static_cast<std::size_t>(length));
            } catch (const std::system_error &error) {
                CryptFailure failure {Kind::RANDOM_SOURCE, plainPath};
                failure.systemText = QString::fromLocal8Bit(error.what());
                throw CryptError(failure);
            }
        }
        xorInto(data.get(), key, length);
        writeBlock(pad, key, length);
        writeBlock(cipher, data.get(), length);
        done += length;
        if (length < want) {
            failIfStopped(stop, plainPath); // as before the next block
            break; // the end of the file: no need to read on
        }
    }
    const FileState afterRead = stateOf(input);
    if (done != expectedPartLength(afterRead.size, partNo))
        fail(Kind::CHANGED, plainPath);
    checkReadUnchanged(input, plain, afterRead);
    // A whole file's outputs are final: their write-back starts now, so that
    // the batch's flush finds little left to do. Part files are joined and
    // deleted: a part deleted before its write-back is never written at all.
    if (!partNo && done >= EARLY_WRITEBACK_SIZE) {
        startWriteback(pad, 0, done);
        startWriteback(cipher, 0, done);
    }
    const QList<FileState> written {stateOf(pad), stateOf(cipher)};
    created.commit();
    return written;
}

QList<FileState> decryptRecorded(const QString &cryptPath, const std::optional<FileState> &cryptRecorded,
    const QString &otpPath, const std::optional<FileState> &otpRecorded, std::optional<int> partNo,
    const QString &target, const StopRequest *stop)
{
    const qint64 start = partNo ? qint64(*partNo) * MAX_PART_SIZE : 0;
    failIfStopped(stop, cryptPath);

    // The inputs are opened first: the output takes the cipher file's permission bits.
    FileHandle pad(otpPath);
    const FileState padState = openRecorded(pad, otpRecorded);
    FileHandle cipher(cryptPath);
    const FileState cipherState = openRecorded(cipher, cryptRecorded);
    CreatedFiles created;
    FileHandle &out = created.create(target, cipherState.permissions);
    if (start > 0) {
        seekTo(pad, start);
        seekTo(cipher, start);
    }

    std::unique_ptr<unsigned char[]> padBlock(new unsigned char[IO_BLOCK_SIZE]);
    std::unique_ptr<unsigned char[]> data(new unsigned char[IO_BLOCK_SIZE]);
    qint64 done = 0;
    while (done < MAX_PART_SIZE) {
        if (done > 0)
            failIfStopped(stop, cryptPath);
        const qint64 want = std::min(IO_BLOCK_SIZE, MAX_PART_SIZE - done);
        const qint64 padLength = readBlock(pad, padBlock.get(), want);
        const qint64 length = readBlock(cipher, data.get(), want);
        if (done == 0)
            reachRunPoint(RunPoint::FIRST_BLOCK_READ, cryptPath);
        if (padLength == 0 || length == 0)
            break;
        if (padLength != length)
            failLength(otpPath, cryptPath);
        xorInto(data.get(), padBlock.get(), length);
        writeBlock(out, data.get(), length);
        done += length;
        if (length < want) {
            failIfStopped(stop, cryptPath);
            break; // as in encryptRecorded
        }
    }
    const FileState padAfterRead = stateOf(pad);
    const FileState cipherAfterRead = stateOf(cipher);
    if (padAfterRead.size != cipherAfterRead.size)
        failLength(otpPath, cryptPath);
    if (done != expectedPartLength(cipherAfterRead.size, partNo))
        fail(Kind::CHANGED, cryptPath);
    checkReadUnchanged(pad, padState, padAfterRead);
    checkReadUnchanged(cipher, cipherState, cipherAfterRead);
    if (!partNo && done >= EARLY_WRITEBACK_SIZE)
        startWriteback(out, 0, done); // as encryptRecorded does
    const QList<FileState> written {stateOf(out)};
    created.commit();
    return written;
}

} // namespace

void encryptPart(const QString &plainPath, std::optional<int> partNo, const std::optional<QByteArray> &randomBytesExt)
{
    const QString base = partNo ? plainPath + QLatin1Char('.') + QString::number(*partNo) : plainPath;
    encryptRecorded(plainPath, std::nullopt, partNo, randomBytesExt, base + QLatin1String(".otp"),
        base + QLatin1String(".crypt"), nullptr);
}

QList<FileState> encryptRecordedPart(const QString &plainPath, const FileState &recorded, std::optional<int> partNo,
    const std::optional<QByteArray> &randomBytesExt, const QString &padPath, const QString &cipherPath,
    const StopRequest *stop)
{
    return encryptRecorded(plainPath, recorded, partNo, randomBytesExt, padPath, cipherPath, stop);
}

void decryptPart(const QString &cryptPath, const QString &otpPath, std::optional<int> partNo)
{
    const QString plainPath = plaintextPath(cryptPath);
    if (plainPath.isEmpty())
        fail(Kind::NO_PLAINTEXT_NAME, cryptPath);
    const QString target = partNo ? partPath(plainPath, *partNo, QStringLiteral("part")) : plainPath;
    decryptRecorded(cryptPath, std::nullopt, otpPath, std::nullopt, partNo, target, nullptr);
}

QList<FileState> decryptRecordedPart(const QString &cryptPath, const FileState &cryptRecorded, const QString &otpPath,
    const FileState &otpRecorded, std::optional<int> partNo, const QString &outputPath, const StopRequest *stop)
{
    return decryptRecorded(cryptPath, cryptRecorded, otpPath, otpRecorded, partNo, outputPath, stop);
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
