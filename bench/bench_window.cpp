// The main window with many files: how long listing them takes, how long a run
// takes from the click to its complete report, and the longest time the
// window's event loop went without handling its events meanwhile. It prints
// figures; it is no test.
//
//   bench_window FOLDER [--case FILESxFAILING% ...] [--limit SECONDS]
//
// Each case runs in a process of its own: N files of 1 KiB are written into a
// fresh folder below FOLDER, listed on the encryption tab of a shown window
// (offscreen unless QT_QPA_PLATFORM says otherwise), F % of them deleted, and
// the encryption started as a click would. A case that has not ended after
// --limit seconds (default 300) is cut off and shown as more than the limit.
// With TARVEL_BENCH_TRACE set in the environment, each gap of the event loop
// longer than 50 ms is written to standard error with the moment it ended,
// beside the moments of the listing, the click and the run's end.

#include "config/config.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

struct Case
{
    int files = 0;
    double failingPercent = 0;
};

const QList<Case> DEFAULT_CASES {
    {1000, 0}, {1000, 1}, {1000, 50}, {10000, 0}, {10000, 1}, {10000, 50}, {100000, 0}, {100000, 1}, {100000, 50}};

// Notes the longest gap between the ticks of a fast timer: the event loop was
// blocked for about that long (less one period).
class BlockWatch : public QObject
{
public:
    static constexpr int PERIOD_MS = 5;

    // With TARVEL_BENCH_TRACE set, every gap longer than this goes to standard error.
    static constexpr qint64 TRACED_NS = 50'000'000;

    BlockWatch()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(PERIOD_MS);
        connect(&timer, &QTimer::timeout, this, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            if (trace && now - last > TRACED_NS)
                std::fprintf(stderr, "blocked %.0f ms until %.3f s\n", (now - last) / 1e6, now / 1e9);
            last = now;
        });
        clock.start();
        timer.start();
    }

    // Marks a moment on standard error when tracing, for the blocks around it.
    void note(const char *what) const
    {
        if (trace)
            std::fprintf(stderr, "%s at %.3f s\n", what, clock.nsecsElapsed() / 1e9);
    }

    // The longest gap since the last restart, in milliseconds; starts again.
    double take()
    {
        const qint64 now = clock.nsecsElapsed();
        const double result = static_cast<double>(std::max(longest, now - last)) / 1e6;
        longest = 0;
        last = now;
        return result;
    }

private:
    QTimer timer;
    QElapsedTimer clock;
    const bool trace = qEnvironmentVariableIsSet("TARVEL_BENCH_TRACE");
    qint64 last = 0;
    qint64 longest = 0;
};

bool writeFiles(const QString &folder, int count, QStringList &paths)
{
    const QByteArray content(1024, 'x');
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/file%1.txt").arg(i, 6, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        paths.append(path);
    }
    return true;
}

// One case in this process: prints one line "list-s list-block-ms run-s run-block-ms failed-listed".
int runCase(const QString &folder, const Case &c, int limitSeconds)
{
    QTemporaryDir root(folder + QStringLiteral("/tarvel-bench-window-XXXXXX"));
    if (!root.isValid())
        return 2;
    // The window keeps its settings and its batch records inside the case's folder.
    const QString home = root.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home + QStringLiteral("/state")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    const QString files = root.filePath(QStringLiteral("files"));
    QDir().mkpath(files);
    QStringList paths;
    if (!writeFiles(files, c.files, paths))
        return 2;

    // What a case cut off had measured by then: the listing's figures once the run has begun.
    std::atomic<bool> done {false};
    std::atomic<bool> running {false};
    std::atomic<double> listSeconds {0};
    std::atomic<double> listBlock {0};
    std::thread watchdog([&] {
        for (int i = 0; i < limitSeconds * 10 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            if (running)
                std::printf("%.2f %.0f cut\n", listSeconds.load(), listBlock.load());
            else
                std::printf("cut\n");
            std::fflush(stdout);
            // The case's files go with it, as they would at its normal end.
            QDir(root.path()).removeRecursively();
            std::_Exit(3);
        }
    });

    int argc = 1;
    char name[] = "bench_window";
    char *argv[] = {name, nullptr};
    registerResources();
    QApplication app(argc, argv);
    Config config;
    config.language = Language::ENGLISH;
    MainWindow window(config);
    window.interruptedBatches = [] { return QList<InterruptedBatch>(); };
    window.ask = [](const MainWindow::Question &) { return false; };
    window.show();

    BlockWatch watch;
    double runSeconds = 0;
    double runBlock = 0;
    int listedAfter = -1;
    QElapsedTimer clock;
    // Listing (the files are looked up on a worker thread), then one turn of
    // the event loop, in which the list lays itself out.
    QTimer::singleShot(200, &window, [&] {
        watch.take();
        watch.note("listing");
        clock.start();
        QObject::connect(&window, &MainWindow::listingDone, &window, [&] {
            QTimer::singleShot(0, &window, [&] {
                listSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                QTimer::singleShot(200, &window, [&] {
                    listBlock = watch.take();
                    // Spread over the list, as files gone missing would be.
                    const int failing = static_cast<int>(c.files * c.failingPercent / 100.0 + 0.5);
                    for (int i = 0; i < failing; ++i)
                        QFile::remove(paths.at(static_cast<int>(static_cast<qint64>(i) * c.files / failing)));
                    watch.take();
                    running = true;
                    watch.note("click");
                    clock.start();
                    window.btnEncrypt->click();
                    watch.note("run over");
                    runSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                    runBlock = watch.take();
                    listedAfter = window.lsInputFilesEnc->count();
                    QCoreApplication::quit();
                });
            });
        });
        window.listPaths(paths);
    });
    app.exec();
    done = true;
    watchdog.join();
    std::printf("%.2f %.0f %.2f %.0f %d\n", listSeconds.load(), listBlock.load(), runSeconds, runBlock, listedAfter);
    return 0;
}

QString formatSeconds(const QString &value)
{
    return value + QStringLiteral(" s");
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_window FOLDER [--case FILESxFAILING%% ...] [--limit SECONDS]\n");
        return 2;
    }
    const QString folder = args.takeFirst();
    QList<Case> cases;
    int limit = 300;
    bool child = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--child")) {
            child = true;
        } else if (option == QLatin1String("--limit") && !args.isEmpty()) {
            limit = args.takeFirst().toInt();
        } else if (option == QLatin1String("--case") && !args.isEmpty()) {
            const QStringList parts = args.takeFirst().remove(QLatin1Char('%')).split(QLatin1Char('x'));
            if (parts.size() != 2)
                return 2;
            cases.append({parts[0].toInt(), parts[1].toDouble()});
        } else {
            std::fprintf(stderr, "bench_window: unknown option %s\n", qPrintable(option));
            return 2;
        }
    }
    if (cases.isEmpty())
        cases = DEFAULT_CASES;
    if (child) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
        return runCase(folder, cases.first(), limit);
    }

    std::printf("| Files | Failing | List | Longest block while listing | Click → report | Longest block in the run "
                "| Left listed |\n|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    for (const Case &c : cases) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QString::fromLocal8Bit(argv[0]),
            {folder, QStringLiteral("--child"), QStringLiteral("--limit"), QString::number(limit),
                QStringLiteral("--case"), QStringLiteral("%1x%2").arg(c.files).arg(c.failingPercent)});
        process.waitForFinished(-1);
        const QStringList figures
            = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        QString row = QStringLiteral("| %1 | %2 % | ").arg(c.files).arg(c.failingPercent);
        if (figures.size() == 5) {
            row += QStringLiteral("%1 | %2 ms | %3 | %4 ms | %5 |")
                       .arg(formatSeconds(figures[0]), figures[1], formatSeconds(figures[2]), figures[3], figures[4]);
        } else if (figures.size() == 3) {
            row += QStringLiteral("%1 | %2 ms | > %3 s (cut off) | | |")
                       .arg(formatSeconds(figures[0]), figures[1])
                       .arg(limit);
        } else {
            row += QStringLiteral("> %1 s (cut off) | | | | |").arg(limit);
        }
        std::printf("%s\n", qPrintable(row));
        std::fflush(stdout);
    }
    return 0;
}
