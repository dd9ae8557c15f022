#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QMainWindow;
class QObject;

// Parts that Qt widgets build for themselves, such as a tab bar's scroll buttons.
bool isQtInternal(const QObject *object);

// Every non-empty text that the main window shows or carries, keyed
// "objectName.property" (tab texts as "tabEncrypt.tabText").
QMap<QString, QString> formTexts(const QMainWindow *window);

// Which texts the window should show: the form's own, or those of a catalogue.
enum class Shown
{
    GERMAN_SOURCE,
    GERMAN_CATALOGUE,
    ENGLISH_CATALOGUE,
};

// The texts the window must show, as "key: got ..., want ..." lines for every
// difference; empty when all agree.
QStringList differencesFrom(const QMap<QString, QString> &texts, Shown shown);

// Object names of the seventy-two hidden labels, in the order the form creates them.
QStringList hiddenLabelNames();

// What the German catalogue words otherwise than the form, by key as formTexts
// gives them: the typos the form keeps as catalogue keys, mended, and the menus
// with access keys.
const QMap<QString, QString> &germanCatalogueTexts();

// The notice shown while quantum random data is fetched, as the German catalogue words it.
QString germanCatalogueRetrievingNotice();
