// tarvel-cli as the tests run it against a quantum service of their own: the
// same code as the installed program, but the service's address comes from
// TARVEL_TEST_QUANTUM_SERVICE and only the test CA is trusted. Built for the
// tests only; the installed tarvel-cli knows nothing of either.
#include "cli/clirun.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/quantumservice.h"

#include <QCoreApplication>
#include <QUrl>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    LocalHttpsServer::trustTestCa();
    const QUrl service(QString::fromLocal8Bit(qgetenv("TARVEL_TEST_QUANTUM_SERVICE")));
    return runTarvelCli(QCoreApplication::arguments(), quantumServiceAt(service));
}
