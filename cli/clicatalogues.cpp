#include "cli/clicatalogues.h"

#include "config/catalogue.h"
#include "crypt/failuretext.h"

#include <QCoreApplication>

Language cliLanguage()
{
    // A Config made without the settings file follows the locale; the
    // language chosen in the window's menu is the window's own.
    return Config().language;
}

QString cliText(const char *sourceText)
{
    return QCoreApplication::translate("TarvelCli", sourceText);
}

QString cliText(const char *sourceText, int count)
{
    return QCoreApplication::translate("TarvelCli", sourceText, nullptr, count);
}

CliCatalogues::CliCatalogues(Language language)
{
    registerCliCatalogues();
    installCatalogue(m_own, QStringLiteral("cli"), language);
    installFailureCatalogue(m_failures, language);
    if (m_qt.load(QStringLiteral("qtbase_") + languageCode(language) + QStringLiteral(".qm"), qtTranslationsPath()))
        QCoreApplication::installTranslator(&m_qt);
}

CliCatalogues::~CliCatalogues()
{
    QCoreApplication::removeTranslator(&m_own);
    QCoreApplication::removeTranslator(&m_failures);
    QCoreApplication::removeTranslator(&m_qt);
}

// Q_INIT_RESOURCE must not be called from inside a namespace.
void registerCliCatalogues()
{
    Q_INIT_RESOURCE(cli_l10n);
}
