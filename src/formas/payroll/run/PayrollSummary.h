#pragma once
// The summary of what an employer's payroll sends (genera_plenviados): one plenviados
// row per member, item (product instance or loan), budget item, origin, kind and sending
// file, with the amount to deduct: the balance of the current item and of the pending
// items that go with it, or the amount of an arrangement, taken once.
//
// When the selection finds nothing, the user is asked whether the run goes on without a
// summary. The question never waits inside the employer's transaction: the summary then
// fails the employer with state.summaryUnanswered set, the run rolls back, asks, and runs
// the employer again with the answer in state.goOnWithoutSummary.
#include "PayrollRunState.h"
#include "services/Dialogs.h"

#include <QDate>
#include <QString>

class Connection;

namespace payroll::run {

// "PL", the last two characters of the trimmed employer and payroll type, the day and the
// month of the cut-off: 0000000012, 02 and 30/06/2024 give PL12023006.
QString defaultSendingFile(const QString& employer, const QString& payrollType, const QDate& cutOff);

// The summary of the employer, payroll type and cut-off of the state; false after
// state.fail(...) (a missing budget item, a failed read or write, or no rows and no
// answer yet).
bool genera_plenviados(Connection& c, PayrollRunState& s);

// The question asked when nothing is to be summarised: Yes goes on without a summary.
Dialogs::Message noSummaryQuestion();

}  // namespace payroll::run
