/*
 * Finds the local address of the user manual: the working folder's copy first, then each installed
 * folder in turn; a missing manual still gets the working-folder address.
 */
#include "gui/helplocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QUrl helpFileUrl(Language language, const QString &workingDir, const QStringList &installedFolders)
{
    const QString name = QStringLiteral("user_manual_") + languageCode(language) + QStringLiteral(".html");
    const QString local = QDir(workingDir).absoluteFilePath(QStringLiteral("help/") + name);
    if (QFileInfo(local).isFile())
        return QUrl::fromLocalFile(local);
    for (const QString &folder : installedFolders) {
        const QString installed = QDir(folder).absoluteFilePath(name);
        if (QFileInfo(installed).isFile())
            return QUrl::fromLocalFile(installed);
    }
    return QUrl::fromLocalFile(local);
}

QStringList installedHelpFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The macro is joined to the slash as a string literal; cleanPath folds away any ".." it
    // brings.
    return {QDir::cleanPath(programFolder + QStringLiteral("/" TARVEL_RELATIVE_HELP_DIR)),
        QStringLiteral(TARVEL_INSTALLED_HELP_DIR), programFolder + QStringLiteral("/help")};
}
