#include "cli/clicatalogues.h"

#include "config/catalogue.h"
#include "crypt/failuretext.h"

#include <QCoreApplication>
#include <optional>

namespace {

std::optional<Language> knownLanguage(const QString &locale)
{
    // "de", "de_AT", "de_DE.UTF-8@euro": the part before "_", "." or "@".
    const QString code
        = locale.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return languageFromCode(code);
}

} // namespace

Language cliLanguage()
{
    // As other programs choose the language of their messages: the locale
    // of LC_ALL, LC_MESSAGES or LANG, the first set; LANGUAGE, a list such
    // as "fr:de", goes before it unless that locale is C. A language
    // without a catalogue is passed over. The language chosen in the
    // window's menu is the window's own.
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")
        || locale.startsWith(QLatin1String("C.")))
        return Language::ENGLISH;
    for (const QString &entry : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (const std::optional<Language> language = knownLanguage(entry))
            return *language;
    }
    return knownLanguage(locale).value_or(Language::ENGLISH);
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
