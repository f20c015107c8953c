#pragma once
// Client 0417's portfolio: met_reporteespecialhabrilontesima puts the member's work centre,
// service centre and sub-department (names and codes) and the product's rate in front of
// the report rows; met_excelhabrilontesima writes them as the portfolio workbook. The
// names come from one read joining the members to their catalogues and the rates from one
// read of the tiers, not from a look-up per row.
#include "SpecialProductsWorkbook.h"

class Connection;

namespace savingsreports {

// The rows again with trabajo, servicio, subdepart, codservi, coddiv, codsub and tasa in
// front. A member, code or tier not found (or a failed read) leaves the names empty and
// the rate 0.
Cursor met_reporteespecialhabrilontesima(Connection& c, const Cursor& rows);

// False when the file cannot be written.
bool met_excelhabrilontesima(const QString& path, const Cursor& rows, const WorkbookHeading& heading);

}  // namespace savingsreports
