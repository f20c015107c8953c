#pragma once
// The save (apply) button of a dialog; the screen supplies its click.
#include <QPushButton>

class grabar : public QPushButton {
    Q_OBJECT
public:
    explicit grabar(QWidget* parent = nullptr) : QPushButton(QStringLiteral("Grabar"), parent) {}
};
