/*
 * Splits the instances of the chosen products into two parts in the database and sums balances and
 * movements for each. The detail and summary queries follow the same path: products reads the
 * codes and cut dates, partsPrefix makes them a bound table and the split, and kPartMovements
 * selects the movements of each part. C++ then shapes the rows and adds the totals. Parameters are
 * positional: the products' values come first and the end of the report day last. Both functions
 * reset their output at the start, so a failure leaves no rows from an earlier run.
 */
#include "ProductBalances.h"

#include <QDateTime>

#include <map>

namespace productbalances {

namespace {

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

struct Product {
    QString code, name;
    QDate cut;
};

// The chosen products with their cut dates.
bool products(Connection& c, const Request& r, std::vector<Product>* out) {
    QString sql = QStringLiteral("SELECT ccoddeducc, cdesdeducc, nnumdianau FROM decdeducci");
    Params params;
    if (r.products == 2) {
        sql += QStringLiteral(" WHERE ccoddeducc = ?");
        params.push_back(r.product.trimmed());
    }
    Cursor rows;
    if (!c.exec(sql + QStringLiteral(" ORDER BY ccoddeducc"), params, &rows)) return false;
    // The codes are trimmed because detail later finds each product's parts by comparing this text
    // with the trimmed code it reads back.
    for (int i = 0; i < rows.rowCount(); ++i)
        out->push_back({rows.value(i, 0).toString().trimmed(), rows.value(i, 1).toString().trimmed(),
                        cutDate(r.date, int(rows.value(i, 2).toInt()))});
    return true;
}

// The common part of both statements: the cut dates of the chosen products as a table of
// bound values, and every instance with a manual-update date placed in its part.
QString partsPrefix(const std::vector<Product>& chosen, Params* params) {
    QStringList values;
    // Three values go in for each product, in the column order of cortes: the code, the cut day at
    // 00:00 and the next day at 00:00.
    for (const Product& p : chosen) {
        values << QStringLiteral("(?, ?, ?)");
        params->push_back(p.code);
        params->push_back(dayStart(p.cut));
        params->push_back(dayStart(p.cut.addDays(1)));
    }
    // The split compares with dsigue and the movement windows with dcorte. For a cut date of 1
    // March, an instance updated that day at 15:00 is still "IN", while a movement at 15:00 lies
    // after the inactive window, which closes at 00:00. Instances without a manual update belong
    // to neither part.
    return QStringLiteral("WITH cortes (ccoddeducc, dcorte, dsigue) AS (VALUES ") + values.join(QStringLiteral(", ")) +
           QStringLiteral("), partes AS (SELECT a.cidasociad, a.ccoddeducc, a.cnumdeducc, a.nmtoprinci, k.dcorte,"
                          " CASE WHEN a.dfecactman < k.dsigue THEN 'IN' ELSE 'AC' END AS cparte"
                          " FROM dededucaso a JOIN cortes k ON k.ccoddeducc = a.ccoddeducc WHERE a.dfecactman IS NOT NULL)");
}

// The movements of a part's instances within that part's window.
const QString kPartMovements = QStringLiteral(
    " FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
    " JOIN partes p ON p.cidasociad = h.cidasociad AND p.ccoddeducc = h.ccoddeducc AND p.cnumdeducc = h.cnumdeducc"
    " WHERE ((p.cparte = 'IN' AND h.dfechamovi <= p.dcorte)"
    " OR (p.cparte = 'AC' AND h.dfechamovi > p.dcorte AND h.dfechamovi < ?))");

// The default count of 0 lets an untouched Part stand for a part without instances.
struct Part {
    qint64 count = 0;
    Decimal principal, deposits, withdrawals;
};

// The average is per instance, not per movement: 100 over 3 instances gives 33.33. A part without
// instances gives zero instead of a division by zero.
Decimal average(const Decimal& amount, qint64 count) {
    return count == 0 ? Decimal() : (amount / Decimal(count)).rounded(2);
}

}  // namespace

QString refusal(const Request& r) {
    const bool missing = r.products < 1 || r.products > 2 || r.kind < 1 || r.kind > 2 || !r.date.isValid() ||
                         (r.products == 2 && r.product.trimmed().isEmpty());
    return missing ? QString::fromUtf8("Falta información para poder generar el reporte, favor verificar") : QString();
}

// A report date of 31 March with 30 days gives 1 March; with 0 days it goes back 365 days, to 31
// March of the year before unless a 29 February lies between.
QDate cutDate(const QDate& date, int days) { return date.addDays(-(days > 0 ? days : 365)); }

bool detail(Connection& c, const Request& r, Cursor* rows) {
    rows->reset({QStringLiteral("nnumregist"), QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"),
                 QStringLiteral("nsaldactua"), QStringLiteral("nmontodepo"), QStringLiteral("npromedepo"),
                 QStringLiteral("nmontorete"), QStringLiteral("npromerete"), QStringLiteral("cstatusded")});
    std::vector<Product> chosen;
    if (!products(c, r, &chosen)) return false;
    // An unknown code or an empty catalogue is a success without rows. Leaving here also matters
    // for the SQL, as VALUES cannot be empty.
    if (chosen.empty()) return true;
    Params params;
    // Movements are summed per instance in movidos before the join. Joined directly, an instance
    // with principal 100 and three movements would count three times and add 300. The left join
    // keeps instances that had no movement, with zero sums.
    const QString sql =
        partsPrefix(chosen, &params) +
        QStringLiteral(", movidos AS (SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc,"
                       " SUM(CASE WHEN t.coperadora = '+' THEN h.nmontomovi ELSE 0 END) AS ndepo,"
                       " SUM(CASE WHEN t.coperadora = '-' THEN h.nmontomovi ELSE 0 END) AS nrete") +
        kPartMovements +
        QStringLiteral(" GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc)"
                       " SELECT p.ccoddeducc, p.cparte, COUNT(*) AS ncuenta, SUM(p.nmtoprinci) AS nsaldo,"
                       " COALESCE(SUM(m.ndepo), 0) AS ndepo, COALESCE(SUM(m.nrete), 0) AS nrete FROM partes p"
                       " LEFT JOIN movidos m ON m.cidasociad = p.cidasociad AND m.ccoddeducc = p.ccoddeducc"
                       " AND m.cnumdeducc = p.cnumdeducc GROUP BY p.ccoddeducc, p.cparte");
    // This fills the question mark inside kPartMovements, so it must follow the values partsPrefix
    // has already pushed. Being the next day at 00:00, it takes in the whole report day.
    params.push_back(dayStart(r.date.addDays(1)));
    Cursor read;
    if (!c.exec(sql, params, &read)) return false;
    std::map<std::pair<QString, QString>, Part> parts;
    for (int i = 0; i < read.rowCount(); ++i) {
        Part& p = parts[{read.value(i, 0).toString().trimmed(), read.value(i, 1).toString()}];
        p.count = read.value(i, 2).toInt();
        p.principal = read.value(i, 3).toDecimal();
        p.deposits = read.value(i, 4).toDecimal();
        p.withdrawals = read.value(i, 5).toDecimal();
    }
    for (const Product& product : chosen) {
        // Indexing the map creates an empty Part where the query gave no group, so a product
        // without instances still gets its three rows, with zero counts.
        const Part active = parts[{product.code, QStringLiteral("AC")}];
        const Part inactive = parts[{product.code, QStringLiteral("IN")}];
        const Part total{active.count + inactive.count, active.principal + inactive.principal,
                         active.deposits + inactive.deposits, active.withdrawals + inactive.withdrawals};
        // The total's averages come from the added amounts and counts. Deposits of 100 over 2
        // active instances and 20 over 1 inactive give 120 / 3 = 40.00, not the mean of 50 and 20.
        for (const auto& [status, p] : {std::pair{QStringLiteral("AC"), active}, std::pair{QStringLiteral("IN"), inactive},
                                        std::pair{QStringLiteral("TO"), total}})
            rows->append({Value(p.count), Value(product.code), Value(product.name), Value(p.principal), Value(p.deposits),
                          Value(average(p.deposits, p.count)), Value(p.withdrawals), Value(average(p.withdrawals, p.count)),
                          Value(status)});
    }
    rows->first();
    return true;
}

bool summary(Connection& c, const Request& r, Cursor* rows, Totals* totals) {
    rows->reset({QStringLiteral("nmontomovi"), QStringLiteral("cnombretip"), QStringLiteral("cstatusmov")});
    *totals = Totals{};
    std::vector<Product> chosen;
    if (!products(c, r, &chosen)) return false;
    if (chosen.empty()) return true;
    Params params;
    // Movement types with an operator other than plus or minus are filtered out here, so the
    // status built below has just two endings.
    const QString sql = partsPrefix(chosen, &params) +
                        QStringLiteral(" SELECT p.cparte, t.coperadora, t.cnombretip, SUM(h.nmontomovi) AS nmontomovi") +
                        kPartMovements +
                        QStringLiteral(" AND t.coperadora IN ('+', '-') GROUP BY p.cparte, t.coperadora, t.cnombretip");
    params.push_back(dayStart(r.date.addDays(1)));
    Cursor read;
    if (!c.exec(sql, params, &read)) return false;
    // The ordered map returns the rows by status and then by name, and adds together groups whose
    // names are equal once trimmed.
    std::map<std::pair<QString, QString>, Decimal> groups;   // (status, type name)
    for (int i = 0; i < read.rowCount(); ++i) {
        // The part is followed by S for plus and R for minus: "AC" with "+" becomes "ACS".
        const QString status = read.value(i, 0).toString() +
                               (read.value(i, 1).toString().trimmed() == QStringLiteral("+") ? u'S' : u'R');
        const Decimal amount = read.value(i, 3).toDecimal();
        groups[{status, read.value(i, 2).toString().trimmed()}] += amount;
        // A reference to the matching total, so the addition below changes the caller's struct.
        // The last branch receives "INR".
        Decimal& total = status == QStringLiteral("ACS")   ? totals->actisuma
                         : status == QStringLiteral("ACR") ? totals->actirest
                         : status == QStringLiteral("INS") ? totals->inacsuma
                                                           : totals->inacrest;
        total += amount;
    }
    for (const auto& [key, amount] : groups) rows->append({Value(amount), Value(key.second), Value(key.first)});
    rows->first();
    return true;
}

}  // namespace productbalances
