/*
 * A default Config with only its language set to the one given.
 */
#include "tests/support/testconfig.h"

Config configFor(Language language)
{
    Config config;
    config.language = language;
    return config;
}
