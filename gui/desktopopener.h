#pragma once

#include <QUrl>
#include <chrono>

// How long Tarvel waits for the desktop's opener to say whether it found a
// program for an address. An opener still running then has started one (a
// browser it waits for), which counts as opened.
constexpr std::chrono::milliseconds OPENER_PATIENCE {2000};

// Opens the address with the desktop's own program for it (the browser, the
// mail program) and tells whether that worked. Unlike QDesktopServices on a
// desktop without a browser, it is false when the opener exists but finds
// nothing to open the address with. The window keeps painting meanwhile, but
// takes no input.
bool openWithDesktop(const QUrl &address, std::chrono::milliseconds patience = OPENER_PATIENCE);
