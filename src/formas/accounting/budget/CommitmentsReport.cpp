/*
 * Turns a request into one parameterised query and its outcome into a kind with the message to
 * show. Each optional condition is appended together with its value, so placeholders and
 * parameters stay in the same order.
 */
#include "CommitmentsReport.h"

#include "db/Connection.h"

namespace budget {

CommitmentsResult gatherCommitments(Connection& c, const CommitmentsRequest& r) {
    using Kind = CommitmentsResult::Kind;
    CommitmentsResult out;
    if (r.from.isValid() && r.to.isValid() && r.from > r.to)
        return {Kind::BadRange, {}, QStringLiteral("El rango de fechas es incorrecto.")};
    const QString unread = QStringLiteral("No existen datos para el rango espesifcado");
    // A missing date is answered like a failed read, without asking the server. The range test
    // above compares valid dates only, and equal dates pass as a period of one day.
    if (!r.from.isValid() || !r.to.isValid()) return {Kind::ReadFailed, {}, unread};
    QString sql = QStringLiteral("SELECT k.*, c.cdescripci FROM cocompromi k JOIN cocatalogo c ON c.ccuentacon = k.ccuentacon"
                                 " WHERE k.dfechamovi >= ? AND k.dfechamovi <= ?");
    Params params{r.from, r.to};
    if (r.byAccount) {
        sql += QStringLiteral(" AND k.ccuentacon = ?");
        params.push_back(r.account.trimmed());
    }
    if (r.centreFilter && r.centre.trimmed() != kAllCentres) {
        sql += QStringLiteral(" AND k.ccodcentro = ?");
        params.push_back(r.centre.trimmed());
    }
    sql += QStringLiteral(" ORDER BY k.ccuentacon, k.cnumdocume");
    if (!c.exec(sql, params, &out.rows)) return {Kind::ReadFailed, {}, unread};
    if (out.rows.isEmpty()) return {Kind::Empty, {}, QStringLiteral("No existen datos para la consulta")};
    // The kind is still its default here, Rows.
    return out;
}

}  // namespace budget
