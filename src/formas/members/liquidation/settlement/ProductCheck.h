#pragma once
// Client 0094's check for the voucher's insurance note (met_validprodparametrizados):
// the products listed for liquidation (Cur_traeprod) and the sum of the member's quotas
// of them (Cur_Validproductos.principal, null when he holds none).
#include "formas/members/liquidation/LiquidationStep.h"

#include "db/Cursor.h"

namespace members::liquidation {

class ProductCheck : LiquidationStep {
public:
    ProductCheck(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate)
        : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate) {}

    // `member` is the member-id box's text.
    void met_validprodparametrizados(const QString& member);

    Cursor Cur_traeprod;
    Cursor Cur_Validproductos;

    // Listed products held with a quota above zero: the note is printed.
    bool notePrinted() const;
};

}  // namespace members::liquidation
