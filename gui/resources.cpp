#include "gui/resources.h"

#include "config/catalogue.h"

#include <QCoreApplication>
#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
void registerResources()
{
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(l10n);
    registerSharedCatalogues();
}

void useHighDensityIcons()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}
