#include "ArrowLimitedSpinBox.h"

#include <algorithm>

ArrowLimitedSpinBox::ArrowLimitedSpinBox(QWidget* parent) : QSpinBox(parent) {}

void ArrowLimitedSpinBox::stepBy(int steps) {
    // Up never passes the arrows' maximum (a higher typed value stays where it is).
    if (steps > 0) {
        if (value() >= m_arrowMaximum) return;
        steps = std::min(steps, m_arrowMaximum - value());
    }
    QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled ArrowLimitedSpinBox::stepEnabled() const {
    StepEnabled e = QSpinBox::stepEnabled();
    if (value() >= m_arrowMaximum) e &= ~StepUpEnabled;
    return e;
}
