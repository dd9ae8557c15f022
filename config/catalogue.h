#pragma once

#include "config/config.h"

#include <QString>

class QTranslator;

// Gives translator the catalogue ":/l10n/<baseName>_<code>.qm" for the language
// and installs it application-wide, replacing what it carried before. Without
// its catalogue a window, or the cipher's failure texts, stay in German. The
// shared catalogues are registered first, so they need nothing from the caller;
// a front end registers its own before it asks for them.
void installCatalogue(QTranslator &translator, const QString &baseName, Language language);

// Makes the catalogues that both front ends use, compiled into this library,
// available under ":/l10n/": the cipher's failure texts ("failuretext"). The
// library is static, so its resources need registering before use.
void registerSharedCatalogues();

// Where the Qt installation keeps its own catalogues ("qtbase_de.qm" and so on).
QString qtTranslationsPath();
