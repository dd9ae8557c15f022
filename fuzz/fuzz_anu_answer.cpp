// Feeds arbitrary answer bodies to the parser of the ANU client. Every body must either be
// refused with AnuAnswerError or give elements that join to exactly their bytes.

#include "crypt/anuqrandom.h"

#include <QSysInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QList<QByteArray> elements;
    try {
        elements = parseAnuAnswer(body);
    } catch (const AnuAnswerError &) {
        return 0;
    }

    QByteArray fresh(elements.size(), '\x5a');
    const QByteArray joined = joinWithFreshBytes(elements, fresh);

    // Undoing the fresh bytes must give back the elements end to end.
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    QByteArray expected;
    for (const QByteArray &element : elements) {
        if (element.isEmpty())
            __builtin_trap();
        expected += element;
        const int low = expected.size() - (littleEndian ? element.size() : 1);
        expected[low] = static_cast<char>(expected.at(low) ^ '\x5a');
    }
    if (joined != expected)
        __builtin_trap();
    return 0;
}
