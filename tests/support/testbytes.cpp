#include "tests/support/testbytes.h"

QByteArray sampleBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed * 7 + (i >> 8)) & 0xff);
    return bytes;
}

QByteArray xorBytes(const QByteArray &a, const QByteArray &b)
{
    QByteArray out(a);
    char *bytes = out.data(); // detaches once: the rounds of the cipher tests XOR many megabytes
    const int common = qMin(a.size(), b.size());
    for (int i = 0; i < common; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ b.constData()[i]);
    return out;
}
