#include "gui/desktopopener.h"

#include <QDesktopServices>

// Windows and macOS report on their own whether a program took the address.
bool openWithDesktop(const QUrl &address, std::chrono::milliseconds)
{
    return QDesktopServices::openUrl(address);
}
