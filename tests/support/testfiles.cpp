/*
 * File helpers for tests, built on QFile and QDir. Both writers refuse existing files and warn
 * with the reason. snapshot() pairs each name from fileNames() with its bytes from readFile().
 */
#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // NewOnly makes the open fail when path exists, so a test never overwrites a file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) {
        qWarning("cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool writeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    // resize() extends the empty file to size bytes of zeros without writing them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.resize(size)) {
        qWarning("cannot make %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : fileNames(folder))
        files.insert(name, readFile(QDir(folder).filePath(name)));
    return files;
}
