#pragma once

#include "config/config.h"

// Settings in the given interface language, for a window or dialog under test.
Config configFor(Language language);
