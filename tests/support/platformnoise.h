#pragma once

// Qt 5's offscreen platform warns about every window it shows; that says nothing in a test.
// Installs a message handler that drops that warning and passes every other message on to the
// handler that was installed before. Call it once, before the first window is shown; a second
// call changes nothing.
void quietPlatformWarnings();
