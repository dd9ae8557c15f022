#include "tests/support/testbytes.h"

QByteArray sampleBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        // Unsigned, so that files beyond 64 MiB wrap instead of overflowing; the low byte is the same.
        bytes[i] = static_cast<char>((quint32(i) * 31u + quint32(seed) * 7u + (quint32(i) >> 8)) & 0xffu);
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
