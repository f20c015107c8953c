#pragma once
// upd_fec_prest: a loan's real payment date (dfepagreal), next payment date (dfeproxabo)
// and, for two installations, first payment date (dfeprimabo) recomputed from its
// payroll instalments, written into the loan and into the loan transactions of the
// window's current posting.
//
// It only writes inside a transaction: the posting calls it inside the apply's; the
// capture opens one of its own (CreditAmounts), so a failure leaves the loan as it was.
#include "DeskCutoffs.h"

#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace cashdesk {

// The loan's cut-off rule as upd_fec_prest reads it (the loan joined with its credit
// line): none of it changes with a payment.
struct LoanCutoffRule {
    bool formalisationCutoff = false;   // the line's cusacortei is "N"
    int frequency = 0;                  // nfrecupago, days between payments
    QDate formalised;                   // dfechaform
};

struct PayrollDatesContext {
    QString existebitaasoc = QStringLiteral("N");   // "S": the real payment date stays
    bool abonodesc = false;                          // the line handles returned instalments
    QString currentLineType;                         // payment type of the capture's current line
    QDateTime postingStamp;                          // fecha_hora; null before the first posting
    // What the caller read already in its transaction, taken instead of reading it
    // again: the member's payroll-type flag (cur_calcperio) and the loan's cut-off rule.
    std::optional<PayrollCalendar> calendar;
    std::optional<LoanCutoffRule> loanRule;
};

inline const QString kTopCutoffProcedure = QStringLiteral("USP_Sel_Cajas_TopFechaCortePla_Filter");
inline const QString kLoanCutoffsProcedure = QStringLiteral("USP_Sel_Cajas_FechaPlaCredAsoc_Filter");

// True when written or when there is nothing to write; false with the reason in
// `mensaje` (a failed read of the payroll type shows its message instead).
//
// The loan's instalments (kLoanCutoffsProcedure) answer whether one is pending; the top
// procedure gives the date where the instalments do not. So each branch costs the same
// statements: the instalments and the top date, or the instalments and the loan
// transactions' dates.
bool upd_fec_prest(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                   QString* mensaje);

// The dates upd_fec_prest writes, worked out by its reads but not written: the loan's
// columns with their values (none: nothing to set), and the loan transactions' of the
// posting (none: they keep theirs).
struct LoanDatesWrite {
    QStringList loanColumns;
    Params loanValues;
    QStringList transactionColumns;
    Params transactionValues;
};
// upd_fec_prest's reads and choices, for a caller that writes the loan's dates with an
// UPDATE of its own; false as upd_fec_prest fails. `oneRead`: the instalments and the top
// date read together (schema::cash::loanCutoffsAndTop) where both procedures are in
// place, one statement whichever branch the dates take; else as upd_fec_prest reads them.
bool payrollDatesOf(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                    LoanDatesWrite* out, QString* mensaje, bool oneRead = false);
// The loan transactions' dates of `dates`, as upd_fec_prest writes them (sent ahead).
bool writeTransactionDates(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                           const LoanDatesWrite& dates, QString* mensaje);

}  // namespace cashdesk
