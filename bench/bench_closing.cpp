// Monthly closing of a month of N posted journal entries of 4 lines over a chart of 500
// accounts of depth 4:
//   run   MonthlyClosingRun (the closing screen's run: the checks inside the transaction,
//         the result account, PeriodClosing, the recurring entries, the budget month and
//         the preliminary chart, in one transaction)
//   raw   the set-based SQL statements that do the closing's work: the chart copied into
//         cocatahist, the month's figures added to the previous balances, the posted
//         lines moved from codesgaplic to codesghist, the headers to status "H" and the
//         month moved on
// on SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema). Each contender closes a fresh copy of the same month,
// written with BatchInsert and posted with EntryPosting; both must leave the same chart,
// history and month. Measured five times (BenchRuns.h): the median ratio with the
// lowest and highest, and the statements and round trips of an entry.
//
// Usage: bench_closing [postgresql://...] [--entries N]
#include "BenchDb.h"
#include "BenchRuns.h"
#include "db/Connection.h"
#include "formas/accounting/posting/EntryPosting.h"
#include "formas/accounting/closings/MonthlyClosingRun.h"
#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

using benchdb::check;
using benchdb::Db;
using benchdb::die;

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

std::unique_ptr<Db> openDb(const QString& pgUri) {
    auto db = benchdb::openDb(pgUri);
    // The run writes its audit line and probes the server's catalogue on the shared
    // connection of the signed-in workstation.
    GlobalState& g = globalsForUpdate();
    g = GlobalState();
    g.vpbn_conexionqx = db->conn.get();
    g.vpbc_codusuario = g.vpbc_nomusuario = QStringLiteral("BENCH");
    g.vpbdfechahoy = QDate(2024, 3, 31);
    g.velnor.ntipoperio = 1;
    return db;
}

// The chart: 5 x 5 x 3 headers and 395 posting accounts under the 75 third-level ones.
QStringList writeChart(Connection& c) {
    QStringList posting;
    Transaction tx(c);
    auto add = [&](const QString& code, const char* aux, int level) {
        check(c.exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cauxiliarc, crangocont, nnivelcont,"
                                    " ndebmesant, ncremesant) VALUES (?, ?, 'A1', ?, 1000, 1000)"),
                     {code, QString::fromLatin1(aux), level}), c, "chart");
    };
    int third = 0;
    for (int a = 1; a <= 5; ++a) {
        add(QStringLiteral("%1-   -  -").arg(a), "N", 1);
        for (int b = 1; b <= 5; ++b) {
            const QString l2 = QStringLiteral("%1-%2").arg(a).arg(a * 100 + b);
            add(l2 + QStringLiteral("-  -"), "N", 2);
            for (int k = 1; k <= 3; ++k) {
                const QString l3 = l2 + QStringLiteral("-%1").arg(k, 2, 10, QChar(u'0'));
                add(l3 + u'-', "N", 3);
                const int children = third++ < 20 ? 6 : 5;
                for (int d = 1; d <= children; ++d) {
                    posting << l3 + QStringLiteral("-%1").arg(d, 2, 10, QChar(u'0'));
                    add(posting.back(), "S", 4);
                }
            }
        }
    }
    check(tx.commit(), c, "chart commit");
    return posting;
}

// N entries of 4 lines (2 debits, 2 credits) dated in March 2024, the same on every call,
// written unposted and then posted by EntryPosting. Answers the posting's seconds.
double writeAndPost(Connection& c, const QStringList& posting, int n) {
    check(c.exec(QStringLiteral("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03', cmescierre = '12',"
                                " ciniperiod = '2024', cfinperiod = '2024', cmespresup = '03', cbanmescie = 'N'")), c,
          "parameters");
    check(c.exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('001', 'Diario')")), c, "types");
    std::mt19937 random(11);
    auto pick = [&](int m) { return int(random() % unsigned(m)); };
    const QString type = QStringLiteral("001");
    std::vector<EntryKey> keys;
    keys.reserve(size_t(n));
    {
        Transaction tx(c);
        auto headers = c.batchInsert(QStringLiteral("coasientos"),
                                     {"cnumasient", "ctipasient", "dfechaasie", "cstatusasi", "cmarcadoas", "dfechacrea"});
        std::vector<Params> lineRows;
        lineRows.reserve(size_t(n) * 4);
        for (int i = 1; i <= n; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 10, 10, QChar(u'0'));
            const QDateTime date(QDate(2024, 3, 1 + i % 31), QTime(i % 24, i % 60));
            if (!headers->add({number, type, date, "N", "S", date})) die(headers->error());
            keys.push_back({type, number});
            const int d1 = 1 + pick(100000), d2 = 1 + pick(100000);   // cents
            const int c1 = 1 + pick(d1 + d2 - 1);
            auto amount = [](int cents) { return Decimal(cents) / Decimal(100); };
            const std::pair<const char*, Decimal> four[] = {
                {"DB", amount(d1)}, {"DB", amount(d2)}, {"CR", amount(c1)}, {"CR", amount(d1 + d2 - c1)}};
            for (const auto& [movement, value] : four)
                lineRows.push_back({number, posting[pick(int(posting.size()))], movement, value, type});
        }
        // One COPY at a time on PostgreSQL: the headers, then the lines.
        if (!headers->finish()) die(headers->error());
        auto lines = c.batchInsert(QStringLiteral("codesgnoapli"),
                                   {"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "ctipasient"});
        for (const Params& row : lineRows)
            if (!lines->add(row)) die(lines->error());
        if (!lines->finish()) die(lines->error());
        check(tx.commit(), c, "entries commit");
    }
    benchdb::analyzeLoaded(c);

    QElapsedTimer t;
    t.start();
    Transaction tx(c);
    const EntryPosting::Result r = EntryPosting(c).post(keys, QStringLiteral("BENCH"));
    if (!r.ok) die(r.message);
    check(tx.commit(), c, "posting commit");
    const double posted = seconds(t);
    benchdb::analyzeLoaded(c);
    return posted;
}

void closeWithRun(Connection& c) {
    MonthlyClosingRun::Input in;
    in.periodKind = 1;
    in.closing = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    in.periodo = QStringLiteral("03");
    const MonthlyClosingRun::Result r = MonthlyClosingRun(c).run(in);
    if (!r.ok) die(r.text() + QLatin1Char(' ') + r.stepMessage);
}

void closeWithRawStatements(Connection& c) {
    const QString chart = QStringLiteral(
        "ccuentacon, crangocont, cdescripci, nmtodebito, nmtocredit, cpresupue, nnivelcont, ndebmesant,"
        " ncremesant, cauxiliarc, cdescringl, crevaluaco, ccodmoneda, ccodsucurs, cutiliagef, ndebmonext,"
        " ncremonext, chistorica, cctaactiva, cutidispor, cctaconref, ccentrocos");
    const QString lines = QStringLiteral("cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                                         " ctipasient, ntipocambi, cidasociad, ccodcentro");
    Transaction tx(c);
    check(tx.ok(), c, "begin");
    check(c.exec(QStringLiteral("INSERT INTO cocatahist (") + chart + QStringLiteral(", dfechacata, cmescierre) SELECT ") + chart
                     + QStringLiteral(", ?, ? FROM cocatalogo"),
                 {c.serverNow(), QStringLiteral("03")}), c, "snapshot");
    check(c.exec(QStringLiteral("UPDATE cocatalogo SET ndebmesant = ROUND(ndebmesant + nmtodebito, 2),"
                                " ncremesant = ROUND(ncremesant + nmtocredit, 2), nmtodebito = 0, nmtocredit = 0")),
          c, "previous balances");
    check(c.exec(QStringLiteral("UPDATE coasientos SET cstatusasi = 'H' WHERE cstatusasi = 'A'")), c, "status");
    check(c.exec(QStringLiteral("INSERT INTO codesghist (") + lines + QStringLiteral(") SELECT ") + lines
                     + QStringLiteral(" FROM codesgaplic")), c, "lines to history");
    check(c.exec(QStringLiteral("DELETE FROM codesgaplic")), c, "posted lines");
    check(c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = '04', dultcierre = ?"
                                " WHERE cmesconact = '03'"),
                 {QDateTime(QDate(2024, 3, 31), QTime(0, 0))}), c, "month");
    check(tx.commit(), c, "commit");
}

// What both contenders must leave alike: the chart, the snapshot's figures, the history
// and the month.
QString closedState(Connection& c) {
    QString out;
    Cursor rows;
    check(c.exec(QStringLiteral("SELECT ccuentacon, ndebmesant, ncremesant, nmtodebito, nmtocredit FROM cocatalogo"
                                " ORDER BY ccuentacon"), {}, &rows), c, "chart");
    for (int i = 0; i < rows.rowCount(); ++i)
        for (int k = 0; k < rows.columnCount(); ++k)
            out += (k == 0 ? rows.value(i, k).toString() : rows.value(i, k).toDecimal().toString(2)) + (k == 4 ? u'\n' : u' ');
    check(c.exec(QStringLiteral("SELECT cmescierre, COUNT(*), SUM(nmtodebito), SUM(nmtocredit) FROM cocatahist"
                                " GROUP BY cmescierre"), {}, &rows), c, "snapshot");
    for (int i = 0; i < rows.rowCount(); ++i)
        out += QStringLiteral("hist %1 %2 %3 %4\n").arg(rows.value(i, 0).toString(), rows.value(i, 1).toString(),
                                                        rows.value(i, 2).toDecimal().toString(2),
                                                        rows.value(i, 3).toDecimal().toString(2));
    for (const char* sql : {"SELECT COUNT(*) FROM codesghist", "SELECT COUNT(*) FROM codesgaplic",
                            "SELECT COUNT(*) FROM coasientos WHERE cstatusasi = 'H'", "SELECT cmesconact FROM coparametr"})
        out += c.scalar(QString::fromLatin1(sql)).toString() + u'\n';
    return out;
}

struct Timing {
    double posting = 0, closing = 0;
    benchruns::Cost cost;
};

Timing timed(const QString& pgUri, int entries, void (*close)(Connection&), QString* state) {
    auto db = openDb(pgUri);
    const QStringList posting = writeChart(*db->conn);
    Timing t;
    t.posting = writeAndPost(*db->conn, posting, entries);
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer clock;
    clock.start();
    close(*db->conn);
    t.closing = seconds(clock);
    t.cost = counter.per(entries);
    *state = closedState(*db->conn);
    return t;
}

void bench(const char* engine, const QString& pgUri, int entries) {
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        QString runState, rawState;
        const Timing run = timed(pgUri, entries, closeWithRun, &runState);
        const Timing raw = timed(pgUri, entries, closeWithRawStatements, &rawState);
        if (runState != rawState)
            die(QStringLiteral("%1: the run and the raw statements left different states").arg(QLatin1String(engine)));
        std::printf("%-10s %8d entries %9d lines  posting %7.3f s  closing run %7.3f s  raw %7.3f s  ratio %.2fx\n", engine,
                    entries, entries * 4, run.posting, run.closing, raw.closing, run.closing / raw.closing);
        std::fflush(stdout);
        measures.push_back({run.closing, raw.closing, run.cost, raw.cost});
    }
    benchruns::summary(engine, "closing", "an entry", measures, !pgUri.isEmpty(), 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_closing";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int entries = 125000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--entries") && i + 1 < argc) entries = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_closing [postgresql://...] [--entries N]"));
    }
    if (entries < 1) die(QStringLiteral("--entries must be at least 1"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, entries); });
    return benchruns::exitStatus();
}
