#pragma once
// The rows and values of the desk's two day reports, from what DeskDayReader read: the
// closing (carecierre: per currency the opening balance, what came in by form of
// payment, the change, the withdrawals, other moves, the receipts, the balances, the cash
// count and its difference) and the day's transactions of one currency (caretransa: each
// receipt with its lines and forms of payment, the annulled ones apart, and the totals
// whose cash movement equals the desk's). The screens show and print these same rows.
#include "DeskDay.h"

#include "db/Cursor.h"
#include "reports/ReportVariables.h"

namespace cashdesk::closing {

inline constexpr const char* kClosingLayout = "carecierre";
inline constexpr const char* kTransactionsLayout = "caretransa";

// The name a day report is printed and proposed as a PDF file under: what it is, the
// desk and the day ("Cierre de caja 001 2026-03-10").
QString documentName(const QString& what, const QString& desk, const QDate& day);

// One row per figure: cmoneda (the currency's description), cconcepto, nmonto.
Cursor closingRows(const std::vector<DeskDay>& days);

// One row per line and per form of payment of each receipt: cgrupo ("Recibos" or
// "Recibos anulados"), cnumrecibo, cnombre, ctipo, chora, nmontotota, casiento, cclase
// ("Línea" or "Pago"), cdetalle, nmonto (the line's amount or the amount received) and
// caplicado (the amount applied of a form, as text; empty for a line). A receipt with
// neither gets one row of its own.
Cursor transactionRows(const DeskDay& day);
// The report's totals: nrecibos and nanulados (counts), ndepositos, nretiros, ncanjes
// (totals by kind), nefectivo, nvuelto, ndocument (received in cash, change, documents),
// nmovrecib (the cash movement of the receipts), nsaldoinic, nsaldoefec, nmovcaja (the
// desk's cash balance movement), notros (what no receipt explains), cmoneda, dinicio.
ReportVariables transactionTotals(const DeskDay& day, const QString& deskName);

}  // namespace cashdesk::closing
