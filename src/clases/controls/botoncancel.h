#pragma once
// The cancel button of a dialog; the screen supplies its click.
#include <QPushButton>

class botoncancel : public QPushButton {
    Q_OBJECT
public:
    explicit botoncancel(QWidget* parent = nullptr) : QPushButton(QStringLiteral("Cancelar"), parent) {}
};
