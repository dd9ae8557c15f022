#pragma once

#include "config/config.h"

#include <QString>

class QTranslator;

// Gives translator the catalogue ":/l10n/<baseName>_<code>.qm" for the language
// and installs it application-wide, replacing what it carried before. Without
// its catalogue a window, or the cipher's failure texts, stay in German.
void installCatalogue(QTranslator &translator, const QString &baseName, Language language);

// Where the Qt installation keeps its own catalogues ("qtbase_de.qm" and so on).
QString qtTranslationsPath();
