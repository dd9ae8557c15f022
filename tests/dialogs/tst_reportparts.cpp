// The pieces of the bug report form that need no window: the e-mail check and
// the issue body. The JSON text that goes to the issue service is tst_issueclient's.
#include "gui/report_bug_dialog.h"

#include <QTest>

// Runs with QTEST_GUILESS_MAIN, so both checks are called as plain functions. Each test slot takes
// its rows from the `_data` slot of the same name.
class TestReportParts : public QObject
{
    Q_OBJECT

private slots:
    void mailPattern_data();
    void mailPattern();
    void issueBody_data();
    void issueBody();
};

void TestReportParts::mailPattern_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<bool>("accepted");

    // Accepted rows cover local parts with dots, the special signs listed and capitals, and labels
    // that mix digits and hyphens. A label may hold a hyphen but may not start with a digit.
    QTest::newRow("plain") << QStringLiteral("ann@example.org") << true;
    QTest::newRow("dotted local part") << QStringLiteral("ann.lee@example.org") << true;
    QTest::newRow("specials") << QStringLiteral("!#$%&'*+/=?^_{|}~-@example.org") << true;
    QTest::newRow("digits and hyphens in labels") << QStringLiteral("a1@mail-2.ex4mple.co.uk") << true;
    QTest::newRow("capitals") << QStringLiteral("Ann@Example.ORG") << true;

    // The domain needs at least one dot, so a bare host such as "localhost" is refused.
    QTest::newRow("no dot in domain") << QStringLiteral("ann@localhost") << false;
    QTest::newRow("label begins with digit") << QStringLiteral("ann@1example.org") << false;
    QTest::newRow("top label begins with digit") << QStringLiteral("ann@example.1org") << false;
    QTest::newRow("label begins with hyphen") << QStringLiteral("ann@-example.org") << false;
    QTest::newRow("label ends with hyphen") << QStringLiteral("ann@example-.org") << false;
    QTest::newRow("double hyphen") << QStringLiteral("ann@ex--ample.org") << false;
    QTest::newRow("empty label") << QStringLiteral("ann@example..org") << false;
    QTest::newRow("leading dot") << QStringLiteral(".ann@example.org") << false;
    QTest::newRow("trailing dot") << QStringLiteral("ann.@example.org") << false;
    QTest::newRow("double dot") << QStringLiteral("ann..lee@example.org") << false;
    // Only ASCII passes. An umlaut is refused on either side of the at sign.
    QTest::newRow("umlaut in local part") << QStringLiteral("j\u00fcrgen@example.org") << false;
    QTest::newRow("umlaut in domain") << QStringLiteral("ann@m\u00fcller.de") << false;
    QTest::newRow("backtick") << QStringLiteral("a`b@example.org") << false;
    // The check sees the text exactly as given and trims nothing. A blank at either end or a
    // trailing newline makes the address invalid.
    QTest::newRow("blank before") << QStringLiteral(" ann@example.org") << false;
    QTest::newRow("blank after") << QStringLiteral("ann@example.org ") << false;
    QTest::newRow("newline after") << QStringLiteral("ann@example.org\n") << false;
    QTest::newRow("two at signs") << QStringLiteral("ann@@example.org") << false;
    QTest::newRow("no local part") << QStringLiteral("@example.org") << false;
    QTest::newRow("no at sign") << QStringLiteral("ann.example.org") << false;
    // An empty string is refused like any other malformed address.
    QTest::newRow("empty") << QString() << false;
}

void TestReportParts::mailPattern()
{
    QFETCH(QString, mail);
    QFETCH(bool, accepted);
    // Compares the validator's verdict with the row's expected value.
    QCOMPARE(isValidMailAddress(mail), accepted);
}

void TestReportParts::issueBody_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("description");
    // The separator is a column, so one row can check that the header lines use the separator the
    // caller passes in.
    QTest::addColumn<QString>("lineSeparator");
    QTest::addColumn<QString>("body");

    const QString lf = QStringLiteral("\n");
    const QString crlf = QStringLiteral("\r\n");
    // With neither name nor mail there is no header and no rule line. The description comes back
    // unchanged, with its leading blanks and trailing newline kept.
    QTest::newRow("no name and no mail") << QString() << QString() << QStringLiteral("  It crashed.\n") << lf
                                         << QStringLiteral("  It crashed.\n");
    // Each header line ends in the given separator. The "___" rule is followed by a plain "\n"
    // whatever the separator is.
    QTest::newRow("name only") << QStringLiteral("Ann") << QString() << QStringLiteral("It crashed.") << lf
                               << QStringLiteral("*Reported by*: Ann\n___\nIt crashed.");
    QTest::newRow("name and mail")
        << QStringLiteral("Ann") << QStringLiteral("ann.lee@example.org") << QStringLiteral("It crashed.") << lf
        << QStringLiteral("*Reported by*: Ann\n*Mail*: ann [do\u0167] lee [a\u0167] example [do\u0167] org\n___\n"
                          "It crashed.");
    // A name or mail of blanks still counts as given and is copied as is. "  " yields "*Reported
    // by*:" followed by a blank and then the two blanks.
    QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral(" ") << QStringLiteral("x") << lf
                                 << QStringLiteral("*Reported by*:   \n*Mail*:  \n___\nx");
    // With CRLF the header lines end in "\r\n", but the rule still ends in "\n". The description
    // keeps its own "\r\n".
    QTest::newRow("windows separators")
        << QStringLiteral("Ann") << QStringLiteral("a@b.de") << QStringLiteral("one\r\ntwo") << crlf
        << QStringLiteral("*Reported by*: Ann\r\n*Mail*: a [a\u0167] b [do\u0167] de\r\n___\none\r\ntwo");
}

void TestReportParts::issueBody()
{
    QFETCH(QString, name);
    QFETCH(QString, mail);
    QFETCH(QString, description);
    QFETCH(QString, lineSeparator);
    QFETCH(QString, body);
    QCOMPARE(composeIssueBody(name, mail, description, lineSeparator), body);
}

QTEST_GUILESS_MAIN(TestReportParts)
#include "tst_reportparts.moc"
