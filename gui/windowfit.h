#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// How a window is made to fit into a screen's available area (the screen
// less panels and task bars), frame included: a large form on a small or
// scaled screen would otherwise open partly off the screen.

// The window's size: at most wanted, at most what the available area leaves
// after the frame, and never below minimum (a smaller area gets the minimum).
QSize fittedWindowSize(const QSize &wanted, const QSize &minimum, const QRect &available, const QMargins &frame);

// Where the frame's top-left corner goes to centre a window of size (without
// its frame) in the available area; never above or left of the area.
QPoint centredFramePosition(const QSize &size, const QRect &available, const QMargins &frame);

// Where the frame's top-left corner goes to centre a window of size over the
// frame of another window (its parent), kept inside the available area as far
// as the window fits there, and never above or left of it.
QPoint framePositionOver(const QSize &size, const QRect &parentFrame, const QRect &available, const QMargins &frame);

// The minimum a window needs lowered to, so that it fits the available area
// with its frame: its own minimum where that fits, else as much as there is
// room for.
QSize loweredMinimum(const QSize &minimum, const QRect &available, const QMargins &frame);

// The window manager's frame around a top-level window, as far as it can be
// known before the window is shown: the style's title bar and border.
QMargins estimatedFrame(const QWidget *window);

// Sizes a top-level window that is about to be shown to fit the available area
// of the screen it opens on (over's, when given), lowering its minimum only as
// far as needed, and places it centred over over (or the area) with its frame,
// title bar included, on the screen.
void placeOnScreen(QWidget *window, const QWidget *over = nullptr);

// Lets the given widgets (lists and logs, which scroll) give up height when
// their window's minimum is excess pixels taller than there is room for; none
// goes below floor.
void yieldHeight(const QList<QWidget *> &scrolling, int excess, int floor);
