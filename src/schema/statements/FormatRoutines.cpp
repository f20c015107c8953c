/*
 * Answers three routines that statement formats call by name, using only SELECT statements.
 * registerStatementFormatRoutines ties each name to a handler; the handler checks its arguments,
 * reads through the call's connection and puts a single row in the call's output cursor. A failure
 * leaves its reason in the call's message, if there is one, and returns false before the output is
 * touched.
 */
#include "FormatRoutines.h"

#include "schema/ServerCatalog.h"

#include <QDate>

namespace schema {

namespace {

// Decoded as UTF-8 because the messages and titles hold accented letters.
QString s(const char* text) { return QString::fromUtf8(text); }

bool refuse(const ServerCall& call, const QString& why) {
    if (call.message) *call.message = why;
    return false;
}
bool readFailed(const ServerCall& call) { return refuse(call, call.conn.lastError()); }

// A caller that passes no output cursor still gets a successful call. Otherwise whatever the
// cursor held is replaced.
void answer(const ServerCall& call, const char* column, const Value& value) {
    if (!call.out) return;
    *call.out = Cursor(QStringList{s(column)});
    call.out->append({value});
}

// A term of instalments `days` apart, in months.
qint64 monthlyTerm(qint64 term, qint64 days) {
    // Days of 0 stand for a loan not found or without its interval, and the term is returned as it
    // came.
    if (term <= 0 || days <= 0) return term;
    // Adding the divisor less one rounds up: 49 weekly instalments give 52 / 4 = 13 months, and 10
    // instalments of 14 days give 169 / 30 = 5.
    switch (days) {
    case 7: return (term + 3) / 4;
    case 15: return (term + 1) / 2;
    case 30: return term;
    default: return (term * days + 29) / 30;
    }
}

bool monthlyTermOf(const ServerCall& call) {
    if (call.args.size() < 4) return refuse(call, s("Faltan el asociado, el plazo, la operación y la fecha de cierre."));
    bool whole = false;
    const qint64 term = call.args[1].toString().trimmed().toLongLong(&whole);
    if (!whole) return refuse(call, s("El plazo no es un número entero."));
    const QString closingText = call.args[3].toString().trimmed();
    Cursor loan;
    bool read = false;
    if (closingText.isEmpty()) {
        read = call.conn.exec(s("SELECT nfrecupago FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                              {call.args[0], call.args[2]}, &loan);
    } else {
        // The snapshot is matched from midnight up to, not including, the next midnight, so a
        // closing stamped at any hour of that day is found.
        const QDate closing = QDate::fromString(closingText, s("dd/MM/yyyy"));
        if (!closing.isValid()) return refuse(call, s("La fecha de cierre no es válida."));
        read = call.conn.exec(s("SELECT nfrecupago FROM crhprestam WHERE cidasociad = ? AND cnumoperac = ?"
                                " AND dpercierre >= ? AND dpercierre < ?"),
                              {call.args[0], call.args[2], QDateTime(closing, QTime(0, 0)),
                               QDateTime(closing.addDays(1), QTime(0, 0))},
                              &loan);
    }
    if (!read) return readFailed(call);
    const qint64 days = loan.isEmpty() || loan.value(0, 0).isNull() ? 0 : loan.value(0, 0).toDecimal().toLongLong();
    answer(call, "NuevoPlazo", monthlyTerm(term, days));
    return true;
}

bool memberStatus(const ServerCall& call) {
    if (call.args.empty()) return refuse(call, s("Falta el asociado."));
    Cursor owing;
    if (!call.conn.exec(s("SELECT COUNT(*) FROM crprestamo WHERE cidasociad = ? AND nsaldocred > 0"
                          " AND (namortimor > 0 OR ninteremor > 0 OR npolizamor > 0)"),
                        {call.args[0]}, &owing))
        return readFailed(call);
    // "P" needs one loan that has both a balance and arrears; arrears on a loan without balance do
    // not count.
    answer(call, "cestatus", !owing.isEmpty() && owing.value(0, 0).toInt() > 0 ? s("P") : s("A"));
    return true;
}

bool foreignCreditGroups(const ServerCall& call) {
    if (call.args.size() < 2) return refuse(call, s("Faltan la opción de moneda local y la fecha del tipo de cambio."));
    const QString local = call.args[0].toString().trimmed();
    const QDate date = QDate::fromString(call.args[1].toString().trimmed(), s("dd/MM/yyyy"));
    if (local != QLatin1String("S") && local != QLatin1String("N")) return refuse(call, s("La opción de moneda local es S o N."));
    if (!date.isValid()) return refuse(call, s("La fecha del tipo de cambio no es válida."));
    Cursor row;
    // The left join keeps the parameters row even when its currency is not in comoneda, so an
    // empty result means that coparametr itself has no row.
    if (!call.conn.exec(s("SELECT m.cdescmoned FROM coparametr p LEFT JOIN comoneda m ON m.ccodmoneda = p.cmonelocal"), {}, &row))
        return readFailed(call);
    if (row.isEmpty()) return refuse(call, s("No hay parámetros de contabilidad."));
    const QString description = row.value(0, 0).toString().trimmed();
    QString foreign = s("CRÉDITOS EN OTRAS MONEDAS");
    // Both values go in through one arg() call, so a "%2" inside the description would not be
    // taken for the date's place.
    if (local == QLatin1String("S"))
        foreign += s(" (EN %1 AL TIPO DE CAMBIO DEL %2)").arg(description.toUpper(), date.toString(s("dd/MM/yyyy")));
    if (call.out) {
        *call.out = Cursor(QStringList{s("cdescmonlo"), s("ctitmonloc"), s("ctitmonext")});
        call.out->append({description, s("CRÉDITOS EN ") + description.toUpper(), foreign});
    }
    return true;
}

}  // namespace

void registerStatementFormatRoutines(ServerCatalog& catalog) {
    catalog.addFunction(s(kMonthlyTermFunction), monthlyTermOf);
    catalog.addFunction(s(kMemberStatusFunction), memberStatus);
    catalog.addProcedure(s(kForeignCreditGroupsProcedure), foreignCreditGroups);
}

}  // namespace schema
