#pragma once

#include "config/config.h"

#include <QString>
#include <QTranslator>

// tarvel-cli speaks the language of the messages' locale: German for a German
// one, English otherwise (LANGUAGE may ask for German before it). Its texts are German in the code and come in
// English from the catalogue "cli" (translation context "TarvelCli").

// The language of the environment, as other programs choose the language of
// their messages: LANGUAGE (unless the locale is C), then LC_ALL, LC_MESSAGES, LANG.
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
