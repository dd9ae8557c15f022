#include "gui/windowfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

// How long after its showing a window's frame is still put back on the screen:
// the window manager frames it within this time, and a move by the user later
// is left alone.
constexpr int FRAME_WATCH_MS = 3000;
constexpr int SETTLE_MS = 200;

// Once the window manager has framed the window, its real frame is known; a
// frame that the estimate placed partly off the available area is moved back in.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget *window, const QRect &available)
        : QObject(window)
        , m_window(window)
        , m_available(available)
    {
        window->installEventFilter(this);
        m_settled.setSingleShot(true);
        m_settled.setInterval(SETTLE_MS);
        connect(&m_settled, &QTimer::timeout, this, &FrameKeeper::keepInside);
        QTimer::singleShot(FRAME_WATCH_MS, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            m_settled.start();
        return false;
    }

private:
    void keepInside()
    {
        if (!m_window || !m_window->isVisible())
            return;
        const QRect frame = m_window->frameGeometry();
        if (frame == m_window->geometry() || m_available.contains(frame))
            return; // not framed yet, or inside
        const int x = std::max(m_available.left(), std::min(frame.x(), m_available.right() + 1 - frame.width()));
        const int y = std::max(m_available.top(), std::min(frame.y(), m_available.bottom() + 1 - frame.height()));
        if (QPoint(x, y) != frame.topLeft())
            m_window->move(x, y);
    }

    QPointer<QWidget> m_window;
    QRect m_available;
    QTimer m_settled; // the window manager's moves come in bursts; only the last place counts
};

} // namespace

QSize fittedWindowSize(const QSize &wanted, const QSize &minimum, const QRect &available, const QMargins &frame)
{
    const QSize room = available.size().shrunkBy(frame);
    return wanted.boundedTo(room).expandedTo(minimum);
}

QPoint centredFramePosition(const QSize &size, const QRect &available, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    return {available.x() + std::max(0, (available.width() - outer.width()) / 2),
        available.y() + std::max(0, (available.height() - outer.height()) / 2)};
}

QPoint framePositionOver(const QSize &size, const QRect &parentFrame, const QRect &available, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    const QPoint centred(parentFrame.x() + (parentFrame.width() - outer.width()) / 2,
        parentFrame.y() + (parentFrame.height() - outer.height()) / 2);
    // Pushed back inside from the right and bottom first, so that a window
    // larger than the area keeps its title bar and left edge in sight.
    const int x = std::max(available.left(), std::min(centred.x(), available.x() + available.width() - outer.width()));
    const int y = std::max(available.top(), std::min(centred.y(), available.y() + available.height() - outer.height()));
    return {x, y};
}

QSize loweredMinimum(const QSize &minimum, const QRect &available, const QMargins &frame)
{
    return minimum.boundedTo(available.size().shrunkBy(frame)).expandedTo(QSize(0, 0));
}

QMargins estimatedFrame(const QWidget *window)
{
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

void placeOnScreen(QWidget *window, const QWidget *over)
{
    const QScreen *screen = over ? over->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = estimatedFrame(window);
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QSize lowered = loweredMinimum(minimum, available, frame);
    if (lowered != minimum)
        window->setMinimumSize(lowered);
    const QSize size = fittedWindowSize(window->size().expandedTo(lowered), lowered, available, frame);
    window->resize(size);
    const QPoint framePosition = over ? framePositionOver(size, over->frameGeometry(), available, frame)
                                      : centredFramePosition(size, available, frame);
    // Before the window manager has framed it, a window's position is that of
    // its inside: the frame is added around it.
    window->move(framePosition + QPoint(frame.left(), frame.top()));
    new FrameKeeper(window, available);
}

void yieldHeight(const QList<QWidget *> &scrolling, int excess, int floor)
{
    if (excess <= 0 || scrolling.isEmpty())
        return;
    const int share = (excess + int(scrolling.size()) - 1) / int(scrolling.size());
    for (QWidget *widget : scrolling)
        widget->setMinimumHeight(std::max(floor, widget->minimumSizeHint().height() - share));
}
