// The bug report dialog end to end, against local HTTPS servers standing in for
// the token endpoint and the issue service. Message boxes are answered by a timer.
#include "config/serviceaddresses.h"
#include "gui/report_bug_dialog.h"
#include "gui/resources.h"
#include "tests/gui/modalanswerer.h"
#include "tests/support/homefixture.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/platformnoise.h"
#include "tests/support/stdoutcapture.h"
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
using Ending = LocalHttpsServer::Ending;

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(LocalHttpsServer::Answer)
Q_DECLARE_METATYPE(LocalHttpsServer::Certificate)

namespace {

const QByteArray TOKEN_PATH = "/tarvel/oauth";
const QByteArray ISSUES_PATH = "/repos/hollowfen/tarvel/issues";
const QByteArray TOKEN = "gho_l0cal-test-t0ken";
const QString ISSUE_URL = QStringLiteral("https://github.com/hollowfen/tarvel/issues/42");
const QByteArray CREATED = "{\"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}";

// The largest token and issue answer the dialog takes.
constexpr int TOKEN_CAP = 64 * 1024;
constexpr int ISSUE_ANSWER_CAP = 1024 * 1024;

// Long enough that it never strikes in a test that does not wait for it.
constexpr int NEVER_MS = 10 * 60 * 1000;
// Closes the dialog, and so cancels the report, should a capped answer not end the
// report by itself. A report that ends in a second or so never meets it.
constexpr int WATCHDOG_MS = 30 * 1000;

// An answer of exactly `size` bytes, with or without a Content-Length.
Answer tokenOfSize(int size, bool contentLength)
{
    Answer answer = Answer::text(QByteArray(size, 't'));
    answer.sendContentLength = contentLength;
    return answer;
}

// A successful issue answer padded with blanks to exactly `size` bytes.
Answer issueAnswerOfSize(int size, bool contentLength)
{
    Answer answer = Answer::json(CREATED + QByteArray(size - CREATED.size(), ' '), 201);
    answer.sendContentLength = contentLength;
    return answer;
}

// A head that declares a body of `declared` bytes; one byte of it comes, then nothing.
Answer declaredSize(qint64 declared, int status)
{
    Answer answer = Answer::json("{", status);
    answer.headers.append({"Content-Length", QByteArray::number(declared)});
    answer.sendContentLength = false;
    answer.ending = Ending::Hold;
    return answer;
}

// A body without a Content-Length that never ends.
Answer endlessAnswer(int status)
{
    Answer answer = Answer::json(QByteArray(16 * 1024, ' '), status);
    answer.sendContentLength = false;
    answer.ending = Ending::Stream;
    return answer;
}

// The token endpoint and the issue service on local servers of their own. They take a
// report as the real ones do until a test sets other answers.
struct ReportServers
{
    explicit ReportServers(
        Certificate tokenCertificate = Certificate::Good, Certificate issueCertificate = Certificate::Good)
        : token(tokenCertificate)
        , issues(issueCertificate)
    {
        token.setAnswer(TOKEN_PATH, Answer::text(TOKEN));
        issues.setAnswer(
            ISSUES_PATH, Answer::json("{\"number\": 42, \"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}", 201));
    }

    bool start() { return token.start() && issues.start(); }

    // The built-in addresses, but for the token endpoint and the issue service.
    ServiceAddresses addresses() const
    {
        ServiceAddresses local = builtInServiceAddresses();
        local.tokenEndpoint = token.url(QString::fromLatin1(TOKEN_PATH));
        local.issueService = issues.baseUrl();
        return local;
    }

    LocalHttpsServer token;
    LocalHttpsServer issues;
};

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
    void noRedirectToAnotherHost_data();
    void noRedirectToAnotherHost();
    void refusals_data();
    void refusals();
    void enterSendsNothing();
    void tokenLineEnd_data();
    void tokenLineEnd();
    void cappedAnswers_data();
    void cappedAnswers();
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
    StdoutCapture capture;
    dialog.btnSend->click();
    const QByteArray printed = capture.finish();

    QCOMPARE(servers.token.requests().size(), 1);
    const LocalHttpsServer::Request tokenRequest = servers.token.requests().first();
    QCOMPARE(tokenRequest.method, QByteArray("GET"));
    QCOMPARE(tokenRequest.target, TOKEN_PATH);
    QVERIFY(tokenRequest.header("Authorization").isEmpty());

    QCOMPARE(servers.issues.requests().size(), 1);
    const LocalHttpsServer::Request issueRequest = servers.issues.requests().first();
    QCOMPARE(issueRequest.method, QByteArray("POST"));
    QCOMPARE(issueRequest.target, ISSUES_PATH);
    QCOMPARE(issueRequest.header("Authorization"), "token " + TOKEN);
    QCOMPARE(issueRequest.header("Content-Type"), QByteArray("application/json"));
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
    QVERIFY(!printed.contains(TOKEN));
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
    const QByteArray created = "{\"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}";
    const int normal = builtInServiceAddresses().reportTimeoutMs;
    // A silent token endpoint fails the report whenever the time-out strikes, so a short one
    // will do; to a silent issue service the token and the request have to get through first.
    const int shortWait = 1000;
    const int handshakeRoom = LocalHttpsServer::HANDSHAKE_ROOM_MS;
    const Certificate good = Certificate::Good;
    QTest::newRow("status 200") << good << good << true << token << Answer::json(created, 200) << normal << 1 << false;
    QTest::newRow("status 500") << good << good << true << token << Answer::json(created, 500) << normal << 1 << false;
    QTest::newRow("401 for a wrong token")
        << good << good << true << Answer::text("Not Found", 404) << Answer::json("{}", 401) << normal << 1 << false;
    QTest::newRow("201 without html_url")
        << good << good << true << token << Answer::json("{\"number\": 42}", 201) << normal << 1 << true;
    QTest::newRow("201 with a broken body")
        << good << good << true << token << Answer::json("{\"html_url\": ", 201) << normal << 1 << true;
    QTest::newRow("untrusted issue service")
        << good << Certificate::UntrustedCa << true << token << Answer::json(created, 201) << normal << 0 << false;
    QTest::newRow("token endpoint with a certificate for another host")
        << Certificate::WrongHost << good << true << token << Answer::json(created, 201) << normal << 0 << false;
    QTest::newRow("token endpoint unreachable")
        << good << good << false << token << Answer::json(created, 201) << normal << 0 << false;
    QTest::newRow("token endpoint silent")
        << good << good << true << Answer::silence() << Answer::json(created, 201) << shortWait << 0 << false;
    QTest::newRow("issue service silent")
        << good << good << true << token << Answer::silence() << handshakeRoom << 1 << false;
    QTest::newRow("token with a line break") << good << good << true << Answer::text(TOKEN + "\r\nX-Evil: 1")
                                             << Answer::json(created, 201) << normal << 0 << false;
    QTest::newRow("token ending in a tab and a line break")
        << good << good << true << Answer::text(TOKEN + "\t\n") << Answer::json(created, 201) << normal << 0 << false;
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

void TestReportBugDialog::noRedirectToAnotherHost_data()
{
    QTest::addColumn<bool>("tokenRedirects");
    QTest::addColumn<int>("issueRequests");

    QTest::newRow("token endpoint") << true << 0;
    QTest::newRow("issue service") << false << 1;
}

// A redirect to another host is not followed: neither the token request nor the
// token itself reaches it, and the report fails.
void TestReportBugDialog::noRedirectToAnotherHost()
{
    QFETCH(bool, tokenRedirects);
    QFETCH(int, issueRequests);

    ReportServers servers;
    LocalHttpsServer elsewhere;
    QVERIFY(servers.start());
    QVERIFY(elsewhere.start());
    elsewhere.setFallbackAnswer(Answer::json("{\"html_url\": \"" + ISSUE_URL.toUtf8() + "\"}", 201));
    const Answer away = Answer::redirect(elsewhere.url(QStringLiteral("/away")), tokenRedirects ? 302 : 307);
    servers.token.setAnswer(TOKEN_PATH, tokenRedirects ? away : Answer::text(TOKEN));
    servers.issues.setAnswer(ISSUES_PATH, tokenRedirects ? Answer::json("{}", 401) : away);

    ReportBugDialog dialog(configFor(Language::ENGLISH), servers.addresses());
    fill(dialog, QString(), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(dialog);
    dialog.btnSend->click();

    QVERIFY(elsewhere.requests().isEmpty());
    QCOMPARE(servers.token.requests().size(), 1);
    QCOMPARE(servers.issues.requests().size(), issueRequests);
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Error"));
}

void TestReportBugDialog::refusals_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("faultyField");

    const QString invalidMail = QStringLiteral("Ung\u00fcltige E-Mailadresse. Vielleicht hast du dich vertippt?");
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

void TestReportBugDialog::tokenLineEnd_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("two CR LF") << QByteArray("\r\n\r\n");
}

// A token endpoint that ends its answer with a line break still hands out the token.
void TestReportBugDialog::tokenLineEnd()
{
    QFETCH(QByteArray, lineEnd);

    ReportServers servers;
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, Answer::text(TOKEN + lineEnd));

    ReportBugDialog dialog(configFor(Language::ENGLISH), servers.addresses());
    dialog.show();
    fill(dialog, QString(), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(dialog);
    dialog.btnSend->click();

    QCOMPARE(servers.issues.requests().size(), 1);
    QCOMPARE(servers.issues.requests().first().header("Authorization"), "token " + TOKEN);
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Bug successfully reported"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestReportBugDialog::cappedAnswers_data()
{
    QTest::addColumn<Answer>("tokenAnswer");
    QTest::addColumn<Answer>("issueAnswer");
    QTest::addColumn<int>("issueRequests");
    QTest::addColumn<QByteArray>("sentToken"); // empty when the report fails

    const QByteArray longestToken(TOKEN_CAP, 't');
    const Answer token = Answer::text(TOKEN);
    const Answer created = Answer::json(CREATED, 201);
    // Answers of exactly the largest size taken go through.
    QTest::newRow("token at the cap, with Content-Length")
        << tokenOfSize(TOKEN_CAP, true) << created << 1 << longestToken;
    QTest::newRow("token at the cap, without Content-Length")
        << tokenOfSize(TOKEN_CAP, false) << created << 1 << longestToken;
    QTest::newRow("issue answer at the cap, with Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP, true) << 1 << TOKEN;
    QTest::newRow("issue answer at the cap, without Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP, false) << 1 << TOKEN;
    // One byte more, or no end at all, fails the report.
    QTest::newRow("token one byte too long, with Content-Length")
        << tokenOfSize(TOKEN_CAP + 1, true) << created << 0 << QByteArray();
    QTest::newRow("token one byte too long, without Content-Length")
        << tokenOfSize(TOKEN_CAP + 1, false) << created << 0 << QByteArray();
    QTest::newRow("token declared too long") << declaredSize(TOKEN_CAP + 1, 200) << created << 0 << QByteArray();
    QTest::newRow("token without end") << endlessAnswer(200) << created << 0 << QByteArray();
    QTest::newRow("issue answer one byte too long, with Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP + 1, true) << 1 << QByteArray();
    QTest::newRow("issue answer one byte too long, without Content-Length")
        << token << issueAnswerOfSize(ISSUE_ANSWER_CAP + 1, false) << 1 << QByteArray();
    QTest::newRow("issue answer declared too long")
        << token << declaredSize(ISSUE_ANSWER_CAP + 1, 201) << 1 << QByteArray();
    QTest::newRow("issue answer without end") << token << endlessAnswer(201) << 1 << QByteArray();
}

// An answer at its cap goes through; one beyond it fails the report as soon as the
// cap is passed or the Content-Length says it will be, never by the time-out.
void TestReportBugDialog::cappedAnswers()
{
    QFETCH(Answer, tokenAnswer);
    QFETCH(Answer, issueAnswer);
    QFETCH(int, issueRequests);
    QFETCH(QByteArray, sentToken);

    ReportServers servers;
    QVERIFY(servers.start());
    servers.token.setAnswer(TOKEN_PATH, tokenAnswer);
    servers.issues.setAnswer(ISSUES_PATH, issueAnswer);
    ServiceAddresses addresses = servers.addresses();
    addresses.reportTimeoutMs = NEVER_MS;

    ReportBugDialog dialog(configFor(Language::ENGLISH), addresses);
    dialog.show();
    fill(dialog, QString(), QString(), QStringLiteral("Crash"), QStringLiteral("It broke."));
    BoxAnswerer answerer(dialog);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &dialog, &QDialog::reject);
    watchdog.start(WATCHDOG_MS);
    dialog.btnSend->click();
    watchdog.stop();

    QCOMPARE(servers.issues.requests().size(), issueRequests);
    QCOMPARE(answerer.boxes().size(), 1); // none when the watchdog had to cancel the report
    if (sentToken.isEmpty()) {
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("Error"));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.btnSend->isEnabled());
    } else {
        QVERIFY(servers.issues.requests().first().header("Authorization") == "token " + sentToken);
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("Bug successfully reported"));
    }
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
