/*
 * Turns the recurring entries due in the period after a closing date into new journal entries,
 * inside a transaction the caller has opened. One query joins the due coasifijos rows with their
 * models in coasientos; the loop then readies the type's counter, reads the model's lines, hands a
 * NewEntry to JournalEntryWriter and updates the coasifijos row. The first failure ends the loop
 * with its message, and copies already written stay in the transaction until the caller rolls
 * back.
 */
#include "RecurringEntries.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "db/Connection.h"

#include <QTime>

namespace {

// "MMyyyy" as yyyy * 100 + MM; an empty or unreadable period as -1, before any other.
int periodKey(const QString& period) {
    // With the year first the numbers sort by time where the text would not: "122023" gives 202312
    // and "012024" gives 202401, though as text the first is the greater. The size test refuses a
    // shorter or longer text whose two parts still read as numbers.
    const QString p = period.trimmed();
    bool okMonth = false, okYear = false;
    const int month = p.left(2).toInt(&okMonth), year = p.mid(2).toInt(&okYear);
    if (p.size() != 6 || !okMonth || !okYear) return -1;
    return year * 100 + month;
}

}  // namespace

QString RecurringEntries::title() { return QStringLiteral("Mensaje del sistema"); }

QString RecurringEntries::periodOf(const QDate& date) {
    return date.isValid() ? date.toString(u"MMyyyy") : QString();
}

bool RecurringEntries::periodBefore(const QString& a, const QString& b) { return periodKey(a) < periodKey(b); }

RecurringEntries::Result RecurringEntries::apply(const Input& in) {
    Result r;
    const QString numberFailure = QStringLiteral("Se produjo una inconsistencia al seleccionar el número de asiento");
    const QString headerFailure = QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado contable");
    const QString linesFailure = QStringLiteral("Se produjo una inconsistencia al ingresar el detalle contable");
    const QString moveFailure = QStringLiteral("Se produjo una inconsistencia al actualizar el consecutivo del tipo de asiento");
    if (!m_c.inTransaction()) {
        r.message = QStringLiteral("Los asientos recurrentes solo se pueden generar dentro de una transacción.");
        return r;
    }
    // A closing on 31/01/2024 applies on 01/02/2024, period "022024". An invalid closing date
    // stays invalid through addDays and is refused below, before the query runs.
    const QDate applied = in.closingDate.addDays(1);
    const QString period = in.ntipoperio == 1 ? periodOf(applied) : QString();

    Cursor due;
    // The inner join leaves out, without a message, a recurring entry whose model is not in
    // coasientos. The fixed order has the copies of one type written in the order of their models'
    // numbers.
    if (!in.closingDate.isValid()
        || !m_c.exec(QStringLiteral("SELECT f.ctipasient, f.cnumasient, f.cdescripci, f.nperiodici, f.cultperiod,"
                                    " a.cstatusasi, a.cmarcadoas, a.cusuariosi, a.casieforan"
                                    " FROM coasifijos f JOIN coasientos a"
                                    " ON a.ctipasient = f.ctipasient AND a.cnumasient = f.cnumasient"
                                    " WHERE f.cperioapli = ? ORDER BY f.ctipasient, f.cnumasient"),
                     {period}, &due)) {
        r.message = QStringLiteral("Se produjo una inconsistencia al seleccionar los parametros contables");
        return r;
    }

    JournalEntryWriter writer(m_c);
    for (int i = 0; i < due.rowCount(); ++i) {
        const QString type = due.value(i, QStringLiteral("ctipasient")).toString().trimmed();
        const QString model = due.value(i, QStringLiteral("cnumasient")).toString().trimmed();

        // An empty counter gives number 1. The writer draws the number and raises the
        // counter; for a type numbered by hand it takes the number read here.
        Cursor counter;
        // A type absent from cotipasien passes the UPDATE, which touches no row, and is caught by
        // the empty SELECT after it.
        if (!m_c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = 1"
                                     " WHERE ctipasient = ? AND (nconsecuti IS NULL OR nconsecuti < 1)"),
                      {type})
            || !m_c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {type}, &counter)
            || counter.isEmpty()) {
            r.message = numberFailure;
            return r;
        }

        Cursor lines;
        // The table name goes into the statement's text because SQL cannot bind an identifier; it
        // comes from lineTable, given the model's status, while the key values stay bound.
        const QString table = JournalEntryWriter::lineTable(due.value(i, QStringLiteral("cstatusasi")).toString());
        if (!m_c.exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
                                     " cidasociad, ccodcentro FROM %1 WHERE ctipasient = ? AND cnumasient = ?").arg(table),
                      {type, model}, &lines)) {
            r.message = linesFailure;
            return r;
        }

        NewEntry entry;
        entry.ctipasient = type;
        entry.cnumasient = QString::number(counter.value(0, 0).toInt());
        entry.description = due.value(i, QStringLiteral("cdescripci")).toString();
        const QTime now = QTime::currentTime();
        // Cut to whole seconds. The day is the application date and the time is the local clock's,
        // while dfechacrea below is taken from the connection.
        entry.dfechaasie = QDateTime(applied, QTime(now.hour(), now.minute(), now.second()));
        entry.cmarcadoas = due.value(i, QStringLiteral("cmarcadoas")).toString();
        entry.cusuariosi = due.value(i, QStringLiteral("cusuariosi")).toString();
        entry.casieforan = due.value(i, QStringLiteral("casieforan")).toString();
        entry.dfechacrea = m_c.serverNow();
        // The values are read by position, so the indexes must follow the column order of the
        // SELECT above.
        for (int k = 0; k < lines.rowCount(); ++k) {
            EntryLine l;
            l.ccuentacon = lines.value(k, 0).toString();
            l.ctipomovim = lines.value(k, 1).toString();
            l.nmontomovi = lines.value(k, 2).toDecimal();
            l.cdocurefer = lines.value(k, 3).toString();
            l.cdetalleli = lines.value(k, 4).toString();
            l.ntipocambi = lines.value(k, 5).toDecimal();
            l.cidasociad = lines.value(k, 6).toString();
            l.ccodcentro = lines.value(k, 7).toString();
            entry.lines.push_back(l);
        }
        const JournalEntryWriter::Result written = writer.write(entry);
        if (!written.ok) {
            // Any step other than the counter or the lines is reported as a header failure.
            r.message = written.step == JournalEntryWriter::Step::Counter ? numberFailure
                      : written.step == JournalEntryWriter::Step::Lines   ? linesFailure
                                                                          : headerFailure;
            return r;
        }
        // The number is the one the writer returns, not the counter value read above.
        r.written << type + u' ' + written.number;

        // The application is recorded; the period moves on while the last one lies ahead.
        const QString next = periodOf(applied.addMonths(int(due.value(i, QStringLiteral("nperiodici")).toInt())));
        // The comparison is strict: for period "022024" a cultperiod of "122024" moves the row on,
        // by 3 months to "052024", while a cultperiod of "022024" leaves cperioapli as it is. An
        // empty cultperiod counts as -1 and so does not move the row either.
        const bool moves = periodBefore(period, due.value(i, QStringLiteral("cultperiod")).toString());
        QString sql = QStringLiteral("UPDATE coasifijos SET cultmesapl = ?, cultanoapl = ?");
        Params params{applied.toString(u"MM"), applied.toString(u"yyyy")};
        if (moves) {
            sql += QStringLiteral(", cperioapli = ?");
            params.push_back(next);
        }
        // Parameters are bound by position: the two application values, the new period if the row
        // moves, then these three. With the old period in the WHERE, a row moved on since the
        // query matches nothing, and a count other than one fails the run.
        sql += QStringLiteral(" WHERE ctipasient = ? AND cnumasient = ? AND cperioapli = ?");
        params.insert(params.end(), {type, model, period});
        if (!m_c.exec(sql, params) || m_c.rowsAffected() != 1) {
            r.message = moveFailure;
            return r;
        }
    }
    // With no entry due the loop is skipped and the result is ok with an empty list.
    r.ok = true;
    return r;
}
