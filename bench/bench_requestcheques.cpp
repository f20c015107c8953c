// Payment requests to cheques on one account: R pending cheque requests of three lines
// (the bank line and two expense lines), each
//   run   authorised by RequestAuthorisation (one transaction, an audit line each), then
//         applied by RequestsToCheques (one transaction: the account claimed, the overdraft
//         rule, the request "A", the balances, the cheque number, the "CKS" header and
//         lines, the journal entry under a claimed number, the cheque "A" with its entry,
//         the operation's records)
//   raw   the same rows written by hand: the authorisation's updates and audit lines, then
//         the requests and their lines read once, per request its update, the cheque's
//         header and lines, the entry, and the account's balances and counters and the
//         entry type's counter raised once at the end; no checks, probes or messages
// On SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema); each contender on a fresh copy of the same data. Both
// must leave equal tables (times of day left out). Measured five times (BenchRuns.h).
//
// Usage: bench_requestcheques [postgresql://...] [--requests N]
// Target: the run within 1.3x of raw on each engine.
#include "BenchDb.h"
#include "BankBenchData.h"
#include "BenchRuns.h"
#include "BenchTables.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/runs/RequestAuthorisation.h"
#include "formas/banks/runs/RequestsToCheques.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using benchdb::check;
using benchdb::die;

const QString kAccount = QStringLiteral("CTA-BENCH");
const QString kBank = QStringLiteral("Banco Nacional");
const QString kUser = QStringLiteral("BENCH");
const QString kScreen = QStringLiteral("bafporden");
const QDate kToday(2026, 3, 16);
// The cheque and entry numbers repeat the counters that fresh() writes as literals (nconseccks
// 5000, nconsecuti 70). Change both places together: the raw contender numbers from these
// constants, and the tables it leaves must equal the run's.
constexpr qint64 kFirstRequest = 1000, kFirstCheque = 5000, kFirstEntry = 70;

// Worked out from the request number alone, so the loaded rows, the input of the run and the
// expense lines agree without reading anything back. Request 1000 gives 20.35, request 1499 gives
// 519.35, and 1500 starts again at 20.35.
Decimal amountOf(qint64 request) { return Decimal(20 + request % 500) + Decimal::fromString(QStringLiteral("0.35")); }
// The cents are 35 for any request, so the exact half ends in half a cent (20.35 / 2 = 10.175) and
// has to be rounded.
Decimal halfOf(qint64 request) { return (amountOf(request) / Decimal(2)).rounded(2); }

// The expense lines of a request: half of the amount and the rest.
std::vector<std::pair<QString, Decimal>> expenseLines(qint64 request) {
    // The second line is the amount less the rounded half, not a second half: two rounded halves
    // would miss the total by a cent, and the debits would no longer equal the credit on the bank
    // line.
    const Decimal half = halfOf(request);
    return {{QStringLiteral("5-501-01"), half}, {QStringLiteral("5-501-02"), amountOf(request) - half}};
}

// Gives a newly loaded database with the globals pointing at it. The global connection is borrowed
// from the returned Db, so the caller has to keep that object alive for as long as code that reads
// the globals runs.
std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, int requests) {
    auto db = benchdb::openDb(pgUri);
    Connection& c = *db->conn;
    auto& g = globalsForUpdate();
    g.vpbn_conexionqx = &c;
    g.vpbc_codusuario = kUser;
    g.vpbdfechahoy = kToday;
    Transaction t(c);
    // The UPDATE in the list below needs a row to work on, so one is inserted when the opened
    // schema has none.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
        check(c.exec(QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES ('001')")), c, "parameters");
    // The opening balance of 100,000,000 is far above what the requests take out: 500 consecutive
    // requests sum to 134,925, so the default 2000 sum to 539,700. A much smaller balance could
    // bring the overdraft rule into play and leave requests unapplied, which throughProcess treats
    // as fatal.
    for (const char* sql : {
             "UPDATE coparametr SET cmonelocal = '001', cmascaraco = '9-999-99'",
             "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco Nacional', 'S')",
             "INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 70)",
             "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, ccuentacon, ctipasient, nconseccks, cformconti,"
             " cgenasicon, caplasiban, ccontorden, csobregira, nmontosobr, nsaldactu, nsaldtran, cautorizar)"
             " VALUES ('01', 'CTA-BENCH', '001', 'Asociación', '1-101-01', 'CHQ', 5000, 'N', 'S', 'N', 'S', 'N', 0, 100000000, 0, 'S')",
             "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01', 'Banco', 'S')",
             "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('5-501-01', 'Gastos', 'S')",
             "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('5-501-02', 'Gastos B', 'S')",
         })
        check(c.exec(QString::fromUtf8(sql)), c, "setup");
    std::vector<Params> headers, lines;
    for (qint64 n = kFirstRequest; n < kFirstRequest + requests; ++n) {
        // The values are matched to the column list of the insert below by position, so both must
        // change together. The "O" is the status by which applyRaw picks its requests, and the
        // last "N" is the cautorizar that the authorisation turns into "S".
        headers.push_back({kAccount, QStringLiteral("ORD"), n, QStringLiteral("PROVEEDOR %1").arg(n), QDateTime(QDate(2026, 3, 10), QTime(9, 30)),
                           amountOf(n), QStringLiteral("Pago de"), QStringLiteral("servicios"), QStringLiteral("O"), QStringLiteral("N"),
                           kUser, 0, 0, QString(), QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("N")});
        // One credit to the bank ledger for the whole amount, then the two debits of expenseLines.
        // The three ledgers differ, which lets state() put the lines of a document in a definite
        // order by ledger.
        lines.push_back({kAccount, QStringLiteral("ORD"), n, QStringLiteral("1-101-01"), QStringLiteral("CR"), amountOf(n),
                         QStringLiteral("PAGO"), QStringLiteral("Banco"), 1, QString()});
        for (const auto& [ledger, amount] : expenseLines(n))
            lines.push_back({kAccount, QStringLiteral("ORD"), n, ledger, QStringLiteral("DB"), amount, QStringLiteral("FAC-%1").arg(n),
                             QStringLiteral("Detalle ") + ledger, 1, QString()});
    }
    QString error;
    // The second insert is tried only when the first succeeded, so the error shown belongs to the
    // insert that failed.
    if (!c.insertRows(QStringLiteral("baencadocu"),
                      {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "dfechacrea", "nmontomovi", "cdescripc1", "cdescripc2",
                       "cstatusmov", "cmovextern", "cusuariosi", "nnumdocanu", "nnumeorden", "cnumoperac", "ctiposolic", "cautoanula",
                       "cautorizar"},
                      headers, &error) ||
        !c.insertRows(QStringLiteral("badetadocu"),
                      bankbench::lineColumns(),
                      lines, &error))
        die(error);
    check(t.commit(), c, "commit");
    benchdb::analyzeLoaded(c);
    return db;
}

std::vector<qint64> requestNumbers(int requests) { return bankbench::numbersFrom(kFirstRequest, requests); }

// ---- the process ---------------------------------------------------------------------------

void throughProcess(Connection& c, int requests) {
    // Authorises first and applies afterwards, the same order as throughRaw. Both steps must
    // report as many requests as were marked; a run that skipped some would do less work than the
    // raw contender, and its time would mean nothing.
    const std::vector<qint64> marked = requestNumbers(requests);
    const runs::AuthorisationResult a = runs::RequestAuthorisation(c).run(kAccount, runs::AuthorisationState::Pending, marked, kScreen);
    if (!a.ok || a.changed.size() != marked.size()) die(QStringLiteral("authorisation: ") + a.message);
    runs::ChequeRunInput in;
    in.cctabancar = kAccount;
    in.cnombbanca = kBank;
    // The amount handed over with each number is recomputed by amountOf, the function that filled
    // the header row, so it matches what the database holds.
    for (qint64 n : marked) in.requests.push_back({n, amountOf(n)});
    in.user = kUser;
    in.workingDate = kToday;
    const runs::ChequeRun r = runs::RequestsToCheques(c, Installation::fixed(QString())).run(in);
    if (!r.ok || r.applied.size() != marked.size()) die(QStringLiteral("application: ") + r.message);
}

// ---- the raw contender ---------------------------------------------------------------------

void authoriseRaw(Connection& c, int requests) {
    // The authorisation has a transaction of its own, apart from the one in applyRaw, so that the
    // raw contender pays for two commits as the process does.
    check(c.begin(), c, "begin");
    // Read once for all the audit rows; the time may differ from the run's because state() does
    // not select dfechaapli.
    const QDateTime now = c.serverNow();
    std::vector<Params> audit;
    for (qint64 n : requestNumbers(requests)) {
        check(c.exec(QStringLiteral("UPDATE baencadocu SET cautorizar = 'S' WHERE cctabancar = ? AND ctipodocum = 'ORD' AND nnumdocume = ?"),
                     {kAccount, n}),
              c, "authorise");
        // The audit texts are compared word for word with those of the process. For request 1000
        // they are "CTA-BENCH ORD 1000 cautorizar N" before and "CTA-BENCH ORD 1000 cautorizar S"
        // after.
        const QString key = kAccount + QStringLiteral(" ORD ") + QString::number(n);
        audit.push_back({kUser, key + QStringLiteral(" cautorizar N"), key + QStringLiteral(" cautorizar S"), now, QString(),
                         QString(audit::kUpdate), kScreen});
    }
    QString error;
    if (!c.insertRows(QStringLiteral("gebitacora"),
                      {"ccodusuari", "cvaloranter", "cdetallesi", "dfechaapli", "cidasociad", "caccioneje", "cformasist"}, audit, &error))
        die(error);
    check(c.commit(), c, "commit");
}

// Reads headers and lines as two lists in request order and walks them side by side, gathering
// cheques, cheque lines and entries in memory. The bulk inserts and the counters come after the
// loop, in the same transaction as the request updates.
void applyRaw(Connection& c, int requests) {
    check(c.begin(), c, "begin");
    Cursor heads, lines;
    check(c.exec(QStringLiteral("SELECT nnumdocume, cbenefbanc, nmontomovi, cdescripc1, cdescripc2 FROM baencadocu WHERE cctabancar = ?"
                                " AND ctipodocum = 'ORD' AND cstatusmov = 'O' ORDER BY nnumdocume"),
                 {kAccount}, &heads),
          c, "requests");
    // Must be sorted by request like the headers, since the loop below moves through both lists
    // only forwards. There is no status filter here: that works because fresh() loads nothing but
    // "O" requests. Lines of a request absent from the headers would stop the walk, and later
    // cheques would get no lines.
    check(c.exec(QStringLiteral("SELECT nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, ccodcentro"
                                " FROM badetadocu WHERE cctabancar = ? AND ctipodocum = 'ORD' ORDER BY nnumdocume"),
                 {kAccount}, &lines),
          c, "lines");
    // The cheques dated on the working date at the server's time, as the run dates them.
    const QDateTime dated(kToday, c.serverNow().time());
    JournalEntryWriter entries(c);
    std::vector<Params> cheques, chequeLines;
    Decimal total;
    int l = 0;
    for (int i = 0; i < heads.rowCount(); ++i) {
        // Numbers follow the position in the sorted list: request 1000 becomes cheque 5000 with
        // entry 70, request 1001 becomes cheque 5001 with entry 71. Nothing is claimed from the
        // database, which is possible because no one else uses this copy.
        const qint64 request = heads.value(i, 0).toInt(), cheque = kFirstCheque + i;
        const Decimal amount = heads.value(i, 2).toDecimal();
        const QString beneficiary = heads.value(i, 1).toString().trimmed().toUpper();
        const QString notes = heads.value(i, 3).toString().trimmed() + u' ' + heads.value(i, 4).toString().trimmed();
        const QString number = JournalEntryWriter::padNumber(kFirstEntry + i);
        total += amount;
        // Stays one statement a request, while the inserts are gathered for the end.
        check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A' WHERE cctabancar = ? AND ctipodocum = 'ORD' AND nnumdocume = ?"),
                     {kAccount, request}),
              c, "request");
        // Matched by position to the 23 columns of the insert after the loop. The request number
        // goes to nnumeorden, which ties the cheque to its request, and the padded entry number
        // goes to cnumasient, which ties it to its journal entry.
        cheques.push_back({kAccount, QStringLiteral("CKS"), cheque, request, beneficiary, dated, amount, heads.value(i, 3).toString().trimmed(),
                           heads.value(i, 4).toString().trimmed(), QStringLiteral("A"), QStringLiteral("N"), kUser, kUser, QString(), 0,
                           number, QStringLiteral(" "), 0, 0, QString(), QString(), QString(), QStringLiteral("CHQ")});
        NewEntry e;
        e.ctipasient = QStringLiteral("CHQ");
        // For the first request this reads "Institucion: Banco Nacional, Cuenta #. CTA-BENCH,
        // CKS(5000), Benef.: PROVEEDOR 1000, Nota: Pago de servicios".
        e.description = QStringLiteral("Institucion: ") + kBank + QStringLiteral(", Cuenta #. ") + kAccount + QStringLiteral(", CKS(") +
                        QString::number(cheque) + QStringLiteral("), Benef.: ") + beneficiary + QStringLiteral(", Nota: ") + notes;
        e.dfechaasie = e.dfechacrea = QDateTime(kToday, QTime::currentTime());
        e.cusuariosi = kUser;
        // The index l is declared outside the outer loop and is not reset: it stops at the first
        // line of the next request, where the next pass goes on. Each line is thus visited once,
        // however many requests there are.
        for (; l < lines.rowCount() && lines.value(l, 0).toInt() == request; ++l) {
            const QString ledger = lines.value(l, 1).toString().trimmed(), side = lines.value(l, 2).toString().trimmed();
            const Decimal lineAmount = lines.value(l, 3).toDecimal();
            const QString reference = lines.value(l, 4).toString().trimmed(), detail = lines.value(l, 5).toString().trimmed();
            // The cheque's own line drops the request's reference and carries "CKS-5000" instead;
            // only the entry line below keeps both.
            chequeLines.push_back({kAccount, QStringLiteral("CKS"), cheque, ledger, side, lineAmount, QStringLiteral("CKS-%1").arg(cheque),
                                   detail, lines.value(l, 6).toDecimal(), lines.value(l, 7).toString().trimmed()});
            EntryLine el;
            el.ccuentacon = ledger;
            el.ctipomovim = side;
            el.nmontomovi = lineAmount;
            // An expense line of request 1000 gives "FAC-1000 CKS-5000" and its bank line "PAGO
            // CKS-5000". The cut at 25 characters does not touch numbers of this length.
            el.cdocurefer = (reference + QStringLiteral(" CKS-") + QString::number(cheque)).left(25);
            el.cdetalleli = detail;
            el.ntipocambi = Decimal(1);
            e.lines.push_back(el);
        }
        // The entry is handed over under the number already written into the cheque row, so the
        // two must come from the same i. The entries are completed by flushUnder after the loop,
        // which has to run before the commit.
        if (const auto r = entries.bufferUnder(e, number); !r.ok) die(QStringLiteral("raw entry: ") + r.message);
    }
    QString error;
    if (!c.insertRows(QStringLiteral("baencadocu"),
                      {"cctabancar", "ctipodocum", "nnumdocume", "nnumeorden", "cbenefbanc", "dfechacrea", "nmontomovi", "cdescripc1",
                       "cdescripc2", "cstatusmov", "ctransitom", "cusuariosi", "cusuaplica", "cusumodifi", "nnumdocanu", "cnumasient",
                       "ccodprovee", "ntipocamco", "ntipocamve", "cidasociad", "cnumoperac", "cmovextern", "ctipasient"},
                      cheques, &error) ||
        !c.insertRows(QStringLiteral("badetadocu"),
                      bankbench::lineColumns(),
                      chequeLines, &error))
        die(error);
    if (const auto r = entries.flushUnder(); !r.ok) die(QStringLiteral("raw entries: ") + r.message);
    // One update covers all the cheques: the total leaves nsaldactu and is added to nsaldtran. The
    // counter is set to the next free number, 5000 + 2000 = 7000 for the default run.
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu - ?, nsaldtran = nsaldtran + ?, nconseccks = ? WHERE cctabancar = ?"),
                 {total, total, kFirstCheque + heads.rowCount(), kAccount}),
          c, "account");
    // The same for the entry type: 70 + 2000 = 2070 is the next number.
    check(c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = ? WHERE ctipasient = 'CHQ'"), {kFirstEntry + heads.rowCount()}), c,
          "entry counter");
    check(c.commit(), c, "commit");
}

void throughRaw(Connection& c, int requests) {
    authoriseRaw(c, requests);
    applyRaw(c, requests);
}

// ---- comparison ----------------------------------------------------------------------------

QString state(Connection& c) {
    // Turns the tables that the contenders change into text for comparison. The document, line,
    // entry and audit queries are sorted, since the contenders may insert in different orders. A
    // new column belongs here only if both contenders give it the same value; dates such as
    // dfechacrea and dfechaapli are therefore not selected.
    return benchtables::rowsText(
        c, {"SELECT ctipodocum, nnumdocume, nnumeorden, cbenefbanc, nmontomovi, cstatusmov, cautorizar, cusuaplica, cnumasient,"
            " ctipasient, cdescripc1, cdescripc2 FROM baencadocu ORDER BY ctipodocum, nnumdocume",
            "SELECT ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli FROM badetadocu"
            " ORDER BY ctipodocum, nnumdocume, ccuentacon",
            "SELECT ctipasient, cnumasient, cdescrip01, cstatusasi, cusuariosi FROM coasientos ORDER BY ctipasient, cnumasient",
            "SELECT cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli FROM codesgnoapli"
            " ORDER BY cnumasient, ccuentacon",
            "SELECT nsaldactu, nsaldtran, nconseccks FROM bactasbanc", "SELECT nconsecuti FROM cotipasien",
            "SELECT ccodusuari, cvaloranter, cdetallesi, caccioneje, cformasist FROM gebitacora ORDER BY cvaloranter"});
}

using bankbench::Timing;

// Loading happens before the counter and the clock start, so neither time nor statements of
// fresh() are charged to the contender.
Timing timed(const QString& pgUri, int requests, void (*contender)(Connection&, int)) {
    auto db = fresh(pgUri, requests);
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer clock;
    clock.start();
    contender(*db->conn, requests);
    // The braces are evaluated from left to right: the clock is read first, then the counter, and
    // the tables only afterwards, so the queries of state() enter neither figure.
    Timing t{clock.nsecsElapsed() / 1e9, counter.per(requests), QString()};
    t.tables = state(*db->conn);
    return t;
}

void bench(const char* engine, const QString& pgUri, int requests) {
    std::vector<benchruns::Measure> measures;
    std::vector<double> perRequest;
    // Run and raw alternate within each round, so a slow spell of the machine tends to touch both
    // sides of a ratio. The tables are compared in each round before its times are printed, so no
    // ratio appears for unequal work.
    for (int k = 0; k < benchruns::runs(); ++k) {
        const Timing run = timed(pgUri, requests, throughProcess);
        const Timing raw = timed(pgUri, requests, throughRaw);
        benchtables::dieOnDifference(engine, run.tables, raw.tables);
        std::printf("%-10s %5d requests  authorise and apply %7.3f s (%.3f ms a request)  raw %7.3f s  ratio %.2fx\n", engine, requests,
                    run.seconds, run.seconds * 1000 / requests, raw.seconds, run.seconds / raw.seconds);
        std::fflush(stdout);
        perRequest.push_back(run.seconds * 1000 / requests);
        measures.push_back({run.seconds, raw.seconds, run.cost, raw.cost});
    }
    std::printf("%-10s median %.3f ms a request\n", engine, benchruns::median(perRequest));
    benchruns::summary(engine, "cheques", "a request", measures, !pgUri.isEmpty(), 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_requestcheques";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int requests = 2000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // When --requests is the last argument it has no value and falls through to the usage
        // message. A value that is not a number converts to 0 and is stopped by the check after
        // the loop, which also protects the divisions by the number of requests.
        if (a == QLatin1String("--requests") && i + 1 < argc) requests = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_requestcheques [postgresql://...] [--requests N]"));
    }
    if (requests < 1) die(QStringLiteral("--requests must be at least 1"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, requests); });
    return benchruns::exitStatus();
}
