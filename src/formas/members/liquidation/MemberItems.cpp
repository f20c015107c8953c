#include "MemberItems.h"

namespace members::liquidation {

// The line's arrears rate of each item's loan. A loan's key names at most one loan and a
// line's key one line, so a lookup and a left join give the same rows. PostgreSQL looks it up
// by the loan's key: joined, it hashed the member's items and scanned every loan of the
// installation for them. SQLite joins it: the same two searches an item, made as the join's
// steps instead of a subquery run for each item (a third of the rate's cost there).
QString memberItemsSql(const Connection& c, bool oneLoan) {
    const bool joined = c.isSqlite();
    return QStringLiteral("SELECT i.cidasociad, i.cinstuasoc, i.ctipoplani, i.ccodigener, i.dfechacort, i.ccoddeducc, i.cnumdeducc,"
                          " i.cnumoperac, i.ccodigolin, i.dfechamovi, i.dfechaapli, i.ncuotareal, i.ncuotapaga, i.npagosacum,"
                          " i.nsaldoactu, i.ctipomovim, i.casientoco, i.ctipasient, i.corigaplic, i.corigdeduc, i.cstatuspla,"
                          " i.cidusuario, i.ccodigoges, i.nmtocargos, i.nmtomorato, i.nmtointere, i.nmtopoliza, i.nmtoamorti,"
                          " i.cnombalias, i.caplicareg, i.ciddeudorf, i.cnumrecibo, i.ccodtipabo, i.carregload, i.nmtoarregl,"
                          " i.cenviaplan, i.nintdeveng, i.nmtointeto, ") +
           (joined ? QStringLiteral("r.nintermora AS n_rate FROM plenvitran i LEFT JOIN crprestamo o ON o.cnumoperac = i.cnumoperac"
                                    " LEFT JOIN crcodlinea r ON o.ccodigolin = r.ccodigolin")
                   : QStringLiteral("(SELECT r.nintermora FROM crcodlinea r JOIN crprestamo o ON o.ccodigolin = r.ccodigolin"
                                    " WHERE o.cnumoperac = i.cnumoperac) AS n_rate FROM plenvitran i")) +
           QStringLiteral(" WHERE i.cidasociad = ?") + (oneLoan ? QStringLiteral(" AND i.cnumoperac = ?") : QString()) +
           QStringLiteral(" AND i.cstatuspla IN ('P', 'T') ORDER BY i.dfechacort, i.cinstuasoc, i.ctipoplani, i.ccodigener");
}

QString memberChargesSql(bool oneLoan) {
    return QStringLiteral("SELECT p.cinstuasoc, p.ctipoplani, p.dfechacort, p.ccodigocar, p.corigdeduc, p.nmtocargos,"
                          " p.nsaldocarg, p.cnumoperac, p.ccodigener, d.ccuentacon"
                          " FROM plcargospc p LEFT JOIN crcodcargo d ON d.ccodigocar = p.ccodigocar WHERE p.cidasociad = ?") +
           (oneLoan ? QStringLiteral(" AND (p.cnumoperac = ? OR p.ccodigener = ?)") : QString()) +
           QStringLiteral(" AND p.nsaldocarg > 0 ORDER BY p.dfechacort, p.ccodigocar");
}

QString lineRulesInForceSql() {
    return QStringLiteral("SELECT clineaorig, clineadest, nincremtas FROM crinctliqf WHERE dfechainic <= ? AND dfechafina >= ?"
                          " ORDER BY clineaorig, dfechainic, clineadest");
}

HeldMemberItems::Marks HeldMemberItems::marksOf(const Connection& c) {
    Marks marks;
    for (size_t k = 0; k < kTables.size(); ++k) marks[k] = c.writeMark(QString::fromLatin1(kTables[k]));
    return marks;
}

void HeldMemberItems::keep(Connection& c, const QString& member, Cursor rows) {
    m_marks = marksOf(c);
    m_kept = m_marks[0].has_value();
    m_member = member.trimmed();
    m_rows = m_kept ? std::move(rows) : Cursor();
}

const Cursor* HeldMemberItems::current(const Connection& c, const QString& member) const {
    if (!m_kept || m_member != member.trimmed()) return nullptr;
    const Marks now = marksOf(c);
    for (size_t k = 0; k < kTables.size(); ++k)
        if (!now[k] || now[k] != m_marks[k]) return nullptr;
    return &m_rows;
}

bool HeldMemberItems::take(const Connection& c, const QString& member, Cursor* out) {
    const bool held = current(c, member) != nullptr;
    if (held) *out = std::move(m_rows);
    clear();
    return held;
}

void HeldMemberItems::clear() {
    m_kept = false;
    m_member.clear();
    m_rows = Cursor();
    m_marks = {};
}

}  // namespace members::liquidation
