/*
 * Builds opening, entries, exits and closing per product and member from a stored closing plus the
 * movements after it. read first finds the latest closing before the start, then joins two sets of
 * base rows to one grouped sum of movements, and finally computes the figures row by row. The
 * conditions from met_condiciones are used twice: the member list limits the base rows, the
 * movement list limits the sums. Parameters follow the text of the statement: snapshot, instances
 * without a snapshot, then sums. If either query fails, failed() reports it and no result is
 * returned.
 */
#include "MovementBalances.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"


namespace savingsmovements {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString dayText(const Connection& c, const QString& column) {
    return c.isPostgres() ? s("to_char(") + column + s(", 'DD/MM/YYYY')") : s("strftime('%d/%m/%Y', ") + column + s(")");
}

// Only the movements carry these filters; the balances never see the branch (the
// balances box empties it).
bool movementOnly(const Condition& c) {
    // Any exclusion and the not-posted condition count, whatever their column, as does the '+' or
    // '-' operator of the type. An equality on member or product does not, because the base rows
    // are limited by it as well.
    if (c.table == Table::MovementType || c.op != Condition::Equals) return true;
    return c.table == Table::Movement && (c.column == u"cusuarmovi" || c.column == u"ctipomovim" || c.column == u"corigmovim");
}

}  // namespace

MovementBalances::MovementBalances(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

// Shared ending of both queries: it logs and tells the user, and the caller then returns nothing.
void MovementBalances::failed() {
    errorlog::recordLast(QStringLiteral("defrmovimi"), m_conn);
    m_dialogs.message(s("Se produjo una inconsistencia al consultar la Base de Datos"), s("CONTROL"),
                      Dialogs::Icon::Information);
}

std::optional<Balances> MovementBalances::read(const BalancesRun& b) {
    const MovementRun& run = b.run;
    const bool all0464 = m_in.isClient({"0464"});
    // Client 0464 gets one row per product and member even when the new columns are requested.
    const bool perInstance = b.newColumns && !all0464;
    MovementConditions cond = met_condiciones(run.filters);
    Balances out;
    std::vector<Condition> movement;
    for (const Condition& c : cond.movement) {
        // Skipped before the test below, so a chosen branch neither limits the sums nor blanks the
        // closing balance. The aliases given to render for the sums have no branch either.
        if (c.table == Table::Branch) continue;
        if (movementOnly(c)) out.closingIsBalance = false;
        movement.push_back(c);
    }
    const std::map<Table, QString> memberAliases{{Table::Member, s("b")}, {Table::Product, s("p")}};
    const QDateTime start(run.from, QTime(0, 0)), afterEnd(run.to.addDays(1), QTime(0, 0));

    // The latest closing before the start day.
    Cursor latest;
    // MAX over no rows still returns one row, holding null. That null means there is no earlier
    // closing: the snapshot part is left out, and the sums reach back without a lower limit.
    if (!m_conn.exec(s("SELECT MAX(dpercierre) FROM dehdeducas WHERE dpercierre < ?"), {start}, &latest)) {
        failed();
        return std::nullopt;
    }
    const Value closing = latest.isEmpty() ? Value() : latest.value(0, 0);

    // The base rows: the snapshot at D, and the instances without a row at D.
    const QString extra = perInstance ? s(", ") + dayText(m_conn, s("x.dfechainic")) + s(" AS dfechainic, COALESCE(") +
                                            dayText(m_conn, s("b.dfechasali")) + s(", '') AS dfechasali")
                                      : QString();
    // Must repeat the per-instance columns selected by `extra` and by the instance number, or the
    // grouping would be invalid or would merge instances.
    const QString extraGroup = perInstance ? s(", x.cnumdeducc, x.dfechainic, b.dfechasali") : QString();
    // Both halves of the base come from here so that their columns line up for the UNION. The
    // parameters of `where` are passed in first and render appends those of the member, matching
    // their order in the text.
    auto part = [&](const QString& table, const QString& balance, const QString& where, Params p) {
        QString sql = s("SELECT x.ccoddeducc AS coddeducc, x.cidasociad AS idaso") +
                      (perInstance ? s(", x.cnumdeducc AS cnumdeducc") : QString()) +
                      s(", p.cdesdeducc AS nomdeducc, b.cnombreaso AS nomaso, ") + balance +
                      s(" AS saldini, p.cacumcuota") + extra +
                      s(" FROM ") + table + s(" x INNER JOIN decdeducci p ON p.ccoddeducc = x.ccoddeducc"
                                                " INNER JOIN asmaestras b ON b.cidasociad = x.cidasociad WHERE ") +
                      where;
        sql += render(cond.member, memberAliases, &p);
        sql += s(" GROUP BY x.ccoddeducc, x.cidasociad, p.cdesdeducc, b.cnombreaso, p.cacumcuota") + extraGroup;
        return std::pair{sql, p};
    };
    QStringList parts;
    Params params;
    if (!closing.isNull()) {
        // SUM merges the snapshot rows of a member's product into one opening figure, unless the
        // instance number is in the grouping.
        auto [sql, p] = part(s("dehdeducas"), s("SUM(COALESCE(x.nmtoprinci, 0))"), s("x.dpercierre = ?"), {closing});
        parts << sql;
        params.insert(params.end(), p.begin(), p.end());
    }
    {
        // These rows open at 0. The NOT EXISTS keeps a product and member found in the snapshot
        // from appearing here too; as a second base row, it would pick up the same movements
        // again.
        QString where = s("1 = 1");
        Params p;
        if (!closing.isNull()) {
            where = s("NOT EXISTS (SELECT 1 FROM dehdeducas h WHERE h.dpercierre = ? AND h.cidasociad = x.cidasociad"
                      " AND h.ccoddeducc = x.ccoddeducc)");
            p.push_back(closing);
        }
        // An instance begun after the end of the period is left out, except for client 0464, which
        // takes it whatever its start.
        if (!all0464) {
            where += s(" AND x.dfechainic < ?");
            p.push_back(afterEnd);
        }
        auto [sql, pp] = part(s("dededucaso"), s("0"), where, p);
        parts << sql;
        params.insert(params.end(), pp.begin(), pp.end());
    }
    // The movements from the day after D to the end, split at the start, summed per
    // product and member and joined to the base rows in the same statement. (The origin,
    // an outer join that neither drops nor repeats a movement, is not read.)
    const QDateTime from = closing.isNull() ? QDateTime() : QDateTime(closing.toDateTime().date().addDays(1), QTime(0, 0));
    // With a closing on 31 January and a start on 15 March, ci and co take 1 February to 14 March,
    // and pi and po take 15 March to the end. The snapshot already includes 31 January, so
    // starting there would count that day twice. Amounts are above zero here, and exits are summed
    // as positive figures.
    QString sums = s("SELECT v.ccoddeducc, v.cidasociad") + (perInstance ? s(", v.cnumdeducc") : QString()) +
                   s(", SUM(CASE WHEN v.dfechamovi < ? AND t.coperadora = '+' THEN v.nmontomovi ELSE 0 END) AS ci,"
                     " SUM(CASE WHEN v.dfechamovi < ? AND t.coperadora <> '+' THEN v.nmontomovi ELSE 0 END) AS co,"
                     " SUM(CASE WHEN v.dfechamovi >= ? AND t.coperadora = '+' THEN v.nmontomovi ELSE 0 END) AS pi,"
                     " SUM(CASE WHEN v.dfechamovi >= ? AND t.coperadora <> '+' THEN v.nmontomovi ELSE 0 END) AS po"
                     " FROM VR_Productos_TransacciAhorros v INNER JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                     " INNER JOIN asmaestras b ON b.cidasociad = v.cidasociad"
                     " INNER JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                     " WHERE v.nmontomovi > 0 AND v.dfechamovi < ?");
    // Four starts for the four CASE columns, then the end: the order of the question marks. The
    // lower limit, when there is one, follows them.
    params.insert(params.end(), {start, start, start, start, afterEnd});
    if (from.isValid()) {
        sums += s(" AND v.dfechamovi >= ?");
        params.push_back(from);
    }
    sums += render(movement, {{Table::Movement, s("v")}, {Table::Member, s("b")}, {Table::Product, s("p")},
                              {Table::MovementType, s("t")}},
                   &params);
    sums += s(" GROUP BY v.ccoddeducc, v.cidasociad") + (perInstance ? s(", v.cnumdeducc") : QString());
    Cursor base;
    // The LEFT JOIN keeps base rows without movements. Sums whose product and member have no base
    // row do not appear.
    if (!m_conn.exec(s("SELECT x.*, m.ci, m.co, m.pi, m.po FROM (") + parts.join(s(" UNION ")) + s(") x LEFT JOIN (") +
                         sums + s(") m ON m.ccoddeducc = x.coddeducc AND m.cidasociad = x.idaso") +
                         (perInstance ? s(" AND m.cnumdeducc = x.cnumdeducc") : QString()) +
                         s(" ORDER BY x.coddeducc, x.idaso"),
                     params, &base)) {
        failed();
        return std::nullopt;
    }

    // Rows are filled by position below, so this order and the order of the values pushed there
    // must change together.
    QStringList columns{s("coddeducc"), s("nomdeducc"), s("idaso"),      s("nomaso"),
                        s("saldini"),   s("entradas"),  s("salidas"),    s("cacumcuota"), s("saldfin")};
    if (perInstance) columns << s("dfechainic") << s("dfechasali");
    out.rows = Cursor(columns);
    // The base row's columns by position, looked up once.
    auto at = [&](const char* name) { return base.columnIndex(s(name)); };
    const int product = at("coddeducc"), productName = at("nomdeducc"), member = at("idaso"), memberName = at("nomaso"),
              balance = at("saldini"), accumulatesAt = at("cacumcuota"), started = at("dfechainic"),
              left = at("dfechasali");
    // Indexes used by sumOf: 0 and 1 are entries and exits before the start, 2 and 3 those of the
    // period.
    const int sumsAt[] = {at("ci"), at("co"), at("pi"), at("po")};
    for (int r = 0; r < base.rowCount(); ++r) {
        auto sumOf = [&](int k) { return base.value(r, sumsAt[k]).toDecimal(); };   // null (no movement) reads as 0
        // A snapshot of 1000 with 200 in and 50 out before the start opens at 1150.
        const Decimal opening = base.value(r, balance).toDecimal() + sumOf(0) - sumOf(1);
        const Decimal in = sumOf(2), outs = sumOf(3);
        // Exits are added, not subtracted: this measures activity and is not a balance. Opening 0
        // with 100 in and 100 out closes at 0 but totals 200, so the row is still listed.
        const Decimal total = opening + in + outs;
        // Client 0464 drops exact zeros alone; the others drop negative totals too. Opening -300,
        // 100 in and 50 out totals -150 and is listed for 0464 only.
        if (all0464 ? total == Decimal(0) : !(total > Decimal(0))) continue;
        const bool accumulates = base.value(r, accumulatesAt).toString().trimmed() == u"S";
        // An opening of 1150 with 300 in and 100 out closes at 1350 when the product accumulates,
        // and at 0 when it does not.
        Cursor::Row row{base.value(r, product), base.value(r, productName), base.value(r, member),
                        base.value(r, memberName), Value(opening), Value(in), Value(outs), base.value(r, accumulatesAt),
                        // With movement filters the closing figure is no balance: left empty.
                        out.closingIsBalance ? Value(accumulates ? opening + in - outs : Decimal(0)) : Value()};
        if (perInstance) {
            row.push_back(base.value(r, started));
            row.push_back(base.value(r, left));
        }
        out.rows.append(std::move(row));
    }
    // An empty set of rows is a valid result; the absence of a value is kept for failed queries.
    return out;
}

}  // namespace savingsmovements
