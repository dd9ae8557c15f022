/*
 * True only when CI equals "true", in any letter case; unset means false.
 */
#include "tests/support/setupcheck.h"

#include <QString>

bool setupMustSucceed()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
