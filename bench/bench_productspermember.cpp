// The products-per-member report: its statements as the run builds and loads them, against
// raw SQL that reads the same rows of final_0157.
//
// N members (50,000 unless --members says otherwise) with four product instances each
// (one of them in dollars), twelve monthly closings of every instance in dehdeducas and a
// member snapshot at each closing, and a year of movements (one deposit a month per
// instance, and a withdrawal for one in four). Four measurements:
//  - detail: every instance by product, detailed (deredecs08);
//  - summary: the summary of every product with a member condition;
//  - closed period: the member list of one product at one closing (the period's
//    temporary copy, the member snapshot of that day);
//  - conversion and quotas: the member list of every currency converted to local
//    currency with the count of quotas paid.
// Each contender runs --rounds times (3) and the best round counts; that measurement is
// made five times (BenchRuns.h). The rows of both must agree (count and principal sum).
//
// Usage: bench_productspermember [postgresql://...] [--members N] [--rounds R]
// Target: within 1.5x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "BenchScenario.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "formas/savings/reports/ProductsPerMemberRun.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace savingsreports;
using benchdb::check;
using benchdb::die;
using benchdb::openDb;
using benchscenario::Loaded;
using benchscenario::Rows;

// A constant instead of the clock keeps results the same from day to day. The only exchange rate
// loaded is dated on this day, and bench, withRun and the raw conversion use it too, so they have
// to move together.
const QDate kToday(2026, 1, 10);
// One day before the first of the following month, so closing(6) is 30 June 2025 and closing(12)
// is 31 December 2025.
QDate closing(int month) { return QDate(2025, month, 1).addMonths(1).addDays(-1); }   // month 1..12
// Fixed width keeps text order equal to number order: member 7 is M0000007 and comes before
// M0000010.
QString memberId(int i) { return QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')); }
// Index p of the load loop. Product 0 is the one with a percentage instead of a fixed quota, and
// product 3 is the one in dollars.
const char* const kProducts[] = {"0001", "0002", "0003", "0004"};

// Answers every question as the measurement wants: "¿Lo desea Resumido?" yes, the quota
// amounts no.
class Answers : public Dialogs {
public:
    // The order of the tests matters. The question about the summary is recognised by how its text
    // begins and gets Yes before the general rule answers No to the other yes/no questions. If its
    // wording changed, it would fall through to that rule and the run would take another path.
    int show(const Message& m) override {
        if (m.text.startsWith(QStringLiteral("¿Lo desea"))) return Yes;
        // buttons is a set of flags, so this holds when either of the YesNo bits is present.
        if (m.buttons & YesNo) return No;
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return Ok;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// Fills both the current tables and their closed-period counterparts from the same computed
// values, in one transaction, then has the engine gather statistics. With 50,000 members that is
// 200,000 current instances, 2,400,000 closed ones, 600,000 member snapshots and 2,450,000
// movements.
void writeData(Connection& c, int members) {
    Transaction tx(c);
    auto run = [&](const char* sql, const Params& p = {}) { check(c.exec(QString::fromUtf8(sql), p), c, sql); };
    // Emptied first so that the row inserted next is the only one and COL is the local currency,
    // as the raw conversion statement assumes.
    run("DELETE FROM coparametr");
    run("INSERT INTO coparametr (cmonelocal) VALUES ('COL')");
    run("DELETE FROM comoneda");
    run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('COL', 'Colones'), ('USD', 'Dolares')");
    // The conversion measurement multiplies by ntipocamve, 510, and not by the 500 beside it. A
    // rate on any other day would not be found, as the raw join asks for kToday exactly.
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('USD', ?, 500, 510)", {kToday});
    // The raw detail statement reaches ascondasoc and asinttrab through inner joins, so members
    // whose condition or employer had no row in them would vanish from it.
    run("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo')");
    run("INSERT INTO astipoplan (ctipoplani, cnombtipop) VALUES ('01', 'Mensual')");
    run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO'), ('E2', 'PATRONO DOS')");
    run("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('D1', 'CENTRAL')");
    run("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('V1', 'DIVISION')");
    // The sign decides what counts as a quota paid: the raw count takes '+' movements, so a RETI
    // leaves it unchanged.
    run("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DEPO', 'DEPOSITO', '+'), ('RETI', 'RETIRO', '-')");
    // The currency splits the measurements: the detail and the summary ask for COL and get the
    // first three products, while the conversion takes all four.
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cutilcuota, cgrupdeduc) VALUES"
        " ('0001', 'AHORRO OBRERO', 'COL', 'N', 'G1'), ('0002', 'AHORRO PATRONAL', 'COL', 'S', 'G1'),"
        " ('0003', 'AHORRO NAVIDENO', 'COL', 'S', 'G2'), ('0004', 'AHORRO DOLARES', 'USD', 'S', 'G2')");
    Rows master{"asmaestras", {"cidasociad", "cnombreaso", "ccedulasoc", "ccondasoci", "cinstuasoc", "cinstdepto",
                               "cidivision", "ctipoplani"}, {}};
    // The same member data as asmaestras with the closing moment in front. The closed-period
    // statement reads the member from here and not from the current table.
    Rows snapshot{"ashmaestra", {"dfeccierre", "cidasociad", "cnombreaso", "ccedulasoc", "ccondasoci", "cinstuasoc",
                                 "cinstdepto", "cidivision", "ctipoplani"}, {}};
    // Shared by the current and the closed table, so one row of values serves both. The order must
    // match that of the row built in the loop.
    const QStringList instanceColumns{"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "nmtointere",
                                      "nmtoporcen", "nmtocuotas", "dfechainic", "dfecactman"};
    Rows current{"dededucaso", instanceColumns, {}};
    // The closing date goes before the shared columns, and the loop puts it before the shared
    // values in the same way.
    Rows history{"dehdeducas", QStringList{"dpercierre"} + instanceColumns, {}};
    Rows movements{"dehistosoc", {"cidasociad", "ccoddeducc", "cnumdeducc", "ctipomovim", "nmontomovi", "dfechamovi",
                                  "nnumconsec"}, {}};
    // Raised before each use, which numbers the movements from 1 with no repeats among products or
    // members.
    qint64 consecutive = 0;
    for (int m = 0; m < members; ++m) {
        const QString id = memberId(m);
        // Even numbers work for E1 and odd ones for E2, so the summary's condition on E1 keeps
        // half of the members.
        const QString employer = m % 2 ? QStringLiteral("E2") : QStringLiteral("E1");
        master.add(c, {id, QStringLiteral("SOCIO %1").arg(m), QStringLiteral("C") + id, QStringLiteral("01"), employer,
                       QStringLiteral("D1"), QStringLiteral("V1"), QStringLiteral("01")});
        // Snapshots are stamped at 18:00 of the closing day, whereas the instances of the same
        // closing are stamped at midnight. The closed-period statement therefore cannot use one
        // value for both tables.
        for (int month = 1; month <= 12; ++month)
            snapshot.add(c, {QDateTime(closing(month), QTime(18, 0)), id, QStringLiteral("SOCIO %1").arg(m),
                             QStringLiteral("C") + id, QStringLiteral("01"), employer, QStringLiteral("D1"),
                             QStringLiteral("V1"), QStringLiteral("01")});
        for (int p = 0; p < 4; ++p) {
            const QString product = QString::fromLatin1(kProducts[p]);
            // Between 1000 and 5999, and the same at every closing. Member 800 with p = 1 gets
            // 1000 + 5613 % 5000 = 1613.
            const Decimal principal(1000 + (m * 7 + p * 13) % 5000);
            // Product 0001 has 5 percent and no fixed quota, the others 0 percent and a quota of
            // 2500, so one of the two is zero in every row. The detail statement tells them apart
            // by nmtoporcen = 0, which gives 'C', and otherwise 'P'.
            Params row{id, product, QStringLiteral("1"), principal, Decimal(m % 50), Decimal(p == 0 ? 5 : 0),
                       Decimal(p == 0 ? 0 : 2500), QDate(2020, 1, 1), QDateTime(QDate(2025, 12, 20), QTime(8, 0))};
            // Passed as a copy, since the twelve closings below still need the values of row.
            current.add(c, row);
            for (int month = 1; month <= 12; ++month) {
                // Builds the closed row from the closing date followed by the nine instance
                // values. It is made anew each month and can be moved into the buffer afterwards.
                Params h{QDateTime(closing(month), QTime(0, 0))};
                h.insert(h.end(), row.begin(), row.end());
                history.add(c, std::move(h));
                movements.add(c, {id, product, QStringLiteral("1"), QStringLiteral("DEPO"), Decimal(2500),
                                  QDateTime(closing(month), QTime(9, 0)), ++consecutive});
            }
            // One member in four also has a withdrawal in each instance, on 30 June at 10:00. Such
            // an instance has 13 movements but still 12 quotas paid.
            if (m % 4 == 0)
                movements.add(c, {id, product, QStringLiteral("1"), QStringLiteral("RETI"), Decimal(100),
                                  QDateTime(closing(6), QTime(10, 0)), ++consecutive});
        }
    }
    // The buffered rows have to reach the database while the transaction is open; the commit below
    // ends it.
    for (Rows* r : {&master, &snapshot, &current, &history, &movements}) r->flush(c);
    // The right is stored under 'BENCH', the same user that bench sets in the globals and withRun
    // in the options, so the three must agree.
    run("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('BENCH', '0403002', 5)");
    if (!tx.commit()) die(QStringLiteral("commit: ") + c.lastError());
    // SQLite plans on the statistics of an ANALYZE too.
    if (c.isPostgres()) benchdb::analyzeLoaded(c);
    else c.exec(QStringLiteral("ANALYZE"));
}

// Both sides pass through here, so they are compared on the same two figures. The column is found
// by the name nmtoprinci: where a raw statement computes it, as in the summary and the conversion,
// it needs that alias.
Loaded summed(const Cursor& rows, const benchruns::Counter& counter) {
    Loaded l{rows.rowCount(), rows.sum(QStringLiteral("nmtoprinci")), counter.per(1)};
    return l;
}

// The measurements: how the screen's options are set, and the raw statement.
struct Scenario {
    const char* label;
    // Receives options that already hold withRun's defaults and changes what the measurement
    // needs, so anything it leaves alone keeps the default.
    std::function<void(ProductsPerMemberOptions&, RunSwitches&)> set;
    // Not sent as it stands: rawText first replaces each DT(column) with the engine's own date
    // expression.
    const char* raw;
    // Bound by position, in the order of the question marks in raw.
    Params rawParams;
};

// Makes the options, the run and the answers anew each time, so one round leaves none of its
// settings to the next.
Loaded withRun(Connection& c, const Scenario& s) {
    const benchruns::Counter counter(c);
    Answers answers;
    ProductsPerMemberOptions o;
    o.today = kToday;
    o.user = QStringLiteral("BENCH");
    // Defaults come before s.set, which may override them: the detail and the summary turn this
    // off and name a currency, while the closed period and the conversion keep it on.
    o.allCurrencies = true;
    RunSwitches w;
    w.ignoreQuotaFilters = true;
    s.set(o, w);
    ProductsPerMemberRun run(c, Installation::fixed({}), answers);
    const RunOutcome out = run.run(o, w);
    // An outcome other than Print would be timed without the work being measured, so it ends the
    // program.
    if (out.output != RunOutput::Print) die(QStringLiteral("%1: the run printed nothing").arg(QLatin1String(s.label)));
    return summed(out.rows, counter);
}

// The raw text with DT(column) written as each engine writes a day/month/year text.
QString rawText(const Connection& c, const char* raw) {
    // The raw texts contain no accents, but they are read as UTF-8 like the other SQL literals
    // here.
    QString sql = QString::fromUtf8(raw);
    // Captures the column between the brackets, lower-case letters and dots only; a name with a
    // digit or an underscore would stay unreplaced. Thus DT(a.dfecactman) becomes
    // to_char(a.dfecactman, 'DD/MM/YYYY') in PostgreSQL. Being static, the pattern is built once.
    static const QRegularExpression dt(QStringLiteral("DT\\(([a-z.]+)\\)"));
    return sql.replace(dt, c.isPostgres() ? QStringLiteral("to_char(\\1, 'DD/MM/YYYY')")
                                          : QStringLiteral("strftime('%d/%m/%Y', \\1)"));
}

// Expanding the DT markers takes place inside each call and so is part of what this side does.
Loaded withRaw(Connection& c, const Scenario& s) {
    const benchruns::Counter counter(c);
    Cursor rows;
    check(c.exec(rawText(c, s.raw), s.rawParams, &rows), c, s.label);
    return summed(rows, counter);
}

std::vector<Scenario> scenarios() {
    // 30 June 2025, a day for which writeData stores both a snapshot and the instances.
    const QDate period = closing(6);
    return {
        {"detail",
         [](auto& o, auto&) {
             // One row per instance of the colones products: 150,000 rows with 50,000 members.
             // Without detailedMember this would be the same grouping as the summary below.
             o.grouping = Grouping::Product;
             o.detailedMember = true;
             // withRun has switched all currencies on, so naming COL has to go with switching that
             // off; the raw side says the same with its condition on p.ccodmoneda.
             o.allCurrencies = false;
             o.currency = QStringLiteral("COL");
         },
         "SELECT a.ccoddeducc, p.cdesdeducc, a.cnumdeducc, p.cdesdeducc, COALESCE(b.cnombreaso, 'CAMBIO DE IDENTIFICACION'),"
         " COALESCE(b.cidasociad, 'CAMB IDENT') AS cidasociad, b.ccedulasoc, b.ccondasoci, c.cnombconda, a.dfechainic,"
         " a.dfecactman, a.nmtoporcen + a.nmtocuotas, a.nmtoprinci, a.nmtointere, a.ccodigoges, DT(a.dfecactman),"
         " p.ccodmoneda, m.cdescmoned, 0, p.cutilcuota, d.cnombdepto, b.cinstdepto, b.ccodsubdep, 'PR',"
         " CASE WHEN a.nmtoporcen = 0 THEN 'C' ELSE 'P' END, t.cnombtipop, a.nmtoporcen, a.nmtocuotas, i.cnombinsti,"
         " a.cnumpoliza, 0, '', a.ntasainter"
         " FROM dededucaso a JOIN decdeducci p ON p.ccoddeducc = a.ccoddeducc LEFT JOIN comoneda m ON m.ccodmoneda = p.ccodmoneda"
         " LEFT JOIN asmaestras b ON b.cidasociad = a.cidasociad JOIN ascondasoc c ON c.ccondasoci = b.ccondasoci"
         " JOIN asinttrab i ON i.cinstasoc = b.cinstuasoc LEFT JOIN asdepartam d ON d.cinstdepto = b.cinstdepto"
         " LEFT JOIN asdivision v ON v.cidivision = b.cidivision LEFT JOIN assubdepar u ON u.ccodsubdep = b.ccodsubdep"
         " LEFT JOIN astipoplan t ON t.ctipoplani = b.ctipoplani WHERE p.ccodmoneda = ?"
         " ORDER BY a.ccoddeducc, p.ccodmoneda, b.cidasociad",
         {QStringLiteral("COL")}},
        {"summary",
         [](auto& o, auto&) {
             // Returns three rows, one for each colones product, each gathering the 25,000 members
             // of E1 when 50,000 are loaded. So few rows mean that the time goes into joining and
             // adding up, not into reading the result.
             o.grouping = Grouping::Product;
             o.institution = QStringLiteral("E1");
             o.allCurrencies = false;
             o.currency = QStringLiteral("COL");
         },
         "SELECT a.ccoddeducc, p.cdesdeducc, SUM(a.nmtoprinci) AS nmtoprinci, COUNT(*) FROM dededucaso a"
         " JOIN decdeducci p ON p.ccoddeducc = a.ccoddeducc LEFT JOIN comoneda m ON m.ccodmoneda = p.ccodmoneda"
         " LEFT JOIN asmaestras b ON b.cidasociad = a.cidasociad WHERE b.cinstuasoc = ? AND p.ccodmoneda = ?"
         " GROUP BY a.ccoddeducc, p.cdesdeducc, p.ccodmoneda, m.cdescmoned ORDER BY p.ccodmoneda, p.cdesdeducc",
         {QStringLiteral("E1"), QStringLiteral("COL")}},
        {"closed period",
         [period](auto& o, auto&) {
             // period is captured by copy because the lambda runs after scenarios() has returned.
             // The raw side binds the snapshot to 30 June at 18:00 and the instances to the day as
             // a range, from 30 June up to but excluding 1 July. With a single product the result
             // is one row per member.
             o.grouping = Grouping::Member;
             o.historic = true;
             o.period = period;
             o.product = QStringLiteral("0002");
         },
         "SELECT a.ccoddeducc, p.cdesdeducc, a.cnumdeducc, COALESCE(b.cnombreaso, 'CAMBIO DE IDENTIFICACION'),"
         " COALESCE(b.cidasociad, 'CAMB IDENT'), b.ccedulasoc, b.ccondasoci, c.cnombconda, a.dfechainic,"
         " a.nmtoporcen + a.nmtocuotas, a.nmtoprinci, a.nmtointere, a.dfecultcap, a.ccodigoges, p.ccodmoneda, m.cdescmoned,"
         " DT(a.dfecactman), 0, p.cutilcuota, t.cnombtipop, a.nmtoporcen, a.nmtocuotas, a.cnumpoliza, k.cctabancas,"
         " a.ntasainter FROM dehdeducas a JOIN decdeducci p ON p.ccoddeducc = a.ccoddeducc"
         " LEFT JOIN comoneda m ON m.ccodmoneda = p.ccodmoneda"
         " LEFT JOIN ashmaestra b ON b.cidasociad = a.cidasociad AND b.dfeccierre = ?"
         " LEFT JOIN ascondasoc c ON c.ccondasoci = b.ccondasoci LEFT JOIN astipoplan t ON t.ctipoplani = b.ctipoplani"
         " LEFT JOIN asdivision v ON v.cidivision = b.cidivision LEFT JOIN assubdepar u ON u.ccodsubdep = b.ccodsubdep"
         " LEFT JOIN asctasbanc k ON k.cidasociad = a.cidasociad AND k.ccuentadef = 'S'"
         " WHERE a.dpercierre >= ? AND a.dpercierre < ? AND a.ccoddeducc = ? ORDER BY p.ccodmoneda, b.cidasociad",
         {QDateTime(period, QTime(18, 0)), period, period.addDays(1), QStringLiteral("0002")}},
        {"convert+quotas",
         [](auto& o, auto& w) {
             // The currency is left as withRun set it, so all four products are listed and dollars
             // are converted: a principal of 1000 becomes 510,000. Colones do not match the rate
             // join and COALESCE multiplies them by 1.
             o.grouping = Grouping::Member;
             // Has the run count the paid quotas of each instance. The raw side groups the '+'
             // movements by member, product and instance number before joining, so the movements
             // do not multiply the rows, and gives 12 for every loaded instance.
             w.countQuotas = true;
         },
         "SELECT a.ccoddeducc, p.cdesdeducc, a.cnumdeducc, COALESCE(b.cnombreaso, 'CAMBIO DE IDENTIFICACION'),"
         " COALESCE(b.cidasociad, 'CAMB IDENT'), b.ccedulasoc, b.ccondasoci, c.cnombconda, a.dfechainic,"
         " (a.nmtoporcen + a.nmtocuotas) * COALESCE(r.ntipocamve, 1),"
         " a.nmtoprinci * COALESCE(r.ntipocamve, 1) AS nmtoprinci, a.nmtointere * COALESCE(r.ntipocamve, 1),"
         " a.dfecultcap, a.ccodigoges, 'COL', 'Colones', DT(a.dfecactman), COALESCE(q.n, 0) AS ncuotas, p.cutilcuota,"
         " t.cnombtipop, a.nmtoporcen, a.nmtocuotas, a.cnumpoliza, k.cctabancas, a.ntasainter"
         " FROM dededucaso a JOIN decdeducci p ON p.ccoddeducc = a.ccoddeducc"
         " LEFT JOIN asmaestras b ON b.cidasociad = a.cidasociad"
         " LEFT JOIN ascondasoc c ON c.ccondasoci = b.ccondasoci LEFT JOIN astipoplan t ON t.ctipoplani = b.ctipoplani"
         " LEFT JOIN asdivision v ON v.cidivision = b.cidivision LEFT JOIN assubdepar u ON u.ccodsubdep = b.ccodsubdep"
         " LEFT JOIN asctasbanc k ON k.cidasociad = a.cidasociad AND k.ccuentadef = 'S'"
         " LEFT JOIN cotipocambio r ON r.ccodmoneda = p.ccodmoneda AND p.ccodmoneda <> 'COL' AND r.dfechatipo = ?"
         " LEFT JOIN (SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, COUNT(*) AS n FROM dehistosoc h"
         " JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim WHERE t.coperadora = '+'"
         " GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc) q"
         " ON q.cidasociad = a.cidasociad AND q.ccoddeducc = a.ccoddeducc AND q.cnumdeducc = a.cnumdeducc"
         " ORDER BY p.ccodmoneda, b.cidasociad",
         {kToday}},
    };
}

// Loads one engine and measures each scenario on it. The load is timed apart and printed as
// information; it does not enter the comparison with raw SQL.
void bench(const char* engine, const QString& uri, int members, int rounds) {
    auto db = openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    // The same day that withRun puts in the options, so code that reads the global and code that
    // reads the option agree on today.
    globalsForUpdate().vpbdfechahoy = kToday;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    QElapsedTimer t;
    t.start();
    writeData(c, members);
    std::printf("%-10s %d members, %d instances, 12 closings: data in %.1f s\n", engine, members, members * 4,
                t.elapsed() / 1000.0);
    // The vector returned by scenarios() lives until the loop ends, so the references to s inside
    // the lambdas hold during each measurement.
    for (const Scenario& s : scenarios())
        benchscenario::measure(c, engine, s.label, rounds, 1.5, [&] { return withRun(c, s); }, [&] { return withRaw(c, s); });
    // db closes when this function returns, so the global must stop pointing at its connection
    // first.
    globalsForUpdate().vpbn_conexionqx = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the load, whose closings and movements are QDateTime values in local time.
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_productspermember";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 50000, 3);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    // Asked for last, when the measurements on the engines are over.
    return benchruns::exitStatus();
}
