#include "gui/iconsetter.h"

#include <QIcon>
#include <QString>
#include <QWidget>

void setIcon(QWidget *window)
{
    // The 512-pixel image stays out: no window system shows a window icon
    // that large, so it would only be loaded for nothing.
    static const int sizes[] = {16, 24, 32, 48, 64, 128, 256};

    QIcon icon;
    for (const int size : sizes)
        icon.addFile(QStringLiteral(":/icons/tarvel_") + QString::number(size) + QStringLiteral(".png"));
    window->setWindowIcon(icon);
}
