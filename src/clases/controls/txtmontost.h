#pragma once
// The amount box: a numeric box with the amount mask "999,999,999.99".
#include "txtdetalle.h"

class txtmontost : public txtdetalle {
    Q_OBJECT
public:
    explicit txtmontost(QWidget* parent = nullptr)
        : txtdetalle(QStringLiteral("999,999,999.99"), parent) {}
};
