// The bug report dialog end to end, against local HTTPS servers standing in for
// the token endpoint and the issue service: the form, its checks and what the user
// is told. The requests themselves are tst_issueclient's. Message boxes are
// answered by a timer.
#include "config/serviceaddresses.h"
#include "gui/issueclient.h"
#include "gui/report_bug_dialog.h"
#include "gui/resources.h"
#include "tests/dialogs/reportservers.h"
#include "tests/gui/modalanswerer.h"
#include "tests/support/homefixture.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/platformnoise.h"
#include "tests/support/testconfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Answer = LocalHttpsServer::Answer;
using Certificate = LocalHttpsServer::Certificate;

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(LocalHttpsServer::Answer)
Q_DECLARE_METATYPE(LocalHttpsServer::Certificate)

namespace {

// Longer than any report that is not cancelled takes.
constexpr int WATCHDOG_MS = 30 * 1000;

// Answers every message box that comes up with OK, noting it together with the
// report dialog's state while it was up, also after the dialog has gone.
class BoxAnswerer
{
public:
    struct DialogState
    {
        Qt::CursorShape cursor = Qt::BlankCursor;
        bool sendEnabled = false;
    };

    explicit BoxAnswerer(ReportBugDialog &reportDialog)
        : m_answerer("QMessageBox", [this, dialog = QPointer<ReportBugDialog>(&reportDialog)](QWidget *box) {
            dialogStates.append(
                {dialog ? dialog->cursor().shape() : Qt::BlankCursor, dialog && dialog->btnSend->isEnabled()});
            ModalAnswerer::clicking(QMessageBox::Ok)(box);
        })
    {
        m_answerer.start();
    }

    const QList<SeenDialog> &boxes() const { return m_answerer.seen; }
    QList<DialogState> dialogStates; // one for each box

private:
    ModalAnswerer m_answerer;
};

} // namespace

class TestReportBugDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void form_data();
    void form();
    void success_data();
    void success();
    void failure_data();
    void failure();
    void refusals_data();
    void refusals();
    void enterSendsNothing();
    void closingWhileSending_data();
    void closingWhileSending();

private:
    static void fill(ReportBugDialog &dialog, const QString &name, const QString &mail, const QString &title,
        const QString &description);
    HomeFixture home; // for the whole run
};

void TestReportBugDialog::initTestCase()
{
    QVERIFY(home.isValid());
    quietPlatformWarnings();
    registerResources();
    LocalHttpsServer::trustTestCa();
}

void TestReportBugDialog::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestReportBugDialog::fill(
    ReportBugDialog &dialog, const QString &name, const QString &mail, const QString &title, const QString &description)
{
    dialog.txtName->setText(name);
    dialog.txtMail->setText(mail);
    dialog.txtTitle->setText(title);
    dialog.txtDescription->setPlainText(description);
}

void TestReportBugDialog::form_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("mailLabel");
    QTest::addColumn<QString>("sendText");

    QTest::newRow("German") << Language::GERMAN << QStringLiteral("Fehlerbericht senden")
                            << QStringLiteral("E-Mail (optional):") << QStringLiteral(" Absenden");
    QTest::newRow("English") << Language::ENGLISH << QStringLiteral("Send Bug Report")
                             << QStringLiteral("Email (optional):") << QStringLiteral(" Submit");
}

void TestReportBugDialog::form()
{
    QFETCH(Language, language);
    QFETCH(QString, windowTitle);
    QFETCH(QString, mailLabel);
    QFETCH(QString, sendText);

    ReportBugDialog dialog(configFor(language), builtInServiceAddresses());
    QCOMPARE(dialog.objectName(), QStringLiteral("report_bug"));
    QCOMPARE(dialog.windowTitle(), windowTitle);
    QCOMPARE(dialog.lblName->text(), QStringLiteral("Name (optional):"));
    QCOMPARE(dialog.lblEmail->text(), mailLabel);
    QCOMPARE(dialog.btnSend->text(), sendText);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.size(), QSize(669, 396));
    QVERIFY(!dialog.parentWidget());
    QVERIFY(!dialog.btnSend->autoDefault());
    QVERIFY(!dialog.txtDescription->acceptRichText());
    QCOMPARE(dialog.stackedWidget->currentWidget(), dialog.page);

    // The beetle, not the product icon.
    QCOMPARE(dialog.windowIcon().availableSizes(), QList<QSize> {QSize(16, 16)});
    QCOMPARE(dialog.windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(QStringLiteral(":/icons/bug.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestReportBugDialog::success_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("successTitle");
    QTest::addColumn<QString>("successText");

    const QString link
        = QStringLiteral("<br><a href=\"") + ISSUE_URL + QStringLiteral("\">") + ISSUE_URL + QStringLiteral("</a>");
    QTest::newRow("German") << Language::GERMAN << QStringLiteral("Problem erfolgreich gemeldet")
                            << QStringLiteral("Du kannst den Status deines gemeldeten Problems hier einsehen: ") + link;
    QTest::newRow("English") << Language::ENGLISH << QStringLiteral("Bug successfully reported")
                             << QStringLiteral("You can check the status of your reported bug here: ") + link;
}

// A report goes out as the issue request and the dialog closes after the success box.
void TestReportBugDialog::success()
{
    QFETCH(Language, language);
    QFETCH(QString, successTitle);
    QFETCH(QString, successText);

    ReportServers servers;
    QVERIFY(servers.start());

    ReportBugDialog dialog(configFor(language), servers.addresses());
    dialog.show();
    const QString title = QStringLiteral("  Crash beim \u00d6ffnen \U0001F63F ");
    const QString description = QStringLiteral("Tarvel says \"no\".\nC:\\pads\\a.otp");
    fill(dialog, QStringLiteral("Ann"), QStringLiteral("ann@example.org"), title, description);
    BoxAnswerer answerer(dialog);
    dialog.btnSend->click();

    // The title as typed and the body composed of the fields.
    QCOMPARE(servers.token.requests().size(), 1);
    QCOMPARE(servers.issues.requests().size(), 1);
    const LocalHttpsServer::Request issueRequest = servers.issues.requests().first();
    const QString body = QStringLiteral("*Reported by*: Ann") + platformLineSeparator()
        + QStringLiteral("*Mail*: ann [a\u0167] example [do\u0167] org") + platformLineSeparator()
        + QStringLiteral("___\n") + description;
    QCOMPARE(issueRequest.body, issueRequestJson(title, body));

    QCOMPARE(answerer.boxes().size(), 1);
    const SeenDialog box = answerer.boxes().first();
    const BoxAnswerer::DialogState whileUp = answerer.dialogStates.first();
    QCOMPARE(box.title, successTitle);
    QCOMPARE(box.text, successText);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.textFormat, Qt::RichText);
    QVERIFY(!box.parent);
    QCOMPARE(whileUp.cursor, Qt::ArrowCursor); // reset before the success box
    QVERIFY(whileUp.sendEnabled);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestReportBugDialog::failure_data()
{
    QTest::addColumn<Certificate>("tokenCertificate");
    QTest::addColumn<Certificate>("issueCertificate");
    QTest::addColumn<bool>("tokenReachable");
    QTest::addColumn<Answer>("tokenAnswer");
    QTest::addColumn<Answer>("issueAnswer");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("issueRequests");
    QTest::addColumn<bool>("resetBeforeBox");

    const Answer token = Answer::text(TOKEN);
    const int normal = builtInServiceAddresses().reportTimeoutMs;
    // A silent token endpoint fails the report whenever the time-out strikes, so a short one
    // will do.
    const int shortWait = 1000;
    const Certificate good = Certificate::Good;
    // One of each way to fail: a refused issue, an issue without its address (told
    // after the reset), no connection, a refused certificate and the dialog's time-out.
    QTest::newRow("status 500") << good << good << true << token << Answer::json(CREATED, 500) << normal << 1 << false;
    QTest::newRow("201 without html_url")
        << good << good << true << token << Answer::json("{\"number\": 42}", 201) << normal << 1 << true;
    QTest::newRow("untrusted issue service")
        << good << Certificate::UntrustedCa << true << token << Answer::json(CREATED, 201) << normal << 0 << false;
    QTest::newRow("token endpoint unreachable")
        << good << good << false << token << Answer::json(CREATED, 201) << normal << 0 << false;
    QTest::newRow("token endpoint silent")
        << good << good << true << Answer::silence() << Answer::json(CREATED, 201) << shortWait << 0 << false;
}

// Every failure shows the failure box, keeps the dialog open with its entries, and
// leaves it ready to send again.
void TestReportBugDialog::failure()
{
    QFETCH(Certificate, tokenCertificate);
    QFETCH(Certificate, issueCertificate);
    QFETCH(bool, tokenReachable);
    QFETCH(Answer, tokenAnswer);
    QFETCH(Answer, issueAnswer);
    QFETCH(int, timeoutMs);
    QFETCH(int, issueRequests);
    QFETCH(bool, resetBeforeBox);

    ReportServers servers(tokenCertificate, issueCertificate);
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, tokenAnswer);
    servers.issues.setAnswer(ISSUES_PATH, issueAnswer);
    ServiceAddresses addresses = servers.addresses();
    if (!tokenReachable)
        addresses.tokenEndpoint.setPort(LocalHttpsServer::closedPort());
    addresses.reportTimeoutMs = timeoutMs;
    addresses.contactAddress = QStringLiteral("bugs@tarvel.example");

    ReportBugDialog dialog(configFor(Language::ENGLISH), addresses);
    dialog.show();
    fill(dialog, QStringLiteral("Ann"), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(dialog);
    dialog.btnSend->click();

    QCOMPARE(servers.issues.requests().size(), issueRequests);
    QCOMPARE(answerer.boxes().size(), 1);
    const SeenDialog box = answerer.boxes().first();
    const BoxAnswerer::DialogState whileUp = answerer.dialogStates.first();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text,
        QStringLiteral("The bug report could not be sent automatically. Looks like there's something "
                       "awry. Would you please write a mail to bugs@tarvel.example? Thanks."));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.parent, &dialog);
    QCOMPARE(whileUp.cursor, resetBeforeBox ? Qt::ArrowCursor : Qt::WaitCursor);
    QCOMPARE(whileUp.sendEnabled, resetBeforeBox);
    QVERIFY(!box.text.contains(QString::fromLatin1(TOKEN)));

    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(dialog.btnSend->isEnabled());
    QCOMPARE(dialog.txtName->text(), QStringLiteral("Ann"));
    QCOMPARE(dialog.txtTitle->text(), QStringLiteral("Crash"));
    QCOMPARE(dialog.txtDescription->toPlainText(), QStringLiteral("It broke."));
}

void TestReportBugDialog::refusals_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("faultyField");

    // As the German catalogue mends the form's "E-Mailadresse".
    const QString invalidMail = QStringLiteral("Ung\u00fcltige E-Mail-Adresse. Vielleicht hast du dich vertippt?");
    const QString invalidTitle = QStringLiteral("Trag bitte einen Titel ein, der zu deiner Problemmeldung passt.");
    const QString invalidDescription = QStringLiteral("Das Beschreibungsfeld darf nicht leer sein.");
    const QString mailField = QStringLiteral("txtMail");
    const QString titleField = QStringLiteral("txtTitle");
    const QString descriptionField = QStringLiteral("txtDescription");
    QTest::newRow("all three bad") << QStringLiteral("ann@localhost") << QString() << QString() << invalidMail
                                   << mailField;
    QTest::newRow("blank around the address") << QStringLiteral(" ann@example.org") << QStringLiteral("Crash")
                                              << QStringLiteral("x") << invalidMail << mailField;
    QTest::newRow("title of blanks, no description")
        << QStringLiteral("ann@example.org") << QStringLiteral("   ") << QString() << invalidTitle << titleField;
    QTest::newRow("description of white space")
        << QString() << QStringLiteral("Crash") << QStringLiteral(" \n\t ") << invalidDescription << descriptionField;
    QTest::newRow("mail of blanks is not checked")
        << QStringLiteral("   ") << QStringLiteral("Crash") << QString() << invalidDescription << descriptionField;
}

// Only the first refusal, in the order e-mail, title, description, is shown,
// nothing goes over the network, and the cursor waits in the field at fault.
void TestReportBugDialog::refusals()
{
    QFETCH(QString, mail);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(QString, faultyField);

    ReportServers servers;
    QVERIFY(servers.start());

    ReportBugDialog dialog(configFor(Language::GERMAN), servers.addresses());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    fill(dialog, QStringLiteral("Ann"), mail, title, description);
    BoxAnswerer answerer(dialog);
    // By mouse, as a user sends: the button takes the focus and loses it while disabled.
    QTest::mouseClick(dialog.btnSend, Qt::LeftButton);

    QVERIFY(servers.token.requests().isEmpty());
    QVERIFY(servers.issues.requests().isEmpty());
    QCOMPARE(answerer.boxes().size(), 1);
    const SeenDialog box = answerer.boxes().first();
    const BoxAnswerer::DialogState whileUp = answerer.dialogStates.first();
    QCOMPARE(box.title, QStringLiteral("Fehler"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.parent, &dialog);
    QCOMPARE(whileUp.cursor, Qt::WaitCursor); // reset runs once the box is closed
    QVERIFY(!whileUp.sendEnabled);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(dialog.btnSend->isEnabled());
    QCOMPARE(dialog.txtMail->text(), mail);
    QCOMPARE(dialog.txtTitle->text(), title);

    // Not the name field, where the focus chain went while the button was disabled.
    QWidget *focused = dialog.focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), faultyField);
    if (const auto *line = qobject_cast<const QLineEdit *>(focused))
        QVERIFY(!line->hasSelectedText());
}

void TestReportBugDialog::enterSendsNothing()
{
    ReportServers servers;
    QVERIFY(servers.start());

    ReportBugDialog dialog(configFor(Language::GERMAN), servers.addresses());
    dialog.show();
    fill(dialog, QString(), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(dialog);
    QTest::keyClick(dialog.txtTitle, Qt::Key_Return);
    QTest::keyClick(dialog.txtMail, Qt::Key_Enter);

    QVERIFY(answerer.boxes().isEmpty());
    QVERIFY(servers.token.requests().isEmpty());
    QVERIFY(servers.issues.requests().isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestReportBugDialog::closingWhileSending_data()
{
    QTest::addColumn<bool>("waitingForToken");
    QTest::addColumn<bool>("destroyed");

    QTest::newRow("closed while the token is on its way") << true << false;
    QTest::newRow("closed while the issue is filed") << false << false;
    QTest::newRow("destroyed while the token is on its way") << true << true;
    QTest::newRow("destroyed while the issue is filed") << false << true;
}

// Closing the dialog while a report is on its way cancels the report at once, and
// nothing shows up afterwards; without the cancel the time-out would bring up the
// failure box.
void TestReportBugDialog::closingWhileSending()
{
    QFETCH(bool, waitingForToken);
    QFETCH(bool, destroyed);

    ReportServers servers;
    QVERIFY(servers.start());
    ServiceAddresses addresses = servers.addresses();
    addresses.reportTimeoutMs = WATCHDOG_MS;
    QPointer<ReportBugDialog> dialog = new ReportBugDialog(configFor(Language::ENGLISH), addresses);
    // The request has arrived and waits for an answer that never comes: the user gives up.
    const LocalHttpsServer::Responder giveUp = [&dialog, destroyed](const LocalHttpsServer::Request &) {
        QTimer::singleShot(0, dialog, [&dialog, destroyed] {
            if (destroyed)
                delete dialog;
            else
                dialog->close();
        });
        return Answer::silence();
    };
    if (waitingForToken)
        servers.token.setResponder(TOKEN_PATH, giveUp);
    else
        servers.issues.setResponder(ISSUES_PATH, giveUp);

    dialog->show();
    fill(*dialog, QString(), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(*dialog);
    dialog->btnSend->click();

    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(servers.token.requests().size(), 1);
    QCOMPARE(servers.issues.requests().size(), waitingForToken ? 0 : 1);
    QCOMPARE(dialog.isNull(), destroyed);
    if (!destroyed) {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(dialog->btnSend->isEnabled());
        delete dialog;
    }
    // Whatever was still due has come: a box would be up now.
    QCoreApplication::processEvents();
    QVERIFY(answerer.boxes().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestReportBugDialog)
#include "tst_reportbugdialog.moc"
