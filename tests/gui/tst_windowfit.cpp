// How the main window is fitted into a screen's available area, frame
// included, for screens given as rectangles.
#include "gui/windowfit.h"

#include <QTest>

// Every expected size and position below uses the frame margins 4, 29, 4, 4, so a frame is 8 wider
// and 33 taller than the window inside it.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void everyWindowAt2x_data();
    void everyWindowAt2x();
    void overParent_data();
    void overParent();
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
    // 480 high leaves 480 − 33 = 447 for the window while the width 506 still fits, so x = (800 −
    // 514) / 2 = 143 and the frame touches the top.
    QTest::newRow("1600x1000 at 2x, task bar below")
        << form << minimum << QRect(0, 0, 800, 480) << QSize(506, 447) << QPoint(143, 0);
    // The screen's offset carries into the position: 600 − 33 = 567 high, and x = 1920 + (1366 −
    // 514) / 2 = 2346.
    QTest::newRow("panel above, second screen on the right")
        << form << minimum << QRect(1920, 32, 1366, 600) << QSize(506, 567) << QPoint(2346, 32);
    // Only the width shrinks, to 640 − 8 = 632; the frame is then 600 high, so y = (900 − 600) / 2
    // = 150.
    QTest::newRow("narrow") << QSize(723, 567) << minimum << QRect(0, 0, 640, 900) << QSize(632, 567) << QPoint(0, 150);
    // 120 × 300 leaves 112 × 267, below the minimum of 141 × 374 on both sides, so the minimum is
    // kept and the frame starts at the top-left although it overflows.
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
    // A window held at its minimum may be larger than the screen, so only the other sizes must fit
    // wholly inside it.
    if (size != minimum)
        QVERIFY(available.contains(QRect(framePosition, size.grownBy(frame))));
}

// Each window's form size and minimum on laptop screens at twice the size:
// 1366 × 768 and 1600 × 1000 are 683 × 384 and 800 × 500 then, less a panel.
void TestWindowFit::everyWindowAt2x_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("available");

    // Some minimums exceed what a half-size screen leaves, as the main window's 434 against 366 −
    // 33 = 333, so loweredMinimum has to bring them down.
    const struct
    {
        const char *name;
        QSize wanted;
        QSize minimum;
    } windows[] = {
        {"main window", QSize(506, 637), QSize(517, 434)},
        {"About", QSize(771, 376), QSize(768, 376)},
        {"help", QSize(760, 640), QSize(0, 0)},
        {"bug report", QSize(669, 396), QSize(214, 259)},
        {"message box", QSize(196, 85), QSize(196, 85)},
    };
    const struct
    {
        const char *name;
        QRect available;
    } screens[] = {
        {"1366x768", QRect(0, 0, 683, 384)},
        {"1366x768, panel", QRect(0, 0, 683, 366)},
        {"1600x1000, panel", QRect(0, 14, 800, 486)},
    };
    for (const auto &window : windows) {
        for (const auto &screen : screens)
            QTest::addRow("%s on %s", window.name, screen.name) << window.wanted << window.minimum << screen.available;
    }
}

// The minimum lowered as far as needed, the window with its frame wholly on
// the screen, centred over the main window.
void TestWindowFit::everyWindowAt2x()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, minimum);
    QFETCH(QRect, available);

    const QMargins frame(4, 29, 4, 4);
    // Each side of the lowered minimum either stays as given or becomes exactly the available side
    // less the frame, and it is never larger than the side given.
    const QSize lowered = loweredMinimum(minimum, available, frame);
    QVERIFY(lowered.width() <= minimum.width() && lowered.height() <= minimum.height());
    QVERIFY(lowered.width() == minimum.width() || lowered.width() == available.width() - 8);
    QVERIFY(lowered.height() == minimum.height() || lowered.height() == available.height() - 33);
    const QSize size = fittedWindowSize(wanted, lowered, available, frame);
    // The parent is the main window as the program places it: fitted with its own lowered minimum,
    // then centred on the screen.
    const QRect mainFrame(QPoint(0, 0),
        fittedWindowSize(QSize(506, 637), loweredMinimum(QSize(517, 434), available, frame), available, frame)
            .grownBy(frame));
    const QRect parentFrame
        = mainFrame.translated(centredFramePosition(mainFrame.size().shrunkBy(frame), available, frame));
    const QPoint position = framePositionOver(size, parentFrame, available, frame);
    const QRect placed(position, size.grownBy(frame));
    QVERIFY2(available.contains(placed),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    // A frame as wide as the screen is pushed to its edges and cannot be centred, so only narrower
    // frames must be centred over the parent, to within one pixel.
    if (placed.width() < available.width())
        QVERIFY(qAbs(placed.center().x() - parentFrame.center().x()) <= 1);
}

void TestWindowFit::overParent_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("parentFrame");
    QTest::addColumn<QPoint>("framePosition");

    // The frame below makes a window 8 wider and 33 taller on the screen.
    QTest::newRow("centred") << QSize(192, 67) << QRect(100, 100, 400, 300) << QPoint(200, 200);
    // A 400-wide frame centred on a parent whose middle is at x = 100 would start at −100, so it
    // is held at the left edge; y stays 200.
    QTest::newRow("parent at the left edge") << QSize(392, 67) << QRect(0, 100, 200, 300) << QPoint(0, 200);
    // Centred, the 200 × 200 frame would start at x = 1183, past 1366 − 200 = 1166, so it is
    // pulled back; y = 514 still fits below 728 − 200 = 528.
    QTest::newRow("parent at the bottom right") << QSize(192, 167) << QRect(1200, 500, 166, 228) << QPoint(1166, 514);
    QTest::newRow("larger than the screen") << QSize(1500, 900) << QRect(100, 100, 400, 300) << QPoint(0, 0);
    // Centred on the parent, the 100-high frame would start at y = −100, so it is clamped to 0.
    QTest::newRow("parent above the screen") << QSize(192, 67) << QRect(100, -200, 400, 300) << QPoint(200, 0);
}

void TestWindowFit::overParent()
{
    QFETCH(QSize, size);
    QFETCH(QRect, parentFrame);
    QFETCH(QPoint, framePosition);
    QCOMPARE(framePositionOver(size, parentFrame, QRect(0, 0, 1366, 728), QMargins(4, 29, 4, 4)), framePosition);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
