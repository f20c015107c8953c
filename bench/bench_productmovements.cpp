// The product movements report: its detailed listing, its summarised listing (one
// currency grouped on the server, and every currency in local grouped here) and its
// balances, against raw SQL that returns the same rows.
//
// N members (50,000 unless --members says otherwise) with four product instances each
// (one in dollars), twelve monthly closings of every instance in dehdeducas and a year of
// movements: a deposit a month per instance and a withdrawal for one member in four
// (about 2.4 million rows with 50,000 members). Measurements:
//  - detailed: one month of the colones products, by member name;
//  - summary, one currency: February to December by product, with the openings;
//  - summary, all in local: one month by movement type, every currency converted;
//  - balances: one month by product and member.
// Each contender runs --rounds times (3) and the best round counts; that measurement is
// made five times (BenchRuns.h). The rows of both must agree (count and one sum).
//
// Usage: bench_productmovements [postgresql://...] [--members N] [--rounds R]
// Target: within 1.5x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "BenchScenario.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "formas/savings/movements/MovementBalances.h"
#include "formas/savings/movements/SummarisedMovements.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace savingsmovements;
using benchdb::check;
using benchdb::die;
using benchdb::openDb;
using benchscenario::Loaded;
using benchscenario::Rows;

// Steps to the first of the next month and back one day, so month lengths need no table:
// closing(2) is 1 March less a day, 28 February 2025, and closing(12) passes through 1 January
// 2026 to reach 31 December.
QDate closing(int month) { return QDate(2025, month, 1).addMonths(1).addDays(-1); }   // month 1..12
// Pads the number to seven digits: memberId(42) is M0000042, and identifiers sort as text in the
// order of their numbers up to 9,999,999.
QString memberId(int i) { return QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')); }
// The codes must match the decdeducci rows that writeData inserts, since the statements reach a
// product's description and currency through that join. The last one is the dollar product.
const char* const kProducts[] = {"0001", "0002", "0003", "0004"};

// Lets the report classes run with nobody at the screen. The text of a message goes to stderr,
// where it can explain a run that withRun then reports as stopped.
class Silent : public Dialogs {
public:
    int show(const Message& m) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return Ok;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// Loads the lookup tables, then members, instances, closings and movements in one transaction, and
// refreshes the planner's statistics after the commit. The values are constants or are computed
// from the member, product, month and day numbers, so both engines get the same data and the same
// sums. With 50,000 members dehistosoc receives 2,400,000 deposits and 50,000 withdrawals.
void writeData(Connection& c, int members) {
    Transaction tx(c);
    auto run = [&](const char* sql, const Params& p = {}) { check(c.exec(QString::fromUtf8(sql), p), c, sql); };
    // The old rows go first so that one parameters row remains, with COL as the local currency.
    // The raw statement of the local summary has 'COL' written into it and depends on that choice.
    run("DELETE FROM coparametr");
    run("INSERT INTO coparametr (cmonelocal, cmonerefer) VALUES ('COL', 'USD')");
    run("DELETE FROM comoneda");
    run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('COL', 'Colones'), ('USD', 'Dolares')");
    // The dollar's rate on every day of the year.
    for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1))
        run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('USD', ?, 500, ?)",
            {QDateTime(d, QTime(0, 0)), Decimal(500 + d.dayOfYear() % 20)});
    run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO'), ('E2', 'PATRONO DOS')");
    // coperadora holds the direction of a movement. Both types are stored with positive amounts,
    // and the raw statements give them their sign by testing this column.
    run("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DEPO', 'DEPOSITO', '+'), ('RETI', 'RETIRO', '-')");
    // Each movement below carries corigmovim '01'. The raw statements of the detailed listing and
    // of the local summary keep origins of type 'PR' through an inner join, so without this row
    // they would return nothing.
    run("INSERT INTO georigmovi (corigmovim, ctipomovim, cdescmovim) VALUES ('01', 'PR', 'PLANILLA')");
    // Three products in colones and one in dollars: a run limited to COL selects the movements of
    // three instances per member, and the run in local currency has to convert those of the
    // fourth.
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cacumcuota) VALUES"
        " ('0001', 'AHORRO OBRERO', 'COL', 'S'), ('0002', 'AHORRO PATRONAL', 'COL', 'S'),"
        " ('0003', 'AHORRO NAVIDENO', 'COL', 'N'), ('0004', 'AHORRO DOLARES', 'USD', 'S')");
    // The add calls below give their values by position, so a column added or moved in one of
    // these lists must be added or moved in the matching call too.
    Rows master{"asmaestras", {"cidasociad", "cnombreaso", "cnombrecom", "ccedulasoc", "cinstuasoc", "ctipoplani"}, {}};
    Rows current{"dededucaso", {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "dfechainic"}, {}};
    Rows history{"dehdeducas", {"dpercierre", "cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "dfechainic"}, {}};
    Rows movements{"dehistosoc", {"cidasociad", "ccoddeducc", "cnumdeducc", "ctipomovim", "corigmovim", "nmontomovi",
                                  "nintermovi", "nmtocargos", "dfechamovi", "nnumconsec", "cusuarmovi", "dfechacort"}, {}};
    // Shared by deposits and withdrawals and raised before use, so nnumconsec runs from 1 without
    // repeats through the whole load.
    qint64 consecutive = 0;
    for (int m = 0; m < members; ++m) {
        const QString id = memberId(m);
        // The number in the name is not padded, so in plain text order SOCIO 10 comes before SOCIO
        // 2. Ordering by name is therefore a different order from that of cidasociad.
        master.add(c, {id, QStringLiteral("SOCIO %1").arg(m), QStringLiteral("SOCIO %1").arg(m), QStringLiteral("C") + id,
                       m % 2 ? QStringLiteral("E2") : QStringLiteral("E1"), QStringLiteral("01")});
        for (int p = 0; p < 4; ++p) {
            const QString product = QString::fromLatin1(kProducts[p]);
            // Spreads the opening principals over 1000 to 5999 without random numbers. Member 3
            // with p = 2 gets 1000 + (21 + 26) % 5000 = 1047.
            const int base = 1000 + (m * 7 + p * 13) % 5000;
            // The current balance equals that of the December closing, twelve steps of 250 above
            // the base: 1047 becomes 4047.
            current.add(c, {id, product, QStringLiteral("1"), Decimal(base + 12 * 250), QDate(2020, 1, 1)});
            for (int month = 1; month <= 12; ++month) {
                // Closings are stored at midnight of the month's last day and grow by 250 a month,
                // the amount of the monthly deposit. All instances share the same twelve values of
                // dpercierre, which lets the raw statements find one closing with MAX and join on
                // equality.
                history.add(c, {QDateTime(closing(month), QTime(0, 0)), id, product, QStringLiteral("1"),
                                Decimal(base + month * 250), QDate(2020, 1, 1)});
                // The deposit falls in the middle of the month, at 09:00, so none lies between a
                // closing and the first day of the next month. The three amounts are principal
                // 250, interest 1 and charges 0.
                movements.add(c, {id, product, QStringLiteral("1"), QStringLiteral("DEPO"), QStringLiteral("01"),
                                  Decimal(250), Decimal(1), Decimal(0), QDateTime(QDate(2025, month, 15), QTime(9, 0)),
                                  ++consecutive, QStringLiteral("BENCH"), QDate(2025, month, 15)});
            }
            // Members 0, 4, 8 and so on withdraw 100 from each instance on 20 June, with a charge
            // of 1 and no interest. June is the month that three of the four measurements read, so
            // those see movements of both signs.
            if (m % 4 == 0)
                movements.add(c, {id, product, QStringLiteral("1"), QStringLiteral("RETI"), QStringLiteral("01"),
                                  Decimal(100), Decimal(0), Decimal(1), QDateTime(QDate(2025, 6, 20), QTime(10, 0)),
                                  ++consecutive, QStringLiteral("BENCH"), QDate(2025, 6, 15)});
        }
    }
    // Rows that the add calls still hold must be written before the commit, or they would not
    // belong to this transaction.
    for (Rows* r : {&master, &current, &history, &movements}) r->flush(c);
    if (!tx.commit()) die(QStringLiteral("commit: ") + c.lastError());
    // SQLite plans on the statistics of an ANALYZE too.
    if (c.isPostgres()) benchdb::analyzeLoaded(c);
    else c.exec(QStringLiteral("ANALYZE"));
}

// Builds the request that the report classes receive. Both dates are days that count in full: June
// is 1 June to 30 June here, while the raw statements say the same with an upper bound of 1 July,
// excluded. COL is set even when allInLocal is true.
MovementRun runOf(const QDate& from, const QDate& to, bool allInLocal, int order) {
    MovementRun r;
    r.from = from;
    r.to = to;
    r.order = order;
    r.filters.currency = {QStringLiteral("COL"), QStringLiteral("Colones")};
    r.filters.allInLocal = allInLocal;
    r.user = QStringLiteral("BENCH");
    return r;
}

// One measurement: the report's own run and the raw statement that must give the same number of
// rows and the same sum of one column.
struct Scenario {
    const char* label;
    const char* column;   // the column summed on both sides
    // An empty optional means that the run stopped without a result; withRun ends the program
    // then.
    std::function<std::optional<Cursor>(Connection&, Dialogs&)> run;
    // A function and not a fixed text, because some statements write their date expressions
    // differently for PostgreSQL and SQLite.
    std::function<QString(const Connection&)> raw;
    // Bound by position: one value for each question mark, in the order in which they stand in the
    // text, including those inside the WITH clauses.
    Params rawParams;
};

QString day(const Connection& c, const char* column) {
    return c.isPostgres() ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(QLatin1String(column))
                          : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(QLatin1String(column));
}

// The run lambdas capture the dates by copy. They are called after this function has returned,
// when its local variables no longer exist.
std::vector<Scenario> scenarios() {
    const QDate june(2025, 6, 1), juneEnd(2025, 6, 30);
    // Bounds for the raw side, with the upper one excluded. A movement of 30 June at 10:00 is
    // below 1 July at midnight but would be lost under a limit of 30 June at midnight.
    const QDateTime juneStart(june, QTime(0, 0)), julyStart(QDate(2025, 7, 1), QTime(0, 0));
    const QDateTime febStart(QDate(2025, 2, 1), QTime(0, 0)), nextYear(QDate(2026, 1, 1), QTime(0, 0));
    return {
        {"detailed", "nmontomovi",
         [=](Connection& c, Dialogs& d) {
             return DetailedMovements(c, Installation::fixed({}), d).read(runOf(june, juneEnd, false, 2));
         },
         [](const Connection& c) {
             // Turns the amount of a '-' movement only when it is positive, so one already stored
             // negative keeps its sign; interest and charges are turned without that test. The
             // LEFT JOINs keep movements that have no matching entry type, user or branch. For
             // 50,000 members June holds 150,000 colones deposits and 37,500 withdrawals, a net of
             // 33,750,000. The %1 is the birth date with a two-digit year, which the SQLite form
             // cuts out of the four-digit one.
             return QStringLiteral(
                        "SELECT v.cidasociad, v.ccoddeducc, v.cnumdeducc,"
                        " CASE WHEN t.coperadora = '-' AND v.nmontomovi > 0 THEN -v.nmontomovi ELSE v.nmontomovi END AS nmontomovi,"
                        " v.ncomisinte, b.ccedulasoc, %1, CASE WHEN t.coperadora = '-' THEN -v.nintermovi ELSE v.nintermovi END,"
                        " CASE WHEN t.coperadora = '-' THEN -v.nmtocargos ELSE v.nmtocargos END, v.dfechamovi, v.ctipomovim,"
                        " v.cstatusmov, v.nsaldprinc, v.nsaldinter, v.corigmovim, t.coperadora, v.ctipasient, v.cnumasient,"
                        " p.cdesdeducc, RTRIM(SUBSTR(o.cdescmovim, 1, 15)), t.cnombretip, v.cnumrecibo, b.cnombrecom,"
                        " v.cusuarmovi, b.cnombrecom, p.ccodmoneda, 0"
                        " FROM VR_Productos_TransacciAhorros v"
                        " JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc AND p.ccodmoneda = ?"
                        " JOIN asmaestras b ON b.cidasociad = v.cidasociad JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                        " JOIN georigmovi o ON o.corigmovim = v.corigmovim LEFT JOIN cotipasien e ON e.ctipasient = v.ctipasient"
                        " LEFT JOIN geadminusu u ON u.ccodigousu = v.cusuarmovi LEFT JOIN gesucursal g ON g.ccodsucurs = u.ccodsucurs"
                        " WHERE o.ctipomovim = 'PR' AND v.dfechamovi >= ? AND v.dfechamovi < ?"
                        " ORDER BY p.ccodmoneda, b.cnombrecom")
                 .arg(c.isPostgres() ? QStringLiteral("to_char(b.dfechanaci, 'DD/MM/YY')")
                                     : QStringLiteral("strftime('%d/%m/', b.dfechanaci) || substr(strftime('%Y', b.dfechanaci), 3, 2)"));
         },
         {QStringLiteral("COL"), juneStart, julyStart}},
        {"summary, one currency", "nsaldprinc",
         [=](Connection& c, Dialogs& d) {
             // February is the first month with a loaded closing before it. With a start on 1
             // January the raw statement's MAX(dpercierre) would find none and the openings would
             // come out as zero.
             return SummarisedMovements(c, Installation::fixed({}), d)
                 .met_resumido(runOf(QDate(2025, 2, 1), QDate(2025, 12, 31), false, 1), Grouping::Product);
         },
         [](const Connection&) {
             // d finds the last closing before February, s adds its principals by product, and b
             // adds movements up to the start of the range. Both bounds of b are bound to 1
             // February, so b is empty here and COALESCE makes it 0. The single s row of a product
             // is repeated on each of its movements, so MAX picks the value once where SUM would
             // multiply it.
             return QStringLiteral(
                 "WITH d AS (SELECT MAX(dpercierre) AS d FROM dehdeducas WHERE dpercierre < ?),"
                 " s AS (SELECT h.ccoddeducc, SUM(h.nmtoprinci) AS n FROM dehdeducas h, d WHERE h.dpercierre = d.d"
                 " GROUP BY h.ccoddeducc),"
                 " b AS (SELECT v.ccoddeducc, SUM(CASE WHEN t.coperadora = '+' THEN v.nmontomovi ELSE -v.nmontomovi END) AS n"
                 " FROM VR_Productos_TransacciAhorros v JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                 " WHERE v.nmontomovi > 0 AND v.dfechamovi >= ? AND v.dfechamovi < ? GROUP BY v.ccoddeducc)"
                 " SELECT p.ccoddeducc || ' ' || p.cdesdeducc AS grupo,"
                 " COALESCE(MAX(s.n), 0) + COALESCE(MAX(b.n), 0) AS nsaldprinc,"
                 " SUM(CASE WHEN t.coperadora = '+' THEN v.nmontomovi ELSE 0 END),"
                 " SUM(CASE WHEN t.coperadora = '-' THEN -v.nmontomovi ELSE 0 END),"
                 " SUM(CASE WHEN t.coperadora = '+' THEN v.nintermovi ELSE -v.nintermovi END),"
                 " SUM(CASE WHEN t.coperadora = '+' THEN v.nmtocargos ELSE -v.nmtocargos END), p.ccodmoneda"
                 " FROM VR_Productos_TransacciAhorros v JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                 " JOIN asmaestras m ON m.cidasociad = v.cidasociad JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                 " LEFT JOIN s ON s.ccoddeducc = p.ccoddeducc LEFT JOIN b ON b.ccoddeducc = p.ccoddeducc"
                 " WHERE p.ccodmoneda = ? AND v.dfechamovi >= ? AND v.dfechamovi < ?"
                 " GROUP BY p.ccodmoneda, p.ccoddeducc, p.cdesdeducc ORDER BY p.ccodmoneda, p.cdesdeducc");
         },
         // The closing of 31 January opens February: the movements after its day count.
         {febStart, febStart, febStart, QStringLiteral("COL"), febStart, nextYear}},
        {"summary, all in local", "nmontomovi",
         [=](Connection& c, Dialogs& d) {
             // The dollar product takes part because allInLocal is true, although runOf also sets
             // the currency to COL; accordingly the raw statement has no condition on the
             // currency.
             return SummarisedMovements(c, Installation::fixed({}), d)
                 .met_resumido(runOf(june, juneEnd, true, 3), Grouping::MovementType);
         },
         [](const Connection& c) {
             // Pairs a movement with the rate of its own day, whatever its hour. In SQLite the
             // dates compare as text: '2025-06-15 00:00:00' lies between '2025-06-15' and
             // '2025-06-15 99', since no hour reaches 99. Both forms leave dfechatipo outside a
             // function, so an index on it can be used.
             const QString sameDay = c.isPostgres() ? QStringLiteral("r.dfechatipo = date_trunc('day', v.dfechamovi)")
                                                    : QStringLiteral("r.dfechatipo >= substr(v.dfechamovi, 1, 10)"
                                                                     " AND r.dfechatipo < substr(v.dfechamovi, 1, 10) || ' 99'");
             // Colones find no row in cotipocambio, because the join excludes them, and COALESCE
             // gives them a rate of 1. Dollars use the day's rate: 15 June is day 166, so 500 +
             // 166 % 20 = 506 and a deposit of 250 counts as 126,500. The opening takes the
             // closing of 31 May at the rate of 1 June, 512. s has no GROUP BY and so yields
             // exactly one row, which keeps the CROSS JOIN from multiplying movements.
             return QStringLiteral(
                 "WITH d AS (SELECT MAX(dpercierre) AS d FROM dehdeducas WHERE dpercierre < ?),"
                 " s AS (SELECT SUM(h.nmtoprinci * COALESCE(r.ntipocamve, 1)) AS n FROM dehdeducas h"
                 " JOIN d ON h.dpercierre = d.d JOIN decdeducci p ON p.ccoddeducc = h.ccoddeducc"
                 " LEFT JOIN cotipocambio r ON r.ccodmoneda = p.ccodmoneda AND p.ccodmoneda <> 'COL' AND r.dfechatipo = ?)"
                 " SELECT TRIM(v.ctipomovim) || ' ' || TRIM(t.cnombretip) AS grupo, MAX(s.n) AS nsaldprinc,"
                 " SUM(CASE WHEN t.coperadora = '+' THEN v.nmontomovi ELSE 0 END * COALESCE(r.ntipocamve, 1)) AS nmontomovi,"
                 " SUM(CASE WHEN t.coperadora = '-' THEN -v.nmontomovi ELSE 0 END * COALESCE(r.ntipocamve, 1))"
                 " FROM VR_Productos_TransacciAhorros v JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                 " JOIN asmaestras m ON m.cidasociad = v.cidasociad JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                 " JOIN georigmovi o ON o.corigmovim = v.corigmovim CROSS JOIN s"
                 " LEFT JOIN cotipocambio r ON r.ccodmoneda = p.ccodmoneda AND p.ccodmoneda <> 'COL'"
                 " AND %1"
                 " WHERE o.ctipomovim = 'PR' AND v.dfechamovi >= ? AND v.dfechamovi < ?"
                 " GROUP BY v.ctipomovim, t.cnombretip ORDER BY v.ctipomovim")
                 .arg(sameDay);
         },
         {juneStart, juneStart, juneStart, julyStart}},
        {"balances", "entradas",
         [=](Connection& c, Dialogs& d) -> std::optional<Cursor> {
             // The lambda needs its return type spelled out, since nullopt and the rows are of
             // different types.
             auto b = MovementBalances(c, Installation::fixed({}), d).read({runOf(june, juneEnd, false, 3), false});
             if (!b) return std::nullopt;
             return b->rows;
         },
         [](const Connection&) {
             // base takes the balances of 31 May and adds, with 0, instances opened before July
             // that are missing from that closing. mv splits the movements since the closing at 1
             // June: earlier ones correct the opening, later ones are the month's entries and
             // exits. Member 0 with product 0001 opens at 1000 + 5 * 250 = 2250, with 250 in and
             // 100 out. Rows whose opening, entries and exits do not add up to more than zero are
             // left out.
             return QStringLiteral(
                 "WITH d AS (SELECT MAX(dpercierre) AS d FROM dehdeducas WHERE dpercierre < ?),"
                 " base AS (SELECT h.ccoddeducc, h.cidasociad, SUM(h.nmtoprinci) AS n FROM dehdeducas h, d"
                 " WHERE h.dpercierre = d.d GROUP BY h.ccoddeducc, h.cidasociad"
                 " UNION SELECT a.ccoddeducc, a.cidasociad, 0 FROM dededucaso a, d WHERE a.dfechainic < ? AND NOT EXISTS"
                 " (SELECT 1 FROM dehdeducas h WHERE h.dpercierre = d.d AND h.cidasociad = a.cidasociad"
                 " AND h.ccoddeducc = a.ccoddeducc)),"
                 " mv AS (SELECT v.ccoddeducc, v.cidasociad,"
                 " SUM(CASE WHEN v.dfechamovi < ? AND t.coperadora = '+' THEN v.nmontomovi ELSE 0 END) AS ci,"
                 " SUM(CASE WHEN v.dfechamovi < ? AND t.coperadora <> '+' THEN v.nmontomovi ELSE 0 END) AS co,"
                 " SUM(CASE WHEN v.dfechamovi >= ? AND t.coperadora = '+' THEN v.nmontomovi ELSE 0 END) AS i,"
                 " SUM(CASE WHEN v.dfechamovi >= ? AND t.coperadora <> '+' THEN v.nmontomovi ELSE 0 END) AS o"
                 " FROM VR_Productos_TransacciAhorros v JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                 " JOIN asmaestras b ON b.cidasociad = v.cidasociad JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim, d"
                 " WHERE v.nmontomovi > 0 AND v.dfechamovi < ? AND v.dfechamovi >= d.d GROUP BY v.ccoddeducc, v.cidasociad)"
                 " SELECT x.ccoddeducc, p.cdesdeducc, x.cidasociad, m.cnombreaso,"
                 " x.n + COALESCE(mv.ci, 0) - COALESCE(mv.co, 0) AS saldini, COALESCE(mv.i, 0) AS entradas,"
                 " COALESCE(mv.o, 0) AS salidas, p.cacumcuota"
                 " FROM base x JOIN decdeducci p ON p.ccoddeducc = x.ccoddeducc JOIN asmaestras m ON m.cidasociad = x.cidasociad"
                 " LEFT JOIN mv ON mv.ccoddeducc = x.ccoddeducc AND mv.cidasociad = x.cidasociad"
                 " WHERE x.n + COALESCE(mv.ci, 0) - COALESCE(mv.co, 0) + COALESCE(mv.i, 0) + COALESCE(mv.o, 0) > 0"
                 " ORDER BY 1, 3");
         },
         {juneStart, julyStart, juneStart, juneStart, juneStart, juneStart, julyStart}},
    };
}

// Runs the report once and reduces it to what the two sides are compared on. The counter is made
// before the run and read after the rows are summed, as a braced list is evaluated from left to
// right.
Loaded withRun(Connection& c, const Scenario& s) {
    const benchruns::Counter counter(c);
    Silent dialogs;
    const auto rows = s.run(c, dialogs);
    // A stopped run must not count as a measurement: it would look fast for having done less work.
    if (!rows) die(QStringLiteral("%1: the run stopped").arg(QLatin1String(s.label)));
    return {rows->rowCount(), rows->sum(QString::fromLatin1(s.column)), counter.per(1)};
}

// The raw side of the same measurement. The sum looks its column up by name, so the raw text must
// give the expression the alias stored in Scenario::column.
Loaded withRaw(Connection& c, const Scenario& s) {
    const benchruns::Counter counter(c);
    Cursor rows;
    check(c.exec(s.raw(c), s.rawParams, &rows), c, s.label);
    return {rows.rowCount(), rows.sum(QString::fromLatin1(s.column)), counter.per(1)};
}

// Prepares one engine and takes all measurements on it. The globals are set before the report
// classes run, and the data is loaded once and shared by the scenarios, which only read it through
// their raw statements.
void bench(const char* engine, const QString& uri, int members, int rounds) {
    auto db = openDb(uri);
    Connection& c = *db->conn;
    // The global borrows the connection that db owns. It is set back to null at the end of this
    // function, before db goes out of scope, so that no dangling pointer is left for the next
    // engine.
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    QElapsedTimer t;
    t.start();
    writeData(c, members);
    std::printf("%-10s %d members, %d instances, 12 closings: data in %.1f s\n", engine, members, members * 4,
                t.elapsed() / 1000.0);
    // 1.5 is the permitted ratio to raw SQL. The lambdas may capture by reference because they are
    // used while s and c are still alive.
    for (const Scenario& s : scenarios())
        benchscenario::measure(c, engine, s.label, rounds, 1.5, [&] { return withRun(c, s); }, [&] { return withRaw(c, s); });
    globalsForUpdate().vpbn_conexionqx = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the data is built: a QDateTime made from a date and a time is in local time, so
    // the zone has to be settled first.
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_productmovements";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 50000, 3);
    // bench is called with each engine's name and address, so the load and the scenarios are
    // written once for both.
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    return benchruns::exitStatus();
}
