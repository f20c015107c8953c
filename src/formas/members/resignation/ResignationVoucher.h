#pragma once
// The resignation voucher ASRERENUNC, printed after the commit: the one-row cursor Reporte
// (the conditions before and after, the observation) and the values of the process,
// through the report object of the screen "ASFPRENUNC"; filed in the digital archive
// under the member when the company row says so.
#include "ResignationTypes.h"

#include "db/Cursor.h"
#include "reports/ReportVariables.h"

class Connection;

namespace members::resignation {

Cursor voucherRows(const VoucherData& data);
ReportVariables voucherVariables(const VoucherData& data);
// Builds and shows the report; false when it could not be made (its message was shown).
bool printResignationVoucher(Connection& c, const VoucherData& data);

}  // namespace members::resignation
