#include "tests/support/stdoutcapture.h"

#include <QString>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {

void toStandardError(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

StdoutCapture::StdoutCapture()
{
    std::fflush(stdout);
    m_file = std::tmpfile();
    if (!m_file)
        throw std::runtime_error("no temporary file for standard output");
    m_savedStdout = dup(fileno(stdout));
    dup2(fileno(m_file), fileno(stdout));
    m_previousHandler = qInstallMessageHandler(toStandardError);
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
    std::fflush(stdout);
    dup2(m_savedStdout, fileno(stdout));
    close(m_savedStdout);
    qInstallMessageHandler(m_previousHandler);

    std::rewind(m_file);
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
        m_text.append(buffer, static_cast<int>(got));
    return m_text;
}
