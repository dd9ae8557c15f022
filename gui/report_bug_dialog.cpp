/*
 * Collects a bug report in a form, checks it and files it as an issue through IssueClient, with
 * send blocking until the client answers. send checks the mail, title and description in that
 * order; the first that fails shows a message and puts the focus on its field. While fileIssue
 * runs, runningReport points to the client on send's stack, so done and the destructor can cancel
 * it. The alive pointer keeps send from touching a dialog destroyed during that call. reset
 * restores the cursor and the button after every ending of send.
 */
#include "gui/report_bug_dialog.h"

#include "config/catalogue.h"
#include "config/serviceaddresses.h"
#include "gui/issueclient.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

ReportBugDialog::ReportBugDialog(const Config &activeconfig, const ServiceAddresses &serviceAddresses)
    : addresses(serviceAddresses)
{
    setupUi(this);
    setLanguage(activeconfig.language);
    connect(btnSend, &QPushButton::clicked, this, &ReportBugDialog::send);
}

void ReportBugDialog::setLanguage(Language language)
{
    installCatalogue(translator, QStringLiteral("report_bug"), language);
    retranslateUi(this);
}

ReportBugDialog::~ReportBugDialog()
{
    if (runningReport)
        runningReport->cancel();
}

void ReportBugDialog::send()
{
    setCursor(Qt::WaitCursor);
    btnSend->setEnabled(false);
    // Lets the wait cursor and the disabled button be painted before the checks and the blocking
    // request.
    QCoreApplication::processEvents();

    const QString name = txtName->text();
    const QString mail = txtMail->text();
    // The mail is optional: it is checked only when it holds more than blanks.
    if (!mail.trimmed().isEmpty() && !isValidMailAddress(mail)) {
        refuse(txtMail, trInvalidMail->text());
        return;
    }
    const QString title = txtTitle->text();
    if (title.trimmed().isEmpty()) {
        refuse(txtTitle, trInvalidTitle->text());
        return;
    }
    const QString description = txtDescription->toPlainText();
    if (description.trimmed().isEmpty()) {
        refuse(txtDescription, trInvalidDescription->text());
        return;
    }
    const QString body = composeIssueBody(name, mail, description, platformLineSeparator());

    const QPointer<ReportBugDialog> alive(this);
    IssueClient client(addresses.tokenEndpoint, addresses.issueService, addresses.reportTimeoutMs);
    // Valid only until fileIssue returns, since client lives on this stack frame; it is cleared
    // right after.
    runningReport = &client;
    const IssueResult result = client.fileIssue(title, body);
    if (!alive)
        return; // destroyed while the report was on its way: no one is left to tell
    runningReport = nullptr;
    switch (result.outcome) {
    case IssueResult::Outcome::CANCELLED:
        reset();
        return;
    case IssueResult::Outcome::FAILED:
        inform(failureText());
        reset();
        return;
    case IssueResult::Outcome::FILED:
        break;
    }
    reset();
    // A report filed without an address to show is treated like a failure.
    if (result.issueAddress.isEmpty()) {
        inform(failureText());
        return;
    }
    showSuccess(result.issueAddress);
    accept();
}

void ReportBugDialog::done(int result)
{
    // Closing the dialog while a report is on its way cancels it.
    if (runningReport)
        runningReport->cancel();
    QDialog::done(result);
}

void ReportBugDialog::refuse(QWidget *field, const QString &text)
{
    inform(text);
    reset();
    // Not the first field of the focus chain, where closing the box left the cursor.
    field->setFocus(Qt::OtherFocusReason);
}

void ReportBugDialog::reset()
{
    setCursor(Qt::ArrowCursor);
    btnSend->setEnabled(true);
    QCoreApplication::processEvents();
}

void ReportBugDialog::inform(const QString &text)
{
    QMessageBox box(QMessageBox::Information, trError->text(), text, QMessageBox::Ok, this);
    box.exec();
}

void ReportBugDialog::showSuccess(const QString &issueAddress)
{
    // Escaped, since the address goes into an href attribute and into rich text.
    const QString address = issueAddress.toHtmlEscaped();
    const QString link
        = QStringLiteral("<br><a href=\"") + address + QStringLiteral("\">") + address + QStringLiteral("</a>");
    QMessageBox box(QMessageBox::NoIcon, trSuccess->text(), trSuccessLink->text().replace(QStringLiteral("{}"), link),
        QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

QString ReportBugDialog::failureText() const
{
    return trFailureText->text().replace(QStringLiteral("{contactAddress}"), addresses.contactAddress);
}

bool isValidMailAddress(const QString &mail)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("^[-!#$%&'*+/0-9=?A-Z^_a-z{|}~](\\.?[-!#$%&'*+/0-9=?A-Z^_a-z{|}~])*"
                       "@[a-zA-Z](-?[a-zA-Z0-9])*(\\.[a-zA-Z](-?[a-zA-Z0-9])*)+$")));
    return pattern.match(mail).hasMatch();
}

QString platformLineSeparator()
{
    return QStringLiteral("\n");
}

QString composeIssueBody(
    const QString &name, const QString &mail, const QString &description, const QString &lineSeparator)
{
    // Appended piece by piece: `+=` of a QStringBuilder reserves the exact size each time.
    QString body;
    if (!name.isEmpty()) {
        body += QStringLiteral("*Reported by*: ");
        body += name;
        body += lineSeparator;
    }
    if (!mail.isEmpty()) {
        QString disguised = mail;
        disguised.replace(QLatin1Char('@'), QStringLiteral(" [a\u0167] "));
        disguised.replace(QLatin1Char('.'), QStringLiteral(" [do\u0167] "));
        body += QStringLiteral("*Mail*: ");
        body += disguised;
        body += lineSeparator;
    }
    // The rule sits between the sender lines and the description; it always ends with "\n",
    // whatever lineSeparator is.
    if (!body.isEmpty())
        body += QStringLiteral("___\n");
    body += description;
    return body;
}
