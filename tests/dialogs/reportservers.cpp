/*
 * Starts two local HTTPS servers with default answers: the token path returns the token as text,
 * and the issues path returns a 201 JSON naming issue 42 and its address. addresses() puts both
 * servers into the built-in addresses.
 */
#include "tests/dialogs/reportservers.h"

ReportServers::ReportServers(
    LocalHttpsServer::Certificate tokenCertificate, LocalHttpsServer::Certificate issueCertificate)
    : token(tokenCertificate)
    , issues(issueCertificate)
{
    using Answer = LocalHttpsServer::Answer;
    token.setAnswer(TOKEN_PATH, Answer::text(TOKEN));
    issues.setAnswer(ISSUES_PATH, Answer::json("{\"number\": 42, \"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}", 201));
}

bool ReportServers::start()
{
    // The && stops at the first failure, so the issue server is not started when the token server
    // fails to start.
    return token.start() && issues.start();
}

QUrl ReportServers::tokenEndpoint() const
{
    return token.url(QString::fromLatin1(TOKEN_PATH));
}

ServiceAddresses ReportServers::addresses() const
{
    ServiceAddresses local = builtInServiceAddresses();
    local.tokenEndpoint = tokenEndpoint();
    local.issueService = issues.baseUrl();
    return local;
}
