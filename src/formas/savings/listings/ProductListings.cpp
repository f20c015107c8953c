/*
 * Builds the interest, account and overdraft listings, each from a request that its refusal has to
 * pass first. Day limits are bound as a start at 00:00 and an exclusive end on the following day,
 * so times within the last day count. The first two listings let the database group by product and
 * fill the caller's cursor directly, while the overdraft listing works on single instances and
 * completes its rows in C++ before handing them over.
 */
#include "ProductListings.h"

#include "DueReports.h"

#include <QDateTime>

namespace productlistings {

namespace {
QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

QString refusal(const InterestRequest& r) {
    // The closing date is needed only for source 2, the snapshots; the current instances have no
    // such date.
    const bool missing = r.products < 1 || r.products > 2 || r.interest < 1 || r.interest > 2 || r.source < 1 ||
                         r.source > 2 || (r.products == 2 && r.product.trimmed().isEmpty()) ||
                         (r.source == 2 && !r.closing.isValid());
    return missing ? QString::fromUtf8("Falta información para poder generar el reporte, favor verificar") : QString();
}

// Counting a.ccoddeducc instead of all rows is what gives 0 for a product without a match, since
// the left join still returns one row for it, with nulls.
bool interestPerProduct(Connection& c, const InterestRequest& r, Cursor* rows) {
    // The rows of one source table per product, joined to the catalogue so that a product
    // without rows still counts 0. The snapshots are those of the one closing chosen.
    QString sql = QStringLiteral(
        "SELECT d.ccoddeducc, d.cdesdeducc, COUNT(a.ccoddeducc) AS nnumproduc,"
        " COALESCE(SUM(a.nmtointere), 0) AS nmtointere, d.dfechaaper FROM decdeducci d");
    Params params;
    if (r.source == 2) {
        // The closing's limits belong to the join condition. In a WHERE they would reject the null
        // row of a product without snapshots and drop it from the listing.
        sql += QStringLiteral(" LEFT JOIN dehdeducas a ON a.ccoddeducc = d.ccoddeducc AND a.dpercierre >= ? AND a.dpercierre < ?");
        params = {dayStart(r.closing), dayStart(r.closing.addDays(1))};
    } else {
        sql += QStringLiteral(" LEFT JOIN dededucaso a ON a.ccoddeducc = d.ccoddeducc");
    }
    if (r.products == 2) {
        sql += QStringLiteral(" WHERE d.ccoddeducc = ?");
        params.push_back(r.product.trimmed());
    }
    sql += QStringLiteral(" GROUP BY d.ccoddeducc, d.cdesdeducc, d.dfechaaper");
    // Interest choice 1 keeps products with a sum above zero, which also removes those without
    // rows; choice 2 keeps them all.
    if (r.interest == 1) sql += QStringLiteral(" HAVING COALESCE(SUM(a.nmtointere), 0) > 0");
    sql += QStringLiteral(" ORDER BY d.ccoddeducc");
    if (!c.exec(sql, params, rows)) return false;
    // The rounding to two decimals comes after the filter, which compares the full sum.
    for (int i = 0; i < rows->rowCount(); ++i)
        rows->replace(i, QStringLiteral("nmtointere"), Value(rows->value(i, QStringLiteral("nmtointere")).toDecimal().rounded(2)));
    rows->first();
    return true;
}

// Gives each stored closing once, newest first; interestPerProduct takes one of them as its
// closing and matches that whole day.
bool closings(Connection& c, Cursor* rows) {
    return c.exec(QStringLiteral("SELECT DISTINCT dpercierre FROM dehdeducas ORDER BY dpercierre DESC"), {}, rows);
}

QString refusal(const AccountsRequest& r) {
    // The start date is asked too: without it the range has no start.
    const bool missing = r.products < 1 || r.products > 2 || !r.to.isValid() || !r.from.isValid() ||
                         (r.products == 2 && r.product.trimmed().isEmpty());
    return missing ? QString::fromUtf8("Falta información para poder generar el reporte, Favor Verificar") : QString();
}

// The range applies to the date on the product's catalogue row, not to a date of the instance.
// Unlike the interest listing, the inner join leaves out products without instances. A member with
// two instances of a product adds 2 to nnumtoctas and 1 to nnumtoasoc.
bool accountsPerProduct(Connection& c, const AccountsRequest& r, Cursor* rows) {
    QString sql = QStringLiteral(
        "SELECT d.ccoddeducc, d.cdesdeducc, COUNT(*) AS nnumtoctas, SUM(a.nmtoprinci) AS nsaldoprin,"
        " SUM(a.nmtointere) AS nsaldointe, COUNT(DISTINCT a.cidasociad) AS nnumtoasoc"
        " FROM dededucaso a JOIN decdeducci d ON d.ccoddeducc = a.ccoddeducc"
        " WHERE d.dfechaaper >= ? AND d.dfechaaper < ?");
    Params params{dayStart(r.from), dayStart(r.to.addDays(1))};
    if (r.products == 2) {
        sql += QStringLiteral(" AND d.ccoddeducc = ?");
        params.push_back(r.product.trimmed());
    }
    sql += QStringLiteral(" GROUP BY d.ccoddeducc, d.cdesdeducc ORDER BY d.ccoddeducc");
    if (!c.exec(sql, params, rows)) return false;
    rows->first();
    return true;
}

// Meant for a request that was not refused: an invalid date would appear as empty text.
QString noAccountsMessage(const AccountsRequest& r) {
    return QStringLiteral("No Hay datos que Imprimir, Favor Verificar entre el rango de fechas ") + dmy(r.from) +
           QStringLiteral(" y ") + dmy(r.to);
}

QString refusal(const OverdraftRequest& r) {
    return r.product.trimmed().isEmpty() || !r.date.isValid()
               ? QString::fromUtf8("El Código de Deducción o la Fecha están Vacíos")
               : QString();
}

QString filterText(const OverdraftRequest& r) {
    const QString which = r.overdrawn && r.notOverdrawn ? QStringLiteral("Asociados Sobregirados y No Sobregirados")
                          : r.notOverdrawn             ? QStringLiteral(" Asociados No Sobregirados ")
                                                       : QStringLiteral(" Asociados Sobregirados ");
    return QStringLiteral("Filtro: ") + which;
}

bool overdrafts(Connection& c, const OverdraftRequest& r, Cursor* rows) {
    // The principal as at the date: the balance now less what the movements after that
    // day added ("+" types) plus what they took ("-" types).
    const QString principal = QStringLiteral("(a.nmtoprinci - COALESCE(m.nmovido, 0))");
    QString sql = QStringLiteral(
        "SELECT d.nmtosobreg AS limiteproducto, s.ccoddeducc, d.cdesdeducc, s.cnumdeducc, s.cidasociad, s.dfechalimi,"
        " s.nmontosobr, %1 AS nmtoprinci, s.ccalcinter, x.cnombreaso"
        " FROM desobregir s"
        " JOIN dededucaso a ON a.cidasociad = s.cidasociad AND a.ccoddeducc = s.ccoddeducc AND a.cnumdeducc = s.cnumdeducc"
        " JOIN decdeducci d ON d.ccoddeducc = s.ccoddeducc"
        " JOIN asmaestras x ON x.cidasociad = s.cidasociad"
        " LEFT JOIN (SELECT h.cidasociad, h.cnumdeducc, SUM(CASE WHEN t.coperadora = '+' THEN h.nmontomovi"
        " WHEN t.coperadora = '-' THEN -h.nmontomovi ELSE 0 END) AS nmovido"
        " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
        " WHERE h.ccoddeducc = ? AND h.dfechamovi >= ? GROUP BY h.cidasociad, h.cnumdeducc) m"
        " ON m.cidasociad = s.cidasociad AND m.cnumdeducc = s.cnumdeducc"
        " WHERE s.ccoddeducc = ? AND d.csobregira = 'S'").arg(principal);
    const QString product = r.product.trimmed();
    // The order follows the question marks: the product and the next day for the movement
    // subquery, then the product again for the outer filter. The subquery groups by member and
    // number alone, which is enough because its product is fixed.
    Params params{product, dayStart(r.date.addDays(1)), product};
    // With both choices ticked there is no condition on the sign. A principal of exactly zero
    // counts as not overdrawn.
    if (!(r.overdrawn && r.notOverdrawn)) sql += QStringLiteral(" AND %1 %2 0").arg(principal, r.overdrawn ? QStringLiteral("<") : QStringLiteral(">="));
    sql += QStringLiteral(" ORDER BY s.cidasociad, s.cnumdeducc");
    Cursor read;
    if (!c.exec(sql, params, &read)) return false;
    read.addColumn(QStringLiteral("ndisponible"));
    for (int i = 0; i < read.rowCount(); ++i) {
        // The overdraft amount plus the principal at the date: 300 with a principal of -120 leaves
        // 180.
        const Decimal available = read.value(i, QStringLiteral("nmontosobr")).toDecimal() +
                                  read.value(i, QStringLiteral("nmtoprinci")).toDecimal();
        read.replace(i, QStringLiteral("ndisponible"), Value(available));
        read.replace(i, QStringLiteral("cnombreaso"),
                     Value(duereports::memberName(read.value(i, QStringLiteral("cnombreaso")).toString())));
    }
    // The rows reach the caller only when complete; a failed statement leaves its cursor as it
    // was.
    read.first();
    *rows = std::move(read);
    return true;
}

}  // namespace productlistings
