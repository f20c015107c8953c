/*
 * Ties the widget's Qt events to the ScreenForm hooks: clean-up after an accepted close that
 * closeReleases() allows, pending focus after showing, and window activation changes.
 */
#include "frmsimplenor.h"

#include <QCloseEvent>

frmsimplenor::frmsimplenor(QWidget* parent) : QWidget(parent) {}

void frmsimplenor::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted() && closeReleases()) cleanup();
}

void frmsimplenor::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    applyPendingFocus();
}

bool frmsimplenor::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) windowActivated();
    else if (e->type() == QEvent::WindowDeactivate) windowDeactivated();
    return QWidget::event(e);
}
