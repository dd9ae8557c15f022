#include "config/config.h"
#include "crypt/heldnames.h"
#include "crypt/systempath.h"
#include "gui/commandline.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"
#include "gui/singleinstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    registerResources();
    useHighDensityIcons();
    const Config config = getConfig();
    // The command line is read before the window system is asked for, so that
    // --help and --version answer without a display (over ssh, in a package's
    // checks).
    CommandLine commandLine;
    // Made once the command line asks for a window: --help and --version make
    // no folder for the hand-over.
    std::optional<SingleInstance> instance;
    {
        const QCoreApplication reading(argc, argv);
        // Names whose bytes Qt cannot hold come as marks, which the window
        // names in its log instead of listing another file.
        commandLine = readCommandLine(argumentsAsHeld(argc, argv), config.language);
        if (commandLine.outcome != CommandLine::Outcome::RUN) {
            const bool failed = commandLine.outcome == CommandLine::Outcome::USAGE_ERROR;
            std::FILE *stream = failed ? stderr : stdout;
            const bool written = std::fputs(commandLine.text.toLocal8Bit().constData(), stream) >= 0;
            // Help or version that did not reach its reader (a full disk, a closed pipe) failed.
            const bool complete = std::fflush(stream) == 0 && written && !std::ferror(stream);
            return failed || !complete ? 1 : 0;
        }
        // A window of this user's is open already: it takes the files, from
        // wherever this start was made.
        instance.emplace();
        if (!instance->isFirst()) {
            // Relative to this start's folder, asked for without a fixed
            // buffer (Qt's answer is empty beyond it, and "g" would become
            // "/g"); ".." is left for the window to resolve as the system
            // does, through links. A folder the system cannot name keeps its
            // files in a window of this start's own.
            const QString workingFolder = workingFolderPath();
            QStringList absolute;
            for (const QString &path : qAsConst(commandLine.paths))
                absolute.append(
                    isUnheldName(path) || QDir::isAbsolutePath(path) ? path : workingFolder + QLatin1Char('/') + path);
            if (!workingFolder.isEmpty() && instance->handOver(absolute))
                return 0;
        }
        // Without a window system Qt would abort with a message about its
        // plugins: one line says what is missing instead.
        const QStringList arguments = QCoreApplication::arguments();
        if (!displayReachable(arguments, [](const char *name) { return qEnvironmentVariable(name); })) {
            std::fputs(noDisplayText(config.language).toLocal8Bit().constData(), stderr);
            return 1;
        }
    }
    QApplication app(argc, argv);
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVEL_APP_ID));
    MainWindow window(config);
    window.listPaths(commandLine.paths);
    if (instance->isFirst() && instance->serve())
        QObject::connect(&*instance, &SingleInstance::pathsHandedOver, &window, &MainWindow::takeHandedOverPaths);
    window.show();
    return app.exec();
}
