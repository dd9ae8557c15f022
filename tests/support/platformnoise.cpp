/*
 * Drops one exact Qt warning text from the message stream and passes every other message to the
 * handler that was installed before.
 */
#include "tests/support/platformnoise.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;

void withoutPlatformNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        qtHandler(type, context, message);
}

} // namespace

void quietPlatformWarnings()
{
    // The check keeps a second call from installing again, which would record withoutPlatformNoise
    // as its own predecessor so that it calls itself.
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(withoutPlatformNoise);
}
