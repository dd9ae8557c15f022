#pragma once

#include "crypt/crypt.h"
#include "crypt/fileio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <optional>

// Part file names and the XOR, beside the transforms declared in crypt.h.

// encryptPart and decryptPart as a batch runs them, with the state of each
// input recorded when the batch started: an input that is no longer that file
// in that state, when it is opened or after its last read, fails with
// CHANGED. The part (or the whole file, without partNo) is written in place,
// at its own offset, into the outputs the batch created, so that parts run
// at once on several threads fill one file and no join is needed. With stop
// requested, they fail with STOPPED before their next block. Every block
// written adds its length (of plaintext) to written, when given.
void encryptRecordedPart(const QString &plainPath, const FileState &recorded, std::optional<int> partNo,
    const std::optional<QByteArray> &randomBytesExt, FileHandle &pad, FileHandle &cipher, const StopRequest *stop,
    std::atomic<qint64> *written);
void decryptRecordedPart(const QString &cryptPath, const FileState &cryptRecorded, const QString &otpPath,
    const FileState &otpRecorded, std::optional<int> partNo, FileHandle &out, const StopRequest *stop,
    std::atomic<qint64> *written);

// One joined file: its parts, in order, and the file they go into.
struct Join
{
    QStringList parts;
    QString target;
};
// Makes each target from its parts, in order, deleting each part once it is
// appended (only a regular file with one name, removePrivateFile). Targets are
// created exclusively and get the permission bits of their parts. All or
// nothing: on failure the targets made here go again (the parts appended so
// far are gone too). With stop requested, fails with STOPPED before the next
// part. Returns the state of each target as joined. A part that would not go
// is added to notRemoved, when given, and the join goes on; without it, it
// fails the join.
QList<FileState> joinParts(
    const QList<Join> &joins, const StopRequest *stop, QList<CryptFailure> *notRemoved = nullptr);

// A name no user's file has: where batch batchId writes an output of the file
// at listIndex in its list (role "otp", "crypt" or "plain"), or one part of
// it, until it is complete. Hidden, in base's folder, with the batch's id, the
// list index, the part and the role; the start of base's own name is kept for
// the eye, shortened so that the whole name fits in NAME_BYTES.
QString privatePath(
    const QString &base, const QString &batchId, int listIndex, std::optional<int> part, const QString &role);
// Whether path's name is one that privatePath makes for batch batchId.
bool isPrivatePathOf(const QString &path, const QString &batchId);
// Whether path's name has the form of privatePath's, for any batch.
bool hasPrivateName(const QString &path);
// The user never listed the private names: a failure on one of batch
// batchId's is told about listedFile, with the output it concerns. Any other
// failure, and NOT_OWN (a file the user may look at), stays as it is.
CryptFailure aboutListedFile(CryptFailure failure, const QString &listedFile, const QString &batchId);

// The longest file name, in bytes, that the file systems Tarvel meets take.
inline constexpr int NAME_BYTES = 255;

// Whether cipher XOR pad is plain, byte for byte (all three of one length).
// Reads regular files only, never through a link; throws when one cannot be read.
bool outputsMatch(const QString &plainPath, const QString &padPath, const QString &cipherPath);

// The part file base + "." + index + "." + kind ("otp", "crypt" or "part").
QString partPath(const QString &base, int index, const QString &kind);
// The part files 0 .. count - 1 of base, of one kind.
QStringList partPaths(const QString &base, int count, const QString &kind);

// data[i] ^= key[i] for size bytes.
void xorInto(unsigned char *__restrict data, const unsigned char *__restrict key, qint64 size);
