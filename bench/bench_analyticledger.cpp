// The analytic ledger over N journal entries of 4 lines (history in January and February,
// posted in March) across a chart of 400 posting accounts:
//   run     AnalyticLedgerRun for "Todos" over the whole chart and span (the one
//           gathering statement, the local record and the running balance)
//   raw     the plain SQL that reads the same lines, with their headers, accounts,
//           currencies and entry types, into a Cursor
//   sheet   format 2 of the whole run written as a spreadsheet in constant memory (the
//           peak memory of the process before and after it)
//   ledger  `ledger register -B` and `ledger balance -B` over the journal that
//           LedgerJournal writes for the same entries (skipped without the ledger tool)
// on SQLite (a temporary file) and, with VELNOR_TEST_PG or a URI on the command line, on
// PostgreSQL (a private schema). Measured several times (BenchRuns.h): the median time
// with the lowest and highest. Each account's closing balance of the run must equal
// ledger's.
//
// Usage: bench_analyticledger [postgresql://...] [--entries N] [--quick]
// (--quick: the run and the raw read only, while trying things)
// Targets: the run faster than ledger's register, within 1.3x of the raw read, the same
// totals as ledger.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "LedgerJournal.h"

#include "db/Connection.h"
#include "formas/accounting/analytic/AnalyticLedgerRecord.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "formas/accounting/analytic/AnalyticLedgerSheets.h"
#include "formas/accounting/analytic/GatheringStatement.h"
#include "formas/accounting/analytic/LedgerBalances.h"
#include "office/XlsxWorkbook.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <random>

namespace {

using benchdb::check;
using benchdb::die;

// 20 x 20 posting accounts of depth four, the first hundred of credit nature.
QStringList writeChart(Connection& c) {
    QStringList posting;
    Transaction tx(c);
    auto add = [&](const QString& code, const char* aux, const char* range) {
        check(c.exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cauxiliarc, crangocont, ccodmoneda, cdescripci)"
                                    " VALUES (?, ?, ?, '001', ?)"),
                     {code, QString::fromLatin1(aux), QString::fromLatin1(range), QStringLiteral("Cuenta ") + code}),
              c, "chart");
    };
    add(QStringLiteral("1-   -  -"), "N", "A1");
    for (int b = 1; b <= 20; ++b) {
        const QString group = QStringLiteral("1-%1-01-").arg(100 + b);
        add(QStringLiteral("1-%1-  -").arg(100 + b), "N", "A1");
        add(group, "N", "A1");
        for (int d = 1; d <= 20; ++d) {
            posting << group + QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
            add(posting.back(), "S", posting.size() <= 100 ? "P1" : "A1");
        }
    }
    check(tx.commit(), c, "chart commit");
    return posting;
}

// N balanced entries of 4 lines, the first two thirds in history (January and February),
// the rest posted in March; the same on every call.
void writeEntries(Connection& c, const QStringList& posting, int n) {
    check(c.exec(QStringLiteral("UPDATE coparametr SET cmascaraco = '9-999-99-99', cmesconact = '03', cmescierre = '12',"
                                " ciniperiod = '2024', cfinperiod = '2024', ntipoperio = 1")),
          c, "parameters");
    check(c.exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('001', 'Diario')")), c, "types");
    std::mt19937 random(11);
    auto pick = [&](int m) { return int(random() % unsigned(m)); };
    std::vector<Params> headers, history, posted;
    for (int i = 1; i <= n; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 10, 10, QChar(u'0'));
        const bool old = i <= n * 2 / 3;
        const QDate day = old ? QDate(2024, 1 + i % 2, 1 + i % 28) : QDate(2024, 3, 1 + i % 31);
        const QDateTime date(day, QTime(i % 24, i % 60));
        headers.push_back({number, QStringLiteral("001"), date, old ? "H" : "A", QStringLiteral("Movimiento")});
        const int d1 = 1 + pick(100000), d2 = 1 + pick(100000);
        const int c1 = 1 + pick(d1 + d2 - 1);
        auto amount = [](int cents) { return Decimal(cents) / Decimal(100); };
        const std::pair<const char*, Decimal> four[] = {
            {"DB", amount(d1)}, {"DB", amount(d2)}, {"CR", amount(c1)}, {"CR", amount(d1 + d2 - c1)}};
        for (int k = 0; k < 4; ++k) {
            // Four different accounts, so no entry moves one account twice.
            const QString account = posting[(i * 7 + k * 101) % int(posting.size())];
            (old ? history : posted).push_back({number, account, four[k].first, four[k].second, QStringLiteral("001")});
        }
    }
    Transaction tx(c);
    QString error;
    if (!c.insertRows(QStringLiteral("coasientos"), {"cnumasient", "ctipasient", "dfechaasie", "cstatusasi", "cdescrip01"},
                      headers, &error))
        die(error);
    const QStringList lineColumns{"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "ctipasient"};
    if (!c.insertRows(QStringLiteral("codesghist"), lineColumns, history, &error)) die(error);
    if (!c.insertRows(QStringLiteral("codesgaplic"), lineColumns, posted, &error)) die(error);
    check(tx.commit(), c, "entries commit");
    benchdb::analyzeLoaded(c);
}

analyticledger::Request wholeSpan() {
    analyticledger::Request r;
    r.start = QDate(2024, 1, 1);
    r.end = QDate(2024, 3, 31);
    r.imputmasca = QStringLiteral("9-999-99-99");
    r.ciniperiod = r.cfinperiod = QStringLiteral("2024");
    r.cmesciecon = QStringLiteral("12");
    r.cmescontac = r.cmesconact = QStringLiteral("03");
    return r;
}

// The same lines as plain SQL: history and posted lines with their header, account,
// currency and entry type, in account and date order.
void rawRead(Connection& c, Cursor* out) {
    const QString select = QStringLiteral(
        "SELECT a.ccuentacon, a.cdescripci, a.crangocont, a.nmtodebito, a.nmtocredit, a.ndebmesant, a.ncremesant,"
        " l.cnumasient, h.dfechaasie, h.ctipasient, h.cusuariosi, h.casieforan, l.ccodcentro, l.ntipocambi, l.ctipomovim,"
        " l.nmontomovi, h.cdescrip01, h.cdescrip02, l.cdetalleli, m.ccodmoneda, m.cdescmoned, m.csigmoneda, h.cstatusasi,"
        " l.cdocurefer, t.cdesasien FROM %1 l JOIN coasientos h ON h.cnumasient = l.cnumasient AND"
        " h.ctipasient = l.ctipasient JOIN cotipasien t ON t.ctipasient = h.ctipasient JOIN cocatalogo a ON"
        " a.ccuentacon = l.ccuentacon JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda WHERE h.cstatusasi = ? AND"
        " h.dfechaasie >= ? AND h.dfechaasie <= ?");
    const Params span{QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))};
    Params params{QStringLiteral("H")};
    params.insert(params.end(), span.begin(), span.end());
    params.push_back(QStringLiteral("A"));
    params.insert(params.end(), span.begin(), span.end());
    check(c.exec(select.arg(QStringLiteral("codesghist")) + QStringLiteral(" UNION ALL ") + select.arg(QStringLiteral("codesgaplic"))
                     + QStringLiteral(" ORDER BY 1, 9"),
                 params, out),
          c, "raw read");
}

struct Timing {
    std::vector<double> seconds;
    void add(const QElapsedTimer& t) { seconds.push_back(double(t.nsecsElapsed()) / 1e9); }
    double median() {
        std::sort(seconds.begin(), seconds.end());
        return seconds[seconds.size() / 2];
    }
    void print(const char* name) {
        const double m = median();
        std::printf("  %-16s median %8.3f s  (%.3f .. %.3f)\n", name, m, seconds.front(), seconds.back());
    }
};

double runLedger(const QStringList& args) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(ledgerjournal::tool(), args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) die(QStringLiteral("ledger failed: ") + QString::fromUtf8(p.readAllStandardError()));
    return double(t.nsecsElapsed()) / 1e9;
}

long peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Format 2 of the whole run as a spreadsheet, rows written in order in constant memory.
void sheetOfTheRun(const Cursor& curmovactu) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analitico.xlsx"));
    const long before = peakResidentMb();
    QElapsedTimer t;
    t.start();
    {
        office::XlsxWorkbook book(path, true);
        if (book.addSheet() < 0) die(QStringLiteral("the sheet could not be made"));
        analyticledger::AnalyticLedgerSheets sheets(book, {});
        sheets.titleRows();
        sheets.met_cformato2(curmovactu);
        QString why;
        if (!book.close(&why)) die(QStringLiteral("the sheet was not written: ") + why);
    }
    std::printf("  sheet (format 2) %.3f s, %d rows, %.1f MB file, peak memory %ld MB before and %ld MB after\n",
                double(t.nsecsElapsed()) / 1e9, curmovactu.rowCount(), double(QFileInfo(path).size()) / 1e6, before,
                peakResidentMb());
}

void bench(const char* engine, const QString& uri, int entries, bool quick) {
    auto db = benchdb::openDb(uri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    check(c.exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('BENCH', '0010304', 5)")), c,
          "right");
    const QStringList posting = writeChart(c);
    writeEntries(c, posting, entries);
    std::printf("%s: %d entries, %d lines\n", engine, entries, entries * 4);

    Timing run, raw;
    analyticledger::AnalyticLedgerRun::Result result;
    benchruns::Cost cost;
    for (int i = 0; i < benchruns::runs(); ++i) {
        // The previous run's rows are let go before the clock starts, as the raw read's are.
        result = {};
        QElapsedTimer t;
        t.start();
        benchruns::Counter counter(c);
        result = analyticledger::AnalyticLedgerRun(c).run(wholeSpan());
        run.add(t);
        cost = counter.per(1);
        if (!result.ok()) die(QStringLiteral("the run stopped"));
        Cursor rows;
        t.restart();
        rawRead(c, &rows);
        raw.add(t);
        if (rows.rowCount() != result.curmovactu.rowCount()) die(QStringLiteral("the raw read found other rows"));
    }
    if (qEnvironmentVariableIsSet("VELNOR_BENCH_PHASES")) {
        QElapsedTimer t;
        t.start();
        // The steps as the run takes them: the gathered rows moved into the record, with
        // the running balance added to each in the same pass.
        auto gathered = analyticledger::AnalyticLedgerGatherer(c).gather(wholeSpan());
        const double g = double(t.nsecsElapsed()) / 1e9;
        t.restart();
        Cursor record = analyticledger::shapeRecordWithBalances(wholeSpan(), std::move(gathered.lines));
        const double s = double(t.nsecsElapsed()) / 1e9;
        record = {};
        const auto statement = analyticledger::gatheringStatement(wholeSpan(), gathered.facts, c.engine());
        Cursor read;
        t.restart();
        check(c.exec(statement.sql, statement.params, &read), c, "statement");
        const double statementSeconds = double(t.nsecsElapsed()) / 1e9;
        if (qEnvironmentVariableIsSet("VELNOR_BENCH_EXPLAIN")) {
            // PostgreSQL's plan with its times; SQLite's query plan (its detail column).
            Cursor plan;
            const bool pg = c.isPostgres();
            check(c.exec((pg ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + statement.sql,
                         statement.params, &plan),
                  c, "explain");
            for (int i = 0; i < plan.rowCount(); ++i)
                std::printf("    %s\n", qPrintable(plan.value(i, pg ? 0 : plan.columnCount() - 1).toString()));
        }
        // The gatherer's sort of the rows read, alone.
        t.restart();
        read.sort(analyticledger::lineOrder(wholeSpan()));
        std::printf("  phases: gather %.3f s (its statement %.3f s, its sort %.3f s), record with balances %.3f s\n", g,
                    statementSeconds, double(t.nsecsElapsed()) / 1e9, s);
    }
    run.print("run");
    raw.print("raw");
    std::printf("  run / raw %.2f, goal <= 1.30 %s, %d rows, %.0f statements for the print\n", run.median() / raw.median(),
                benchruns::against(run.median() / raw.median(), 1.3), result.curmovactu.rowCount(), cost.statements);

    if (quick) return;
    sheetOfTheRun(result.curmovactu);

    if (ledgerjournal::tool().isEmpty()) {
        std::printf("  ledger skipped: the tool is not installed\n");
        return;
    }
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("diario.ledger"));
    QString error;
    if (!ledgerjournal::write(c, journal, &error)) die(error);
    Timing reg, bal;
    for (int i = 0; i < benchruns::runs(); ++i) {
        reg.seconds.push_back(runLedger({"-f", journal, "register", "-B"}));
        bal.seconds.push_back(runLedger({"-f", journal, "balance", "-B"}));
    }
    reg.print("ledger register");
    bal.print("ledger balance");
    std::printf("  run / ledger register %.2f (target below 1)\n", run.median() / reg.median());

    // Each account's closing, debits less credits, against ledger's.
    const auto expected = ledgerjournal::balances(journal, {}, 5, &error);
    if (!expected) die(error);
    std::map<QString, Decimal> closing;
    const Cursor& f = result.curFinal;
    for (int i = 0; i < f.rowCount(); ++i) {
        const bool debit = ledgerbalances::debitForRunning(f.value(i, QStringLiteral("crangocont")).toString());
        const Decimal b = f.value(i, QStringLiteral("nSaldoFinal")).toDecimal();
        closing[ledgerjournal::accountName(f.value(i, QStringLiteral("ccuentacon")).toString())] = debit ? b : -b;
    }
    int differing = 0;
    for (const auto& [account, total] : closing) {
        const auto found = expected->find(account);
        if ((found == expected->end() ? Decimal() : found->second) != total) ++differing;
    }
    std::printf("  %d of %zu accounts differ from ledger (target 0)\n", differing, closing.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_analyticledger";
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    int entries = 100000;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--entries") && i + 1 < argc) entries = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--quick")) quick = true;
        else if (Connection::isPostgresSpec(a)) uri = a;
        else die(QStringLiteral("usage: bench_analyticledger [postgresql://...] [--entries N] [--quick]"));
    }
    benchdb::onBothEngines(uri, [&](const char* engine, const QString& u) { bench(engine, u, entries, quick); });
    return benchruns::exitStatus();
}
