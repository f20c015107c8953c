#pragma once
// The movement types allowed per product (dederemovi): every product is reached; the
// types offered follow the product shown: "-" types when it accepts withdrawals
// (caceegreso), "+" types when it accepts deposits (caceingres), none when neither.
#include "ProductRightsScreen.h"

class defpdermov : public ProductRightsScreen {
    Q_OBJECT
public:
    explicit defpdermov(QWidget* parent = nullptr);

    void met_actudetalle() override;
};
