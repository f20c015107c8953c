#pragma once
// What the reconciliation screens hand to their layouts: the public values of a
// calculation as report variables (amounts with two decimals) beside the screen's own,
// and the prints of bareconcil and barediferen through Prints_Reportes.
#include "ReconciliationCalculation.h"

#include "reports/ReportVariables.h"

class QWidget;

namespace reconciliation {

// The values the screen published (PublicVariables of `names`) with the calculation's
// laid over them.
::ReportVariables layoutVariables(const QStringList& names, const ReportVariables& v);
// Shows one print of `layout` over `rows` for `screen`; false when it was not shown.
bool printLayout(const QString& layout, const QString& screen, const Cursor& rows, const ::ReportVariables& vars, QWidget* parent);

}  // namespace reconciliation
