// Runs one batch and kills itself, as a crash would, when the batch reaches a
// given point for the given time:
//   batchchild encrypt|decrypt <point> <occurrence> <file>...
// The point by its name in RunPoint ("JOBS_DONE"); killedbatch.h runs it.
// Decryption finds each pad beside its cipher file. Exits 0 if the point was
// never reached, 1 if the batch failed, 2 for bad arguments.
#include "crypt/crypt.h"
#include "crypt/runhook.h"
#include "tests/support/killedbatch.h"

#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 4)
        return 2;
    const bool encrypting = arguments.takeFirst() == QLatin1String("encrypt");
    const std::optional<RunPoint> point = runPointNamed(arguments.takeFirst());
    bool numeric = false;
    const int occurrence = arguments.takeFirst().toInt(&numeric);
    if (!point || !numeric || occurrence < 1)
        return 2;

    static std::atomic<int> reached {0};
    setRunHook([point = *point, occurrence](RunPoint at, const QString &) {
        if (at == point && ++reached == occurrence)
            std::raise(SIGKILL);
    });
    BatchResult result;
    if (encrypting) {
        result = encryptPaths(arguments);
    } else {
        QStringList pads;
        for (const QString &cipher : qAsConst(arguments))
            pads << padPathOf(cipher);
        result = decryptPaths(arguments, pads);
    }
    return result.ok() ? 0 : 1;
}
