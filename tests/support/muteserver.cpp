#include "tests/support/muteserver.h"

#include "tests/support/localhttpsserver.h"

#include <QHostAddress>

bool MuteServer::start()
{
    return m_listener.listen(QHostAddress::LocalHost, 0);
}

// Uses the https URL form of LocalHttpsServer, though this server never speaks TLS.
QUrl MuteServer::baseUrl() const
{
    return LocalHttpsServer::localUrl(m_listener.serverPort());
}
