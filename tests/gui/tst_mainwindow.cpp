/*
 * Checks how MainWindow chooses, applies and stores its language. It reads the choice from the
 * settings file or, without a usable one, from the default locale, and the language actions switch
 * the form's texts and write the choice back. Qt's own dialog texts follow the locale and not the
 * chosen language. init gives each test a fresh HomeFixture, so no settings file exists until a
 * test writes one, and cleanup drops the fixture before the next test. verifyLanguage is the
 * shared check: the checked menu entry and every form text must match the expected catalogue.
 */
#include "config/config.h"
#include "formtexts.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"
#include "tests/support/homefixture.h"
#include "tests/support/settingsfile.h"
#include "tests/support/setupcheck.h"
#include "tests/support/testconfig.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTest>
#include <optional>

// Lets QTest::addColumn and QFETCH carry the Language enum in data rows.
Q_DECLARE_METATYPE(Language)

// Each test runs with its own home folder, so the settings file is its own too.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionAppliesStoredLanguage_data();
    void constructionAppliesStoredLanguage();
    void switchingLanguages();
    void choosingTheCheckedLanguageAppliesItAgain();
    void unwritableSettingsDoNotStopSwitching();
    void unknownLanguageBecomesEnglish();
    void qtDialogsFollowSystemLocale_data();
    void qtDialogsFollowSystemLocale();

private:
    void verifyLanguage(MainWindow &window, Language language);

    // Optional so that init can build a new fixture for each test and cleanup can destroy it
    // before the next one starts.
    std::optional<HomeFixture> home;
};

void TestMainWindow::initTestCase()
{
    registerResources();
}

void TestMainWindow::init()
{
    QVERIFY(home.emplace().isValid());
    // The locale for tests without a stored choice, which therefore expect German; rows that need
    // another locale set it themselves.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
}

void TestMainWindow::cleanup()
{
    home.reset(); // the locale as it was, too
}

// Checked entry and texts agree with the language.
void TestMainWindow::verifyLanguage(MainWindow &window, Language language)
{
    const bool german = language == Language::GERMAN;
    // Exactly one of the two entries is checked, the one for the language.
    QCOMPARE(window.actionGerman->isChecked(), german);
    QCOMPARE(window.actionEnglish->isChecked(), !german);
    // An empty list means every form text matched; otherwise the differing texts, one per line,
    // become the failure message.
    const QStringList differences
        = differencesFrom(formTexts(&window), german ? Shown::GERMAN_CATALOGUE : Shown::ENGLISH_CATALOGUE);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TestMainWindow::constructionAppliesStoredLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("stored"); // null: no settings file
    QTest::addColumn<Language>("language");

    QTest::newRow("first start, de_DE") << "de_DE" << QByteArray() << Language::GERMAN;
    QTest::newRow("first start, de_AT") << "de_AT" << QByteArray() << Language::GERMAN;
    QTest::newRow("first start, en_US") << "en_US" << QByteArray() << Language::ENGLISH;
    QTest::newRow("first start, C") << "C" << QByteArray() << Language::ENGLISH;
    QTest::newRow("en on de_DE") << "de_DE" << settingsFileText("en") << Language::ENGLISH;
    QTest::newRow("de on fr_FR") << "fr_FR" << settingsFileText("de") << Language::GERMAN;
    // A stored value that can't be read falls back to the locale: "{language" on de_DE gives
    // German, and "fr" on en_GB gives English.
    QTest::newRow("not JSON, de_DE") << "de_DE" << QByteArray("{language") << Language::GERMAN;
    QTest::newRow("other code, en_GB") << "en_GB" << QByteArray(R"({"language": "fr"})") << Language::ENGLISH;
}

void TestMainWindow::constructionAppliesStoredLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, stored);
    QFETCH(Language, language);

    QLocale::setDefault(QLocale(locale));
    // QByteArray() is null, unlike QByteArray(""), so first-start rows leave the home without any
    // file.
    if (!stored.isNull())
        QVERIFY(writeSettingsFile(stored));
    MainWindow window(getConfig());
    verifyLanguage(window, language);
    QVERIFY(window.txtEncryptionResult->document()->isEmpty());
    QVERIFY(window.txtDecryptionResult->document()->isEmpty());
    // Every row ends with a file for the language actually applied, even on a first start or after
    // an unreadable file.
    QCOMPARE(readSettingsFile(), settingsFileText(language == Language::GERMAN ? "de" : "en"));
    QCOMPARE(window.stackedWidget->currentIndex(), 0);
    QCOMPARE(window.tabWidget->currentIndex(), 0);
    QCOMPARE(window.windowIcon().availableSizes().size(), 7);
    // Both entries share one exclusive QActionGroup, which keeps them from being checked together.
    QActionGroup *group = window.actionGerman->actionGroup();
    QVERIFY(group);
    QCOMPARE(window.actionEnglish->actionGroup(), group);
    QVERIFY(group->isExclusive());
}

void TestMainWindow::switchingLanguages()
{
    QVERIFY(writeSettingsFile(settingsFileText("de")));
    MainWindow window(getConfig());
    verifyLanguage(window, Language::GERMAN);

    // A switch renews texts, and keeps logs, lists, source and tab.
    window.lsInputFilesEnc->addItem(QStringLiteral("/tmp/plain.txt"));
    window.lsInputFilesDec->addItem(QStringLiteral("/tmp/plain.txt.crypt"));
    window.rbANU->setChecked(true);
    window.tabWidget->setCurrentIndex(1);
    window.txtEncryptionResult->setHtml(QStringLiteral("<p>encryption log</p>"));
    window.txtDecryptionResult->setHtml(QStringLiteral("<p>decryption log</p>"));

    window.actionEnglish->trigger();
    verifyLanguage(window, Language::ENGLISH);
    QCOMPARE(window.txtEncryptionResult->toPlainText(), QStringLiteral("encryption log"));
    QCOMPARE(window.txtDecryptionResult->toPlainText(), QStringLiteral("decryption log"));
    QCOMPARE(readSettingsFile(), settingsFileText("en"));
    QCOMPARE(window.lsInputFilesEnc->count(), 1);
    QCOMPARE(window.lsInputFilesDec->count(), 1);
    QVERIFY(window.rbANU->isChecked());
    QCOMPARE(window.tabWidget->currentIndex(), 1);

    // Back to German: the English catalogue must be gone, not merely covered.
    window.txtEncryptionResult->setHtml(QStringLiteral("<p>encryption log</p>"));
    window.actionGerman->trigger();
    verifyLanguage(window, Language::GERMAN);
    QCOMPARE(readSettingsFile(), settingsFileText("de"));

    // Quick back-and-forth switching ends in the last language chosen, and the file follows it.
    window.actionEnglish->trigger();
    window.actionGerman->trigger();
    window.actionEnglish->trigger();
    verifyLanguage(window, Language::ENGLISH);
    QCOMPARE(readSettingsFile(), settingsFileText("en"));
}

void TestMainWindow::choosingTheCheckedLanguageAppliesItAgain()
{
    QVERIFY(writeSettingsFile(settingsFileText("en")));
    MainWindow window(getConfig());
    // Removing the file after construction means that its reappearance below can only come from
    // the trigger.
    QVERIFY(QFile::remove(settingsFilePath()));
    window.txtDecryptionResult->setHtml(QStringLiteral("<p>decryption log</p>"));

    // Choosing the entry that is already checked still runs the whole switch, and the log survives
    // it.
    window.actionEnglish->trigger();
    verifyLanguage(window, Language::ENGLISH);
    QCOMPARE(window.txtDecryptionResult->toPlainText(), QStringLiteral("decryption log"));
    QCOMPARE(readSettingsFile(), settingsFileText("en"));
}

void TestMainWindow::unwritableSettingsDoNotStopSwitching()
{
    // A file where the settings folder should go: nothing can be saved.
    QFile blocker(QDir::home().filePath(QStringLiteral(".config")));
    // WriteOnly creates an empty file, and only its existence matters.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    MainWindow window(getConfig());
    // Nothing could be read, so the de_DE default of init decides.
    verifyLanguage(window, Language::GERMAN);
    window.actionEnglish->trigger();
    verifyLanguage(window, Language::ENGLISH);
    window.actionGerman->trigger();
    verifyLanguage(window, Language::GERMAN);
    // The blocker is still a plain file, so neither switch replaced it with a folder.
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

void TestMainWindow::unknownLanguageBecomesEnglish()
{
    MainWindow window(getConfig());
    // A Language made from an integer outside the values the tests name is applied, and stored, as
    // English.
    window.setLanguage(static_cast<Language>(7));
    verifyLanguage(window, Language::ENGLISH);
    QCOMPARE(readSettingsFile(), settingsFileText("en"));
}

void TestMainWindow::qtDialogsFollowSystemLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("back"); // the file dialog's "Back" in the locale's language

    // The locale decides Qt's texts whatever the window's language is: fr_FR with German still
    // shows French, and C stays untranslated.
    QTest::newRow("fr_FR, German") << "fr_FR" << Language::GERMAN << QStringLiteral("Précédent");
    QTest::newRow("de_DE, English") << "de_DE" << Language::ENGLISH << QStringLiteral("Zurück");
    QTest::newRow("C, German") << "C" << Language::GERMAN << QStringLiteral("Back");
}

void TestMainWindow::qtDialogsFollowSystemLocale()
{
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QFETCH(QString, back);

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 reads library paths through path(), while Qt 5 reads them through location().
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString translations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    // "fr_FR" gives "fr", which names qtbase_fr.qm.
    const QString code = QLocale(locale).name().section(QLatin1Char('_'), 0, 0);
    // The untranslated row needs no catalogue; the others can't pass without one, so they are
    // skipped when it is missing.
    if (back != QLatin1String("Back")
        && !QFile::exists(translations + QStringLiteral("/qtbase_") + code + QStringLiteral(".qm")))
        SKIP_OUTSIDE_CI("Qt's catalogue for this language is not installed");

    QLocale::setDefault(QLocale(locale));
    MainWindow window(configFor(language));
    verifyLanguage(window, language);
    // translate searches the installed translators, so this yields what a QFileDialog would show.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), back);

    // The other language of Tarvel leaves Qt's own texts alone.
    (language == Language::GERMAN ? window.actionEnglish : window.actionGerman)->trigger();
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), back);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
