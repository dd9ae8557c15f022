#pragma once

#include "config/serviceaddresses.h"

#include <QStringList>

// tarvel-cli from its arguments (the program name first) to its exit status:
// reads them, encrypts or decrypts the files with every rule of the window
// (nothing overwritten, inputs deleted only after the outputs are on disk,
// pads found beside their cipher files) and reports on the error output in
// the locale's language. The quantum service is asked at addresses. Needs a
// QCoreApplication.
int runTarvelCli(const QStringList &arguments, const ServiceAddresses &addresses);
