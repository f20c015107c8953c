/*
 * Starts the list with its columns and no rows; showList then replaces the rows with the visible
 * ones of curcrfiador01 at each call.
 */
#include "frmlistfiador.h"

#include "LiquidationContext.h"

namespace members::liquidation {

frmlistfiador::frmlistfiador()
    : LiquidationListForm(QStringLiteral("frmlistfiador"), QStringLiteral("Lista de créditos"), guarantorGrid(),
                          records::toCursor(guaranteedLoanColumns(), {}), QSize(760, 320)) {}

void frmlistfiador::showList(const LiquidationContext& ctx) { setRows(ctx.curcrfiador01.visibleCursor()); }

}  // namespace members::liquidation
