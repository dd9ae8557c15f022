/*
 * Points a stdio stream's descriptor at a temporary file while the object lives, and sends Qt
 * messages to the other standard stream meanwhile. The constructor flushes, saves and swaps the
 * descriptors. finish() undoes this only once and reads the file, and later calls return the same
 * bytes.
 */
#include "tests/support/stdoutcapture.h"

#include <QString>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

// Where Qt's messages go while a stream is caught: the other one.
std::FILE *messageStream = stderr;

void toOtherStream(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::fprintf(messageStream, "%s\n", qPrintable(message));
    std::fflush(messageStream);
}

} // namespace

StdoutCapture::StdoutCapture(std::FILE *stream)
    : m_stream(stream)
{
    // Flushing first keeps output buffered earlier out of the capture.
    std::fflush(m_stream);
    m_file = std::tmpfile();
    if (!m_file)
        throw std::runtime_error("no temporary file for the caught stream");
    m_savedStdout = dup(fileno(m_stream));
    dup2(fileno(m_file), fileno(m_stream));
    messageStream = m_stream == stdout ? stderr : stdout;
    m_previousHandler = qInstallMessageHandler(toOtherStream);
    m_active = true;
}

StdoutCapture::~StdoutCapture()
{
    finish();
    std::fclose(m_file);
}

QByteArray StdoutCapture::finish()
{
    if (!m_active)
        return m_text;
    m_active = false;
    std::fflush(m_stream);
    dup2(m_savedStdout, fileno(m_stream));
    close(m_savedStdout);
    qInstallMessageHandler(m_previousHandler);

    // The writes share this file's offset through dup2, so it sits at the end until rewound.
    std::rewind(m_file);
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        m_text.append(buffer, static_cast<int>(got));
    return m_text;
}
