#pragma once

#include "config/config.h"
#include "config/serviceaddresses.h"
#include "ui_report_bug.h"

#include <QDialog>
#include <QString>
#include <QTranslator>

class IssueClient;

// The bug report dialog: the form, its checks and what the user is told. The
// report itself goes out through IssueClient, which files it as an issue in
// Tarvel's GitHub repository. Created for one opening and run with exec(); closes
// after a report went through and keeps every entry after a refusal or a
// failure. Closing it while a report is on its way cancels the report without a
// word.
class ReportBugDialog : public QDialog, public Ui_report_bug
{
    Q_OBJECT

public:
    // Reports go to the token endpoint and issue service of the addresses given.
    ReportBugDialog(const Config &activeconfig, const ServiceAddresses &addresses);
    ~ReportBugDialog() override;

    // Swaps in this dialog's catalogue for the language and retranslates the form.
    void setLanguage(Language language);

public slots:
    // Checks the entries, fetches the access token and files the issue; every
    // outcome is told in a message box.
    void send();
    // Back from busy: arrow cursor, send button enabled.
    void reset();

    // Closing cancels a report on its way.
    void done(int result) override;

private:
    // Tells why the entries were refused and puts the cursor into the field at fault.
    void refuse(QWidget *field, const QString &text);
    void inform(const QString &text);
    void showSuccess(const QString &issueAddress);
    QString failureText() const;

    ServiceAddresses addresses;
    // The report on its way, on the stack of send(); cancelled when the dialog closes.
    IssueClient *runningReport = nullptr;
    QTranslator translator; // removes itself from the application when the dialog goes
};

// The whole text must be an address of ASCII letters, digits and the usual
// specials, without leading, trailing or doubled dots, and a domain of two or more
// labels that begin with a letter and have single inner hyphens.
bool isValidMailAddress(const QString &mail);

// The system's line separator: "\n" (Tarvel builds on Linux only).
QString platformLineSeparator();

// The issue's body: a name line and a mail line (the address disguised against
// harvesters) when given, a "___" rule below them, then the description as typed.
QString composeIssueBody(
    const QString &name, const QString &mail, const QString &description, const QString &lineSeparator);
