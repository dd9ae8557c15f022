#pragma once

#include "config/config.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// Where Tarvel finds its user manual.

// The address of the user manual in the language: "help/user_manual_<code>.html"
// below workingDir when that file exists, else the first copy found in
// installedFolders, else the address below workingDir all the same.
QUrl helpFileUrl(Language language, const QString &workingDir, const QStringList &installedFolders);

// Where an installed Tarvel keeps its manuals, in the order they are tried: the
// data folder relative to the program, the data folder chosen when Tarvel was
// built, and "help" beside the program (a build folder).
QStringList installedHelpFolders();
