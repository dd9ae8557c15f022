#pragma once

#include "config/config.h"
#include "config/serviceaddresses.h"
#include "ui_report_bug.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTranslator>

// The bug report dialog: files the user's report as an issue in Tarvel's GitHub
// repository. Created for one opening and run with exec(); closes after a report
// went through and keeps every entry after a refusal or a failure.
class ReportBugDialog : public QDialog, public Ui_report_bug
{
    Q_OBJECT

public:
    // Reports go to the token endpoint and issue service of the addresses given.
    ReportBugDialog(const Config &activeconfig, const ServiceAddresses &addresses);

    // Swaps in this dialog's catalogue for the language and retranslates the form.
    void setLanguage(Language language);

public slots:
    // Checks the entries, fetches the access token and files the issue; every
    // outcome is told in a message box.
    void send();
    // Back from busy: arrow cursor, send button enabled.
    void reset();

private:
    void inform(const QString &text);
    void showSuccess(const QString &issueAddress);
    QString failureText() const;

    ServiceAddresses addresses;
    QTranslator translator; // removes itself from the application when the dialog goes
};

// The whole text must be an address of ASCII letters, digits and the usual
// specials, without leading, trailing or doubled dots, and a domain of two or more
// labels that begin with a letter and have single inner hyphens.
bool isValidMailAddress(const QString &mail);

// "\r\n" on Windows, "\n" elsewhere.
QString platformLineSeparator();

// The issue's body: a name line and a mail line (the address disguised against
// harvesters) when given, a "___" rule below them, then the description as typed.
QString composeIssueBody(
    const QString &name, const QString &mail, const QString &description, const QString &lineSeparator);

// {"title": ..., "body": ...} as pure ASCII: every character outside ASCII and
// every control character escaped.
QByteArray issueRequestJson(const QString &title, const QString &body);
