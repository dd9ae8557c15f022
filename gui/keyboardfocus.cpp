/*
 * Radio groups give strong focus only to their checked button, recomputed on every toggle; one
 * focus frame per call follows the application's focus among the listed widgets.
 */
#include "gui/keyboardfocus.h"

#include <QApplication>
#include <QFocusFrame>
#include <QRadioButton>

namespace {

void followChecked(const QList<QRadioButton *> &group)
{
    for (QRadioButton *button : group)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void tabToCheckedRadio(const QList<QRadioButton *> &group)
{
    followChecked(group);
    for (QRadioButton *button : group)
        QObject::connect(button, &QRadioButton::toggled, button, [group] { followChecked(group); });
}

void frameFocusOf(QWidget *window, const QList<QWidget *> &widgets)
{
    auto *frame = new QFocusFrame(window);
    frame->setObjectName(QStringLiteral("focusFrame"));
    // Focus moving outside the listed widgets sets no widget, which takes the frame away.
    QObject::connect(qApp, &QApplication::focusChanged, frame,
        [frame, widgets](QWidget *, QWidget *now) { frame->setWidget(widgets.contains(now) ? now : nullptr); });
}
