#pragma once
// The account box: at most 35 characters, under the chart's account mask
// (globals().vpbc_imputmasca, taken when the box is made and again on applyChartMask).
// Its value is the account in the form the chart stores it (fun_actmascara).
#include "txttexcarc.h"

class txtcuecont : public txttexcarc {
    Q_OBJECT
public:
    static constexpr int kLength = 35;
    explicit txtcuecont(QWidget* parent = nullptr);

    // Takes the chart's mask again (after the accounting parameters changed).
    void applyChartMask();
    // The account with the mask's separators, as cocatalogo.ccuentacon holds it; empty
    // when nothing was typed.
    QString value() const override;
};
