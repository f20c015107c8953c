#pragma once
// The adjustments of a run of one employer, inside its transaction: client 0009's even
// instalments (before the products in transit and the summary, so that both carry the
// even amounts), and, before the new cut-off date is stored, the look-up of rising
// instalments, the moves of items and their charges to the loan's formalisation day and
// the interest dates of loans paid by an advanced instalment. All of them touch only the
// run's employer, payroll type and cut-off. Any failure fails the employer (rolled back).
#include "PayrollRunState.h"

#include <QDate>

class Connection;

namespace payroll::run {

// Client 0009: the items in transit of the run whose amount, without its fraction, is
// odd (fixed-quota products, then loans) gain 1 in ncuotareal, nsaldoactu and
// nmtoamorti; the product items' amounts in curupdprod with them.
bool evenInstalments(Connection& c, PayrollRunState& s);

// The rest, after the summary: sets state.risingInstalments when loan items of lines
// with rising instalments exist, for the run to offer their adjustment after the commit.
bool adjustSingleEmployer(Connection& c, PayrollRunState& s);

// The cut-off moved to the formalisation day: the same year and month; day 31 gives 30 in
// April, June, September and November, and 29 to 31 give 28 in February, in every year.
QDate formalisationDayCutOff(const QDate& cutOff, int formalisationDay);

}  // namespace payroll::run
