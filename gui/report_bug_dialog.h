#pragma once

#include "config/config.h"
#include "config/serviceaddresses.h"
#include "ui_report_bug.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// What a service answered to one request of a report.
struct ReportAnswer
{
    int status = 0;
    QByteArray body;
};

// The bug report dialog: files the user's report as an issue in Tarvel's GitHub
// repository. Created for one opening and run with exec(); closes after a report
// went through and keeps every entry after a refusal or a failure. Closing it
// while a report is on its way cancels the report without a word.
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
    // The token request, then the issue request; nothing when either failed or the
    // dialog closed meanwhile. The dialog may be gone when it returns.
    std::optional<ReportAnswer> fileIssue(QNetworkAccessManager &network, const QString &title, const QString &body);
    // Waits for the reply, which it owns, and keeps its answer to maxAnswerSize bytes.
    std::optional<ReportAnswer> exchange(QNetworkReply *reply, qint64 maxAnswerSize);
    void inform(const QString &text);
    void showSuccess(const QString &issueAddress);
    QString failureText() const;

    ServiceAddresses addresses;
    QPointer<QNetworkReply> runningRequest; // aborted when the dialog closes
    bool cancelled = false;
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
