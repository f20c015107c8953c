#pragma once
// The print button. It asks no right unless the screen sets level 5 (print); the
// screen's print runs on allowedClick().
#include "RightCheckedButton.h"

class botonimpresora : public RightCheckedButton {
    Q_OBJECT
public:
    explicit botonimpresora(QWidget* parent = nullptr)
        : RightCheckedButton(QStringLiteral("Imprimir"), 0, parent) {}
};
