/*
 * Ties the dialog's Qt events to the ScreenForm hooks: clean-up follows an accepted close or
 * done() when closeReleases() allows it, pending focus is applied after showing, and activation
 * changes are passed on.
 */
#include "frmformsimple.h"

#include <QCloseEvent>

frmformsimple::frmformsimple(QWidget* parent) : QDialog(parent) {}

void frmformsimple::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
    if (e->isAccepted() && closeReleases()) cleanup();
}

void frmformsimple::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    applyPendingFocus();
}

void frmformsimple::done(int r) {
    QDialog::done(r);
    if (closeReleases()) cleanup();
}

bool frmformsimple::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) windowActivated();
    else if (e->type() == QEvent::WindowDeactivate) windowDeactivated();
    return QDialog::event(e);
}
