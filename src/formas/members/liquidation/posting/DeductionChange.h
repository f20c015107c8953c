#pragma once
// After a committed liquidation: the offer to change the employer or deduction type of a
// member who still has loans with a balance (met_cambioinsti). The screen that makes that
// change comes in as an interface; until one is given, the default says it is not
// available here.
#include "formas/members/liquidation/LiquidationQuestions.h"

#include <functional>

class Connection;

namespace members::liquidation {

class DeductionChangeScreen {
public:
    virtual ~DeductionChangeScreen() = default;
    // Opens the change for the member (`fromLiquidation` true when the liquidation asks).
    virtual void open(const QString& member, bool fromLiquidation);
    static QString notAvailableMessage();
};

// The question and, on Yes, the screen, with the projection form hidden meanwhile
// (`showProjection(false)` before, `showProjection(true)` after). Nothing happens when the
// member has no loan with a balance or they cannot be read.
void met_cambioinsti(Connection& c, const QString& member, const LiquidationQuestions& questions,
                     DeductionChangeScreen& screen, const std::function<void(bool shown)>& showProjection);
QString deductionChangeQuestion();

}  // namespace members::liquidation
