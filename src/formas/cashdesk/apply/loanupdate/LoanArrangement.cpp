/*
 * Spreads a payment over the unpaid instalments of the loan's current arrangement plan, by date,
 * and takes the mark off the loan when none is left unpaid. The unpaid rows are read once, each is
 * raised by its own guarded update, and a final count decides about the mark. A failure midway
 * leaves the earlier updates to the caller's transaction to undo.
 */
#include "LoanArrangement.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Shared by the read and the final count so that both mean the same rows. It takes the operation
// twice.
const char* const kUnpaidOfPlan =
    " FROM crplanarre WHERE cnumoperac = ? AND cconsearre = (SELECT MAX(cconsearre) FROM crarregadm WHERE cnumoperac = ?)"
    " AND nmontocanc <> nmontopago";

}  // namespace

bool actualizar_arreglo(Connection& c, const ArrangementPayment& p, QString* mensaje) {
    if (p.carregload.trimmed() != u"S") return true;
    const QString op = p.operation.trimmed();
    const auto failed = [&] {
        *mensaje = sqlErrorMessage(c);
        return false;
    };
    Cursor plan;
    if (!c.exec(s("SELECT cconsearre, dfechapago, nmontopago, nmontocanc") + s(kUnpaidOfPlan) + s(" ORDER BY dfechapago"),
                {op, op}, &plan))
        return failed();
    if (plan.isEmpty()) {
        *mensaje = s("No fue posible encontrar el plan de pagos del arreglo administrativo");
        return false;
    }
    Decimal remaining = p.amount.rounded(2);
    // With 150.00 to apply and instalments pending 100.00 and 80.00, the first takes 100.00 and
    // the second 50.00; the loop then ends with nothing remaining.
    for (int i = 0; i < plan.rowCount() && remaining > Decimal(); ++i) {
        const Decimal due = plan.value(i, "nmontopago").toDecimal();
        const Decimal pending = due - plan.value(i, "nmontocanc").toDecimal();
        const Decimal paid = pending > remaining ? remaining : pending;
        // Expressions in the SET see the stored nmontocanc, before this update, so adding `paid`
        // gives the new total in both. The cancellation date is set only when that total reaches
        // the amount due.
        if (!c.exec(s("UPDATE crplanarre SET nmontocanc = nmontocanc + ?,"
                      " dfechacanc = CASE WHEN nmontocanc + ? = nmontopago THEN ? ELSE dfechacanc END"
                      " WHERE cnumoperac = ? AND cconsearre = ? AND dfechapago = ? AND nmontocanc + ? <= nmontopago"),
                    {paid, paid, QDateTime(p.today, QTime(0, 0)), op, plan.value(i, "cconsearre"),
                     plan.value(i, "dfechapago"), paid}))
            return failed();
        if (c.rowsAffected() != 1) {
            *mensaje = s("Otra caja pagó entretanto el plan de pagos del arreglo administrativo de la operación %1;"
                         " vuelva a aplicar la transacción.")
                           .arg(op);
            return false;
        }
        remaining = remaining - paid;
    }
    const Value left = c.scalar(s("SELECT COUNT(*)") + s(kUnpaidOfPlan), {op, op});
    // COUNT gives a number even without rows, so null can only mean that the query failed.
    if (left.isNull()) return failed();
    if (left.toInt() == 0 && !c.exec(s("UPDATE crprestamo SET carregload = 'N' WHERE cnumoperac = ?"), {op}))
        return failed();
    return true;
}

}  // namespace cashdesk::apply::loanupdate
