/*
 * Holds one process-wide hook, built on first use, and calls it at each run point reached while it
 * is set.
 */
#include "crypt/runhook.h"

#include <utility>

namespace {

RunHook &installedHook()
{
    static RunHook hook;
    return hook;
}

} // namespace

void setRunHook(RunHook hook)
{
    installedHook() = std::move(hook);
}

void reachRunPoint(RunPoint point, const QString &path)
{
    const RunHook &hook = installedHook();
    if (hook)
        hook(point, path);
}
