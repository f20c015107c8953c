#include "frmapliliqui.h"

#include "LiquidationContext.h"

namespace members::liquidation {

frmapliliqui::frmapliliqui()
    : LiquidationListForm(QStringLiteral("frmapliliqui"), QStringLiteral("Proyeción de la Liquidación del Asociado"),
                          projectionGrid(), records::toCursor(settlementLineColumns(), {}), QSize(980, 420)) {}

void frmapliliqui::showLines(const LiquidationContext& ctx) { setRows(ctx.curliquidacion.allCursor()); }

}  // namespace members::liquidation
