#pragma once
// A secondary screen or dialog: shown as a window of its own, run modally with exec(),
// or kept hidden in a form group and shown on demand. It starts and cleans up as
// frmsimplenor does; a member of a form group is cleaned up with the group, not each time
// it is hidden or accepted.
#include "ScreenForm.h"

#include <QDialog>

class frmformsimple : public QDialog, public ScreenForm {
    Q_OBJECT
public:
    explicit frmformsimple(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    // Accept and reject close the dialog for good too (Qt sends no close event for them).
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
};
