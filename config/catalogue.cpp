#include "config/catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installCatalogue(QTranslator &translator, const QString &baseName, Language language)
{
    registerSharedCatalogues();
    QCoreApplication::removeTranslator(&translator);
    const QString path
        = QStringLiteral(":/l10n/") + baseName + QLatin1Char('_') + languageCode(language) + QStringLiteral(".qm");
    if (translator.load(path))
        QCoreApplication::installTranslator(&translator);
}

QString qtTranslationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Q_INIT_RESOURCE must not be called from inside a namespace. Registering again
// is harmless: Qt keeps a resource once.
void registerSharedCatalogues()
{
    Q_INIT_RESOURCE(shared_l10n);
}
