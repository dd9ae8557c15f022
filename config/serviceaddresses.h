#pragma once

#include <QString>
#include <QUrl>

// Every outside address Tarvel talks to or links, kept in one place. The window
// holds a copy and hands it to the dialogs and to the quantum request; the program
// uses the built-in values, tests hand in the addresses of local servers.
struct ServiceAddresses
{
    QUrl quantumService; // base of the ANU quantum random number service
    int quantumTimeoutMs; // per request
    QUrl tokenEndpoint; // hands out the access token for bug reports
    QUrl issueService; // base of the GitHub REST API
    int reportTimeoutMs; // per request of a bug report
    QString contactAddress; // named when a bug report cannot be sent
    QUrl projectPageGerman;
    QUrl projectPageEnglish;
    QUrl sourceRepository;
    QUrl donationPage;
    QUrl otpArticleGerman; // encyclopaedia article on the one-time pad
    QUrl otpArticleEnglish;
    QUrl licence;
    // encyclopaedia article on Gilbert Vernam, thanked in the About text
    QUrl vernamArticleGerman;
    QUrl vernamArticleEnglish;
};

// The published addresses of the services and pages, and the time-outs Tarvel uses.
ServiceAddresses builtInServiceAddresses();
