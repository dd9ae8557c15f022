#include "gui/mainwindow.h"

#include "gui/iconsetter.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

static QString qtTranslationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

MainWindow::MainWindow(const Config &config, QWidget *parent)
    : QMainWindow(parent)
    , activeConfig(config)
{
    setupUi(this);
    setIcon(this);
    setupLanguageActions();
    setLanguage(activeConfig.language);
    slotActionsIn();
}

void MainWindow::setupLanguageActions()
{
    auto *languageGroup = new QActionGroup(this);
    languageGroup->addAction(actionEnglish);
    languageGroup->addAction(actionGerman);
    languageGroup->setExclusive(true);
}

void MainWindow::slotActionsIn()
{
    connect(actionGerman, &QAction::triggered, this, &MainWindow::setLanguageGerman);
    connect(actionEnglish, &QAction::triggered, this, &MainWindow::setLanguageEnglish);
}

void MainWindow::setLanguage(Language language)
{
    // Qt's own dialogs follow the system locale, not Tarvel's language. The
    // translator is installed even when no catalogue was found, and always
    // removed first so that it never sits in the application's list twice.
    QCoreApplication::removeTranslator(&file_dialog_translator);
    const QString systemLanguage = QLocale().name().section(QLatin1Char('_'), 0, 0);
    (void)file_dialog_translator.load(
        QStringLiteral("qtbase_") + systemLanguage + QStringLiteral(".qm"), qtTranslationsPath());
    QCoreApplication::installTranslator(&file_dialog_translator);

    if (language == Language::GERMAN) {
        actionGerman->setChecked(true);
    } else {
        language = Language::ENGLISH;
        actionEnglish->setChecked(true);
    }

    // An unwritable settings file only means the choice is not remembered.
    activeConfig.language = language;
    (void)activeConfig.saveConfig();

    QCoreApplication::removeTranslator(&translator);
    (void)translator.load(QStringLiteral(":/l10n/gui_") + languageCode(language) + QStringLiteral(".qm"));
    QCoreApplication::installTranslator(&translator);

    retranslateUi(this);
    resetEncText();
    resetDecText();
}

void MainWindow::setLanguageGerman()
{
    setLanguage(Language::GERMAN);
}

void MainWindow::setLanguageEnglish()
{
    setLanguage(Language::ENGLISH);
}

void MainWindow::resetEncText()
{
    encText.clear();
    txtEncryptionResult->clear();
}

void MainWindow::resetDecText()
{
    decText.clear();
    txtDecryptionResult->clear();
}
