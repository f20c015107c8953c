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
// The three reconciled figures the screen shows, laid over `vars` as the layouts print
// them (txtnconclib, txtnconcban, txtnconctot).
void setReconciledFigures(::ReportVariables& vars, const Decimal& books, const Decimal& bank, const Decimal& difference);
// What a reader calls the items of an origin code ("EMECKS": "Cheques en circulación"),
// the words of the printout's summary; empty for the marker row of no items.
QString originCaption(const QString& origin);
// The name the reconciliation of `account` at `month` is printed and filed under
// ("Conciliación 300-1 03-2024"), as cheques and statements are named by their document.
QString documentName(const QString& account, const Month& month);
// Shows one print of `layout` over `rows` for `screen`, named `document`, each row with the
// caption of its origin (cdesorigen); false when it was not shown.
bool printLayout(const QString& layout, const QString& screen, const Cursor& rows, const ::ReportVariables& vars, QWidget* parent,
                 const QString& document);

}  // namespace reconciliation
