/*
 * Recomputes the six in-transit totals on a crprestamo row from the plenvitran items of its
 * operation, with one SQL fragment that serves two routes. transitTotalsAssignments hands the
 * fragment out for a caller's own UPDATE, while actualizar_monto_transito runs it in an UPDATE of
 * its own. For client 0035 the first route gives an empty text, which leaves the totals to the
 * second, where a balance check comes first. The fragment refers to crprestamo.cnumoperac, so it
 * works only inside an UPDATE of that table.
 */
#include "LoanTransitTotals.h"

#include "db/Connection.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"
#include "core/Decimal.h"

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The six totals from one pass over the operation's items in status "P" or "T": the sums
// of all of them, and of those in "P" alone (0 where none qualifies). The same for every
// loan: built once.
const QString& assignments() {
    // With a "P" item of 100 + 10 interest and a "T" item of 50 + 5, the first two totals are 150
    // and 15, the "P" amortisation ones 100 and the "P" interest ones 10. A CASE without ELSE
    // gives NULL, which SUM skips; COALESCE turns a sum over nothing into 0.
    static const QString text =
        s("(namortitra, ninteretra, namortimor, namortiact, ninteremor, nintereact) ="
          " (SELECT COALESCE(SUM(i.nmtoamorti), 0), COALESCE(SUM(i.nmtointere), 0),"
          " COALESCE(SUM(CASE WHEN i.cstatuspla = 'P' THEN i.nmtoamorti END), 0),"
          " COALESCE(SUM(CASE WHEN i.cstatuspla = 'P' THEN i.nmtoamorti END), 0),"
          " COALESCE(SUM(CASE WHEN i.cstatuspla = 'P' THEN i.nmtointere END), 0),"
          " COALESCE(SUM(CASE WHEN i.cstatuspla = 'P' THEN i.nmtointere END), 0)"
          " FROM plenvitran i WHERE i.cnumoperac = crprestamo.cnumoperac AND i.cstatuspla IN ('P', 'T'))");
    return text;
}

}  // namespace

QString transitTotalsAssignments(const Installation& installation) {
    return installation.isClient({"0035"}) ? QString() : assignments();
}

bool actualizar_monto_transito(Connection& c, const Installation& installation, const QString& member,
                               const QString& operation, QString* mensaje, Cursor* written) {
    // The message is taken from the connection, so this runs straight after the failing statement,
    // before another one uses the connection.
    const auto failed = [&] {
        *mensaje = sqlErrorMessage(c);
        return false;
    };

    if (installation.isClient({"0035"})) {
        Cursor loan;
        if (!c.exec(s("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = ? AND cidasociad = ?"), {operation, member}, &loan))
            return failed();
        Cursor params;
        if (!c.exec(s("SELECT caplicintt, caplicintp FROM plparametr"), {}, &params)) return failed();
        // Without a parameter row both flags stay false, so the check is skipped and the totals
        // are recomputed.
        const bool inTransit = !params.eof() && params.value(s("caplicintt")).toString().trimmed() == u"S";
        const bool pending = !params.eof() && params.value(s("caplicintp")).toString().trimmed() == u"S";
        if (!loan.eof() && (inTransit || pending)) {
            const QString statuses = inTransit && pending ? s("'T', 'P'") : inTransit ? s("'T'") : s("'P'");
            const Value regularised = c.scalar(s("SELECT COALESCE(SUM(nmtoamorti), 0) FROM plenvitran"
                                                 " WHERE cnumoperac = ? AND caplicareg = 'S' AND cstatuspla IN (%1)")
                                                   .arg(statuses),
                                               {operation});
            // COALESCE gives 0 when no item matches, so a null here can only mean that the read
            // failed.
            if (regularised.isNull()) return failed();
            // A balance of 500 against 600 regularised ends here as a success, with the totals and
            // `written` untouched; equal amounts go on to the UPDATE.
            if (loan.value(s("nsaldocred")).toDecimal() < regularised.toDecimal()) return true;
        }
    }

    Cursor totals;
    static const QString update = s("UPDATE crprestamo SET %1 WHERE cnumoperac = ? AND cidasociad = ?"
                                    " RETURNING namortitra, ninteretra, namortimor, namortiact, ninteremor, nintereact")
                                      .arg(assignments());
    if (!c.exec(update, {operation, member}, &totals))
        return failed();
    // RETURNING answers one row per loan updated, so no row means that the operation and member
    // matched nothing.
    if (totals.rowCount() != 1) {
        *mensaje = s("No se encontró la operación %1 del asociado %2 para actualizar sus montos en tránsito.")
                       .arg(operation.trimmed(), member.trimmed());
        return false;
    }
    if (written) *written = std::move(totals);
    return true;
}

}  // namespace cashdesk::apply::loans
