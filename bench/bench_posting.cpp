// Firm posting of N journal entries of 4 lines over a chart of 500 accounts of depth 4:
//   run   PostingRun (the posting screen's run: unbalanced entries unmarked, the entries
//         of the period posted by EntryPosting, every account and its ancestors raised)
//   raw   the set-based SQL statements that make the same changes: one UPDATE for the
//         unmarking, one INSERT ... SELECT and one DELETE for the lines, one UPDATE of the
//         headers and one UPDATE per chart row with the sums rolled up in C++
// on SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema). Each contender posts a freshly written copy of the same
// entries; both must leave the same figures in the chart. Measured five times
// (BenchRuns.h): the median ratio with the lowest and highest, and the statements and
// round trips of an entry.
//
// Usage: bench_posting [postgresql://...] [--entries N] [--phases]
// Targets: the run within 1.3x of raw, and under 10 s on SQLite for 100,000 entries.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "core/Dates.h"
#include "db/Connection.h"
#include "formas/accounting/posting/PostingRun.h"
#include "schema/Schema.h"
#include "services/AccountCode.h"
#include "services/AccountingPeriod.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

namespace {

using benchdb::check;
using benchdb::Db;
using benchdb::die;
using benchdb::openDb;

bool g_phases = false;

// The chart: 5 x 5 x 3 headers and 395 posting accounts under the 75 third-level ones.
QStringList writeChart(Connection& c) {
    QStringList posting;
    Transaction tx(c);
    auto add = [&](const QString& code, const char* aux) {
        check(c.exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cauxiliarc, crangocont) VALUES (?, ?, 'A1')"),
                     {code, QString::fromLatin1(aux)}), c, "chart");
    };
    int third = 0;
    for (int a = 1; a <= 5; ++a) {
        add(QStringLiteral("%1-   -  -").arg(a), "N");
        for (int b = 1; b <= 5; ++b) {
            const QString l2 = QStringLiteral("%1-%2").arg(a).arg(a * 100 + b);
            add(l2 + QStringLiteral("-  -"), "N");
            for (int k = 1; k <= 3; ++k) {
                const QString l3 = l2 + QStringLiteral("-%1").arg(k, 2, 10, QChar(u'0'));
                add(l3 + u'-', "N");
                const int children = third++ < 20 ? 6 : 5;
                for (int d = 1; d <= children; ++d) {
                    posting << l3 + QStringLiteral("-%1").arg(d, 2, 10, QChar(u'0'));
                    add(posting.back(), "S");
                }
            }
        }
    }
    check(tx.commit(), c, "chart commit");
    return posting;
}

// N marked entries of 4 lines (2 debits, 2 credits) dated in March 2024, the same on
// every call.
void writeEntries(Connection& c, const QStringList& posting, int n) {
    check(c.exec(QStringLiteral("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03', cmescierre = '12',"
                                " ciniperiod = '2024', cfinperiod = '2024'")), c, "parameters");
    check(c.exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('001', 'Diario')")), c, "types");
    std::mt19937 random(7);
    auto pick = [&](int m) { return int(random() % unsigned(m)); };
    Transaction tx(c);
    std::vector<Params> headerRows, lineRows;
        const QString type = QStringLiteral("001");
    for (int i = 1; i <= n; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 10, 10, QChar(u'0'));
        const QDateTime date(QDate(2024, 3, 1 + i % 31), QTime(i % 24, i % 60));
        headerRows.push_back({number, type, date, "N", "S", date});
        const int d1 = 1 + pick(100000), d2 = 1 + pick(100000);  // cents
        const int c1 = 1 + pick(d1 + d2 - 1);
        auto amount = [](int cents) { return Decimal(cents) / Decimal(100); };
        const std::pair<const char*, Decimal> four[] = {
            {"DB", amount(d1)}, {"DB", amount(d2)}, {"CR", amount(c1)}, {"CR", amount(d1 + d2 - c1)}};
        for (const auto& [movement, amount] : four)
            lineRows.push_back({number, posting[pick(int(posting.size()))], movement, amount, type});
    }
    // One COPY at a time on PostgreSQL: the headers, then the lines.
    auto headers = c.batchInsert(QStringLiteral("coasientos"),
                                 {"cnumasient", "ctipasient", "dfechaasie", "cstatusasi", "cmarcadoas", "dfechacrea"});
    for (const Params& row : headerRows)
        if (!headers->add(row)) die(headers->error());
    if (!headers->finish()) die(headers->error());
    auto lines = c.batchInsert(QStringLiteral("codesgnoapli"), {"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "ctipasient"});
    for (const Params& row : lineRows)
        if (!lines->add(row)) die(lines->error());
    if (!lines->finish()) die(lines->error());
    check(tx.commit(), c, "entries commit");
    benchdb::analyzeLoaded(c);
}

PostingRun::Period marchPeriod(Connection& c) {
    AccountingPeriod p;
    if (p.load(c) != AccountingPeriod::Load::Ok) die(QStringLiteral("parameters"));
    return PostingRun::currentMonth(p);
}

void postWithRun(Connection& c) {
    PostingRun::Input in;
    in.mode = PostingRun::Mode::Firm;
    in.period = marchPeriod(c);
    in.user = QStringLiteral("BENCH");
    in.postingDate = in.period.end.date();
    PostingRun run(c);
    QElapsedTimer t;
    t.start();
    // With --phases: when each step of the run began, and where the entries' sweeps stood.
    if (g_phases) {
        run.onStatus([&t](const QString& text) {
            if (!text.isEmpty()) std::printf("  %7.3f s  %s\n", double(t.nsecsElapsed()) / 1e9, qPrintable(text));
        });
        run.onProgress([&t](int percent) {
            if (percent % 30 == 0 || percent >= 90)
                std::printf("  %7.3f s  %d%%\n", double(t.nsecsElapsed()) / 1e9, percent);
        });
    }
    const PostingRun::Result r = run.run(in);
    if (!r.ok) die(r.message);
}

void postWithRawStatements(Connection& c) {
    const PostingRun::Period period = marchPeriod(c);
    const QString run = QStringLiteral(" h.cstatusasi = 'N' AND h.cmarcadoas = 'S' AND h.dfechaasie BETWEEN ? AND ?");
    const Params p{period.start, period.end};
    Transaction tx(c);
    check(c.exec(QStringLiteral("UPDATE coasientos SET cmarcadoas = 'N' WHERE cstatusasi = 'N' AND cmarcadoas <> 'N'"
                                " AND (ctipasient, cnumasient) IN (SELECT ctipasient, cnumasient FROM codesgnoapli"
                                " GROUP BY ctipasient, cnumasient"
                                " HAVING ROUND(SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END)"
                                " - SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END), 2) <> 0)")),
          c, "unmark");
    Cursor sums;
    check(c.exec(QStringLiteral("SELECT l.ccuentacon, SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END),"
                                " SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END) FROM codesgnoapli l"
                                " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient WHERE")
                     + run + QStringLiteral(" GROUP BY l.ccuentacon"),
                 p, &sums), c, "sums");
    const QString cols = QStringLiteral("cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ctipasient,"
                                        " ntipocambi, cidasociad, ccodcentro");
    check(c.exec(QStringLiteral("INSERT INTO codesgaplic (") + cols + QStringLiteral(") SELECT l.")
                     + cols.split(QStringLiteral(", ")).join(QStringLiteral(", l."))
                     + QStringLiteral(" FROM codesgnoapli l JOIN coasientos h ON h.ctipasient = l.ctipasient"
                                      " AND h.cnumasient = l.cnumasient WHERE") + run,
                 p), c, "move");
    check(c.exec(QStringLiteral("DELETE FROM codesgnoapli WHERE (ctipasient, cnumasient) IN"
                                " (SELECT h.ctipasient, h.cnumasient FROM coasientos h WHERE") + run + u')',
                 p), c, "delete");
    check(c.exec(QStringLiteral("UPDATE coasientos SET cstatusasi = 'A', cusuaplica = ?, dfechaapli = ?"
                                " WHERE cstatusasi = 'N' AND cmarcadoas = 'S' AND dfechaasie BETWEEN ? AND ?"),
                 {QStringLiteral("BENCH"), c.serverNow(), period.start, period.end}), c, "status");
    std::map<QString, std::pair<Decimal, Decimal>> targets;
    for (int i = 0; i < sums.rowCount(); ++i) {
        QStringList rows = accountcode::ancestors(sums.value(i, 0).toString());
        rows.prepend(sums.value(i, 0).toString());
        for (const QString& row : rows) {
            targets[row].first += sums.value(i, 1).toDecimal();
            targets[row].second += sums.value(i, 2).toDecimal();
        }
    }
    for (const auto& [account, f] : targets)
        check(c.exec(QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito + ?, nmtocredit = nmtocredit + ?"
                                    " WHERE ccuentacon = ?"),
                     {f.first.rounded(2), f.second.rounded(2), account}), c, "accumulate");
    check(c.exec(QStringLiteral("UPDATE coparametr SET dfechpreli = ?"), {QDateTime(period.end.date(), QTime(0, 0))}), c,
          "dfechpreli");
    check(tx.commit(), c, "commit");
}

QString chartFigures(Connection& c) {
    Cursor rows;
    check(c.exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit FROM cocatalogo ORDER BY ccuentacon"), {}, &rows), c,
          "figures");
    QString out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out += rows.value(i, 0).toString() + u' ' + rows.value(i, 1).toDecimal().toString(2) + u' '
               + rows.value(i, 2).toDecimal().toString(2) + u'\n';
    return out;
}

double timed(const QString& pgUri, int entries, void (*post)(Connection&), QString* figures, benchruns::Cost* cost) {
    auto db = openDb(pgUri);
    const QStringList posting = writeChart(*db->conn);
    writeEntries(*db->conn, posting, entries);
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer t;
    t.start();
    post(*db->conn);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    *cost = counter.per(entries);
    *figures = chartFigures(*db->conn);
    const qint64 left = db->conn->scalar(QStringLiteral("SELECT COUNT(*) FROM codesgnoapli")).toInt();
    if (left != 0) die(QStringLiteral("%1 lines left unposted").arg(left));
    return seconds;
}

void bench(const char* engine, const QString& pgUri, int entries) {
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        QString runFigures, rawFigures;
        benchruns::Measure m;
        m.run = timed(pgUri, entries, postWithRun, &runFigures, &m.runCost);
        m.raw = timed(pgUri, entries, postWithRawStatements, &rawFigures, &m.rawCost);
        if (runFigures != rawFigures)
            die(QStringLiteral("%1: the run and the raw statements left different figures").arg(QLatin1String(engine)));
        measures.push_back(m);
        std::printf("%-10s %8d entries  run %7.3f s (%9.0f entries/s)  raw %7.3f s (%9.0f entries/s)  ratio %.2fx\n", engine,
                    entries, m.run, entries / m.run, m.raw, entries / m.raw, m.ratio());
        std::fflush(stdout);
    }
    benchruns::summary(engine, "posting", "an entry", measures, !pgUri.isEmpty(), 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date made or read otherwise asks the C
    // library for the zone each time, a look at the zone's file on disk).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_posting";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int entries = 100000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--entries") && i + 1 < argc) entries = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--phases")) g_phases = true;
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_posting [postgresql://...] [--entries N] [--phases]"));
    }
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, entries); });
    return benchruns::exitStatus();
}
