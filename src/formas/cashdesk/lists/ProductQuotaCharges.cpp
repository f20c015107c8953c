/*
 * Prices the quota charges linked to a product against a payment amount and returns their sum, and
 * separately loads a product's catalogue row. Both reads use one borrowed connection, and a
 * failure is logged and shown to the user before the caller gets its 0 or false. The charge list
 * and its flag are reset at the start of each pricing call, so they describe the latest call only.
 */
#include "ProductQuotaCharges.h"

#include "ListRows.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::lists {

namespace {
const QString kScreen = QStringLiteral("cafpcajero");
}

ProductQuotaCharges::ProductQuotaCharges(Connection& c) : m_c(c) {}

// A percentage of 2.5 on 130.10 gives 3.2525, so 3.25; a fixed charge ignores the amount.
Decimal ProductQuotaCharges::chargeAmount(const QuotaCharge& charge, const Decimal& amount) {
    if (charge.cutilporce == QLatin1String("S")) return (charge.nmtoporcen * amount / Decimal(100)).rounded(2);
    return charge.nmontomtos.rounded(2);
}

Decimal ProductQuotaCharges::calcular_cargos_pr(const QString& memberId, const QString& product, const QString& instance,
                                                const Decimal& amount, bool closeList) {
    // Cleared before the read, so a failure cannot leave an earlier call's charges looking
    // current.
    cur_cargoscuota.clear();
    listAvailable = false;
    Cursor r;
    // The instance and the member are outer joins: a charge still counts when either row is
    // absent. Placeholders are positional, so the member is bound twice, around the instance.
    if (!m_c.execTolerant(QStringLiteral("SELECT g.ccodcargos, g.cdescripci, g.cutilporce, g.cutilmonto, g.caplicuota,"
                                         " g.capliinter, g.ccuentacon, g.ccuentaint, g.nmtoporcen, g.nmontomtos,"
                                         " i.cidasociad, i.ccoddeducc, i.cnumdeducc, i.nmtocuotas AS cuota,"
                                         " a.nsalarioas, a.nsalarione"
                                         " FROM dederecarg r JOIN decargosdec g ON g.ccodcargos = r.ccodcargos"
                                         " LEFT JOIN dededucaso i ON i.cidasociad = ? AND i.ccoddeducc = r.ccoddeducc"
                                         " AND i.cnumdeducc = ?"
                                         " LEFT JOIN asmaestras a ON a.cidasociad = ?"
                                         " WHERE r.ccoddeducc = ? AND g.caplicuota = 'S' ORDER BY g.ccodcargos"),
                          {memberId.trimmed(), instance.trimmed(), memberId.trimmed(), product.trimmed()}, &r)) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(sqlErrorMessage(m_c), QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"),
                                   Dialogs::Icon::Exclamation);
        return Decimal(0);
    }
    Decimal total;
    std::vector<QuotaCharge> list;
    for (int k = 0; k < r.rowCount(); ++k) {
        QuotaCharge q;
        q.ccodcargos = rows::text(r, k, "ccodcargos");
        q.cdescripci = rows::text(r, k, "cdescripci");
        q.cutilporce = rows::text(r, k, "cutilporce");
        q.cutilmonto = rows::text(r, k, "cutilmonto");
        q.caplicuota = rows::text(r, k, "caplicuota");
        q.capliinter = rows::text(r, k, "capliinter");
        q.ccuentacon = rows::text(r, k, "ccuentacon");
        q.ccuentaint = rows::text(r, k, "ccuentaint");
        q.nmtoporcen = r.value(k, "nmtoporcen").toDecimal();
        q.nmontomtos = r.value(k, "nmontomtos").toDecimal();
        q.cidasociad = rows::text(r, k, "cidasociad");
        q.ccoddeducc = rows::text(r, k, "ccoddeducc");
        q.cnumdeducc = rows::text(r, k, "cnumdeducc");
        q.cuota = r.value(k, "cuota").toDecimal();
        q.nsalarioas = r.value(k, "nsalarioas").toDecimal();
        q.nsalarione = r.value(k, "nsalarione").toDecimal();
        q.nmtocargos = chargeAmount(q, amount);
        // Adds the rounded charges so the total matches the list: two charges of 1.5 percent on
        // 10.30 are 0.15 each and total 0.30, while the unrounded sum 0.309 would give 0.31.
        total += q.nmtocargos;
        list.push_back(std::move(q));
    }
    // A product without charges yields an empty list marked available, which tells a true 0 from a
    // failed read. With closeList the flag stays false even after a good read.
    if (!closeList) {
        cur_cargoscuota = std::move(list);
        listAvailable = true;
    }
    return total;
}

bool ProductQuotaCharges::fecha_retiro(const QString& product) {
    if (m_c.execTolerant(QStringLiteral("SELECT * FROM decdeducci WHERE ccoddeducc = ?"), {product.trimmed()}, &cur_dedretiro))
        return true;
    errorlog::recordLast(kScreen, m_c);
    Dialogs::current().message(sqlErrorMessage(m_c), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return false;
}

}  // namespace cashdesk::lists
