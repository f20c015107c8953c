/*
 * Builds, without running it, the SQL for loans present in the previous month's closing and absent
 * from the chosen one. balanceLoanHead supplies the select list and joins, and met_histcredit
 * appends the live loan, the two closing tests and the order. Values are bound by position, so
 * params must follow the order of the question marks in the text.
 */
#include "HistoryCredits.h"

#include "formas/statements/sections/LoanSections.h"

#include <QDateTime>

namespace statements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The bounds of one calendar day, whatever time a snapshot or payment carries.
Params dayOf(const QDate& d) { return {QDateTime(d, QTime(0, 0)), QDateTime(d.addDays(1), QTime(0, 0))}; }

}  // namespace

// Going through the first of the month handles month lengths and year ends: 15/03/2024 ->
// 01/03/2024 -> 29/02/2024.
QDate previousClosingOf(const QDate& period) {
    return QDate(period.year(), period.month(), 1).addDays(-1);
}

std::optional<SectionStatement> met_histcredit(const Connection& c, const RunOptions& o, const QStringList& ids) {
    // A valid period date of the issue wins over the sections' closing.
    const QDate chosen = o.issue.periodDate.isValid() ? o.issue.periodDate : o.sections.closing;
    if (!chosen.isValid() || ids.isEmpty()) return std::nullopt;
    const QString balance = s("CASE WHEN p.nsaldocred = 0 THEN 0 WHEN p.nsaldocred > 0 AND v.dfepagreal >= ?"
                              " AND v.dfepagreal < ? THEN v.nsaldocred END");
    const SqlFilter head = balanceLoanHead(c, ids, balanceLoanColumns(u'P', balance), s("crhprestam"), BudgetItem::Required);
    // The balance's two values stand in the select list, before the head's own.
    Params params = dayOf(chosen);
    params.insert(params.end(), head.params.begin(), head.params.end());
    // The appended text opens with a join and brings the WHERE, so head.sql must end before any
    // WHERE and define p, g and m.
    QString sql = head.sql +
                  s(" LEFT JOIN crprestamo v ON v.cidasociad = p.cidasociad AND v.cnumoperac = p.cnumoperac"
                    " WHERE g.ccodiclasi IS NOT NULL AND m.ccodmoneda IS NOT NULL AND p.dpercierre >= ? AND p.dpercierre < ?"
                    " AND NOT EXISTS (SELECT 1 FROM crhprestam h INNER JOIN crcodlinea hl ON hl.ccodigolin = h.ccodigolin"
                    " INNER JOIN crclasilin hg ON hg.ccodiclasi = hl.ccodiclasi INNER JOIN asmaestras ha ON ha.cidasociad = h.cidasociad"
                    " INNER JOIN astipoplan ht ON ht.ctipoplani = ha.ctipoplani"
                    " INNER JOIN plcodpresu hb ON hb.cinstuasoc = ha.cinstuasoc AND hb.ccodigolin = h.ccodigolin"
                    " WHERE h.cidasociad = p.cidasociad AND h.cnumoperac = p.cnumoperac AND h.dpercierre >= ? AND h.dpercierre < ?)"
                    " ORDER BY p.cidasociad, p.cnumoperac");
    // Previous closing first, for p, then the chosen one, for h. Chosen 31/05/2024 binds 30/04,
    // 01/05, 31/05 and 01/06, each at 00:00 with the upper bound excluded.
    for (const QDate& d : {previousClosingOf(chosen), chosen})
        for (const Value& v : dayOf(d)) params.push_back(v);
    return SectionStatement{u'P', sql, params, true};
}

}  // namespace statements
