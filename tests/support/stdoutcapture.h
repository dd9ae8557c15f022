#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

// Catches what the process writes to standard output (or to the stream given, standard
// error for the quantum client's diagnostic lines) while it lives, so tests can check the
// diagnostic lines. Qt's messages go to the uncaught one of the two meanwhile (QTest would
// print them to standard output), and the previous message handler comes back afterwards.
class StdoutCapture
{
public:
    explicit StdoutCapture(std::FILE *stream = stdout);
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Ends the capture (if still on) and returns what was written.
    QByteArray finish();

private:
    std::FILE *m_stream = stdout;
    int m_savedStdout = -1; // the caught stream's own descriptor
    QByteArray m_text;
    bool m_active = false;
    QtMessageHandler m_previousHandler = nullptr;
    std::FILE *m_file = nullptr;
};
