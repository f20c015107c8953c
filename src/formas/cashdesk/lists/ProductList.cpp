// The product loader: the movement types the cashier may use, the member's instances that
// the desk may move for this receipt, and the product list of the line editor.
#include "LiquidatedInstances.h"
#include "ListRows.h"
#include "MemberLists.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/UserProducts.h"

#include <set>
#include <utility>

namespace cashdesk::lists {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// Every product and movement type allowed for it that the cashier has been given.
void loadMovements(Connection& c, const QString& cashier, std::vector<ProductMovement>& out) {
    Cursor r;
    if (!c.execTolerant(QStringLiteral("SELECT r.ccoddeducc, t.ccodmovimi, t.cnombretip, t.coperadora, t.cutilconse,"
                                       " t.nnumconsec, t.ccuentacon, t.cactivamov, t.ccancelapr"
                                       " FROM dederemovi r JOIN detipmovim t ON t.ccodmovimi = r.ccodmovimi"
                                       " WHERE EXISTS (SELECT 1 FROM cadertipmo m WHERE m.ccodusuaca = ?"
                                       " AND m.ccodmovimi = r.ccodmovimi) ORDER BY r.ccoddeducc, t.ccodmovimi"),
                        {cashier.trimmed()}, &r))
        return;   // a failed load leaves the list empty and shows nothing
    for (int k = 0; k < r.rowCount(); ++k) {
        ProductMovement m;
        m.ccoddeducc = rows::text(r, k, "ccoddeducc");
        m.ccodmovimi = rows::text(r, k, "ccodmovimi");
        m.cnombretip = rows::text(r, k, "cnombretip");
        m.coperadora = rows::text(r, k, "coperadora");
        m.cutilconse = rows::text(r, k, "cutilconse");
        m.nnumconsec = r.value(k, "nnumconsec").toInt();
        m.ccuentacon = rows::text(r, k, "ccuentacon");
        m.cactivamov = rows::text(r, k, "cactivamov");
        m.ccancelapr = rows::text(r, k, "ccancelapr");
        out.push_back(std::move(m));
    }
}

}  // namespace

ProductLists MemberLists::cargar_productos() {
    ProductLists out;
    loadMovements(m_c, context.codcajero, out.cur_movimientos);

    const bool withdrawal = context.movement == MovementKind::Withdrawal;
    QString sql = QStringLiteral(
        "SELECT i.ccoddeducc, i.cnumdeducc, i.cdescripci, i.nmtocuotas, i.nmtoprinci, i.nmtointere, i.cprodconge,"
        " i.dfepagreal, c.cdesdeducc, c.ccodmoneda, c.casidestra, c.ncuotamini,"
        " CASE WHEN EXISTS (SELECT 1 FROM caperireti p WHERE p.ccoddeducc = c.ccoddeducc) THEN 'S' ELSE 'N' END"
        " AS conperiodos"
        " FROM dededucaso i JOIN decdeducci c ON c.ccoddeducc = i.ccoddeducc"
        " WHERE i.cidasociad = ? AND c.cutilcajas = 'S' AND c.csologiros = 'N'");
    Params params{context.memberId.trimmed()};
    sql += context.movement == MovementKind::Deposit ? QStringLiteral(" AND c.caceingres = 'S'")
                                                     : QStringLiteral(" AND c.caceegreso = 'S'");
    if (withdrawal) {
        // A product with withdrawal periods only on a day one of them covers, both ends
        // included; exchanges ignore the periods.
        sql += QStringLiteral(" AND (NOT EXISTS (SELECT 1 FROM caperireti p WHERE p.ccoddeducc = c.ccoddeducc)"
                              " OR EXISTS (SELECT 1 FROM caperireti p WHERE p.ccoddeducc = c.ccoddeducc"
                              " AND p.dfechainic < ? AND p.dfechafina >= ?))");
        params.push_back(QDateTime(context.workingDate.addDays(1), QTime(0, 0)));
        params.push_back(QDateTime(context.workingDate, QTime(0, 0)));
    }
    sql += QStringLiteral(" AND (COALESCE(c.cstatusaso, '') = '' OR c.cstatusaso = ?)");
    params.push_back(context.cstatusaso.trimmed());
    if (context.installation.isClient({"0010"})) sql += QStringLiteral(" AND i.cbloqueore = 'N'");
    sql += QStringLiteral(" AND NOT ") + closedByLiquidation(QStringLiteral("i"));
    userproducts::Restriction r = userproducts::restriction(m_c, context.user, QStringLiteral("c"));
    if (r.switchUnread) {
        // Parameters that cannot be read admit no product.
        Dialogs::current().message(QStringLiteral("Errores al acceder a los parametros generales del sistema"), kSystem,
                                   Dialogs::Icon::Stop);
        r.filter = {QStringLiteral("1 = 0"), {}};
    }
    if (!r.filter.isEmpty()) {
        sql += QStringLiteral(" AND ") + r.filter.sql;
        params.insert(params.end(), r.filter.params.begin(), r.filter.params.end());
    }
    sql += QStringLiteral(" ORDER BY i.ccoddeducc, i.cnumdeducc");

    Cursor found;
    if (!m_c.execTolerant(sql, params, &found)) {
        readFailed(kSystem);
        return out;   // the product list stays empty
    }
    std::set<std::pair<QString, QString>> seen;   // identical rows are listed once
    for (int k = 0; k < found.rowCount(); ++k) {
        ProductInstance p;
        p.ccoddeducc = rows::text(found, k, "ccoddeducc");
        p.cnumdeducc = rows::text(found, k, "cnumdeducc");
        if (!seen.insert({p.ccoddeducc, p.cnumdeducc}).second) continue;
        const QString name = rows::text(found, k, "cdesdeducc");
        // The instance's own description where the product says so, except for the
        // products a withdrawal period lets through, which show their name.
        const bool byPeriod = withdrawal && rows::text(found, k, "conperiodos") == QLatin1String("S");
        p.cdesdeducc = !byPeriod && rows::text(found, k, "casidestra") == QLatin1String("S")
                           ? rows::text(found, k, "cdescripci")
                           : name;
        p.ccodmoneda = rows::text(found, k, "ccodmoneda");
        p.nmtocuotas = found.value(k, "nmtocuotas").toDecimal();
        p.nmtoprinci = found.value(k, "nmtoprinci").toDecimal();
        p.nmtointere = found.value(k, "nmtointere").toDecimal();
        p.cprodconge = rows::text(found, k, "cprodconge");
        p.dfepagreal = found.value(k, "dfepagreal").toDate();
        p.ncuotamini = found.value(k, "ncuotamini").toDecimal();
        // met_validadescripcion: an empty description takes the catalogue name, read
        // with the instance.
        if (p.cdesdeducc.isEmpty()) p.cdesdeducc = name;
        out.cur_productos.push_back(std::move(p));
    }
    met_mensaje(int(out.cur_productos.size()));

    // An instance with payroll items in transit or pending offers no advance of minimum
    // quotas.
    Cursor items;
    if (!out.cur_productos.empty() &&
        !m_c.execTolerant(QStringLiteral("SELECT DISTINCT ccoddeducc, cnumdeducc FROM plenvitran"
                                         " WHERE cidasociad = ? AND cstatuspla IN ('T', 'P') AND ccoddeducc IS NOT NULL"),
                          {context.memberId.trimmed()}, &items)) {
        readFailed(QString());
        Dialogs::current().message(QStringLiteral("Existe un problema en la consulta de las proyecciones del producto."),
                                   QStringLiteral("Control"), Dialogs::Icon::Stop);
        out.ok = false;
        return out;
    }
    std::set<std::pair<QString, QString>> inPayroll;
    for (int k = 0; k < items.rowCount(); ++k)
        inPayroll.insert({rows::text(items, k, "ccoddeducc"), rows::text(items, k, "cnumdeducc")});
    for (ProductInstance& p : out.cur_productos)
        if (inPayroll.count({p.ccoddeducc, p.cnumdeducc})) p.ncuotamini = Decimal(0);

    // The line editor's list: the instances in the receipt's currency, one entry each.
    for (const ProductInstance& p : out.cur_productos) {
        if (p.ccodmoneda != context.currency.trimmed()) continue;
        out.cur_deducc.push_back({p.cdesdeducc, p.ccoddeducc, p.cprodconge, p.dfepagreal, p.ncuotamini, p.cnumdeducc});
    }
    return out;
}

}  // namespace cashdesk::lists
