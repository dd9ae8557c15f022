#pragma once

class QWidget;

// Gives a window Tarvel's product icon, the cat padlock, in every size from
// 16 to 256 pixels; the platform picks the size that fits each place.
void setIcon(QWidget *window);
