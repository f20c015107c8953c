#pragma once
// actualizar_prestamo: the loan record (crprestamo) brought in line with what a credit
// line of a receipt paid, inside the receipt's transaction: on a deposit one relative
// UPDATE chosen by chooseLoanUpdate (balance, payments made, last payment, interest
// collected, accrued and revolving interest, a new instalment or term, or only the dates
// of a "0004" line), then the payroll recalculation; on any other movement the receipt
// number on the operation's "0018"/"0019" loan transactions. Then, but for "0004", the
// loan's payroll dates (upd_fec_prest): on a deposit worked out before the loan's UPDATE
// and written by it, unless the payroll recalculation or the modification log comes
// after it; the loan transactions' dates after it.
#include "LoanUpdateChoice.h"

#include "formas/cashdesk/amounts/LoanPayrollDates.h"
#include "services/Installation.h"

#include <QDateTime>
#include <functional>
#include <optional>

class Connection;

namespace cashdesk::window {
struct TransactionLine;
}

namespace cashdesk::apply::loanupdate {

// The line and what the window knew of it when the term question was put.
struct LoanUpdateLine {
    QString member, operation, lineCode;
    UpdateLine choice;
    Decimal nmontotran, intereses, intcorrmor, ninterevol;
    std::optional<QDate> dfepagreal;
    qint64 nconstrans = 0;
    std::optional<Decimal> earliestItemBalance;   // nsaldocred of the loan's earliest instalment
};

// The line's columns taken from the capture; the credit line's switches, the accrued-
// interest flag and the term answer are the caller's.
LoanUpdateLine updateLineOf(const window::TransactionLine& line, const QString& member);

// The policy answer of met_espoliza: true "S", false "N"; no value when it failed, with
// its message in `mensaje`.
using PolicyProbe = std::function<std::optional<bool>(const QString& operation, QString* mensaje)>;
// A step with a message of its own on failure (met_bitacdevdescred).
using PlainStep = std::function<bool(QString* mensaje)>;

struct LoanUpdateContext {
    Installation installation;
    bool deposit = true;                    // opttipmov = 1
    QString receiptNumber;
    QString user;                           // the signed-in user
    QDateTime fecha_hora;
    std::optional<QDate> earlierDate;       // prp_usar_fecha_inferior: the typed date
    QString inTransitPayroll = QStringLiteral("N");   // cconplatra of the first marked draft
    bool considera_planitran = true;
    qint64 prpr_pendcancela = 0;
    PayrollDatesContext payrollDates;
    PolicyProbe met_espoliza;               // client 0044 with crbipagcar.cnumoperac; PolicyCharges' when not given
    PlainStep met_bitacdevdescred;          // accrued-interest lines, DescendingPaymentLog's when not given; its
                                            // failure is not the posting's
    // The loan's in-transit totals, when the update is to write them (the posting settled
    // the loan's instalments and left them): `assignments` join the loan's own UPDATE; where
    // they are empty, where the loan is not updated, or where a server procedure or the
    // modification log reads the loan before its UPDATE, `write` writes them on their own
    // first. Absent: the caller wrote them.
    struct TransitTotals {
        QString assignments;
        std::function<bool(QString* mensaje)> write;
    };
    std::optional<TransitTotals> transitTotals;
    // Where given, the loan transactions' payroll dates of a deposit whose loan dates the
    // UPDATE wrote are handed here to be written later, instead of by an UPDATE of their own.
    std::function<void(const LoanDatesWrite& dates)> laterTransactionDates;
};

// True when written; false with the reason in `mensaje`.
bool actualizar_prestamo(Connection& c, const LoanUpdateContext& ctx, const LoanUpdateLine& line, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
