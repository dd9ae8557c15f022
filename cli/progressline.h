#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// The progress of a run on one line of the terminal, rewritten in place.

// "42 %, 12.3 MB/s, 0:15 left": the share done, the input bytes done per
// second (1 MB = 1,000,000 bytes) and the time left at that pace, numbers as
// locale writes them. Rate and time left read "--" until something is done.
QString progressText(double percent, qint64 totalBytes, qint64 elapsedMs, const QLocale &locale);

// Whether the error output goes to a terminal: only there a line can be
// rewritten, anywhere else it would be noise in a log.
bool errorOutputIsTerminal();

// The line on the error output. show() is called on the batch's watcher
// thread, clear() after the batch has ended; the two never run at once.
class ProgressLine
{
public:
    // A disabled line shows nothing. The clock starts here.
    ProgressLine(qint64 totalBytes, bool enabled);

    void show(double percent);
    // Wipes the line, so that the next message starts at its beginning.
    void clear();

private:
    void write(const QString &text);

    qint64 m_totalBytes;
    bool m_enabled;
    QElapsedTimer m_clock;
    QLocale m_locale;
    int m_width = 0; // characters on the line now
};
