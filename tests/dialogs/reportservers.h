#pragma once

#include "config/serviceaddresses.h"
#include "tests/support/localhttpsserver.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The bug report's two services on local HTTPS servers, for the tests of the
// issue client and of the report dialog.

inline const QByteArray TOKEN_PATH = "/tarvel/oauth";
inline const QByteArray ISSUES_PATH = "/repos/hollowfen/tarvel/issues";
inline const QByteArray TOKEN = "gho_l0cal-test-t0ken";
inline const QString ISSUE_URL = QStringLiteral("https://github.com/hollowfen/tarvel/issues/42");
// The issue service's answer to a filed issue.
inline const QByteArray CREATED = "{\"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}";

// The token endpoint and the issue service on local servers of their own. They take a
// report as the real ones do until a test sets other answers.
struct ReportServers
{
    explicit ReportServers(LocalHttpsServer::Certificate tokenCertificate = LocalHttpsServer::Certificate::Good,
        LocalHttpsServer::Certificate issueCertificate = LocalHttpsServer::Certificate::Good);

    bool start();
    QUrl tokenEndpoint() const;
    // The built-in addresses, but for the token endpoint and the issue service.
    ServiceAddresses addresses() const;

    LocalHttpsServer token;
    LocalHttpsServer issues;
};
