#include "gui/mainwindow.h"

MainWindow::MainWindow(const Config &config, QWidget *parent)
    : QMainWindow(parent)
    , activeConfig(config)
{
}
