#pragma once

#include "crypt/fileio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Part file names and the XOR, beside the transforms declared in crypt.h.

// encryptPart and decryptPart as a batch runs them, with the state of each
// input recorded when the batch started: an input that is no longer that file
// in that state, when it is opened or after its last read, fails with
// CHANGED. The outputs take their permission bits from the records. (The
// transforms of crypt.h record their inputs as they open them.)
void encryptRecordedPart(const QString &plainPath, const FileState &recorded, std::optional<int> partNo,
    const std::optional<QByteArray> &randomBytesExt);
void decryptRecordedPart(const QString &cryptPath, const FileState &cryptRecorded, const QString &otpPath,
    const FileState &otpRecorded, std::optional<int> partNo);

// The part file base + "." + index + "." + kind ("otp", "crypt" or "part").
QString partPath(const QString &base, int index, const QString &kind);
// The part files 0 .. count - 1 of base, of one kind.
QStringList partPaths(const QString &base, int count, const QString &kind);

// data[i] ^= key[i] for size bytes.
void xorInto(unsigned char *__restrict data, const unsigned char *__restrict key, qint64 size);
