#pragma once

#include "config/config.h"

#include <QString>
#include <QTranslator>

// tarvel-cli speaks the language of the system locale: German for a German
// locale, English otherwise. Its texts are German in the code and come in
// English from the catalogue "cli" (translation context "TarvelCli").

// The language of the locale, as the window chooses it on its first start.
Language cliLanguage();

// A text of tarvel-cli in the installed language.
QString cliText(const char *sourceText);
// A text with a count, in the plural form the installed language gives count.
QString cliText(const char *sourceText, int count);

// Keeps tarvel-cli's catalogues installed while it lives: its own, the
// cipher's failure texts and Qt's own (the parser's words in --help).
class CliCatalogues
{
public:
    explicit CliCatalogues(Language language);
    ~CliCatalogues();
    CliCatalogues(const CliCatalogues &) = delete;
    CliCatalogues &operator=(const CliCatalogues &) = delete;

private:
    QTranslator m_own;
    QTranslator m_failures;
    QTranslator m_qt;
};

// Makes the compiled-in catalogues "cli_<code>.qm" available under ":/l10n/";
// CliCatalogues does it itself.
void registerCliCatalogues();
