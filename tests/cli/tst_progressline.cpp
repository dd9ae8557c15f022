// The text of tarvel-cli's progress line: share, rate and time left.
#include "cli/clicatalogues.h"
#include "cli/progressline.h"

#include <QLocale>
#include <QTest>

// Lets QTest columns and QFETCH carry Language values.
Q_DECLARE_METATYPE(Language)

class TestProgressLine : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

void TestProgressLine::text_data()
{
    // Each row gives the share done in percent, the whole file's bytes and the milliseconds since
    // the start; the rate and the time left in the expected text follow from these three.
    QTest::addColumn<Language>("language");
    QTest::addColumn<double>("percent");
    QTest::addColumn<qint64>("totalBytes");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("expected");

    const Language en = Language::ENGLISH;
    // With nothing done, or with no time passed yet, the rate and the time left are shown as
    // dashes.
    QTest::newRow("nothing done yet") << en << 0.0 << qint64(1000000) << qint64(500)
                                      << QStringLiteral("0 %, -- MB/s, -- left");
    QTest::newRow("no time passed yet") << en << 50.0 << qint64(1000000) << qint64(0)
                                        << QStringLiteral("50 %, -- MB/s, -- left");
    // 50 % of 20,000,000 bytes is 10,000,000 bytes in 2 s, so 5.0 MB/s with a million bytes to the
    // MB; the other half takes 2 s more, 0:02.
    QTest::newRow("half in two seconds") << en << 50.0 << qint64(20000000) << qint64(2000)
                                         << QStringLiteral("50 %, 5.0 MB/s, 0:02 left");
    // 100,000,000 bytes in 30 s is 3.3 MB/s; the other 75 % takes three times as long, 90 s, shown
    // as 1:30.
    QTest::newRow("a quarter in half a minute")
        << en << 25.0 << qint64(400000000) << qint64(30000) << QStringLiteral("25 %, 3.3 MB/s, 1:30 left");
    // 999,000,000 bytes in 10 s is 99.9 MB/s; the last 0.1 % needs about a hundredth of a second,
    // shown as 0:01.
    QTest::newRow("the share is rounded down, the time left up")
        << en << 99.9 << qint64(1000000000) << qint64(10000) << QStringLiteral("99 %, 99.9 MB/s, 0:01 left");
    // 1,000,000 bytes in 60 s is under 0.05 MB/s, so 0.0; the other 99 % takes 99 minutes, shown
    // with hours as 1:39:00.
    QTest::newRow("hours") << en << 1.0 << qint64(100000000) << qint64(60000)
                           << QStringLiteral("1 %, 0.0 MB/s, 1:39:00 left");
    // Past 100 % the share stays at 100 and the time left is 0:00, never negative.
    QTest::newRow("beyond the end") << en << 100.4 << qint64(5000000) << qint64(1000)
                                    << QStringLiteral("100 %, 5.0 MB/s, 0:00 left");
    QTest::newRow("German") << Language::GERMAN << 50.0 << qint64(20000000) << qint64(2000)
                            << QStringLiteral("50 %, 5,0 MB/s, noch 0:02");
}

void TestProgressLine::text()
{
    QFETCH(Language, language);
    QFETCH(double, percent);
    QFETCH(qint64, totalBytes);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, expected);

    const CliCatalogues catalogues(language);
    // The locale decides the number format of the expected text, 5,0 against 5.0.
    const QLocale locale(language == Language::GERMAN ? QLocale::German : QLocale::English);
    QCOMPARE(progressText(percent, totalBytes, elapsedMs, locale), expected);
}

QTEST_GUILESS_MAIN(TestProgressLine)
#include "tst_progressline.moc"
