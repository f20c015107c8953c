// calcular_cargos: the charges of the period of the credit being paid, with the
// early-cancellation penalty of a cancellation within the line's penalty term.
#include "CreditAmounts.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/loans/LoanCharges.h"
#include "services/loans/LoanMath.h"

namespace cashdesk {

namespace {
const QString kCancellation = QStringLiteral("0006");
}

// Reads the period's charges, replaces one of them by the penalty when a cancellation falls within
// the term, and adds them up last so that the total includes it. It may also reload `credit`.
Decimal CreditAmounts::calcular_cargos(const QString& operation, const QString& memberId) {
    // Callers test for a negative total, which keeps a failure apart from a loan with no charges,
    // whose total is 0.
    const Decimal failed(-1);
    Cursor period;
    const Cursor* loan = heldLoan(operation, nullptr);
    const QString answer = loan ? loans::fun_cargosperiodoOf(m_c, *loan, held.lineCharges, period)
                                : loans::fun_cargosperiodo(m_c, operation, period);
    if (!answer.isEmpty()) {
        Dialogs::current().message(answer, QStringLiteral("Error..."), Dialogs::Icon::Exclamation);
        return failed;
    }
    cur_cargos = loans::projectionChargesOf(period);
    for (loans::ProjectionCharge& ch : cur_cargos) {
        // The applied and distributed amounts start at 0, since they belong to a later attribution
        // and not to this calculation.
        ch.monto_aplica = Decimal(0);
        ch.monto_dist = Decimal(0);
    }
    const bool lineCancels = desk.currentLineType.trimmed() == kCancellation;
    if (desk.captureList && (lineCancels || desk.paymentType.trimmed() == kCancellation)) {
        // A cancelling line reads the loan again each time; a cancelling payment type reuses
        // `credit` when it already holds this operation.
        if (lineCancels || !credit || credit->cnumoperac != operation.trimmed()) {
            if (!loadCredit(memberId, operation)) {
                Dialogs::current().message(QString::fromUtf8("No fue posible obtener los datos del crédito"),
                                           QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
                return failed;
            }
        }
        // Within the term: the months since the formalisation, not truncated, at most the
        // term (95 days are more than 3 months).
        const qint64 days = credit->dfechaform.daysTo(desk.workingDate);
        // QDate::daysTo gives 0 for an invalid date, which would pass as within the term, so the
        // formalisation date is checked as well. With a term of 3, day 90 still applies and day 91
        // does not.
        const bool applies = credit->caplicasti == QLatin1String("S") && credit->dfechaform.isValid() &&
                             Decimal(days) <= credit->nplazocast * Decimal(30);
        if (applies) {
            Dialogs::current().message(QString::fromUtf8("Se procederá a calcular el cargo por cancelación anticipada"),
                                       QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Information);
            for (loans::ProjectionCharge& ch : cur_cargos) {
                Cursor flag;
                if (!m_c.execTolerant(QStringLiteral("SELECT caplicasti FROM crcodcargo WHERE ccodigocar = ?"),
                                      {ch.ccodigocar.trimmed()}, &flag)) {
                    Dialogs::current().message(QStringLiteral("Problemas al consultar la base de datos"),
                                               QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Information);
                    return failed;
                }
                // A charge takes the penalty only if its own code is flagged S; the others keep
                // their period amount.
                if (flag.isEmpty() || flag.value(0, 0).toString().trimmed() != QLatin1String("S")) continue;
                // The percentage is stored as a fraction with 6 decimals: 2.5 becomes 0.025000.
                ch.nvalorporc = loans::ratio({loans::Exact::of(credit->nporcastig)}, {loans::Exact::of(Decimal(100))}, 6)
                                    .value_or(Decimal(0));
                // Calculated from the balance and the percentage directly, not from the rounded
                // fraction: 1200.00 at 2.5 gives 30.00. It replaces the amount the charge had.
                ch.monto_cargo = loans::ratio({loans::Exact::of(credit->nsaldocred), loans::Exact::of(credit->nporcastig)},
                                              {loans::Exact::of(Decimal(100))}, 2)
                                     .value_or(Decimal(0));
                // The penalty is charged once, on the first flagged charge of the list.
                break;
            }
        }
    }
    Decimal total;
    for (const loans::ProjectionCharge& ch : cur_cargos) total += ch.monto_cargo;
    return total;
}

}  // namespace cashdesk
