#include "gui/resources.h"

#include "crypt/failuretext.h"

#include <QCoreApplication>
#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
void registerResources()
{
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(l10n);
    registerFailureCatalogues();
}

void useHighDensityIcons()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}
