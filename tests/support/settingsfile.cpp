/*
 * Builds the settings path from the current home folder on every call, so a changed home takes
 * effect at once, and reads or writes that file directly with QFile.
 */
#include "tests/support/settingsfile.h"

#include <QDir>
#include <QFile>

namespace {

QString settingsFolder()
{
    return QDir::homePath() + QStringLiteral("/.config/tarvel");
}

QString settingsFile()
{
    return settingsFolder() + QStringLiteral("/tarvel.conf");
}

} // namespace

QByteArray settingsFileText(const char *code)
{
    return QByteArray("{\n    \"language\": \"") + code + "\"\n}";
}

QByteArray readSettingsFile()
{
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no settings file>");
    return file.readAll();
}

bool writeSettingsFile(const QByteArray &bytes)
{
    QFile file(settingsFile());
    // mkpath also succeeds when the folder already exists, WriteOnly empties an existing file, and
    // a short write counts as failure.
    if (!QDir().mkpath(settingsFolder()) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qWarning("cannot write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }
    return true;
}
