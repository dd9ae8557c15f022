#include "config/config.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>

const QString LANGUAGE = QStringLiteral("language");

QString languageCode(Language language)
{
    switch (language) {
    case Language::GERMAN:
        return QStringLiteral("de");
    case Language::ENGLISH:
        break;
    }
    return QStringLiteral("en");
}

std::optional<Language> languageFromCode(const QString &code)
{
    if (code == QLatin1String("de"))
        return Language::GERMAN;
    if (code == QLatin1String("en"))
        return Language::ENGLISH;
    return std::nullopt;
}

static Language localeLanguage()
{
    // QLocale() is the system locale unless a test has set another default.
    const QString name = QLocale().name();
    return name.section(QLatin1Char('_'), 0, 0) == QLatin1String("de") ? Language::GERMAN : Language::ENGLISH;
}

Config::Config()
    : language(localeLanguage())
{
}

Config::Config(const QVariantMap &dict)
    : language(languageFromCode(dict.value(LANGUAGE).toString()).value_or(localeLanguage()))
{
}

QVariantMap Config::getDict() const
{
    return {{LANGUAGE, languageCode(language)}};
}

QString settingsFolderPath()
{
    return QDir::homePath() + QDir::separator() + QStringLiteral(".config") + QDir::separator()
        + QStringLiteral("tarvel");
}

QString settingsFilePath()
{
    return settingsFolderPath() + QDir::separator() + QStringLiteral("tarvel.conf");
}

bool Config::saveConfig() const
{
    if (!QDir().mkpath(settingsFolderPath()))
        return false;
    QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(getDict())).toJson(QJsonDocument::Indented);
    if (json.endsWith('\n'))
        json.chop(1);
    QSaveFile file(settingsFilePath());
    // In a folder that takes no new files, truncating the existing file still works.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(json);
    return file.commit();
}

Config getConfig()
{
    QFile file(settingsFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return Config();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return Config();
    return Config(document.object().toVariantMap());
}
