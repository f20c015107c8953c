#pragma once
// "Proyeción de la Liquidación del Asociado": the settlement lines of a projection,
// shown in place of the main form (hidden until the summary goes back); the firm run
// starts from here.
#include "LiquidationListForm.h"

namespace members::liquidation {

struct LiquidationContext;

class frmapliliqui : public LiquidationListForm {
    Q_OBJECT
public:
    frmapliliqui();
    // Lays the grid out again over the context's settlement lines (curliquidacion).
    void showLines(const LiquidationContext& ctx);
};

}  // namespace members::liquidation
