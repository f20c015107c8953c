/*
 * Lists what a member has committed through the payroll: loans, savings products and guarantees
 * given. loans and products read their base rows first and then call latest for each row shown,
 * adding the figures of the last item sent. The three methods return false when their main query
 * fails, and write the caller's cursor only at the end, so a failure leaves it untouched. A null
 * out is accepted.
 */
#include "PayrollCommitments.h"

#include "db/Connection.h"

namespace payroll {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The latest item sent: one row or none; a failed read gives none.
Cursor latest(Connection& c, const QString& where, const Params& params) {
    // The condition text is joined into the SQL, so callers pass constant text with placeholders
    // and put the values in params.
    Cursor row;
    if (!c.exec(s("SELECT ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere, nmtopoliza,"
                  " nmtoamorti, cstatuspla FROM plenvitran WHERE cenviaplan = 'S' AND ") +
                    where + s(" ORDER BY dfechamovi DESC LIMIT 1"),
                params, &row))
        return Cursor();
    return row;
}

// A row that was not found gives a null value, so the cell stays empty and differs from a real
// zero.
Value item(const Cursor& row, const char* column) {
    return row.isEmpty() ? Value() : row.value(0, s(column));
}
// Adds the instalment paid and the accumulated payments: 100.25 and 50.10 give 150.35. With no
// item sent the result is null, not 0.
Value paid(const Cursor& row) {
    if (row.isEmpty()) return Value();
    return (row.value(0, s("ncuotapaga")).toDecimal() + row.value(0, s("npagosacum")).toDecimal()).rounded(2);
}
bool yes(const Cursor& c, int r, const char* column) { return c.value(r, s(column)).toString().trimmed() == u"S"; }

}  // namespace

bool PayrollCommitments::loans(const QString& member, Cursor* out) {
    Cursor rows;
    // COALESCE lets a null flag count as not set; a bare comparison with null would drop those
    // loans from the list.
    if (!m_c.exec(s("SELECT p.cnumoperac, l.cdetalleli, p.dfepagreal, p.ncuotapres, p.nsaldocred FROM crprestamo p"
                    " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE p.cidasociad = ?"
                    " AND COALESCE(l.cdesactlin, '') <> 'S' AND p.cformapago = 'P' AND COALESCE(p.cbloqplani, '') <> 'S'"
                    " AND COALESCE(p.carregload, '') <> 'S' AND p.nsaldocred > 0 ORDER BY p.cnumoperac"),
                  {member.trimmed()}, &rows))
        return false;
    Cursor list({s("cnumoperac"), s("cdetalleli"), s("dfepagreal"), s("ncuotapres"), s("nsaldocred"), s("ncuotareal"),
                 s("npagado"), s("nsaldoactu"), s("nmtocargos"), s("nmtomorato"), s("nmtointere"), s("nmtopoliza"),
                 s("nmtoamorti"), s("cstatuspla")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString operation = rows.value(r, 0).toString().trimmed();
        // One extra query per loan. A loan not yet sent, or whose lookup fails, still appears,
        // with its last nine columns empty.
        const Cursor it = latest(m_c, s("cidasociad = ? AND cnumoperac = ?"), {member.trimmed(), operation});
        list.append({operation, rows.value(r, 1).toString().trimmed().left(30), rows.value(r, 2), rows.value(r, 3),
                     rows.value(r, 4), item(it, "ncuotareal"), paid(it), item(it, "nsaldoactu"), item(it, "nmtocargos"),
                     item(it, "nmtomorato"), item(it, "nmtointere"), item(it, "nmtopoliza"), item(it, "nmtoamorti"),
                     item(it, "cstatuspla")});
    }
    list.first();
    if (out) *out = std::move(list);
    return true;
}

// The query picks the active payroll products; the loop then drops those that are not in force on
// the given day or have no quota.
bool PayrollCommitments::products(const QString& member, const QDate& today, Cursor* out) {
    Cursor rows;
    if (!m_c.exec(s("SELECT i.ccoddeducc, i.cnumdeducc, d.cdesdeducc, i.dfecultenv, i.nmtocuotas, i.nmtoporcen, i.dfechainic,"
                    " i.dfechafina, i.nplazodedu, i.cnumepagos, d.cutilplazo, d.cutilcuota, d.cutilporce FROM dededucaso i"
                    " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc WHERE i.cidasociad = ? AND d.cactivoaso = 'S'"
                    " AND d.cdeducplan = 'S' AND COALESCE(i.cprodconge, '') <> 'S' ORDER BY d.cprioridad, i.ccoddeducc, i.cnumdeducc"),
                  {member.trimmed()}, &rows))
        return false;
    Cursor list({s("cproducto"), s("cdesdeducc"), s("dfecultenv"), s("ncuota"), s("ncuotareal"), s("npagado"), s("nsaldoactu"),
                 s("nadmision"), s("nmtocargos"), s("ncuotaitem"), s("cstatuspla")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate start = rows.value(r, s("dfechainic")).toDate(), end = rows.value(r, s("dfechafina")).toDate();
        // The start date must be earlier than today: a product that starts today first appears
        // tomorrow, and one without a start date is left out.
        if (!(start.isValid() && today > start)) continue;
        if (yes(rows, r, "cutilplazo")) {
            const int term = rows.value(r, s("nplazodedu")).toInt();
            const int made = rows.value(r, s("cnumepagos")).toString().trimmed().toInt();
            // For products with a term, either test is enough. With a term of 12, 11 payments made
            // pass; at 12 the product stays only while today is not past its end date. A blank
            // payment count reads as 0.
            const bool withinTerm = term > 0 && made < term;
            const bool withinDates = end.isValid() && today >= start && today <= end;
            if (!withinTerm && !withinDates) continue;
        }
        const bool byAmount = yes(rows, r, "cutilcuota"), byPercent = yes(rows, r, "cutilporce");
        if (!byAmount && !byPercent) continue;
        // When both flags are set the amount wins. Otherwise the percentage itself goes into the
        // quota column, not an amount worked out from it.
        const Value quota = byAmount ? rows.value(r, s("nmtocuotas")) : rows.value(r, s("nmtoporcen"));
        const QString product = rows.value(r, 0).toString().trimmed(), number = rows.value(r, 1).toString().trimmed();
        const Cursor it =
            latest(m_c, s("cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"), {member.trimmed(), product, number});
        // Values are matched to the columns above by position. Product "05" and number "001" show
        // as "05-001". Two columns take figures with other names: nadmision receives nmtopoliza,
        // and ncuotaitem receives nmtoamorti.
        list.append({(product + u'-' + number).left(10), rows.value(r, 2).toString().trimmed().left(30), rows.value(r, 3),
                     quota.toDecimal().rounded(2), item(it, "ncuotareal"), paid(it), item(it, "nsaldoactu"),
                     item(it, "nmtopoliza"), item(it, "nmtocargos"), item(it, "nmtoamorti"), item(it, "cstatuspla")});
    }
    list.first();
    if (out) *out = std::move(list);
    return true;
}

bool PayrollCommitments::guarantees(const QString& member, Cursor* out) {
    Cursor rows;
    // The member is matched as guarantor in crgarafidu, not as the holder of the loan. The inner
    // joins drop guarantees whose loan is paid off or whose crcodgesti row lacks the "S" mark.
    if (!m_c.exec(s("SELECT g.cnumoperac, l.cdetalleli, g.ndeduccion, g.nsalfiador FROM crgarafidu g"
                    " JOIN crprestamo p ON p.cnumoperac = g.cnumoperac JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                    " JOIN crcodgesti a ON a.ccodigoges = p.ccodigoges WHERE g.cidasociad = ? AND a.caplicafia = 'S'"
                    " AND p.nsaldocred > 0 ORDER BY g.cnumoperac"),
                  {member.trimmed()}, &rows))
        return false;
    // The query's own cursor is returned here, so the description is trimmed in place instead of
    // being copied to a new list.
    rows.scan([](Cursor& c, int r) { c.replace(r, s("cdetalleli"), c.value(r, s("cdetalleli")).toString().trimmed()); });
    if (out) *out = std::move(rows);
    return true;
}

}  // namespace payroll
