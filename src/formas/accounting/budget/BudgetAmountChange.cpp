/*
 * Checks the values typed for a budget change, then applies the change to the stored rows. The
 * refusal functions return an empty string for an accepted value, and runAmountChange calls none
 * of them, so its caller must have checked the values first. The run writes the audit line,
 * selects the rows, computes each open month through changedAmount and updates row by row,
 * committing only at the end.
 */
#include "BudgetAmountChange.h"

#include "BudgetFigures.h"
#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

#include <QStringList>

namespace budget {

QString valueRefusal(ChangeKind kind, const Decimal& v) {
    if (kind == ChangeKind::Amount && v.isNegative()) return QStringLiteral("El monto debe de ser mayor a 0");
    if (kind == ChangeKind::Percent && v.abs() > Decimal(100))
        return QStringLiteral("El procentaje debe de estar entre 0 y 100");
    return {};
}

QString monthRefusal(const Decimal& v) {
    return v.isNegative() ? QStringLiteral("La cantidad ingresada debe ser mayor o igual a cero") : QString();
}

QString raisedRefusal(ChangeKind kind, const Decimal& now, const Decimal& onEntry) {
    if (now <= onEntry) return {};
    return kind == ChangeKind::Percent ? QStringLiteral("Supera el porcentaje de distribución")
                                       : QStringLiteral("Supera el monto de distribución");
}

// Multiplies before dividing and rounds once, on the final sum: 200.10 raised by 5 percent is
// 200.10 + 10.005 = 210.105, stored as 210.11.
Decimal changedAmount(ChangeKind kind, const Decimal& a, const Decimal& v) {
    return (kind == ChangeKind::Percent ? a + a * v / Decimal(100) : a + v).rounded(2);
}

ChangeOutcome runAmountChange(Connection& c, const AmountChange& change, const QString& screen) {
    const QString failed = QStringLiteral("Se produjo una inconsistencia en la consulta SQL, la operación se canceló");
    QStringList months, columns;
    // Both lists grow in step, so the placeholders built from columns match the values later
    // pushed from months: with 3 and 7 open, March is bound first, then July.
    for (int m = 1; m <= 12; ++m)
        if (change.open[size_t(m)]) months << QString::number(m), columns << column(Stem::Budgeted, m);
    Transaction tx(c);
    if (!tx.ok()) return {false, failed};
    const GlobalState& g = globals();
    if (!pro_bitacora(c, g.vpbcvaloan, g.vpbcvaloac, audit::kProcessRun, screen)) return {false, failed};
    QString read = QStringLiteral("SELECT ccuentacon, ccodcentro") +
                   (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "))) +
                   QStringLiteral(" FROM copresup WHERE ccuentacon = ?");
    Params params{change.account.trimmed()};
    if (change.centre) {
        read += QStringLiteral(" AND ccodcentro = ?");
        params.push_back(change.centre->trimmed());
    }
    // A fixed key order makes overlapping runs request their row locks in the same sequence, which
    // helps keep them from deadlocking.
    read += QStringLiteral(" ORDER BY ccuentacon, ccodcentro");
    if (c.isPostgres()) read += QStringLiteral(" FOR UPDATE");
    Cursor rows;
    if (!c.exec(read, params, &rows))
        return {false, QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas del presupuesto")};
    if (rows.isEmpty()) return {false, QStringLiteral("No se seleccionaron cuentas de presupuesto")};
    // With no month open there is nothing to set, and an empty SET list would not be valid SQL.
    if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString& col : columns) sets << col + QStringLiteral(" = ?");
        const QString update = QStringLiteral("UPDATE copresup SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE ccuentacon = ? AND ccodcentro = ?");
        for (int r = 0; r < rows.rowCount(); ++r) {
            Params values;
            for (const QString& m : months) {
                const int month = m.toInt();
                values.push_back(changedAmount(change.kind, rows.value(r, column(Stem::Budgeted, month)).toDecimal(),
                                               change.value[size_t(month)]));
            }
            // The key is bound as the row holds it, not as the request spelled it.
            values.push_back(rows.value(r, QStringLiteral("ccuentacon")));
            values.push_back(rows.value(r, QStringLiteral("ccodcentro")));
            if (!c.exec(update, values)) return {false, failed};
        }
    }
    if (!tx.commit()) return {false, failed};
    return {true, QStringLiteral("La operación se realizo con exito"), rows.rowCount()};
}

}  // namespace budget
