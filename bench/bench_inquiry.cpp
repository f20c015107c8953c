// Opening a member in the member inquiry: the full record, the header, the products and
// credits panels and their totals (MemberInquiryLoad and MemberHeader, as the screen calls
// them), against raw SQL that reads the same rows with one statement per table.
//
// The member opened holds 300 product instances in two currencies and 100 loans on five
// lines, each loan with its payroll items, transactions, a guarantor and, for one in ten,
// an arrangement paid by the guarantor; it stands among N other members (3,000 unless
// --members says otherwise) with the same kinds of rows, so every read has to find its
// rows among others'. Runs on SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1]
// holds a URI, on PostgreSQL (a private schema). Each contender runs --rounds times (5) on
// the same data and the best round counts; that measurement is made five times
// (BenchRuns.h), each printed with both times, then the median ratio with the lowest and
// highest and the statements and round trips of one opening.
//
// Usage: bench_inquiry [postgresql://...] [--members N] [--rounds R]
// Target: within 1.5x of raw on both engines.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "formas/members/inquiry/MemberHeader.h"
#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "services/GlobalState.h"
#include "services/loans/DayExchangeRate.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchdb::check;
using benchdb::Db;
using benchdb::die;
using benchdb::openDb;

const QDate kToday(2026, 6, 15);
const QString kMember = QStringLiteral("B0000000");
constexpr int kInstances = 300;
constexpr int kLoans = 100;
constexpr int kOtherInstances = 6;
constexpr int kOtherLoans = 2;
constexpr int kItemsPerLoan = 6;
constexpr int kTransactionsPerLoan = 3;

QString memberId(int i) { return QStringLiteral("M%1").arg(i, 7, 10, QChar(u'0')); }
QString operation(const QString& member, int i) { return member + QStringLiteral("-%1").arg(i, 3, 10, QChar(u'0')); }
Decimal amount(int seed, int range) { return Decimal(100 + (seed * 37) % range) + Decimal(seed % 100) / Decimal(100); }

// Rows of one table, written through one batch once they are all gathered.
struct Rows {
    const char* table;
    QStringList columns;
    std::vector<Params> rows;
    void add(Params p) { rows.push_back(std::move(p)); }
    void write(Connection& c) const {
        QString error;
        if (!c.insertRows(QString::fromLatin1(table), columns, rows, &error)) die(QString::fromLatin1(table) + QStringLiteral(": ") + error);
    }
};

// The catalogues, then the member opened and the others.
void writeData(Connection& c, int others) {
    Transaction tx(c);
    auto run = [&](const char* sql, const Params& p = {}) { check(c.exec(QString::fromLatin1(sql), p), c, sql); };
    run("DELETE FROM coparametr");
    run("INSERT INTO coparametr (cmonelocal) VALUES ('COL')");
    run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('COL', 'Colones'), ('USD', 'Dolares')");
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('USD', ?, 500, 510)", {kToday});
    run("INSERT INTO astipoplan (ctipoplani, cnombtipop, ndiasxano) VALUES ('01', 'Mensual', 360)");
    run("INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo')");
    run("DELETE FROM plgestione");
    run("INSERT INTO plgestione (ccodigoges, ccolorgest, cdetagesti) VALUES ('0000', '0', 'Normal'), ('0001', '1', 'Cobro')");
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cconsultus) VALUES"
        " ('0001', 'AHORRO OBRERO', 'COL', 'N'), ('0002', 'AHORRO PATRONAL', 'COL', 'N'),"
        " ('0003', 'AHORRO NAVIDENO', 'COL', 'N'), ('0004', 'AHORRO DOLARES', 'USD', 'N')");
    run("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, cmodcalcin) VALUES"
        " ('L1', 'PERSONAL', 'COL', 'CN'), ('L2', 'VIVIENDA', 'COL', 'CN'), ('L3', 'VEHICULO', 'COL', 'CN'),"
        " ('L4', 'ESPECIAL', 'COL', 'CN'), ('L5', 'DOLARES', 'USD', 'CN')");
    run("INSERT INTO crcodcargo (ccodigocar, caplisobre, caplicable, ccuotsobre, nvalorporc, nmontocarg) VALUES"
        " ('C1', 'P', 'S', 'S', 1, 0), ('C2', 'P', 'S', 'N', 0, 250)");
    run("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', 'C1'), ('L2', 'C1'), ('L2', 'C2'), ('L5', 'C2')");

    QStringList members{kMember};
    for (int i = 1; i <= others; ++i) members << memberId(i);
    Rows people{"asmaestras", {"cidasociad", "ccedulasoc", "cnombreaso", "cnombrecom", "ccondasoci", "ctipoplani",
                                   "cinstuasoc", "nsalarioas", "nsalarione"}, {}};
    for (int i = 0; i < members.size(); ++i)
        people.add({members[i], QStringLiteral("C-") + members[i], QStringLiteral("SOCIO       NUMERO      %1").arg(i),
                    QStringLiteral("SOCIO NUMERO %1").arg(i), QStringLiteral("01"), QStringLiteral("01"),
                    QStringLiteral("0001"), Decimal(900000), Decimal(600000)});
    people.write(c);

    Rows holdings{"dededucaso", {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "nmtointere", "nmtocuotas",
                                     "ccodigoges", "dfecactpla", "cdescripci"}, {}};
    Rows loans{"crprestamo", {"cnumoperac", "cidasociad", "ccodigolin", "nsaldocred", "nmontoapro", "ncuotapres",
                                  "ntasainter", "dfechaform", "carregload", "ccodigoges"}, {}};
    Rows items{"plenvitran", {"cidasociad", "cnumoperac", "corigdeduc", "cstatuspla", "cinstuasoc", "ctipoplani",
                                  "dfechacort", "ciddeudorf"}, {}};
    Rows transactions{"crregitran", {"cnumoperac", "ctipasient", "cnumasient"}, {}};
    Rows guarantors{"crgarafidu", {"cnumoperac", "cidasociad", "cnombreaso", "cdeduccred"}, {}};
    int seed = 0;
    for (int m = 0; m < members.size(); ++m) {
        const QString& id = members[m];
        const int instanceCount = m == 0 ? kInstances : kOtherInstances;
        for (int i = 0; i < instanceCount; ++i, ++seed) {
            const QString product = QStringLiteral("000%1").arg(1 + i % 4);
            holdings.add({id, product, QStringLiteral("%1").arg(i / 4, 3, 10, QChar(u'0')), amount(seed, 90000),
                          amount(seed + 7, 900), Decimal(2500), QStringLiteral("000%1").arg(i % 7 == 0 ? 1 : 0),
                          i % 5 == 0 ? Value() : Value(kToday.addDays(-(i % 90))), QStringLiteral("AHORRO")});
        }
        const int loanCount = m == 0 ? kLoans : kOtherLoans;
        for (int l = 0; l < loanCount; ++l, ++seed) {
            const QString op = operation(id, l);
            const bool arranged = l % 10 == 3;
            loans.add({op, id, QStringLiteral("L%1").arg(1 + l % 5), amount(seed, 4000000), Decimal(5000000),
                       amount(seed, 90000), Decimal(12), QDate(2024, 1, 10).addDays(l),
                       QString::fromLatin1(arranged ? "S" : "N"), QStringLiteral("0000")});
            for (int k = 0; k < kItemsPerLoan; ++k)
                items.add({id, op, QStringLiteral("CR"), QString::fromLatin1(k == kItemsPerLoan - 1 ? "P" : "A"),
                           QStringLiteral("0001"), QStringLiteral("01"), kToday.addMonths(k - kItemsPerLoan + 1),
                           QString::fromLatin1(arranged && k == kItemsPerLoan - 1 ? "F" : "D")});
            for (int t = 0; t < kTransactionsPerLoan; ++t)
                transactions.add({op, QStringLiteral("001"), QStringLiteral("%1").arg(seed * 10 + t)});
            const QString guarantor = members[(m + 1 + l) % members.size()];
            guarantors.add({op, guarantor, QStringLiteral("FIADOR ") + guarantor, QString::fromLatin1(arranged ? "S" : "N")});
        }
    }
    for (const Rows* r : {&holdings, &loans, &items, &transactions, &guarantors}) r->write(c);
    check(tx.commit(), c, "data commit");
    benchdb::analyzeLoaded(c);
}

struct Opened {
    int products = 0, credits = 0;
    benchruns::Cost cost;
};

// What the inquiry does when a member is opened.
Opened openWithInquiry(Connection& c) {
    const benchruns::Counter counter(c);
    inquiry::MemberInquiryLoad load(c, inquiry::MemberInquiryLoad::Context::current());
    Cursor member, parameters, products, credits;
    const inquiry::FullLoad r = load.fullLoad(kMember, member);
    if (r.result != 0) die(QStringLiteral("the member was not loaded: %1 %2").arg(r.refusal, c.lastError()));
    check(c.exec(QStringLiteral("SELECT * FROM crparametr"), {}, &parameters), c, "crparametr");
    inquiry::MemberHeader header(c, load.context().installation, load.context().workingDate, load.context().memberWord,
                                 parameters);
    header.met_asignavalores(member);
    loans::DayExchangeRate rates(c, kToday);
    if (!load.met_cuadragridproductos(kMember, {}, rates, products)) die(QStringLiteral("products: ") + c.lastError());
    if (!load.met_cuadragridcreditos(kMember, {}, rates, credits)) die(QStringLiteral("credits: ") + c.lastError());
    load.met_presentatotales(products, credits, member);
    return {products.rowCount(), credits.rowCount(), counter.per(1)};
}

// The same rows, one statement per table: the member with its catalogues, the instances
// with their products, the loans with their lines, the lines' charges, the payroll items,
// the paying guarantors and the day's rate.
Opened openRaw(Connection& c) {
    const benchruns::Counter counter(c);
    const Params id{kMember};
    Cursor member, products, credits, charges, items, guarantors, rates, parameters;
    auto read = [&](const char* sql, Cursor& out, const Params& p) { check(c.exec(QString::fromLatin1(sql), p, &out), c, sql); };
    read("SELECT m.*, ca.cnombconda, tp.cnombtipop FROM asmaestras m LEFT JOIN ascondasoc ca ON ca.ccondasoci = m.ccondasoci"
         " LEFT JOIN astipoplan tp ON tp.ctipoplani = m.ctipoplani WHERE m.cidasociad = ?",
         member, id);
    read("SELECT * FROM crparametr", parameters, {});
    read("SELECT d.*, c.cdesdeducc, c.ccodmoneda, g.ccolorgest FROM dededucaso d JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
         " LEFT JOIN plgestione g ON g.ccodigoges = d.ccodigoges WHERE d.cidasociad = ?"
         " ORDER BY CASE WHEN d.dfecactpla IS NULL THEN 1 ELSE 0 END, d.dfecactpla DESC",
         products, id);
    read("SELECT p.*, l.cdetalleli, l.ccodmoneda, l.cmodcalcin FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
         " WHERE p.cidasociad = ? ORDER BY p.nsaldocred",
         credits, id);
    read("SELECT x.ccodigolin, c.* FROM crcarapxli x JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
         " WHERE c.caplisobre = 'P' AND x.ccodigolin IN (SELECT ccodigolin FROM crprestamo WHERE cidasociad = ?)",
         charges, id);
    read("SELECT t.cnumoperac, t.ciddeudorf, t.dfechacort FROM plenvitran t WHERE t.cidasociad = ? AND t.cnumoperac <> ''"
         " ORDER BY t.cnumoperac, t.dfechacort",
         items, id);
    read("SELECT g.* FROM crgarafidu g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
         " WHERE p.cidasociad = ? AND p.carregload = 'S' AND g.cdeduccred = 'S'",
         guarantors, id);
    read("SELECT * FROM cotipocambio WHERE dfechatipo = ?", rates, {kToday});
    return {products.rowCount(), credits.rowCount(), counter.per(1)};
}

double bestOf(int rounds, const std::function<Opened()>& open, Opened* last) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        *last = open();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void bench(const char* engine, const QString& uri, int others, int rounds) {
    auto db = openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbdfechahoy = kToday;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    writeData(c, others);
    // One opening each before timing, so both find the pages in the cache.
    Opened inquiryRows, rawRows;
    openWithInquiry(c);
    openRaw(c);
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        benchruns::Measure m;
        m.run = bestOf(rounds, [&] { return openWithInquiry(c); }, &inquiryRows);
        m.raw = bestOf(rounds, [&] { return openRaw(c); }, &rawRows);
        if (inquiryRows.products != kInstances || inquiryRows.credits != kLoans || rawRows.products != kInstances ||
            rawRows.credits != kLoans)
            die(QStringLiteral("%1: the contenders read %2/%3 and %4/%5 rows")
                    .arg(QLatin1String(engine))
                    .arg(inquiryRows.products)
                    .arg(inquiryRows.credits)
                    .arg(rawRows.products)
                    .arg(rawRows.credits));
        m.runCost = inquiryRows.cost;
        m.rawCost = rawRows.cost;
        measures.push_back(m);
        std::printf("%-10s member with %d instances and %d loans among %d members: inquiry %.1f ms, raw %.1f ms,"
                    " ratio %.2fx\n",
                    engine, kInstances, kLoans, others + 1, m.run, m.raw, m.ratio());
        std::fflush(stdout);
    }
    benchruns::summary(engine, "inquiry", "an opening", measures, c.isPostgres(), 1.5);
    globalsForUpdate().vpbn_conexionqx = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date read from the engine otherwise asks the
    // C library for the zone each time).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_inquiry";
    const benchdb::MemberArgs args = benchdb::memberArgs(argc, argv, 3000, 5);
    benchdb::onBothEngines(args.pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, args.members, args.rounds); });
    return benchruns::exitStatus();
}
