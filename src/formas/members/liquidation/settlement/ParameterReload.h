#pragma once
// The member parameters read again into the screen's copy (actualizar_cursor_parametros),
// inside the firm run after the liquidation consecutive has moved on. The read is
// tolerated: a failure leaves the run's transaction usable, and the run goes on.
#include "formas/members/liquidation/LiquidationStep.h"

namespace members::liquidation {

class ParameterReload : LiquidationStep {
public:
    ParameterReload(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate)
        : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate) {}

    // False when the read failed; true otherwise, also on an empty table (each with its message).
    bool actualizar_cursor_parametros();
};

}  // namespace members::liquidation
