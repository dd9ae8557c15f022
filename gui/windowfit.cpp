#include "gui/windowfit.h"

#include <algorithm>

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
