#pragma once

#include <chrono>
#include <functional>

class QThread;

// How a window waits for a worker thread without freezing: it polls the
// thread, and within each poll it handles its events (input, repaints) at
// least once a slice.

// The longest a waiting window goes without handling its events.
constexpr std::chrono::milliseconds EVENT_SLICE_TIME {50};

// One poll of a wait for thread: waits at most poll, cut into ceil(poll /
// slice) waits of at most slice, each followed by handleEvents (a poll shorter
// than a slice is one wait). Ends early, after the slice in which the thread
// finished; true when it has finished.
bool pollThread(QThread &thread, std::chrono::milliseconds poll, std::chrono::milliseconds slice,
    const std::function<void()> &handleEvents);
