/*
 * Reads the database for the line panel and turns the rows into a verdict on an amount or a list
 * of freezes. Both reads log a failure under the same source name, but only the arrangement check
 * shows messages; the freeze read leaves telling the user to its caller.
 */
#include "CaptureReads.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::capture {

namespace {
// Answers false so that a refusal can be shown and returned in one statement.
bool stop(const QString& text) {
    Dialogs::current().message(text, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    return false;
}
}  // namespace

bool validar_arreglo(Connection& c, const QString& operation, const Decimal& amount) {
    const QString op = operation.trimmed();
    Cursor plan;
    // The current arrangement is the one with the greatest consecutive.
    const bool ok = c.exec(QStringLiteral("SELECT p.nmontopago, p.nmontocanc FROM crplanarre p"
                                          " WHERE p.cnumoperac = ? AND p.nmontocanc <> p.nmontopago"
                                          " AND p.cconsearre = (SELECT MAX(a.cconsearre) FROM crarregadm a"
                                          " WHERE a.cnumoperac = ?)"
                                          " ORDER BY p.dfechapago"),
                           {op, op}, &plan);
    if (!ok) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        return stop(sqlErrorMessage(c));
    }
    // Settled instalments are filtered out by the query, so a plan paid in full ends here just as
    // an operation with no arrangement does.
    if (plan.rowCount() == 0)
        return stop(QStringLiteral("No fue posible encontrar el plan de pagos del arreglo administrativo"));
    // Row 0 is the earliest by payment date. If it asks 150.00 and 50.00 is already paid, 100.00
    // is pending: a payment of 100.00 passes and 99.99 is refused.
    const Decimal pending = plan.value(0, QStringLiteral("nmontopago")).toDecimal() -
                            plan.value(0, QStringLiteral("nmontocanc")).toDecimal();
    if (amount < pending)
        return stop(QStringLiteral("El monto mínimo según el plan de pagos es ") + pending.toGroupedString(2));
    return true;
}

std::optional<std::vector<Freeze>> instanceFreezes(Connection& c, const QString& memberId, const QString& product,
                                                   const QString& instance, const QDate& today) {
    Cursor rows;
    // The join repeats the instance's principal beside each of its freezes. The limit is compared
    // with midnight of the given day, so a term freeze that ends today still counts.
    const bool ok = c.exec(QStringLiteral("SELECT f.nmontocong, d.nmtoprinci FROM deprodcong f"
                                          " JOIN dededucaso d ON d.ccoddeducc = f.ccoddeducc AND d.cidasociad = f.cidasociad"
                                          " AND d.cnumdeducc = f.cnumdeducc"
                                          " WHERE f.cidasociad = ? AND f.ccoddeducc = ? AND f.cnumdeducc = ?"
                                          " AND f.cproconged = 'S'"
                                          " AND (f.ctipconged <> 'T' OR f.dfeclimitd >= ?)"),
                           {memberId, product, instance, QDateTime(today, QTime(0, 0))}, &rows);
    // A failed read must stay distinct from an empty list, which means that no freeze is in force.
    if (!ok) {
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        return std::nullopt;
    }
    std::vector<Freeze> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out.push_back({rows.value(r, QStringLiteral("nmontocong")).toDecimal(),
                       rows.value(r, QStringLiteral("nmtoprinci")).toDecimal()});
    return out;
}

}  // namespace cashdesk::capture
