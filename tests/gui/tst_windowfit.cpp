// How the main window is fitted into a screen's available area, frame
// included, for screens given as rectangles.
#include "gui/windowfit.h"

#include <QTest>

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
};

void TestWindowFit::fit_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<QPoint>("framePosition");

    const QSize form(506, 637);
    const QSize minimum(141, 374);
    // With a frame of 4 + 29 + 4 + 4 the window takes 514 × 670 on the screen.
    QTest::newRow("large screen") << form << minimum << QRect(0, 0, 1920, 1040) << form << QPoint(703, 185);
    QTest::newRow("1366x768 at 1x, task bar below")
        << form << minimum << QRect(0, 0, 1366, 728) << form << QPoint(426, 29);
    QTest::newRow("exactly room") << form << minimum << QRect(0, 0, 514, 670) << form << QPoint(0, 0);
    QTest::newRow("1600x1000 at 2x, task bar below")
        << form << minimum << QRect(0, 0, 800, 480) << QSize(506, 447) << QPoint(143, 0);
    QTest::newRow("panel above, second screen on the right")
        << form << minimum << QRect(1920, 32, 1366, 600) << QSize(506, 567) << QPoint(2346, 32);
    QTest::newRow("narrow") << QSize(723, 567) << minimum << QRect(0, 0, 640, 900) << QSize(632, 567) << QPoint(0, 150);
    QTest::newRow("smaller than the minimum") << form << minimum << QRect(0, 0, 120, 300) << minimum << QPoint(0, 0);
}

void TestWindowFit::fit()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, minimum);
    QFETCH(QRect, available);
    QFETCH(QSize, fitted);
    QFETCH(QPoint, framePosition);

    const QMargins frame(4, 29, 4, 4);
    const QSize size = fittedWindowSize(wanted, minimum, available, frame);
    QCOMPARE(size, fitted);
    QCOMPARE(centredFramePosition(size, available, frame), framePosition);
    if (size != minimum)
        QVERIFY(available.contains(QRect(framePosition, size.grownBy(frame))));
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
