#pragma once
// A framing box drawn around a group of controls (the screens' shapes).
#include <QFrame>

class shacuadro3 : public QFrame {
    Q_OBJECT
public:
    explicit shacuadro3(QWidget* parent = nullptr);
};

// The shape of the general library.
using shapeqx = shacuadro3;
