#include "config/config.h"
#include "gui/commandline.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    registerResources();
    useHighDensityIcons();
    const Config config = getConfig();
    // The command line is read before the window system is asked for, so that
    // --help and --version answer without a display (over ssh, in a package's
    // checks).
    CommandLine commandLine;
    {
        const QCoreApplication reading(argc, argv);
        commandLine = readCommandLine(QCoreApplication::arguments(), config.language);
    }
    if (commandLine.outcome != CommandLine::Outcome::RUN) {
        const bool failed = commandLine.outcome == CommandLine::Outcome::USAGE_ERROR;
        std::fputs(commandLine.text.toLocal8Bit().constData(), failed ? stderr : stdout);
        return failed ? 1 : 0;
    }
    QApplication app(argc, argv);
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVEL_APP_ID));
    MainWindow window(config);
    window.listPaths(commandLine.paths);
    window.show();
    return app.exec();
}
