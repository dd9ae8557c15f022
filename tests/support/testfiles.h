#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Files as the tests make and look at them.

// Writes bytes to a new file; false (with the reason as a warning) when the file exists or
// cannot be written. Check it: QVERIFY(writeFile(path, bytes)).
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
// Makes a new file of size zero bytes that takes no room on disk, for size arithmetic and big
// files; false (with the reason as a warning) when the file exists or cannot be made.
[[nodiscard]] bool writeSparseFile(const QString &path, qint64 size);
// The whole file, or a null array when it cannot be read.
QByteArray readFile(const QString &path);
// The names of the files in folder, hidden ones included, sorted by name.
QStringList fileNames(const QString &folder);
// Every file of folder with its content: "nothing touched" compares two of these.
QMap<QString, QByteArray> snapshot(const QString &folder);
