#pragma once

#include <QByteArray>

// Tarvel's settings file below the current home (~/.config/tarvel/tarvel.conf), read and
// written by the tests themselves, without Tarvel's code. With a HomeFixture it is the test's own.

// The file as Tarvel writes it for a language code such as "de".
QByteArray settingsFileText(const char *code);
// The file's bytes, or "<no settings file>" when it cannot be read.
QByteArray readSettingsFile();
// Writes the file with its folders, over one that exists; false when that fails.
[[nodiscard]] bool writeSettingsFile(const QByteArray &bytes);
