#pragma once
// The keyboard order of a screen's controls written as one list: each control, then the
// next. For a screen laid by hand (without field panels, whose order chainPanels gives).
#include <QList>
#include <QWidget>

inline void chainTabs(const QList<QWidget*>& order) {
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
