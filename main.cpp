#include "config/config.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    registerResources();
    useHighDensityIcons();
    const Config config = getConfig();
    QApplication app(argc, argv);
    MainWindow window(config);
    window.show();
    return app.exec();
}
