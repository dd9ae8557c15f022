#include "gui/resources.h"

#include "crypt/failuretext.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be called from inside a namespace.
void registerResources()
{
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(l10n);
    registerFailureCatalogues();
}
