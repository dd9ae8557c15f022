#pragma once

#include <QList>

class QRadioButton;
class QWidget;

// Keyboard use of Tarvel's windows.

// Tab stops at the checked button of a radio group, as desktops do, rather
// than at the group's first one; the arrow keys still move between all of them.
void tabToCheckedRadio(const QList<QRadioButton *> &group);

// Draws a frame around whichever of widgets has the keyboard focus: an empty
// list and a read-only log show none of their own. window owns the frame.
void frameFocusOf(QWidget *window, const QList<QWidget *> &widgets);
