#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Part file names and the XOR, beside the transforms declared in crypt.h.

// The part file base + "." + index + "." + kind ("otp", "crypt" or "part").
QString partPath(const QString &base, int index, const QString &kind);
// The part files 0 .. count - 1 of base, of one kind.
QStringList partPaths(const QString &base, int count, const QString &kind);

// data[i] ^= key[i] for size bytes.
void xorInto(unsigned char *__restrict data, const unsigned char *__restrict key, qint64 size);
