/*
 * Tests appendLogParagraph and appendLogParagraphs, which append HTML paragraphs to a QTextEdit
 * log. The log's plain text must equal plainLog of the same paragraphs, and no character format
 * may leak from one paragraph into the next. appendLogParagraphs must split long lists into steps,
 * with a callback between them, and must leave the scroll position alone. failureLog supplies a
 * log with markup, entities and many lines.
 */
#include "gui/outputlog.h"
#include "tests/gui/windowtestkit.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

class TestOutputLog : public QObject
{
    Q_OBJECT

private slots:
    void manyAppendsReadAsOneHtmlLog();
    void paragraphReadsAsInAWholeLog_data();
    void paragraphReadsAsInAWholeLog();
    void noFormatCarriesOver();
    void longListIsAppendedInSteps_data();
    void longListIsAppendedInSteps();
    void appendingLeavesTheViewWhereItIs();
};

namespace {

const QString HEADING = QStringLiteral("<div style=\"color:red;font-weight:bold;\">ERROR</div>: These files failed:");

// Returns files + 2 paragraphs: the heading, one line per file, and a summary. For failureLog(3)
// that is five paragraphs, with the summary reading "1 of 4 files".
QStringList failureLog(int files)
{
    QStringList paragraphs {HEADING};
    for (int i = 0; i < files; ++i)
        paragraphs.append(QStringLiteral("/home/me/a &amp; b/file %1.txt: cannot be opened").arg(i));
    paragraphs.append(QStringLiteral("<div style=\"color:red;\">ERROR</div>: 1 of %1 files were done.").arg(files + 1));
    return paragraphs;
}

} // namespace

void TestOutputLog::manyAppendsReadAsOneHtmlLog()
{
    QTextEdit log;
    // 3000 files give 3002 paragraphs, enough to expose any per-append drift.
    const QStringList paragraphs = failureLog(3000);
    for (const QString &paragraph : paragraphs)
        appendLogParagraph(&log, paragraph);
    QCOMPARE(log.toPlainText(), plainLog(paragraphs));
    // The entity must read as "&", and the last file line must be followed directly by the summary
    // on the next line.
    QVERIFY(log.toPlainText().contains(QStringLiteral("/home/me/a & b/file 2999.txt: cannot be opened\nERROR")));
}

void TestOutputLog::paragraphReadsAsInAWholeLog_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("one message") << QStringList {HEADING};
    QTest::newRow("messages") << QStringList {HEADING, HEADING, QStringLiteral("done")};
    // Escaped markup stays literal text, never tags.
    QTest::newRow("escaped markup") << QStringList {QStringLiteral("&lt;b&gt;not bold&lt;/b&gt; &amp;amp;")};
    QTest::newRow("plain path first") << QStringList {QStringLiteral("/tmp/x.txt"), HEADING};
    QTest::newRow("anchor") << QStringList {QStringLiteral("<a name=\"first\"></a>") + HEADING, QStringLiteral("x")};
    QTest::newRow("line break") << QStringList {QStringLiteral("one<br>two"), QStringLiteral("three")};
    QTest::newRow("non-Latin") << QStringList {QStringLiteral("Größe ≠ 日本"), QStringLiteral("ü")};
}

void TestOutputLog::paragraphReadsAsInAWholeLog()
{
    QFETCH(QStringList, paragraphs);
    QTextEdit log;
    for (const QString &paragraph : paragraphs)
        appendLogParagraph(&log, paragraph);
    QCOMPARE(log.toPlainText(), plainLog(paragraphs));
}

// A paragraph that ends bold or inside a link must not make the next one so.
void TestOutputLog::noFormatCarriesOver()
{
    QTextEdit log;
    appendLogParagraph(&log, QStringLiteral("<b>bold</b>"));
    appendLogParagraph(&log, QStringLiteral("<a href=\"https://example.org\">link</a>"));
    appendLogParagraph(&log, QStringLiteral("plain"));
    const QTextBlock last = log.document()->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("plain"));
    // The format of the paragraph's first fragment, where any leftover bold or anchor would show.
    const QTextCharFormat format = last.begin().fragment().charFormat();
    QVERIFY(format.fontWeight() != QFont::Bold);
    QVERIFY(!format.isAnchor());
}

void TestOutputLog::longListIsAppendedInSteps_data()
{
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("maxStep");
    QTest::addColumn<int>("pauses");
    // With n paragraphs and a step of s, the pauses fall only between steps: 4 at 3 gives two
    // steps and one pause, and 2500 at 200 gives 13 steps and 12 pauses.
    QTest::newRow("none") << 0 << 3 << 0;
    QTest::newRow("one") << 1 << 3 << 0;
    QTest::newRow("exactly one step") << 3 << 3 << 0;
    QTest::newRow("one more than a step") << 4 << 3 << 1;
    QTest::newRow("several steps") << 10 << 3 << 3;
    QTest::newRow("long list") << 2500 << 200 << 12;
}

void TestOutputLog::longListIsAppendedInSteps()
{
    QFETCH(int, paragraphs);
    QFETCH(int, maxStep);
    QFETCH(int, pauses);
    QTextEdit log;
    QStringList appended;
    for (int i = 0; i < paragraphs; ++i)
        appended.append(QString::number(i));
    QList<int> seenAtPause;
    // A budget no step reaches: the steps are cut by their count alone.
    appendLogParagraphs(
        &log, appended, maxStep, std::chrono::hours(1), [&] { seenAtPause.append(log.document()->blockCount()); });
    QCOMPARE(seenAtPause.size(), pauses);
    // The i-th pause sees (i+1)·maxStep blocks. This means the first paragraph fills the empty
    // document's single block instead of adding one.
    for (int i = 0; i < seenAtPause.size(); ++i)
        QCOMPARE(seenAtPause.at(i), (i + 1) * maxStep);
    QCOMPARE(log.toPlainText(), plainLog(appended));
}

// The window scrolls its log where it wants it; appending does not move it.
void TestOutputLog::appendingLeavesTheViewWhereItIs()
{
    QTextEdit log;
    // A small shown widget gets a real scroll range.
    log.resize(300, 200);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    appendLogParagraphs(&log, failureLog(500), 100, std::chrono::hours(1), [] {});
    // Without overflow, a value of 0 would prove nothing.
    QVERIFY(log.verticalScrollBar()->maximum() > 0);
    QCOMPARE(log.verticalScrollBar()->value(), 0);
}

QTEST_MAIN(TestOutputLog)
#include "tst_outputlog.moc"
