#include "ProductItems.h"

#include "db/Connection.h"
#include "db/KeyTests.h"
#include "services/Installation.h"
#include "schema/payroll/PayrollRecords.h"

#include <vector>

namespace cashdesk::apply::products {

namespace {

struct Item {
    QDateTime dfechacort;
    QString cstatuspla;
    Decimal nsaldoactu, nmtocargos, nmtoamorti, ncuotapaga;
    int rows = 1;   // item rows of the instance at this cut-off date
};

QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(u',');
}

}  // namespace

QString itemsChangedMessage() {
    return QStringLiteral("Las planillas del producto fueron modificadas por otro proceso mientras se aplicaba la transacción."
                          " Vuelva a realizarla.");
}

QString instancesCondition(const QList<ItemInstance>& instances, Params* params) {
    QStringList which;
    for (const auto& [product, instance] : instances) {
        which << QStringLiteral("(i.ccoddeducc = ? AND i.cnumdeducc = ?)");
        params->push_back(product);
        params->push_back(instance);
    }
    return which.join(QStringLiteral(" OR "));
}

bool productSettlesItems(const QString& cutilcuota, const QString& cutilporce, const Decimal& ncuotamini) {
    return cutilcuota == u"S" || (cutilporce == u"S" && ncuotamini > Decimal(0));
}

Connection::Statement itemsRead(const Connection& c, const QString& member, const QList<ItemInstance>& instances,
                                bool productsChecked) {
    Connection::Statement st;
    st.params = {member};
    const QString which = instancesCondition(instances, &st.params);
    // The member's employer and payroll type as a filter, not a join: joined, SQLite
    // reached the items through the employer's cut-off index and read every member's.
    // PostgreSQL plans the statement anew for each member's values, and a semi-join costs
    // it more to plan than the read costs to run: there the member's row (one, by its key)
    // is read once, as a value, the same rows answering. Tested on each item found by the
    // member and instance (keytest::onRow): as a plain condition, the employer and type
    // lead the cut-off index, which on the empty tables' statistics promises as few rows as
    // the instance's and then reads every item of the employer's members.
    const bool semiJoin = c.isSqlite();
    if (!semiJoin) st.params.push_back(member);
    st.sql = QStringLiteral("SELECT i.ccoddeducc, i.cnumdeducc, i.dfechacort, i.cstatuspla, i.nsaldoactu, i.nmtocargos,"
                            " i.nmtoamorti, i.ncuotapaga FROM plenvitran i%1"
                            " WHERE i.cidasociad = ? AND (%2)"
                            " AND %4"
                            " AND i.cstatuspla IN ('T', 'P')%3"
                            " ORDER BY i.ccoddeducc, i.cnumdeducc, i.dfechacort")
                 .arg(productsChecked ? QString() : QStringLiteral(" JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc"),
                      which,
                      productsChecked ? QString()
                                      : QStringLiteral(" AND (d.cutilcuota = 'S' OR (d.cutilporce = 'S' AND d.ncuotamini > 0))"),
                      semiJoin ? QStringLiteral("EXISTS (SELECT 1 FROM asmaestras a WHERE a.cidasociad = i.cidasociad"
                                                " AND a.cinstuasoc = i.cinstuasoc AND a.ctipoplani = i.ctipoplani)")
                               : keytest::onRow(QStringLiteral("(i.cinstuasoc, i.ctipoplani) = (SELECT a.cinstuasoc, a.ctipoplani"
                                                               " FROM asmaestras a WHERE a.cidasociad = ?)")));
    return st;
}

bool readItems(Connection& c, const QString& member, const QList<ItemInstance>& instances, InstanceItems* out,
               QString* mensaje, bool productsChecked) {
    for (const ItemInstance& key : instances) (*out)[key].clear();
    if (instances.isEmpty()) return true;
    const Connection::Statement read = itemsRead(c, member, instances, productsChecked);
    Cursor r;
    if (!c.exec(read.sql, read.params, &r)) {
        *mensaje = c.lastError();
        return false;
    }
    for (int k = 0; k < r.rowCount(); ++k)
        (*out)[{r.value(k, "ccoddeducc").toString().trimmed(), r.value(k, "cnumdeducc").toString().trimmed()}].push_back(
            {r.value(k, "dfechacort").toDateTime(), r.value(k, "cstatuspla").toString().trimmed(),
             r.value(k, "nsaldoactu").toDecimal(), r.value(k, "nmtocargos").toDecimal(), r.value(k, "nmtoamorti").toDecimal(),
             r.value(k, "ncuotapaga").toDecimal()});
    return true;
}

bool actualizar_planillas_pr(Connection& c, const Installation& in, const ItemSettlement& s, QString* mensaje) {
    InstanceItems read;
    const ItemInstance key{s.product, s.instance};
    return readItems(c, s.member, {key}, &read, mensaje) && settleItems(c, in, s, read.value(key), mensaje);
}

bool settleItems(Connection& c, const Installation& in, const ItemSettlement& s, const std::vector<PayrollItem>& read,
                 QString* mensaje) {
    const auto failed = [&] {
        *mensaje = c.lastError();
        return false;
    };
    if (read.empty()) return true;

    // Pending items always; in-transit ones when the employer leaves them to the payroll
    // no longer, and always for clients 0087 and 0295; client 0362's draft in transit
    // takes pending items only.
    const bool onlyPending = in.isClient({"0362"}) && s.aplicatransito.trimmed() == u"S";
    const bool transitToo = !onlyPending && (!s.transitCounted || in.isClient({"0087", "0295"}));
    std::vector<Item> items;
    for (const PayrollItem& row : read) {
        const QString& status = row.cstatuspla;
        if (status != u"P" && !(status == u"T" && transitToo)) continue;
        // Rows of one cut-off date move together: the first stands for them.
        if (!items.empty() && items.back().dfechacort == row.dfechacort) {
            ++items.back().rows;
            continue;
        }
        items.push_back({row.dfechacort, status, row.nsaldoactu, row.nmtocargos, row.nmtoamorti, row.ncuotapaga});
    }

    Decimal charges = s.charges.rounded(2), principal = s.principal.rounded(2);
    std::vector<Params> staged;
    Params dates{s.numerorecibo, s.member, s.product, s.instance};
    int expected = 0;
    for (const Item& it : items) {
        if (charges.isZero() && principal.isZero()) break;
        Decimal paid, leftCharges = it.nmtocargos, leftPrincipal = it.nmtoamorti;
        if (charges >= it.nmtocargos) {
            paid = it.nmtocargos;
            charges -= it.nmtocargos;
            leftCharges = Decimal(0);
        } else {
            leftCharges = it.nmtocargos - charges;
            paid = charges;
            charges = Decimal(0);
        }
        bool settled = false;
        if (principal >= it.nmtoamorti) {
            paid += it.nmtoamorti;
            principal -= it.nmtoamorti;
            leftPrincipal = Decimal(0);
            settled = true;
        } else {
            leftPrincipal = it.nmtoamorti - principal;
            paid += principal;
            principal = Decimal(0);
        }
        staged.push_back({it.dfechacort, it.cstatuspla, it.nsaldoactu.rounded(2), leftCharges.rounded(2),
                          leftPrincipal.rounded(2), it.ncuotapaga.rounded(2), paid.rounded(2),
                          settled ? QStringLiteral("A") : it.cstatuspla});
        dates.push_back(it.dfechacort);
        expected += it.rows;
    }
    if (staged.empty()) return true;

    // The items as they stood, under the receipt number.
    QStringList columns;
    // Every column of the backup after the receipt number, as the item holds it.
    for (const auto& def : schema::payroll::itemBackupColumns())
        if (def.name != QLatin1String("cllavereci")) columns << def.name;
    const QString list = columns.join(QStringLiteral(", "));
    if (!c.exec(QStringLiteral("INSERT INTO casaldopla (cllavereci, %1) SELECT ?, %1 FROM plenvitran"
                               " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ? AND dfechacort IN (%2)")
                    .arg(list, marks(int(staged.size()))),
                dates))
        return failed();

    if (!c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_product_items (s_cut TIMESTAMP, s_status VARCHAR(1),"
                               " s_balance NUMERIC(18, 2), s_charges NUMERIC(18, 2), s_principal NUMERIC(18, 2),"
                               " s_lastpaid NUMERIC(18, 2), s_paid NUMERIC(18, 2), s_newstatus VARCHAR(1))"))
        || !c.exec(QStringLiteral("DELETE FROM tmp_product_items")))
        return failed();
    QString why;
    if (!c.insertRows(QStringLiteral("tmp_product_items"),
                      {QStringLiteral("s_cut"), QStringLiteral("s_status"), QStringLiteral("s_balance"),
                       QStringLiteral("s_charges"), QStringLiteral("s_principal"), QStringLiteral("s_lastpaid"),
                       QStringLiteral("s_paid"), QStringLiteral("s_newstatus")},
                      staged, &why)) {
        *mensaje = why;
        return false;
    }
    // Each item names the status and balance it was read with; interest, arrears and
    // insurance are left as they are. A settled item takes "A" and the time it was paid.
    if (!c.exec(QStringLiteral("UPDATE plenvitran SET nmtocargos = s_charges, nmtoamorti = s_principal,"
                               " npagosacum = npagosacum + s_lastpaid, ncuotapaga = s_paid,"
                               " nsaldoactu = nsaldoactu - s_paid, cnumrecibo = ?, cstatuspla = s_newstatus,"
                               " dfechaapli = CASE WHEN s_newstatus = 'A' THEN ? ELSE dfechaapli END"
                               " FROM tmp_product_items WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"
                               " AND dfechacort = s_cut AND cstatuspla = s_status AND nsaldoactu = s_balance"),
                {s.numerorecibo, s.appliedAt, s.member, s.product, s.instance}))
        return failed();
    if (c.rowsAffected() != expected) {
        *mensaje = itemsChangedMessage();
        return false;
    }
    return true;
}

}  // namespace cashdesk::apply::products
