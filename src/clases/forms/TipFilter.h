#pragma once
// Tip texts by key: when the pointer comes over a control, the screen's tip label shows
// fun_contip(key) (the screen's ten-letter name and three digits, or "00000" for shapes
// and the background). The text stays until the pointer comes over another control.
#include <QString>

class QLabel;
class QWidget;

void installTip(QWidget* control, QLabel* tipLabel, const QString& key);
