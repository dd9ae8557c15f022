#include "tests/support/muteserver.h"

#include <QHostAddress>

bool MuteServer::start()
{
    return m_listener.listen(QHostAddress::LocalHost, 0);
}

QUrl MuteServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_listener.serverPort());
    return url;
}
