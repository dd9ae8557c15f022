#include "gui/pollwait.h"

#include <QThread>
#include <algorithm>

bool pollThread(QThread &thread, std::chrono::milliseconds poll, std::chrono::milliseconds slice,
    const std::function<void()> &handleEvents)
{
    // The slices are counted, not timed: a poll has as many of them however
    // long handling the events takes.
    const std::chrono::milliseconds step = std::max(slice, std::chrono::milliseconds(1));
    std::chrono::milliseconds left = poll;
    do {
        const std::chrono::milliseconds wait = std::max(std::min(step, left), std::chrono::milliseconds(0));
        const bool finished = thread.wait(static_cast<unsigned long>(wait.count()));
        left -= wait;
        handleEvents();
        if (finished)
            return true;
    } while (left.count() > 0);
    return thread.isFinished();
}
