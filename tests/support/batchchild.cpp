// Runs one batch and kills itself, as a crash would, when the batch reaches a
// given point for the given time:
//   batchchild encrypt|decrypt <point> <occurrence> [--pads <folder>] <file>...
// The point by its name in RunPoint ("JOBS_DONE"); killedbatch.h runs it.
// Pads go to, and are read from, the folder given with --pads (named like
// the file's own name), else beside their files. Exits 0 if the point was
// never reached, 1 if the batch failed, 2 for bad arguments.
#include "crypt/crypt.h"
#include "crypt/runhook.h"
#include "tests/support/killedbatch.h"

#include <QCoreApplication>
#include <QFileInfo>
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
    QString padFolder;
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--pads")) {
        arguments.removeFirst();
        padFolder = arguments.takeFirst();
    }
    QStringList pads;
    for (const QString &path : qAsConst(arguments)) {
        const QString beside = encrypting ? path + QLatin1String(".otp") : padPathOf(path);
        pads << (padFolder.isEmpty() ? beside : padFolder + QLatin1Char('/') + QFileInfo(beside).fileName());
    }
    BatchResult result;
    if (encrypting)
        result = encryptPaths(arguments, std::nullopt, nullptr, QString(), pads);
    else
        result = decryptPaths(arguments, pads);
    return result.ok() ? 0 : 1;
}
