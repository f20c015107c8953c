#pragma once
// upd_fec_prest: a loan's real payment date (dfepagreal), next payment date (dfeproxabo)
// and, for two installations, first payment date (dfeprimabo) recomputed from its
// payroll instalments, written into the loan and into the loan transactions of the
// window's current posting.
//
// It only writes inside a transaction: the posting calls it inside the apply's; the
// capture opens one of its own (CreditAmounts), so a failure leaves the loan as it was.
#include <QDateTime>
#include <QString>

class Connection;

namespace cashdesk {

struct PayrollDatesContext {
    QString existebitaasoc = QStringLiteral("N");   // "S": the real payment date stays
    bool abonodesc = false;                          // the line handles returned instalments
    QString currentLineType;                         // payment type of the capture's current line
    QDateTime postingStamp;                          // fecha_hora; null before the first posting
};

inline const QString kTopCutoffProcedure = QStringLiteral("USP_Sel_Cajas_TopFechaCortePla_Filter");
inline const QString kLoanCutoffsProcedure = QStringLiteral("USP_Sel_Cajas_FechaPlaCredAsoc_Filter");

// True when written or when there is nothing to write; false with the reason in
// `mensaje` (a failed read of the payroll type shows its message instead).
bool upd_fec_prest(Connection& c, const QString& memberId, const QString& operation, const PayrollDatesContext& ctx,
                   QString* mensaje);

}  // namespace cashdesk
