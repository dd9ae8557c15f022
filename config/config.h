#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The interface language, carried by its two-letter code ("de", "en"): the code
// is what the settings file stores and what catalogue and help file names end in.
enum class Language
{
    GERMAN = 0,
    ENGLISH = 1,
};

QString languageCode(Language language);
std::optional<Language> languageFromCode(const QString &code);

extern const QString LANGUAGE; // the settings file's only key

// The settings record: the interface language, and nothing else.
class Config
{
public:
    // From the system locale: German for a "de" locale, English otherwise.
    Config();
    // From the settings file's object; an unusable "language" falls back to the locale.
    explicit Config(const QVariantMap &dict);

    QVariantMap getDict() const;

    // Writes the settings file. A failure is reported but never fatal: Tarvel
    // keeps working with the language in memory.
    bool saveConfig() const;

    Language language;
};

QString settingsFolderPath();
QString settingsFilePath();

// Reads the settings file; anything unreadable yields a Config from the locale.
Config getConfig();
