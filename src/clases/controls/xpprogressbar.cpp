/*
 * Shows a process's progress as a percentage, clamping values outside 0 to 100.
 */
#include "xpprogressbar.h"

xpprogressbar::xpprogressbar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
}

void xpprogressbar::setCurval(int v) {
    setValue(std::clamp(v, 0, 100));
    if (isVisible()) repaint();
}
