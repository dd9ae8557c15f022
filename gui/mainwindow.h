#pragma once

#include "config/config.h"
#include "ui_gui.h"

#include <QMainWindow>
#include <QString>
#include <QTranslator>

// Tarvel's only window: the form plus the controller that drives it.
class MainWindow : public QMainWindow, public Ui_MainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const Config &activeConfig, QWidget *parent = nullptr);

    // Installs the catalogues for the language, stores the choice and renews every text.
    void setLanguage(Language language);

public slots:
    void setLanguageGerman();
    void setLanguageEnglish();

private:
    void setupLanguageActions();
    void slotActionsIn();
    void resetEncText();
    void resetDecText();

    Config activeConfig;
    QTranslator translator;
    QTranslator file_dialog_translator;
    QString encText;
    QString decText;
};
