#include "config/catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installCatalogue(QTranslator &translator, const QString &baseName, Language language)
{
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
