/*
 * Reads, checks, writes and describes the product percentages of a credit line. readRows() fills a
 * cursor with the columns of listColumns(), and checkRows(), save() and describe() find their
 * values in such a cursor by column name. save() does not call checkRows(), so the caller has to
 * run the check first. The `before` and `after` texts reach the audit as given; describe()
 * produces text of that kind from the settings and rows. Both writing functions keep their
 * Transaction in an inner block and write the audit after that block.
 */
#include "LineItemAvailability.h"

#include "services/Audit.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace credit::lineavailability {

namespace {

const QString kCode = QStringLiteral("cproductos");
const QString kName = QStringLiteral("cdesdeducc");
const QString kPercent = QStringLiteral("npordispon");

// A null percentage becomes a default Decimal, so the check, the save and the audit text need no
// null test of their own.
Decimal percentOf(const Cursor& rows, int r) {
    const Value v = rows.value(r, kPercent);
    return v.isNull() ? Decimal() : v.toDecimal();
}

}  // namespace

QStringList listColumns() { return {kCode, kName, kPercent}; }

// A sort column cannot be a bound value, so the ORDER BY is picked from two fixed texts. By
// description, the code settles the order of equal descriptions. The alias gives the code the same
// column name as in the work list.
bool readOffered(Connection& c, bool byDescription, Cursor* out) {
    return c.exec(QStringLiteral("SELECT ccoddeducc AS cproductos, cdesdeducc FROM decdeducci"
                                 " WHERE cacumcuota = ? AND cdispocred = ? ORDER BY %1")
                      .arg(byDescription ? QStringLiteral("cdesdeducc, ccoddeducc") : QStringLiteral("ccoddeducc")),
                  {QStringLiteral("S"), QStringLiteral("S")}, out);
}

// The left join keeps a row whose product is no longer in decdeducci, with no description. The
// read goes into a local cursor, so `out` keeps its contents when it fails.
bool readRows(Connection& c, const QString& line, Cursor* out) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT x.cproductos, d.cdesdeducc, x.npordispon FROM crdispxlin x"
                               " LEFT JOIN decdeducci d ON d.ccoddeducc = x.cproductos"
                               " WHERE x.ccodigolin = ? ORDER BY x.cproductos"),
                {line}, &rows))
        return false;
    // The values appended below follow the order of listColumns(): code, description, percentage.
    out->reset(listColumns());
    for (int r = 0; r < rows.rowCount(); ++r)
        out->append({Value(rows.value(r, 0).toString().trimmed()), Value(rows.value(r, 1).toString().trimmed()),
                     Value(percentOf(rows, r))});
    out->first();
    return true;
}

// Works on a sorted copy, so the caller's row order stays as it was. The percentage is tested
// before the code: a row with neither gets the percentage message. For B 10, A 0, B 5 the sorted
// order is A, B, B, and the zero of A is reported before the repeated B.
QString checkRows(const Cursor& rows) {
    Cursor sorted = rows;
    sorted.sort({kCode});
    QSet<QString> seen;
    for (int r = 0; r < sorted.rowCount(); ++r) {
        const QString code = sorted.value(r, kCode).toString().trimmed();
        if (percentOf(sorted, r).signum() <= 0)
            return QStringLiteral("Porcentaje de disponibilidad debe ser mayor a cero");
        // A row with a percentage and no product would count a product that does not exist.
        if (code.isEmpty()) return QStringLiteral("Debe seleccionar el producto de cada disponibilidad");
        // Codes are compared trimmed, so "01" and "01 " are duplicates; the second one met is the
        // one that fails.
        if (seen.contains(code)) return QStringLiteral("Error, existe duplicidad de datos, favor revisar");
        seen.insert(code);
    }
    return QString();
}

SaveOutcome save(Connection& c, const QString& screen, const QString& line, const LineSettings& s, bool products,
                 const Cursor& rows, const QString& before, const QString& after, QString* error) {
    // Declared outside the transaction's block because the outcome is chosen after it ends. It
    // stays false when `products` is false, so a line with global availability then returns Saved.
    bool global = false;
    {
        Transaction tx(c);
        bool ok = tx.ok();
        QString sql = QStringLiteral("UPDATE crcodlinea SET ndispxsala = ?, clinsalbru = ?, cmuesdispo = ?");
        Params p{Value(s.salaryPercent.rounded(2)), Value(s.salaryBasis), Value(s.show)};
        // The column and its value are added together and the line code is pushed last, since the
        // values must follow the order of the question marks.
        if (s.overdraft) {
            sql += QStringLiteral(", nsobregiro = ?");
            p.push_back(Value(s.overdraft->rounded(2)));
        }
        sql += QStringLiteral(" WHERE ccodigolin = ?");
        p.push_back(Value(line));
        ok = ok && c.exec(sql, p);
        // The count belongs to the last statement, so it is read before any other runs on the
        // connection.
        if (ok && c.rowsAffected() < 1) {
            // Deleted by another workstation since it was shown: nothing to save onto.
            c.setLastError(QStringLiteral("La línea de crédito %1 ya no existe.").arg(line.trimmed()), true);
            ok = false;
        }
        if (ok && products) {
            Cursor flag;
            ok = c.exec(QStringLiteral("SELECT cdiscreglo FROM crcodlinea WHERE ccodigolin = ?"), {line}, &flag);
            global = ok && flag.rowCount() > 0 && flag.value(0, 0).toString().trimmed() == QLatin1String("S");
            if (ok && !global) {
                // The old rows go first and the work list is inserted whole, so changed, added and
                // removed products need no comparison. An empty list leaves the line without
                // products; the first failed insert ends the loop.
                ok = c.exec(QStringLiteral("DELETE FROM crdispxlin WHERE ccodigolin = ?"), {line});
                for (int r = 0; ok && r < rows.rowCount(); ++r)
                    ok = c.exec(QStringLiteral("INSERT INTO crdispxlin (ccodigolin, cproductos, npordispon)"
                                               " VALUES (?, ?, ?)"),
                                {line, Value(rows.value(r, kCode).toString().trimmed()),
                                 Value(percentOf(rows, r).rounded(2))});
            }
        }
        if (ok) ok = tx.commit();
        if (!ok) {
            // The message is taken while `tx` is still alive, ahead of anything its destructor
            // does on the connection.
            if (error) *error = sqlErrorMessage(c);
            return SaveOutcome::Failed;
        }
    }
    pro_bitacora(before, after, audit::kProcessRun, screen);
    return global ? SaveOutcome::SavedGlobal : SaveOutcome::Saved;
}

bool deleteRows(Connection& c, const QString& screen, const QString& line, const QString& before, QString* error) {
    {
        Transaction tx(c);
        // Each step runs if the one before it succeeded. Deleting from a line without product rows
        // is a success too.
        const bool ok = tx.ok() && c.exec(QStringLiteral("DELETE FROM crdispxlin WHERE ccodigolin = ?"), {line}) &&
                        tx.commit();
        if (!ok) {
            if (error) *error = sqlErrorMessage(c);
            return false;
        }
    }
    pro_bitacora(before, QStringLiteral("crdispxlin %1").arg(line.trimmed()), audit::kDelete, screen);
    return true;
}

// A line with one product reads like "ndispxsala 30.00 clinsalbru B cmuesdispo S 01 50.00";
// nsobregiro appears before the products when it is given.
QString describe(const LineSettings& s, const Cursor& rows) {
    QStringList parts{QStringLiteral("ndispxsala %1").arg(s.salaryPercent.toString(2)),
                      QStringLiteral("clinsalbru %1").arg(s.salaryBasis), QStringLiteral("cmuesdispo %1").arg(s.show)};
    if (s.overdraft) parts << QStringLiteral("nsobregiro %1").arg(s.overdraft->toString(2));
    for (int r = 0; r < rows.rowCount(); ++r)
        parts << QStringLiteral("%1 %2").arg(rows.value(r, kCode).toString().trimmed(), percentOf(rows, r).toString(2));
    return parts.join(u' ');
}

}  // namespace credit::lineavailability
