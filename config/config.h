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

extern const QString LANGUAGE; // the settings file's key of the interface language
extern const QString PAD_FOLDER; // its key of the folder the user keeps pads in

// The settings record: the interface language and where pads go. Members of
// the settings file that this Tarvel does not know are kept as they were read
// and written back with the others.
class Config
{
public:
    // From the system locale: German for a "de" locale, English otherwise.
    Config();
    // From the settings file's object; an unusable "language" falls back to
    // the locale, and a "padFolder" that is no text or empty means beside.
    explicit Config(const QVariantMap &dict);

    // The known members and the others as read; "padFolder" only when a folder is chosen.
    QVariantMap getDict() const;

    // Writes the settings file. A failure is reported but never fatal: Tarvel
    // keeps working with the language in memory.
    bool saveConfig() const;

    Language language;
    // The folder each pad goes to as <padFolder>/<file name>.otp, and where a
    // decryption looks for a pad not found beside its cipher file; empty: beside.
    QString padFolder;

private:
    QVariantMap otherMembers;
};

QString settingsFolderPath();
QString settingsFilePath();

// Reads the settings file; anything unreadable yields a Config from the locale.
Config getConfig();
