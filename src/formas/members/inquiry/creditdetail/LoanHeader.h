#pragma once
// The header of the credit detail (met_traepreslinea) without widgets: the loan row read
// through the server procedure, and what each header box shows, which boxes the client
// and the loan show, the next-credit estimate and the instalment with its client
// variants. The screen mirrors the view; tests check it per client and loan.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <QHash>
#include <QString>

class Connection;

namespace inquiry::detail {

// The IBAN box's text before any loan's account is read, and after a loan without one.
inline const QString kEmptyIban = QStringLiteral("CR00000000000000000000");

struct HeaderContext {
    Installation installation;
    QDate today;                          // vpbdfechahoy
    QString futureIncome = QStringLiteral("N");   // prp_exreinfutu
};

struct LoanHeaderView {
    QHash<QString, QString> text;         // box name -> text shown
    QString estimateCaption;              // Lbtetiquet29
    QDate nextCredit;                     // txtproximo
    QString dayTip;                       // txtdfeproxaboDIA's tool tip
    bool risingShown = false;             // Txtcuotacrec, Txtdfecultinc and their labels
    bool secondAnalystShown = false;      // txtccodigousu2 and Lbtetiquet36 (0035)
    bool formalisationTermShown = false;  // txtnplazforma (0444 with the column)
    bool arrangementShown = false;        // cmdArreglo: a crcuotadeu row in force
};

// The next-credit estimate. Basis "S" (balance): the offset in days is
// ((approved x figure / 100) - balance) / instalment x frequency, 0 when the instalment
// is 0; any other basis (term): the formalisation date plus the figure. The offset is
// rounded to whole days, halves away from zero; a figure of 0 or less gives today.
struct NextCredit {
    QString caption;
    Decimal byBalance, byTerm;            // txtesperado, txtesperado2
    QDate date;
};
NextCredit nextCreditEstimate(const QString& basis, const Decimal& approved, const Decimal& balance,
                              const Decimal& instalment, int frequency, const Decimal& figure,
                              const QDate& formalised, const QDate& today);

// What the boxes show for the loan row (curprestamoasoc's current row), the instalment
// already chosen by the client's rule and whether an arrangement is in force.
LoanHeaderView headerFromRow(const Cursor& loan, const HeaderContext& ctx, const Decimal& instalment,
                             bool arrangement);

// met_traepreslinea: reads the loan row into curprestamoasoc (the member's loan through
// USP_Sel_Cobros_ConsUsuCredAsoc_Filter, else USP_Sel_Cobros_ConsUsuCredCero_Filter)
// and fills the view. 1 when the row was read; -1 when the read failed (the reason is on
// the connection), 0 when no loan of the member has the number; the view is then not
// touched.
int met_traepreslinea(Connection& c, const HeaderContext& ctx, const QString& operation, const QString& memberId,
                      Cursor& curprestamoasoc, LoanHeaderView& view);

// The instalment the header shows: client 0354's amortisation of the latest transaction
// on a line in mode "CD", client 0020's cancellation amount of a credit on future income,
// otherwise the loan's instalment. A failed read falls back to the loan's instalment.
Decimal shownInstalment(Connection& c, const HeaderContext& ctx, const Cursor& loan);

}  // namespace inquiry::detail
