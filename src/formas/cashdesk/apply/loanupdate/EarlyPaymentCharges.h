#pragma once
// The early-payment charges of a credit line of a receipt (cur_pagoadelan): worked out at
// the start of the loan's posting, before anything is written, by the one rule of the
// installation (0010, 0035, 0220 with the penalty columns, 0027, 0233), then turned into
// "CR" lines of the receipt's entry after the loan's own lines.
//
// The charge the receipt prints (prp_cargoadelanto) is the sum of the charges this
// receipt posted, kept across its credit lines by ReceiptEarlyPayments: a draft's charge
// reaches the entry once per receipt, whichever of the receipt's lines builds it first.
#include "core/Decimal.h"
#include "formas/accounting/entries/JournalEntry.h"
#include "formas/cashdesk/drafts/DraftRow.h"
#include "services/Installation.h"

#include <QSet>
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::apply {
class RateBook;
}

namespace cashdesk::apply::loanupdate {

// The procedures the charges ask; their workings are the installation's, so they stay
// out of the server catalogue (a database without them charges nothing).
inline const QString kEarlyPaymentProcedure = QStringLiteral("USP_SEL_CalPorcPagoAdelantado_Filter");
inline const QString kCollectionPenaltyProcedure = QStringLiteral("USP_SEL_CalculoPenalizaCobro_filter");

// One row of cur_pagoadelan.
struct EarlyPaymentRow {
    QString ctipoasient = QStringLiteral("CR");
    QString cctaconta;
    Decimal nmontomovi;
    QString cdetamovi;
    QString cnumoperac;       // rule of 0010: the operation the charge belongs to
    qint64 nconstrans = 0;    // the draft that carries the charge; 0 for 0233's line charge
};

// The credit line being posted.
struct EarlyPaymentLine {
    QString member, operation, lineCode, paymentType;
    Decimal amortizaci;
};

struct EarlyPaymentContext {
    Installation installation;
    bool prp_penalizacobro = false;             // client 0220 with the penalty columns of crcodline2
    const drafts::DraftRows* cur_girotran = nullptr;        // the member's drafts, with their marks
    const drafts::DraftRows* cur_todosgirotran = nullptr;   // all pending drafts of the desk
};

// cur_pagoadelan for the line; false with the engine's text in `mensaje` when a setting
// could not be read. A procedure that fails or answers no row gives no row.
bool buildEarlyPaymentCharges(Connection& c, const EarlyPaymentContext& ctx, const EarlyPaymentLine& line,
                              std::vector<EarlyPaymentRow>* cur_pagoadelan, QString* mensaje);

// What the receipt's credit lines posted of their charges so far.
struct ReceiptEarlyPayments {
    QSet<qint64> postedDrafts;
    Decimal posted;
    // prp_cargoadelanto as the receipt routine is given it.
    QString prp_cargoadelanto() const { return posted.toString(2); }
};

struct EarlyPaymentLinesContext {
    Installation installation;
    RateBook& rates;
    QString currency;               // the window's currency
    QString receiptNumber, member;
    QString prp_operacionleida;     // the operation of the line being applied
};

// The charges' journal lines, appended to `out` (nothing appended on failure): client
// 0010 the rows of the line's operation above 0, the other rules every row; a draft whose
// charge an earlier line of the receipt posted is not posted again.
bool earlyPaymentLines(Connection& c, const EarlyPaymentLinesContext& ctx, const std::vector<EarlyPaymentRow>& cur_pagoadelan,
                       ReceiptEarlyPayments& receipt, std::vector<EntryLine>& out, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
