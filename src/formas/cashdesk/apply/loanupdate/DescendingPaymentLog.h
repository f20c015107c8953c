#pragma once
// met_bitacdevdescred: the log of a loan before a payment on a credit line with deducted
// or returned instalments (the accrued-interest mode, prp_abonodesc), written just before
// the loan row by Usp_Ins_Cobros_BitacoraAbonExtCred. The loan's update goes on whatever
// the log answers, so the procedure runs under a savepoint (callTolerated).
#include <QString>

class Connection;

namespace cashdesk::apply::loanupdate {

inline const QString kDescendingPaymentLogProcedure = QStringLiteral("Usp_Ins_Cobros_BitacoraAbonExtCred");

struct DescendingPaymentLogLine {
    bool prp_abonodesc = false;
    QString numerorecibo, operation, member, lineCode;
};

// True when written (or nothing to write); false when the log could not be written.
bool met_bitacdevdescred(Connection& c, const DescendingPaymentLogLine& line);

}  // namespace cashdesk::apply::loanupdate
