#pragma once
// The vouchers of a committed bulk change of products:
//   - summary (comprob0507): each member's origin and destination lines, in order of
//     member name, with the charges column when the charges logic is on;
//   - individual (comprobindiv): per member the lines of its journal entry with the
//     account names. In a summarised run each member's block is built from that
//     member's own share of the lines, not from the whole run's entry.
#include "BulkProductChange.h"
#include "db/Cursor.h"

class Connection;

namespace savings::bulkchange {

Cursor summaryVoucher(const Result& result, bool withCharges);
// False (with the read's error) when the entry lines or account names cannot be read.
bool met_formatindiv(Connection& c, const Result& result, const Input& input, Cursor* out, QString* error);
// "Se produjo una inconsistencia al seleccionar datos del asiento".
QString voucherReadMessage();

}  // namespace savings::bulkchange
