/*
 * Finds and updates the payroll slots kept side by side in an employer's asinttrab row. A caller
 * takes the slot number from slotOfType and hands it to putfechacorte, which turns it into column
 * names and runs its statements in the transaction the caller has already opened. Both trim the
 * employer code before matching cinstasoc.
 */
#include "PayrollCutOffStore.h"

#include "Dialogs.h"
#include "loans/CutoffDates.h"

namespace cutoff {

namespace {
constexpr int kSlots = 4;
// The result is pasted into SQL as a column name, which cannot be a bound parameter, so the slot
// must be in range beforehand; "cconsplan" with slot 2 gives cconsplan2.
QString slotColumn(const char* prefix, int slot) { return QString::fromLatin1(prefix) + QString::number(slot); }
}  // namespace

CutOffChange cutOffChangeOf(Connection& c, const QString& employer) {
    CutOffChange change;
    change.changes = loans::met_paramcambfec(c, employer.trimmed(), &change.day);
    return change;
}

Slot slotOfType(Connection& c, const QString& employer, const QString& type) {
    Slot out;
    QStringList columns;
    // Columns are selected in pairs, so slot n has its code at index 2 * (n - 1) and its date
    // right after: slot 3 reads 4 and 5.
    for (int n = 1; n <= kSlots; ++n) columns << slotColumn("ccodplani", n) << slotColumn("dFecCorte", n);
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT %1 FROM asinttrab WHERE cinstasoc = ?").arg(columns.join(QStringLiteral(", "))),
                {employer.trimmed()}, &row)) {
        out.error = c.lastError();
        return out;
    }
    out.ok = true;
    // An employer without a row is still a successful read, so callers must look at the number as
    // well as at `ok`.
    if (row.rowCount() == 0) return out;
    const QString wanted = type.trimmed();
    for (int n = 1; n <= kSlots; ++n) {
        // A blank type is refused a match because it would otherwise equal the first slot whose
        // code is blank.
        if (wanted.isEmpty() || row.value(0, 2 * (n - 1)).toString().trimmed() != wanted) continue;
        out.number = n;
        out.stored = row.value(0, 2 * (n - 1) + 1).toDate();
        break;
    }
    return out;
}

StoreResult putfechacorte(Connection& c, const QString& clientCode, const QDate& newDate, const QString& employer,
                          int slot) {
    StoreResult r;
    if (!c.inTransaction()) {
        r.message = QStringLiteral("La fecha de corte solo se puede grabar dentro de una transacción.");
        return r;
    }
    if (slot < 1 || slot > kSlots) {
        r.message = QStringLiteral("La posición de la planilla de la institución debe estar entre 1 y 4.");
        return r;
    }
    // The transaction and slot checks come first, so a null date succeeds only when both of them
    // hold.
    if (!newDate.isValid()) {
        r.ok = true;
        return r;
    }
    const QString date = slotColumn("dFecCorte", slot);
    const QString consecutive = slotColumn("cconsplan", slot);
    QString setConsecutive;
    Params params{newDate};
    if (clientCode.startsWith(QLatin1String("0368"))) {
        // Claims the employer's row (no other workstation draws the same number meanwhile)
        // and reads the consecutive and the stored date in one statement.
        Cursor read;
        const bool ran = c.exec(QStringLiteral("UPDATE asinttrab SET %1 = %1 WHERE cinstasoc = ? RETURNING %1, %2")
                                    .arg(consecutive, date),
                                {employer.trimmed()}, &read);
        if (!ran) {
            r.serverError = c.lastError();
            r.message = QStringLiteral("Ocurrieron inconsistencias al consultar el consecutivo de la planilla");
            Dialogs::current().message(r.message, QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return r;
        }
        qint64 next = 1;
        // Without a row the number stays 1, and the row count after the final UPDATE reports the
        // missing employer.
        if (read.rowCount() > 0) {
            // Empty or non-numeric text converts to 0 and so gives 1, while "0041" gives 42. A
            // stored date of 31/12/2010 with a new one of 15/01/2011 restarts at 1; a null stored
            // date keeps counting.
            next = read.value(0, 0).toString().trimmed().toLongLong() + 1;
            const QDate stored = read.value(0, 1).toDate();
            if (stored.isValid() && stored.year() < newDate.year()) next = 1;
        }
        setConsecutive = QStringLiteral(", %1 = ?").arg(consecutive);
        params.push_back(QString::number(next));
    }
    // The employer goes last because its placeholder follows the date and the optional
    // consecutive.
    params.push_back(employer.trimmed());
    if (!c.exec(QStringLiteral("UPDATE asinttrab SET %1 = ?%2 WHERE cinstasoc = ?").arg(date, setConsecutive), params)) {
        r.serverError = c.lastError();
        r.message = r.serverError;
        return r;
    }
    if (c.rowsAffected() != 1) {
        r.message = QStringLiteral("No se encontró la institución %1 para grabar la fecha de corte.").arg(employer.trimmed());
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace cutoff
