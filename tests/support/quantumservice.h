#pragma once

#include "config/serviceaddresses.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

// The quantum random service as the tests stand it in: addresses that lead to a local server,
// and answers in the service's shape.

// The built-in addresses, but for the quantum service at base.
ServiceAddresses quantumServiceAt(const QUrl &base);

// The service's answer: these elements as hexadecimal strings, `size` bytes each as asked for.
QByteArray quantumAnswer(const QList<QByteArray> &elements, int size);
// The service's answer of 1024 elements of `size` bytes each, cut from bytes end to end.
QByteArray quantumAnswer(const QByteArray &bytes, int size);
