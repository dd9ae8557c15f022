/*
 * Checks how getConfig, Config::saveConfig and Config::getDict read and write the settings file
 * under a temporary home folder made anew for each test row. When no usable file exists, getConfig
 * picks German only for German locales; a valid stored language wins over the locale, and reading
 * never writes. saveConfig fails without logging when the path is blocked, keeps members it does
 * not know, and writes padFolder only when it is set. A message handler, installed just around the
 * calls under test, gathers output into a static list that init clears, so a test can prove
 * nothing was logged.
 */
#include "config/config.h"
#include "tests/support/homefixture.h"
#include "tests/support/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Lets the Language enum travel in QTest data columns and through QFETCH.
Q_DECLARE_METATYPE(Language)

// Every test gets a fresh home folder, so the settings file is always its own.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartUsesLocale_data();
    void firstStartUsesLocale();
    void storedLanguageBeatsLocale_data();
    void storedLanguageBeatsLocale();
    void unusableFileFallsBackToLocale_data();
    void unusableFileFallsBackToLocale();
    void settingsPathIsBelowHome();
    void unwritableSettingsOnlyFailTheSave_data();
    void unwritableSettingsOnlyFailTheSave();
    void namedPipeIsABadSettingsFile();
    void extraMembersStayOnNextWrite();
    void getDictHoldsOnlyTheLanguage();
    void padFolderIsRead_data();
    void padFolderIsRead();
    void padFolderIsWrittenBesideTheLanguage();

private:
    // Static because qInstallMessageHandler takes a plain function, which is also why messages is
    // static.
    static void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message);

    // Created in init and destroyed in cleanup, so each data row gets its own home folder and
    // settings file.
    std::optional<HomeFixture> home;
    static QStringList messages;
};

QStringList TestSettings::messages;

void TestSettings::collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages.append(message);
}

void TestSettings::init()
{
    // emplace makes the fixture; the home path must point into it before any settings are read, or
    // the tests would touch the real settings.
    QVERIFY(home.emplace().isValid());
    QCOMPARE(QDir::homePath(), home->path());
    // The static list outlives each test, so it is emptied here.
    messages.clear();
}

void TestSettings::cleanup()
{
    home.reset(); // the locale as it was, too
}

void TestSettings::firstStartUsesLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("de_AT") << "de_AT" << Language::GERMAN << settingsFileText("de");
    QTest::newRow("de_DE") << "de_DE" << Language::GERMAN << settingsFileText("de");
    QTest::newRow("de_CH") << "de_CH" << Language::GERMAN << settingsFileText("de");
    QTest::newRow("en_GB") << "en_GB" << Language::ENGLISH << settingsFileText("en");
    QTest::newRow("fr_FR") << "fr_FR" << Language::ENGLISH << settingsFileText("en");
    // The language decides, not the country: nds_DE is Germany, but its language is not de, so it
    // gives English.
    QTest::newRow("nds_DE") << "nds_DE" << Language::ENGLISH << settingsFileText("en");
    // The C locale falls back to English as well.
    QTest::newRow("C") << "C" << Language::ENGLISH << settingsFileText("en");
}

void TestSettings::firstStartUsesLocale()
{
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QFETCH(QByteArray, file);

    QLocale::setDefault(QLocale(locale));
    const Config config = getConfig();
    QCOMPARE(config.language, language);
    QVERIFY2(!QFile::exists(settingsFilePath()), "reading the settings must not write them");

    // Only an explicit save creates the file, and the file then holds the language chosen from the
    // locale.
    QVERIFY(config.saveConfig());
    QCOMPARE(readSettingsFile(), file);
}

void TestSettings::storedLanguageBeatsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Language>("language");

    QTest::newRow("en on de_DE") << "de_DE" << settingsFileText("en") << Language::ENGLISH;
    QTest::newRow("en on de_AT") << "de_AT" << settingsFileText("en") << Language::ENGLISH;
    QTest::newRow("de on en_US") << "en_US" << settingsFileText("de") << Language::GERMAN;
    // A stored file in another layout than the one saveConfig writes is read as well.
    QTest::newRow("de on C, one line") << "C" << QByteArray(R"({"language":"de"})") << Language::GERMAN;
}

void TestSettings::storedLanguageBeatsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, stored);
    QFETCH(Language, language);

    QLocale::setDefault(QLocale(locale));
    QVERIFY(writeSettingsFile(stored));
    QCOMPARE(getConfig().language, language);
    // Reading does not rewrite the file, not even into the saved layout.
    QCOMPARE(readSettingsFile(), stored);
}

void TestSettings::unusableFileFallsBackToLocale_data()
{
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("language = de");
    // A file cut off mid-string is unusable as a whole; it is not read as far as it goes.
    QTest::newRow("cut off") << QByteArray("{\n    \"language\": \"e");
    QTest::newRow("array") << QByteArray(R"(["language", "en"])");
    QTest::newRow("string") << QByteArray(R"("en")");
    QTest::newRow("no language") << QByteArray(R"({"lang": "en"})");
    QTest::newRow("other code") << QByteArray(R"({"language": "fr"})");
    // Codes are matched as written, so EN and English are not taken for en.
    QTest::newRow("upper case code") << QByteArray(R"({"language": "EN"})");
    QTest::newRow("language name") << QByteArray(R"({"language": "English"})");
    QTest::newRow("number") << QByteArray(R"({"language": 1})");
    QTest::newRow("null") << QByteArray(R"({"language": null})");
    // The length is given because the bytes hold a zero, where the char-pointer constructor would
    // stop after two bytes.
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00{", 4);
}

void TestSettings::unusableFileFallsBackToLocale()
{
    QFETCH(QByteArray, stored);

    QVERIFY(writeSettingsFile(stored));
    // The handler is installed after the file is written, so only messages from reading count.
    qInstallMessageHandler(collectMessage);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Reading the same file under two locales shows that the result follows the locale, whatever
    // the file says.
    const Language onGerman = getConfig().language;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const Language onEnglish = getConfig().language;
    qInstallMessageHandler(nullptr);

    QCOMPARE(onGerman, Language::GERMAN);
    QCOMPARE(onEnglish, Language::ENGLISH);
    // An unusable file falls back silently, without a warning.
    QCOMPARE(messages, QStringList());
    QCOMPARE(readSettingsFile(), stored);
}

void TestSettings::settingsPathIsBelowHome()
{
    // Both paths follow QDir::homePath, which is how the fixture moves them away from the real
    // home.
    QCOMPARE(settingsFolderPath(), QDir::homePath() + QStringLiteral("/.config/tarvel"));
    QCOMPARE(settingsFilePath(), QDir::homePath() + QStringLiteral("/.config/tarvel/tarvel.conf"));

    Config config;
    config.language = Language::GERMAN;
    QVERIFY2(config.saveConfig(), "creates the missing folders");
    QVERIFY(QFileInfo(settingsFolderPath()).isDir());
}

// Blocked paths rather than file permissions: the tests also run as root.
void TestSettings::unwritableSettingsOnlyFailTheSave_data()
{
    QTest::addColumn<QString>("blocker"); // a regular file put where a folder is needed
    QTest::addColumn<bool>("fileIsFolder");

    QTest::newRow(".config is a file") << ".config" << false;
    QTest::newRow("tarvel is a file") << ".config/tarvel" << false;
    // No blocker file here: a folder is made at the settings file path itself instead.
    QTest::newRow("tarvel.conf is a folder") << QString() << true;
}

void TestSettings::unwritableSettingsOnlyFailTheSave()
{
    QFETCH(QString, blocker);
    QFETCH(bool, fileIsFolder);

    if (!blocker.isEmpty()) {
        // Makes the blocker's parent first: for .config/tarvel that is .config, and for .config it
        // is the home folder itself.
        QVERIFY(QDir().mkpath(QFileInfo(QDir::home().filePath(blocker)).path()));
        QFile file(QDir::home().filePath(blocker));
        // Opening for writing creates an empty regular file, which is closed when file leaves
        // scope at the brace.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (fileIsFolder)
        QVERIFY(QDir().mkpath(settingsFilePath()));

    QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    qInstallMessageHandler(collectMessage);
    // Reading still works on a blocked path and follows the de_AT locale.
    Config config = getConfig();
    QCOMPARE(config.language, Language::GERMAN);
    QVERIFY(!config.saveConfig());
    config.language = Language::ENGLISH;
    // The save fails both with the language as read and after a change, logging nothing either
    // time.
    QVERIFY(!config.saveConfig());
    qInstallMessageHandler(nullptr);
    // A failed save leaves the in-memory language as it was set.
    QCOMPARE(config.language, Language::ENGLISH);
    QCOMPARE(messages, QStringList());
    if (fileIsFolder)
        QVERIFY(QFileInfo(settingsFilePath()).isDir());
}

// A named pipe at the settings path once blocked start-up for good.
void TestSettings::namedPipeIsABadSettingsFile()
{
    // The folder must exist before mkfifo can make the pipe at the file path.
    QVERIFY(QDir().mkpath(settingsFolderPath()));
    const QByteArray pipe = QFile::encodeName(settingsFilePath());
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);

    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // Runs in its own thread, so a read that blocks on opening the pipe can be timed out after 20
    // seconds instead of hanging the run.
    std::future<Config> reading = std::async(std::launch::async, getConfig);
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Give the blocked reader its end of file, so the test can fail instead of hanging.
        const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        // Waits for the thread, so it has finished before the home folder goes in cleanup.
        reading.wait();
        QFAIL("reading the settings waited on a named pipe");
    }
    // A pipe counts as an unusable file, so the de_DE locale decides: German.
    QCOMPARE(reading.get().language, Language::GERMAN);

    Config config;
    config.language = Language::ENGLISH;
    QVERIFY2(!config.saveConfig(), "nothing is written through a named pipe");
    // Zero-initialised before lstat fills it.
    struct stat info
    {
    };
    // lstat checks the path itself, without following it.
    QCOMPARE(::lstat(pipe.constData(), &info), 0);
    QVERIFY2(S_ISFIFO(info.st_mode), "the pipe stays as it was");
}

// Members that this Tarvel does not know (of a later one, or the user's) are
// written back as they were read, beside the ones it changed.
void TestSettings::extraMembersStayOnNextWrite()
{
    // Members come in no sorted order, with a non-ASCII name, an array and a nested object beside
    // the known language.
    QVERIFY(writeSettingsFile(R"({"theme": "dark", "language": "de", "größe": [1, 2], "window": {"width": 506}})"));
    Config config = getConfig();
    QCOMPARE(config.language, Language::GERMAN);
    // A file without a padFolder member reads as an empty string.
    QCOMPARE(config.padFolder, QString());
    config.language = Language::ENGLISH;
    config.padFolder = QStringLiteral("/media/usb/pads");
    QVERIFY(config.saveConfig());
    // The three unknown members come back with their values beside the changed ones, sorted by
    // name at every level: theme, language, größe, window become größe, language, padFolder,
    // theme, window, with four spaces per level and no final newline.
    QCOMPARE(readSettingsFile(),
        QByteArray(
            "{\n    \"größe\": [\n        1,\n        2\n    ],\n    \"language\": \"en\",\n    \"padFolder\": "
            "\"/media/usb/pads\",\n    \"theme\": \"dark\",\n    \"window\": {\n        \"width\": 506\n    }\n}"));

    // And again, with the pad folder given up: only its member goes.
    Config again = getConfig();
    QCOMPARE(again.padFolder, QStringLiteral("/media/usb/pads"));
    // An empty pad folder removes the member rather than writing an empty string.
    again.padFolder.clear();
    QVERIFY(again.saveConfig());
    QCOMPARE(readSettingsFile(),
        QByteArray("{\n    \"größe\": [\n        1,\n        2\n    ],\n    \"language\": \"en\",\n    \"theme\": "
                   "\"dark\",\n    \"window\": {\n        \"width\": 506\n    }\n}"));
}

void TestSettings::getDictHoldsOnlyTheLanguage()
{
    Config config;
    config.language = Language::GERMAN;
    // With no pad folder the map holds the language alone, as its two-letter code.
    QCOMPARE(config.getDict(), (QVariantMap {{QStringLiteral("language"), QStringLiteral("de")}}));
    config.language = Language::ENGLISH;
    QCOMPARE(config.getDict(), (QVariantMap {{QStringLiteral("language"), QStringLiteral("en")}}));
    // A Config built from that map reads the language back.
    QCOMPARE(Config(config.getDict()).language, Language::ENGLISH);
}

void TestSettings::padFolderIsRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("padFolder");

    // A file of a Tarvel before pad folders: beside, as then.
    QTest::newRow("older file") << settingsFileText("de") << QString();
    // An empty string and a missing member both mean no folder.
    QTest::newRow("empty") << QByteArray(R"({"language": "de", "padFolder": ""})") << QString();
    QTest::newRow("folder") << QByteArray(R"({"language": "de", "padFolder": "/media/usb/pads"})")
                            << QStringLiteral("/media/usb/pads");
    // Member order in the file does not matter, and non-ASCII names come through as they are.
    QTest::newRow("folder with non-ASCII name")
        << QByteArray(R"({"padFolder": "/media/Schlüssel", "language": "de"})") << QStringLiteral("/media/Schlüssel");
    // Values that are not strings read as no folder, and the language beside them is still read.
    QTest::newRow("number") << QByteArray(R"({"language": "de", "padFolder": 5})") << QString();
    QTest::newRow("null") << QByteArray(R"({"language": "de", "padFolder": null})") << QString();
    QTest::newRow("list") << QByteArray(R"({"language": "de", "padFolder": ["/media"]})") << QString();
}

void TestSettings::padFolderIsRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, padFolder);

    QVERIFY(writeSettingsFile(stored));
    const Config config = getConfig();
    QCOMPARE(config.language, Language::GERMAN);
    QCOMPARE(config.padFolder, padFolder);
    QCOMPARE(readSettingsFile(), stored); // reading writes nothing
}

// Beside the files, the file is what it always was; a folder is one member more.
void TestSettings::padFolderIsWrittenBesideTheLanguage()
{
    Config config;
    config.language = Language::GERMAN;
    QVERIFY(config.saveConfig());
    // With no pad folder, the saved file is exactly the settings text that older files had.
    QCOMPARE(readSettingsFile(), settingsFileText("de"));

    // A name with a non-ASCII letter and quotes checks escaping.
    config.padFolder = QStringLiteral("/media/Schlüssel \"USB\"");
    QCOMPARE(config.getDict(),
        (QVariantMap {{QStringLiteral("language"), QStringLiteral("de")},
            {QStringLiteral("padFolder"), QStringLiteral("/media/Schlüssel \"USB\"")}}));
    QVERIFY(config.saveConfig());
    QCOMPARE(readSettingsFile(),
        QByteArray("{\n    \"language\": \"de\",\n    \"padFolder\": \"/media/Schlüssel \\\"USB\\\"\"\n}"));
    // Reading the file back gives the same folder, quotes included.
    QCOMPARE(getConfig().padFolder, config.padFolder);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
