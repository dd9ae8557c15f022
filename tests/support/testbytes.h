#pragma once

#include <QByteArray>

// Byte strings as the tests make and combine them.

// Bytes that differ from file to file: the same for the same size and seed.
QByteArray sampleBytes(int size, int seed);
// a XOR b byte by byte, as long as a; a shorter b counts as padded with zero bytes, so a
// length that is off still shows in the result.
QByteArray xorBytes(const QByteArray &a, const QByteArray &b);
