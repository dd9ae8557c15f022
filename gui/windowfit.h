#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// How a window is made to fit into a screen's available area (the screen
// less panels and task bars), frame included: a large form on a small or
// scaled screen would otherwise open partly off the screen.

// The window's size: at most wanted, at most what the available area leaves
// after the frame, and never below minimum (a smaller area gets the minimum).
QSize fittedWindowSize(const QSize &wanted, const QSize &minimum, const QRect &available, const QMargins &frame);

// Where the frame's top-left corner goes to centre a window of size (without
// its frame) in the available area; never above or left of the area.
QPoint centredFramePosition(const QSize &size, const QRect &available, const QMargins &frame);
