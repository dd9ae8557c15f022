#pragma once

#include <QTcpServer>
#include <QUrl>

// A server on 127.0.0.1 that takes every connection and then never sends a byte, not even its
// part of a TLS handshake. A client of it can only end by its own time-out, however fast or
// slow the machine is, so a test of that time-out needs no room for a handshake.
class MuteServer
{
public:
    bool start(); // listens on a port the system chooses
    QUrl baseUrl() const; // https://127.0.0.1:<port>

private:
    QTcpServer m_listener; // the connections it takes stay open until it goes
};
