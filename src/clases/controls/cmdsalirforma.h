#pragma once
// The exit button: closes the screen it is on (the screen's close handling runs).
#include <QPushButton>

class cmdsalirforma : public QPushButton {
    Q_OBJECT
public:
    explicit cmdsalirforma(QWidget* parent = nullptr);
};
