/*
 * Reads a payroll's rising-instalment items and writes back the instalments that changed. Both
 * statements take their payroll filter from scope(), and fixedPart() serves both the refusal check
 * and the new amortisation. Saving checks the whole cursor first, then updates row by row inside
 * one transaction.
 */
#include "RisingInstalments.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <QDateTime>

namespace payroll {

namespace {

// The cut-off day is a half-open range, so a time of day in dfechacort does not matter: 15/03/2024
// covers from that midnight up to, but not including, 16/03/2024 00:00. The four values follow the
// order of the placeholders in both statements.
Params scope(const QString& employer, const QString& type, const QDate& cutOff) {
    return {employer.trimmed(), type.trimmed(), QDateTime(cutOff, QTime(0, 0)), QDateTime(cutOff.addDays(1), QTime(0, 0))};
}

Decimal money(const Cursor& rows, int r, const char* col) { return rows.value(r, QString::fromLatin1(col)).toDecimal(); }

}  // namespace

bool RisingInstalments::read(const QString& employer, const QString& type, const QDate& cutOff, Cursor* rows) {
    return m_c.exec(QStringLiteral("SELECT i.cidasociad, i.cnumoperac, i.ccodigolin, i.ncuotareal, i.nmtoamorti, i.nmtointere,"
                                   " i.nmtopoliza, i.nmtocargos, i.nmtomorato, i.nsaldoactu FROM plenvitran i"
                                   " JOIN crcodlinea l ON l.ccodigolin = i.ccodigolin WHERE i.cinstuasoc = ? AND"
                                   " i.ctipoplani = ? AND i.dfechacort >= ? AND i.dfechacort < ? AND i.corigdeduc = 'CR'"
                                   " AND l.ccuotacrec = 'S' ORDER BY i.cidasociad, i.cnumoperac"),
                    scope(employer, type, cutOff), rows);
}

Decimal RisingInstalments::fixedPart(const Cursor& rows, int r) {
    return money(rows, r, "nmtointere") + money(rows, r, "nmtopoliza") + money(rows, r, "nmtocargos") +
           money(rows, r, "nmtomorato");
}

bool RisingInstalments::save(const QString& employer, const QString& type, const QDate& cutOff, const Cursor& rows,
                             const std::vector<Decimal>& before) {
    m_message.clear();
    // Checks every row, changed or not, before the transaction opens, so a refusal has nothing to
    // roll back. An instalment equal to the fixed part passes and leaves an amortisation of zero.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (money(rows, r, "ncuotareal") < fixedPart(rows, r)) {
            m_message = QStringLiteral("La cuota de la operación %1 no puede ser menor que sus intereses, póliza y cargos (%2).")
                            .arg(rows.value(r, QStringLiteral("cnumoperac")).toString().trimmed(),
                                 fixedPart(rows, r).toGroupedString(2));
            return false;
        }
    if (!m_c.begin()) {
        m_message = sqlErrorMessage(m_c);
        return false;
    }
    // Rows and `before` are matched by position, so the cursor must keep the order it had when the
    // instalments were copied.
    for (int r = 0; r < rows.rowCount() && r < int(before.size()); ++r) {
        const Decimal now = money(rows, r, "ncuotareal").rounded(2);
        if (now == before[size_t(r)]) continue;
        // For 200 retyped as 230 with a fixed part of 50, the first three values are 230, 30 and
        // 180. A lower instalment gives a negative difference, which reduces the balance.
        Params p{now, now - before[size_t(r)], now - fixedPart(rows, r),
                 rows.value(r, QStringLiteral("cidasociad")).toString().trimmed(),
                 rows.value(r, QStringLiteral("cnumoperac")).toString().trimmed(),
                 rows.value(r, QStringLiteral("ccodigolin")).toString().trimmed()};
        for (const Value& v : scope(employer, type, cutOff)) p.push_back(v);
        // The difference is added to the balance stored in the table, not to the one read into the
        // cursor.
        if (!m_c.exec(QStringLiteral("UPDATE plenvitran SET ncuotareal = ?, nsaldoactu = nsaldoactu + ?, nmtoamorti = ?"
                                     " WHERE cidasociad = ? AND cnumoperac = ? AND ccodigolin = ? AND cinstuasoc = ? AND"
                                     " ctipoplani = ? AND dfechacort >= ? AND dfechacort < ? AND corigdeduc = 'CR'"),
                      p)) {
            // The engine's text is taken before the rollback, so it describes the failed update.
            m_message = QStringLiteral("No fue posible guardar las cuotas crecientes.\n") + sqlErrorMessage(m_c);
            m_c.rollback();
            return false;
        }
    }
    if (!m_c.commit()) {
        m_message = QStringLiteral("No fue posible guardar las cuotas crecientes.\n") + sqlErrorMessage(m_c);
        m_c.rollback();
        return false;
    }
    return true;
}

}  // namespace payroll
