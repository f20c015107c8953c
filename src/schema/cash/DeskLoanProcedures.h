#pragma once
// The server procedures the cashier window asks for a loan's payroll cut-off dates and
// for its credit line's instalment mode.
//
// USP_SEL_Cobros_ValidaCcuoDevDes (credit-line code): one row whose `ccuodevdes` is the
//   line's descending-instalment mark, "S" when its instalment descends with accrued
//   interest; no row for an unknown line.
// USP_Sel_Cajas_MaxFechaCortePla_Filter (operation): for an existing operation one row
//   whose `corte` is the latest cut-off date of its applied ("A") instalments, in
//   plenvitran or in the closed payrolls plcierrepl, else the loan's real payment date
//   (dfepagreal); no row for an unknown operation.
// USP_Sel_Cajas_TopFechaCortePla_Filter (member, operation): one row whose `dfechacort`
//   is the latest cut-off date of the member's applied ("A" or "U") instalments of the
//   operation in either table, null when there is none.
// USP_Sel_Cajas_FechaPlaCredAsoc_Filter (member, operation): the member's instalments of
//   the operation (`cstatuspla`, `dfechacort`), the applied ones ("A" or "U") first, each
//   group by ascending cut-off date.
#include "db/Connection.h"

#include <QDate>

class ServerCatalog;

namespace schema::cash {

void registerDeskLoanProcedures(ServerCatalog& catalog);

// What USP_Sel_Cajas_FechaPlaCredAsoc_Filter and USP_Sel_Cajas_TopFechaCortePla_Filter
// answer for the same member and operation, by one statement: the instalments into
// `rows` (`cstatuspla`, `dfechacort`, in the procedure's order) and the top date into
// `top` (invalid when there is none). False with the engine's text in `message`.
bool loanCutoffsAndTop(Connection& c, const QString& member, const QString& operation, Cursor* rows, QDate* top,
                       QString* message);

}  // namespace schema::cash
