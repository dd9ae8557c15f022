/*
 * Draws a run's progress as one line on standard error that is rewritten in place. progressText
 * turns the share done and the time since the start into a rate and a time left; ProgressLine owns
 * the clock, the locale and the width of what it wrote last, so that write() can pad a shorter
 * line over a longer one and clear() can blank it.
 */
#include "cli/progressline.h"

#include "cli/clicatalogues.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

const QString UNKNOWN = QStringLiteral("--");

// "0:07", "12:34", "1:02:03".
QString duration(qint64 seconds)
{
    // 3723 seconds gives hours 1, minutes 62 % 60 = 2 padded to "02" and seconds "03", so
    // "1:02:03"; 7 seconds gives "0:07", since minutes take two digits only when hours are shown.
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg((seconds / 60) % 60, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
}

} // namespace

QString progressText(double percent, qint64 totalBytes, qint64 elapsedMs, const QLocale &locale)
{
    // Clamping keeps a stray percent from giving negative bytes done or a negative time left.
    const double shown = qBound(0.0, percent, 100.0);
    const double share = shown / 100.0;
    const double doneBytes = share * static_cast<double>(totalBytes);
    QString rate = UNKNOWN;
    QString left = UNKNOWN;
    // Both parts must be above zero: a share of 0 would divide by zero for the time left, and so
    // would an elapsed time of 0 for the rate. With 25 % of 8,000,000 bytes after 4000 ms, the
    // rate is 2,000,000 / 1e6 / 4 = 0.5 and the time left 4000 × 0.75 / 0.25 = 12000 ms, shown as
    // "0:12".
    if (doneBytes > 0 && elapsedMs > 0) {
        rate = locale.toString(doneBytes / 1e6 / (static_cast<double>(elapsedMs) / 1000.0), 'f', 1);
        const double leftMs = static_cast<double>(elapsedMs) * (1.0 - share) / share;
        // Rounding up keeps 0.2 seconds left from reading "0:00".
        left = duration(static_cast<qint64>(std::ceil(leftMs / 1000.0)));
    }
    // The percent is floored, so 99.9 reads 99 until the run is done.
    return cliText(QT_TRANSLATE_NOOP("TarvelCli", "%1 %, %2 MB/s, noch %3"))
        .arg(QString::number(static_cast<int>(std::floor(shown))), rate, left);
}

bool errorOutputIsTerminal()
{
    return isatty(fileno(stderr)) != 0;
}

ProgressLine::ProgressLine(qint64 totalBytes, bool enabled)
    : m_totalBytes(totalBytes)
    , m_enabled(enabled)
{
    m_clock.start();
}

void ProgressLine::show(double percent)
{
    if (m_enabled)
        write(progressText(percent, m_totalBytes, m_clock.elapsed(), m_locale));
}

void ProgressLine::clear()
{
    // Nothing is written when the line is empty, so a disabled line never touches the output.
    if (m_width > 0)
        write(QString());
}

void ProgressLine::write(const QString &text)
{
    // Spaces cover what a longer line before left; the cursor stays at the end.
    const int width = static_cast<int>(text.size());
    // After 20 characters, a 12-character text gets 8 spaces. An empty text gets 20 spaces and a
    // second "\r" that puts the cursor back at the start.
    const QString line = QLatin1Char('\r') + text + QString(qMax(0, m_width - width), QLatin1Char(' '))
        + (width == 0 ? QStringLiteral("\r") : QString());
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Only the text's width is kept, not the padding, so the next write pads exactly over what is
    // visible.
    m_width = width;
}
