#pragma once
// The local steps after the gathering statement: from the gathered line rows (with the
// balance fields nsaldoinic, nsaldofina and cvalsalini already added) to curmovactu, the
// shared record of the analytic ledger, in its fields' order:
//  - the member as detail (vertical form with "Emitir nombre como detalle.");
//  - client E039 with "Emitir solo cuentas con saldo mayor a cero.": the rows without an
//    opening before the month and without an amount leave;
//  - client 0044 with "Emitir solo un centro de costo": only the chosen centre's lines;
//  - the entry date without its time (empty for the 01/01/1900 of an account without
//    movement), null accumulations as 0, the centre's description as ccodcentro for
//    clients 0047, 0362 and 0044, and signo;
//  - the local order: account then date (or entry type), client 0037 adding the
//    reference document.
#include "AnalyticLedgerRequest.h"
#include "db/Cursor.h"

#include <QStringList>

namespace analyticledger {

// The record's fields; cconsecuti follows cdocurefer only in the summarised form. The
// special format puts TipoReporte in front and has no nsaldoinic, nsaldofina and
// cvalsalini.
QStringList recordColumns(bool summarised, SpecialForm special = SpecialForm::None);

// The rows are taken by value: their values move into the record.
Cursor shapeRecord(const Request& r, Cursor lines);
// The record with the running balance of every line on its rows, as
// ledgerbalances::addRunningBalances(record, true) adds it, made in the same pass.
Cursor shapeRecordWithBalances(const Request& r, Cursor lines);

}  // namespace analyticledger
