#include "config/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QVariant>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString LANGUAGE = QStringLiteral("language");
const QString PAD_FOLDER = QStringLiteral("padFolder");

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
    , otherMembers(dict)
{
    const QVariant folder = otherMembers.take(PAD_FOLDER);
    if (folder.userType() == QMetaType::QString)
        padFolder = folder.toString();
    otherMembers.remove(LANGUAGE);
}

QVariantMap Config::getDict() const
{
    QVariantMap dict = otherMembers;
    dict.insert(LANGUAGE, languageCode(language));
    if (!padFolder.isEmpty())
        dict.insert(PAD_FOLDER, padFolder);
    return dict;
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

// Opens the settings file for reading only if it is a regular file: reading a
// named pipe would wait for a writer for ever, and a device never ends.
static bool openRegularFile(QFile &file)
{
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

bool Config::saveConfig() const
{
    if (!QDir().mkpath(settingsFolderPath()))
        return false;
    // Whatever else stands at the settings path is not ours to replace or write through.
    const QFileInfo existing(settingsFilePath());
    if (existing.exists() && !existing.isFile())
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
    if (!openRegularFile(file))
        return Config();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return Config();
    return Config(document.object().toVariantMap());
}
