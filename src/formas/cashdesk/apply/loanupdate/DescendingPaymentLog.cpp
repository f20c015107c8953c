#include "DescendingPaymentLog.h"

#include "ToleratedCall.h"

namespace cashdesk::apply::loanupdate {

bool met_bitacdevdescred(Connection& c, const DescendingPaymentLogLine& line) {
    if (!line.prp_abonodesc) return true;
    const QString none;
    const int zero = 0;
    // In the procedure's order: receipt, operation, status, member, credit line, then the
    // loan's formalisation date, approved amount, principal, instalment, frequency, term,
    // rate, payment form, paid-up-to, last and next payment, accrued interest, last accrual
    // and due date (empty or 0, as the desk passes them), and the process.
    const Params args{line.numerorecibo, line.operation.trimmed(), none, line.member.trimmed(), line.lineCode.trimmed(),
                      none, zero, zero, zero, zero, zero, zero, none, none, none, none, zero, none, none,
                      QStringLiteral("CA")};
    return callTolerated(c, QStringLiteral("cafpcajero.met_bitacdevdescred"), kDescendingPaymentLogProcedure, args);
}

}  // namespace cashdesk::apply::loanupdate
