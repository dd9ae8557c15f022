#include "tests/support/quantumservice.h"

ServiceAddresses quantumServiceAt(const QUrl &base)
{
    ServiceAddresses addresses = builtInServiceAddresses();
    addresses.quantumService = base;
    return addresses;
}

QByteArray quantumAnswer(const QList<QByteArray> &elements, int size)
{
    QByteArray body = "{\"type\":\"hex16\",\"length\":" + QByteArray::number(elements.size())
        + ",\"size\":" + QByteArray::number(size) + ",\"data\":[";
    // Piece by piece: `+=` of a QStringBuilder reserves the exact size on every call, which
    // made the megabytes of the large answers quadratic.
    for (int i = 0; i < elements.size(); ++i) {
        body += i ? ",\"" : "\"";
        body += elements.at(i).toHex();
        body += '"';
    }
    body += "],\"success\":true}";
    return body;
}

QByteArray quantumAnswer(const QByteArray &bytes, int size)
{
    QList<QByteArray> elements;
    for (int i = 0; i < 1024; ++i)
        elements.append(bytes.mid(i * size, size));
    return quantumAnswer(elements, size);
}
