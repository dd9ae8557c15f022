#pragma once

#include "config/config.h"

#include <QMainWindow>

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const Config &activeConfig, QWidget *parent = nullptr);

private:
    Config activeConfig;
};
