#pragma once

#include "config/config.h"

#include <QString>

class QTranslator;

// Gives a window's translator the catalogue ":/l10n/<baseName>_<code>.qm" for the
// language and installs it application-wide, replacing what it carried before.
// Without its catalogue a window still works, in its form's own German.
void installWindowCatalogue(QTranslator &translator, const QString &baseName, Language language);
