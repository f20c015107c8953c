#pragma once
// The plain screen of the system. A screen derives from it, builds its controls in its
// constructor, and puts its own start-up in load() and init() (see ScreenForm for the
// order) and its own clean-up in unload(). Closing the screen cleans it up.
#include "ScreenForm.h"

#include <QWidget>

class frmsimplenor : public QWidget, public ScreenForm {
    Q_OBJECT
public:
    explicit frmsimplenor(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
};
