// Feeds arbitrary answer bodies to the parser of the ANU client. Every body must either be
// refused with AnuAnswerError or give elements that join to exactly their bytes.

#include "crypt/anuqrandom.h"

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

    QByteArray expected;
    for (const QByteArray &element : elements) {
        if (element.isEmpty())
            __builtin_trap();
        expected.append(element);
    }
    const QByteArray fresh(expected.size(), '\x5a');
    const QByteArray joined = joinWithFreshBytes(elements, fresh);

    // Undoing the fresh bytes must give back the elements end to end.
    if (joined.size() != expected.size())
        __builtin_trap();
    for (int i = 0; i < joined.size(); ++i) {
        if (static_cast<char>(joined.at(i) ^ '\x5a') != expected.at(i))
            __builtin_trap();
    }
    return 0;
}
