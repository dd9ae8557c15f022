#pragma once

#include <QTest>

// Tests that need something of the machine (a tool, a pseudo-terminal, root):
//
//     if (validator.isEmpty())
//         SKIP_OUTSIDE_CI("desktop-file-validate is not installed");
//
// In CI (environment CI=true) the machine is set up for every test, so a test that
// finds something missing fails there: a skip would hide that a case was never run.

// Whether a test that cannot set up what it needs must fail rather than be skipped.
bool setupMustSucceed();

// Ends the running test function for want of what reason names: a failure in CI, a skip
// elsewhere.
#define SKIP_OUTSIDE_CI(reason)                                                                                        \
    do {                                                                                                               \
        if (setupMustSucceed())                                                                                        \
            QFAIL(reason);                                                                                             \
        QSKIP(reason);                                                                                                 \
    } while (false)
