#include "config/catalogue.h"

#include <QCoreApplication>
#include <QTranslator>

void installCatalogue(QTranslator &translator, const QString &baseName, Language language)
{
    QCoreApplication::removeTranslator(&translator);
    const QString path
        = QStringLiteral(":/l10n/") + baseName + QLatin1Char('_') + languageCode(language) + QStringLiteral(".qm");
    if (translator.load(path))
        QCoreApplication::installTranslator(&translator);
}
