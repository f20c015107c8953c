/*
 * Builds the payer choice of a loan from a single read of its guarantors and adds the member
 * behind them. Without guarantors the list stays empty and disabled, and does not hold even the
 * member.
 */
#include "PayerList.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace cashdesk::capture::splits {

QString payerName(const QString& name) {
    // The replacement does not look again at what it wrote: two blanks become one, but three or
    // four become two.
    QString out = name;
    return out.replace(QStringLiteral("  "), QStringLiteral(" "));
}

PayerList cargar_fiadores(Connection& c, const QString& operation, const QString& memberName, const QString& memberId) {
    PayerList out;
    if (!c.execTolerant(QStringLiteral("SELECT cnumoperac, cidasociad, nsalfiador, nsalprofia, cdeduccred, ctipofiado,"
                                       " cdireccasa, cdirectrab, cnumtelhab, cnumteltra, clugartrab, ndeduccion,"
                                       " dperiodedu, cnombreaso, ccodigogar, dfechacort, cnumedocum, cstatuscon,"
                                       " ccodentida, coperfinan, cpuestofia"
                                       " FROM crgarafidu WHERE cnumoperac = ? ORDER BY cidasociad"),
                        {operation.trimmed()}, &out.cur_fiadores)) {
        // The list stays empty; the cashier is not told, as the member still pays.
        errorlog::recordLast(QStringLiteral("cafpcajero"), c);
        out.cur_fiadores = Cursor();
        return out;
    }
    // ok stays false here just as after a failed read, so ok alone does not tell the two apart.
    if (out.cur_fiadores.isEmpty()) return out;

    out.ok = true;
    out.enabled = true;
    const Cursor& g = out.cur_fiadores;
    // Item r belongs to row r of cur_fiadores; the member's item, added after the loop, has no row
    // there.
    for (int r = 0; r < g.rowCount(); ++r)
        out.items.push_back({payerName(g.value(r, QStringLiteral("cnombreaso")).toString()),
                             g.value(r, QStringLiteral("cidasociad")).toString().trimmed(),
                             g.value(r, QStringLiteral("ndeduccion")).toDecimal().toString(2)});
    out.items.push_back({payerName(memberName), memberId.trimmed(), QStringLiteral("0")});
    out.selected = int(out.items.size()) - 1;
    return out;
}

}  // namespace cashdesk::capture::splits
