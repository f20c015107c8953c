/*
 * Reads the product percentages and the salary settings and saves them together with their audit
 * lines. loadProducts and readSalary supply the state that save later receives twice, as it was
 * read and as it was edited, to tell which values changed. The helpers stored and shown fix the
 * two-decimal form used for writing and for comparing. basisOption and basisToWrite translate the
 * salary basis between its stored code and the option on the screen.
 */
#include "GlobalAvailability.h"

#include "services/Audit.h"
#include "services/SqlErrors.h"

namespace credit::availability {

namespace {

// The percentage as written: two decimals, an empty one as 0.
Decimal stored(const Value& v) { return v.isNull() ? Decimal() : v.toDecimal().rounded(2); }

// Unlike stored, keeps a null apart from zero: null gives an empty text, which differs from the
// text of 0.
QString shown(const Value& v) { return v.isNull() ? QString() : v.toDecimal().toString(2); }

}  // namespace

QStringList listColumns() {
    return {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("ndispgloba")};
}

bool loadProducts(Connection& c, Cursor* out) {
    Cursor rows;
    // The rows go to a local cursor first, so a failed read leaves `out` untouched.
    if (!c.exec(QStringLiteral("SELECT ccoddeducc, cdesdeducc, ndispgloba FROM decdeducci"
                               " WHERE cacumcuota = ? AND cactivoaso = ? AND cdispocred = ? ORDER BY ccoddeducc"),
                {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}, &rows))
        return false;
    out->reset(listColumns());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Value percent = rows.value(r, 2);
        // A percentage never set stays null, which lets the audit comparison in save tell it from
        // 0.
        out->append({Value(rows.value(r, 0).toString().trimmed()), Value(rows.value(r, 1).toString().trimmed()),
                     percent.isNull() ? Value() : Value(percent.toDecimal())});
    }
    out->first();
    return true;
}

bool readSalary(Connection& c, SalarySettings* out) {
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT ndispxsala, cglosalbru FROM crparametr"), {}, &row) || row.rowCount() < 1)
        return false;
    out->percent = stored(row.value(0, 0));
    out->basis = row.value(0, 1).toString().trimmed();
    return true;
}

int basisOption(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("B") || c == QLatin1String("S")) return 1;
    if (c == QLatin1String("N")) return 2;
    return 0;
}

QString basisToWrite(const QString& storedCode, int chosen) {
    // Keeps an "S" from turning into "B" when nothing was chosen anew: stored "S" shows option 1,
    // and saving with 1 writes "S" again. Stored "N" changed to option 1 writes "B".
    if (chosen == basisOption(storedCode)) return storedCode.trimmed();
    return chosen == 1 ? QStringLiteral("B") : QStringLiteral("N");
}

bool save(Connection& c, const QString& screen, const Cursor& before, const Cursor& edited,
          const SalarySettings& old, const SalarySettings& now, QString* error) {
    bool ok = false;
    {
        Transaction tx(c);
        ok = tx.ok();
        for (int r = 0; ok && r < edited.rowCount(); ++r) {
            const QString code = edited.value(r, 0).toString().trimmed();
            const Value percent = edited.value(r, 2);
            ok = c.exec(QStringLiteral("UPDATE decdeducci SET ndispgloba = ? WHERE ccoddeducc = ?"),
                        {stored(percent), code});
            if (!ok) break;
            Value was;
            // Matched by trimmed code and not by position, so the two cursors need not have the
            // same order. A code not found leaves `was` null.
            for (int b = 0; b < before.rowCount(); ++b)
                if (before.value(b, 0).toString().trimmed() == code) was = before.value(b, 2);
            // Comparing two-decimal texts ignores differences beyond them: 12.501 and 12.5 count
            // as equal. A null that is now written as 0 counts as a change and gets its audit
            // line.
            if (shown(was) != stored(percent).toString(2))
                ok = pro_bitacora(QStringLiteral("%1 ndispgloba %2").arg(code, shown(was)),
                                  QStringLiteral("%1 ndispgloba %2").arg(code, stored(percent).toString(2)),
                                  audit::kUpdate, screen);
        }
        const Decimal salary = now.percent.rounded(2);
        // No WHERE clause: crparametr is handled as a table of one row, as in readSalary, which
        // takes the first.
        if (ok)
            ok = c.exec(QStringLiteral("UPDATE crparametr SET ndispxsala = ?, cglosalbru = ?"), {salary, now.basis});
        if (ok && (old.percent.rounded(2) != salary || old.basis != now.basis))
            ok = pro_bitacora(QStringLiteral("ndispxsala %1 cglosalbru %2").arg(old.percent.toString(2), old.basis),
                              QStringLiteral("ndispxsala %1 cglosalbru %2").arg(salary.toString(2), now.basis),
                              audit::kUpdate, screen);
        if (ok) ok = tx.commit();
        // The error text is taken while the transaction object still exists, before its destructor
        // runs at the end of the block.
        if (!ok && error) *error = sqlErrorMessage(c);
    }
    return ok;
}

}  // namespace credit::availability
