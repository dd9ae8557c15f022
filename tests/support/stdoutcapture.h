#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

// Catches what the process writes to standard output while it lives, so tests can check the
// diagnostic lines. Qt's messages go to standard error meanwhile (QTest would print them to
// standard output), and the previous message handler comes back afterwards.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Ends the capture (if still on) and returns what was written.
    QByteArray finish();

private:
    int m_savedStdout = -1;
    QByteArray m_text;
    bool m_active = false;
    QtMessageHandler m_previousHandler = nullptr;
    std::FILE *m_file = nullptr;
};
