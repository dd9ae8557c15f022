#include "cli/clirun.h"
#include "config/serviceaddresses.h"
#include "crypt/heldnames.h"

#include <QCoreApplication>

// tarvel-cli: Tarvel's cipher for scripts and terminals, without a window.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return runTarvelCli(argumentsAsHeld(argc, argv), builtInServiceAddresses());
}
