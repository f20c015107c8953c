// The cash receipt's apply under load: R receipts (one per member, each captured just
// before it is applied) applied one after another through CashTransactionApply at one
// desk, against a raw contender that writes the same rows of the same receipts with
// hand-written statements, one transaction per receipt, its values from the same pure
// functions and rules (the receipt's rows, the loans' settlement, update and dates, the
// balances, entry lines and details) but without checks, probes, claims or messages. The
// timed receipt is a member's usual visit: two loan payments of type "0001", each settling
// part of its instalments, two deposits into accumulating product instances and one
// extraordinary concept with its tax, paid in cash with change; the receipt without the
// loan payments follows on fewer receipts.
//
// On SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema); each contender on a freshly generated copy of the same
// data (CashApplyData.h), the two run side by side receipt by receipt so that the
// machine's load falls on both alike. Both must leave equal tables (the time of day left out). It
// prints per engine the median and 99th percentile per receipt, the total, the ratio to
// raw, and the statements per receipt (Connection::statementCount) in all and per line
// kind; each receipt kind is measured five times (BenchRuns.h), then the median ratio
// with the lowest and highest and the statements and round trips of a receipt.
//
// On PostgreSQL it then runs many desks at once: 1, 4, 8 and 20 desks, each on its own
// connection in its own thread applying its receipts (--desk-receipts, 200) as fast as it
// can: the five-line receipts on members of its own, then the three-line receipts all on
// the same fifty members; under the shared entry type, then each desk under its own; it prints
// the receipts a second in all, the median and 99th percentile per receipt and the
// refusals by message, and checks that every entry, receipt and concept number was drawn
// once and none skipped.
//
// Usage: bench_cashapply [postgresql://...] [--receipts N] [--desk-receipts N] [--postgresql-only] [--desks-only]
// Targets: the apply's median within 1.5x of raw on each engine; on PostgreSQL with each
// desk's own members under the shared entry type, 8 desks at least 3x one desk's receipts a
// second and a p99 under 250 ms at 20 desks; each printed "met" or "MISSED" for both
// statistics.
#include "BenchDb.h"
#include "BenchRuns.h"
#include "CashApplyData.h"
#include "RawLoanLines.h"

#include "core/Dates.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/apply/ReceiptPostings.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <latch>
#include <thread>

namespace {

using namespace cashdesk;
using benchdb::check;
using benchdb::die;
using cashapplydata::Options;

// The tables a receipt writes, one line per row in key order; time stamps without the
// time of day. The entry lines, which have no key, in the order of every column read: two
// lines alike but for their detail (the principal of two loans of the same amount) come in
// whatever order the server reads them otherwise.
QString tables(Connection& c) {
    const char* reads[] = {
        "SELECT * FROM caenctrans ORDER BY ccodigocaj, cnumrecibo",
        "SELECT * FROM catransacc ORDER BY ccodigocaj, cnumrecibo, ctipotrans, ccoddeducc, ccodconcep, nnumconsec",
        "SELECT * FROM capagotran ORDER BY ccodigocaj, cnumrecibo, ccodformpa",
        "SELECT * FROM coasientos ORDER BY ctipasient, cnumasient",
        "SELECT ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
        " cidasociad, ccodcentro FROM codesgnoapli ORDER BY ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi,"
        " cdocurefer, cdetalleli, ntipocambi, cidasociad, ccodcentro",
        "SELECT * FROM dehistosoc ORDER BY cidasociad, ccoddeducc, cnumdeducc, ctipomovim, nnumconsec",
        "SELECT * FROM dededucaso ORDER BY cidasociad, ccoddeducc, cnumdeducc",
        "SELECT * FROM decargotra ORDER BY ctipomovim, nnumconsec, ccodigocar",
        "SELECT * FROM caextraxso ORDER BY cidasociad, ccodconcep",
        "SELECT * FROM casaldocaj ORDER BY ccodigocaj, ccodmoneda",
        "SELECT ccodigocaj, nnumrecibo FROM cadefcajas ORDER BY ccodigocaj",
        "SELECT nnumrecibo FROM caparametr",
        "SELECT ctipasient, nconsecuti FROM cotipasien ORDER BY ctipasient",
        "SELECT ccodconcep, nconsecnom FROM caconcextr ORDER BY ccodconcep",
        "SELECT ccodconcep, nconsecnom FROM crconcepto ORDER BY ccodconcep",
        "SELECT ccodmovimi, nnumconsec FROM detipmovim ORDER BY ccodmovimi",
        "SELECT * FROM crprestamo ORDER BY cnumoperac",
        "SELECT * FROM plenvitran ORDER BY cidasociad, cnumoperac, dfechacort, ccoddeducc, cnumdeducc",
        "SELECT * FROM plcargospc ORDER BY cidasociad, cnumoperac, dfechacort, ccodigocar",
        "SELECT * FROM crregitran ORDER BY cnumoperac, nnumconsec",
        "SELECT * FROM casaldopla ORDER BY cllavereci, cnumoperac, dfechacort, ccoddeducc, cnumdeducc",
        "SELECT * FROM cacargospc ORDER BY cllavereci, cnumoperac, dfechacort, ccodigocar",
    };
    QString out;
    for (const char* sql : reads) {
        Cursor rows;
        check(c.exec(QString::fromLatin1(sql), {}, &rows), c, sql);
        const QStringList columns = rows.columns();
        out += QString::fromLatin1(sql).section(u' ', 3, 3) + u'\n';
        for (int i = 0; i < rows.rowCount(); ++i) {
            QStringList line;
            for (int k = 0; k < columns.size(); ++k) {
                const Value v = rows.value(i, k);
                const QString name = columns[k].toLower();
                if (v.isNull() || (v.toString().trimmed().isEmpty() && !name.startsWith(u'n'))) line << QString();
                else if (name.startsWith(u'd')) line << v.toDateTime().date().toString(Qt::ISODate);
                else if (name.startsWith(u'n')) line << v.toDecimal().toString(4);
                else line << v.toString().trimmed();
            }
            out += line.join(u'|') + u'\n';
        }
    }
    return out;
}

// ---- the raw contender -------------------------------------------------------------------

// What the raw statements read once, before the first receipt: the desk's accounts and the
// concepts, as the apply reads them for every receipt, and what the loan lines read once.
struct RawSetUp {
    apply::ReceiptContext ctx;
    std::unique_ptr<apply::RateBook> rates;
    rawloans::SetUp loans;
};

const QStringList kMovementColumns = {"cidasociad", "ccoddeducc", "cnumdeducc", "nmontomovi", "nintermovi", "nmtocargos",
                                      "ncuoadmisi", "nnumconsec", "dfechamovi", "ctipomovim", "cstatusmov", "cusuarmovi",
                                      "nsaldprinc", "nsaldinter", "corigmovim", "cmovianula", "ctipasient", "cnumasient",
                                      "cnumrecibo"};

qint64 claim(Connection& c, const QString& sql, const Params& p) {
    Cursor r;
    check(c.exec(sql, p, &r) && !r.isEmpty(), c, qPrintable(sql.left(50)));
    return r.value(0, 0).toInt();
}

// One receipt of loan payments, product deposits and concept lines, written by hand.
void applyRaw(Connection& c, const apply::ApplyDesk& desk, const apply::ReceiptHeader& header,
              const window::ReceiptCapture& capture, RawSetUp& s) {
    Transaction tx(c);
    check(tx.ok(), c, "begin");
    apply::ReceiptKeys keys;
    keys.applyKey = capture.applyKey;
    const QTime now = desk.timeOfDay();
    keys.fecha_hora = QDateTime(desk.today, QTime(now.hour(), now.minute(), now.second()));
    keys.tipo_asiento = cashapplydata::kEntryType;
    keys.asiento = JournalEntryWriter::padNumber(
        claim(c, QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti + 1 WHERE ctipasient = ? RETURNING nconsecuti - 1"),
              {keys.tipo_asiento}));
    keys.numerorecibo = apply::tenDigits(
        claim(c, QStringLiteral("UPDATE cadefcajas SET nnumrecibo = nnumrecibo + 1 WHERE ccodigocaj = ? RETURNING nnumrecibo - 1"),
              {desk.codcaja}));

    int products = 0, concepts = 0, loans = 0;
    for (const window::TransactionLine& l : capture.cur_catransacc)
        (l.ctipotrans == u"Productos" ? products : l.ctipotrans == u"Créditos" ? loans : concepts)++;
    qint64 movement = 0, conceptNumber = 0, loanNumber = 0;
    if (loans > 0) {
        s.loans.load(c, capture.header.cinstuasoc.trimmed(), capture.header.ctipoplani.trimmed());
        loanNumber = claim(c, QStringLiteral("UPDATE crconcepto SET nconsecnom = nconsecnom + ? WHERE ccodconcep = ?"
                                             " RETURNING nconsecnom - ?"),
                           {loans, QStringLiteral("0001"), loans});
    }
    if (products > 0)
        movement = claim(c, QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ? WHERE ccodmovimi = ?"
                                           " RETURNING nnumconsec - ?"),
                         {products, cashapplydata::kDepositType, products});
    if (concepts > 0)
        conceptNumber = claim(c, QStringLiteral("UPDATE caconcextr SET nconsecnom = nconsecnom + ? WHERE ccodconcep = ?"
                                          " RETURNING nconsecnom - ?"),
                        {concepts, cashapplydata::kConcept, concepts});

    NewEntry e;
    e.ctipasient = keys.tipo_asiento;
    e.description = apply::entryDescription(desk, header, keys.numerorecibo);
    e.dfechaasie = e.dfechacrea = apply::entryDate(desk, header, keys.fecha_hora);
    e.cusuariosi = desk.user;
    if (!apply::cashLines(desk, header, capture, s.ctx, *s.rates, keys.numerorecibo, &e.lines).ok) die("cash lines");

    const QString member = header.cidasociad.trimmed();
    std::vector<Params> lineRows, movements;
    std::vector<apply::Payable> payables;
    rawloans::Batches loanRows;
    int position = 0;
    for (const window::TransactionLine& l : capture.cur_catransacc) {
        ++position;
        if (l.ctipotrans == u"Créditos") {
            if (l.ccodconcep.trimmed() != u"0001") die("raw loan lines of concept 0001 only");
            const qint64 consecutive = loanNumber++;
            rawloans::payLoan(c, desk, member, l, keys, consecutive, s.loans, *s.rates, e.lines, loanRows);
            lineRows.push_back(apply::lineRow(desk, l, 1, keys, consecutive, apply::LoanLineFigures{l.nsaldoactu, l.amortizaci}));
        } else if (l.ctipotrans == u"Productos") {
            const QString product = l.cproductos.trimmed(), instance = l.cdocumento.trimmed();
            Cursor held;
            check(c.exec(QStringLiteral("SELECT nmtoprinci, nmtointere, nmtocuotas, cnumepagos FROM dededucaso"
                                        " WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ?"),
                         {member, product, instance}, &held) && !held.isEmpty(),
                  c, "instance");
            const Decimal principal = (held.value(0, 0).toDecimal() + l.amortizaci.rounded(2)).rounded(2);
            const Decimal interest = (held.value(0, 1).toDecimal() + l.intereses).rounded(6);
            const Decimal quota = held.value(0, 2).toDecimal();
            qint64 payments = held.value(0, 3).toString().trimmed().toLongLong();
            if (quota > Decimal(0) && l.nmontotran >= quota) ++payments;
            check(c.exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = ?, nmtointere = ?, dfecactman = ?, dfecultcap = ?,"
                                        " dfepagreal = ?, cnumepagos = ? WHERE cidasociad = ? AND ccoddeducc = ?"
                                        " AND cnumdeducc = ?"),
                         {principal, interest, keys.fecha_hora, keys.fecha_hora, QDateTime(desk.today, QTime(0, 0)),
                          QStringLiteral("%1").arg(payments, 4, 10, QLatin1Char('0')), member, product, instance}),
                  c, "instance update");
            movements.push_back({member, product, instance, l.amortizaci.rounded(2), l.intereses.rounded(2),
                                 l.cargos.rounded(2), Decimal(0), movement, keys.fecha_hora, l.ccodconcep.trimmed(),
                                 QStringLiteral("A"), desk.user, principal, interest, QStringLiteral("16"),
                                 QStringLiteral("N"), keys.tipo_asiento, keys.asiento, keys.numerorecibo});
            EntryLine line;
            line.ccuentacon = product == cashapplydata::kProductA ? QStringLiteral("2-10") : QStringLiteral("2-11");
            line.ctipomovim = QStringLiteral("CR");
            line.nmontomovi = l.amortizaci.rounded(2);
            line.cdocurefer = keys.numerorecibo.trimmed();
            line.cdetalleli = QStringLiteral("Principal Producto ") + product + u'-' + instance;
            line.cidasociad = member;
            e.lines.push_back(line);
            lineRows.push_back(apply::lineRow(desk, l, 2, keys, movement++));
        } else {
            if (!apply::extraordinaryLines(desk, header, capture, l, position, s.ctx, *s.rates, keys, &e.lines, &payables).ok)
                die("concept lines");
            lineRows.push_back(apply::lineRow(desk, l, 3, keys, conceptNumber++));
        }
    }
    QString error;
    const bool withDate = desk.switches.prp_ldfechatran;
    std::vector<Params> forms;
    for (const auto& f : capture.cur_formapago) forms.push_back(apply::paymentRow(desk, header, f, keys.numerorecibo));
    if (!c.insertRows(QStringLiteral("caenctrans"), apply::headerColumns(withDate),
                      {apply::headerRow(desk, header, capture.movement, capture.lineTotal(), keys, withDate)}, &error)
        || !c.insertRows(QStringLiteral("crregitran"), rawloans::kTransactionColumns, loanRows.transactions, &error)
        || !c.insertRows(QStringLiteral("casaldopla"), QStringList{"cllavereci"} + rawloans::instalmentColumns(),
                         loanRows.instalmentBackups, &error)
        || !c.insertRows(QStringLiteral("cacargospc"), QStringList{"cllavereci"} + rawloans::chargeColumns(),
                         loanRows.chargeBackups, &error)
        || !c.insertRows(QStringLiteral("dehistosoc"), kMovementColumns, movements, &error)
        || !c.insertRows(QStringLiteral("catransacc"), apply::lineColumns(), lineRows, &error)
        || !c.insertRows(QStringLiteral("capagotran"), apply::paymentColumns(), forms, &error))
        die(QStringLiteral("raw rows: ") + error);
    const apply::BalanceChange change = apply::balanceChange(capture.movement, capture.cur_formapago, capture.lineTotal());
    check(c.exec(QStringLiteral("UPDATE casaldocaj SET nsaldoefec = nsaldoefec + ?, nsaldodocu = nsaldodocu + ?"
                                " WHERE ccodigocaj = ? AND ccodmoneda = ?"),
                 {change.cash, change.documents, desk.codcaja, desk.currency}),
          c, "desk balance");
    JournalEntryWriter entries(c);
    if (const auto r = entries.bufferUnder(e, keys.asiento); !r.ok) die(QStringLiteral("raw entry: ") + r.message);
    if (const auto r = entries.flushUnder(); !r.ok) die(QStringLiteral("raw entry: ") + r.message);
    check(tx.commit(), c, "commit");
}

// ---- timing ------------------------------------------------------------------------------

struct Timed {
    std::vector<double> perReceipt;   // milliseconds
    double total = 0;                 // seconds
    benchruns::Cost cost;             // per receipt
    QString tables;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

using Contender = std::function<void(Connection&, const apply::ApplyDesk&, const apply::ReceiptHeader&,
                                     window::ReceiptCapture&)>;

// The checks before the transaction (prepare) of each receipt applied, in milliseconds.
std::vector<double> g_prepare;

void applyThrough(Connection& c, const apply::ApplyDesk& desk, const apply::ReceiptHeader& header,
                  window::ReceiptCapture& capture) {
    cashapplydata::Answers answers;
    Dialogs::install(&answers);
    apply::CashTransactionApply a(c, desk);
    QElapsedTimer checks;
    checks.start();
    const bool ready = a.prepare(capture, header);
    g_prepare.push_back(double(checks.nsecsElapsed()) / 1e6);
    const apply::ApplyResult r = ready ? a.run(capture, header) : apply::ApplyResult{};
    Dialogs::install(nullptr);
    if (!r.ok) die(QStringLiteral("apply: ") + (r.message.isEmpty() ? answers.texts.join(u'|') : r.message));
}

std::unique_ptr<benchdb::Db> freshCopy(const QString& pgUri, const Options& o) {
    auto db = benchdb::openDb(pgUri);
    GlobalState& g = globalsForUpdate();
    g.vpbn_conexionqx = db->conn.get();
    g.vpbc_codusuario = cashapplydata::kUser;
    g.vpbdfechahoy = o.today;
    QString error;
    if (!cashapplydata::seed(*db->conn, o, &error)) die(QStringLiteral("seed: ") + error);
    return db;
}

// Receipt k is member k's; `instalments` is what each of its two loan payments settles, 0
// for a receipt without them. Both contenders run side by side, each on its own fresh copy
// of the data, receipt by receipt (which of the two goes first alternates), so that a
// shared machine's load falls on both alike and the ratio compares their own costs.
std::pair<Timed, Timed> timedSideBySide(const QString& pgUri, const Options& o, int receipts, const Contender& run,
                                        const Contender& raw, int instalments) {
    auto runDb = freshCopy(pgUri, o);
    auto rawDb = freshCopy(pgUri, o);
    Connection* conns[2] = {runDb->conn.get(), rawDb->conn.get()};
    const Contender* contenders[2] = {&run, &raw};
    const apply::ApplyDesk desk = cashapplydata::desk(o);
    Timed out[2];
    const benchruns::Counter runCounter(*conns[0]), rawCounter(*conns[1]);
    double seconds[2] = {0, 0};
    for (Timed& t : out) t.perReceipt.reserve(size_t(receipts));
    for (int k = 0; k < receipts; ++k) {
        const int member = k % o.members + 1;
        const apply::ReceiptHeader header = cashapplydata::header(member);
        for (int turn = 0; turn < 2; ++turn) {
            const int who = (k + turn) % 2;
            window::ReceiptCapture capture = instalments > 0 ? cashapplydata::receiptWithLoans(o, member, k, instalments)
                                                             : cashapplydata::receipt(o, member, k);
            // What reads the installation's connection sees the contender's own database.
            globalsForUpdate().vpbn_conexionqx = conns[who];
            QElapsedTimer t;
            t.start();
            (*contenders[who])(*conns[who], desk, header, capture);
            const qint64 ns = t.nsecsElapsed();
            out[who].perReceipt.push_back(double(ns) / 1e6);
            seconds[who] += double(ns) / 1e9;
        }
    }
    out[0].cost = runCounter.per(receipts);
    out[1].cost = rawCounter.per(receipts);
    for (int who = 0; who < 2; ++who) {
        out[who].total = seconds[who];
        out[who].tables = tables(*conns[who]);
    }
    globalsForUpdate().vpbn_conexionqx = nullptr;
    return {std::move(out[0]), std::move(out[1])};
}

// The statements of single receipts through the apply: one line of each kind, two of each,
// and the benchmark's receipts.
void statementsPerKind(const QString& pgUri, const Options& o) {
    auto db = freshCopy(pgUri, o);
    Connection& c = *db->conn;
    const apply::ApplyDesk desk = cashapplydata::desk(o);
    int serial = 0;
    // Each receipt is a member's own, so the loans it pays are untouched before it.
    const auto count = [&](std::vector<window::TransactionLine> lines, int member) {
        window::ReceiptCapture capture;
        capture.header.cinstuasoc = QStringLiteral("E1");
        capture.header.ctipoplani = QStringLiteral("01");
        capture.cur_catransacc = std::move(lines);
        capture.cur_formapago = {cashapplydata::cashFor(capture.lineTotal())};
        capture.applyKey = QStringLiteral("kinds-%1").arg(serial++);
        const qint64 before = c.statementCount();
        applyThrough(c, desk, cashapplydata::header(member), capture);
        return c.statementCount() - before;
    };
    const auto product = [&] { return cashapplydata::productDeposit(o, cashapplydata::kProductA, Decimal(60)); };
    const auto conceptOne = [&] { return cashapplydata::conceptLine(o, Decimal(113)); };
    const auto loan = [&](int member, int which, int instalments) {
        return cashapplydata::loanPayment(o, member, which, instalments);
    };
    // One receipt first, so the catalogue's widths are read before the counting.
    count(cashapplydata::receiptWithLoans(o, 11, 11, 1, QStringLiteral("warm")).cur_catransacc, 11);
    const qint64 oneProduct = count({product()}, 1), twoProducts = count({product(), product()}, 2);
    const qint64 oneConcept = count({conceptOne()}, 3), twoConcepts = count({conceptOne(), conceptOne()}, 4);
    const qint64 oneLoan = count({loan(5, 1, 1)}, 5), twoLoans = count({loan(6, 1, 1), loan(6, 2, 1)}, 6);
    const int many = o.pendingInstalments + 1;
    const qint64 oneLoanMany = count({loan(7, 1, many)}, 7);
    const qint64 whole = count(cashapplydata::receipt(o, 8, 8, QStringLiteral("kinds")).cur_catransacc, 8);
    const qint64 wholeOne = count(cashapplydata::receiptWithLoans(o, 9, 9, 1, QStringLiteral("kinds")).cur_catransacc, 9);
    const qint64 wholeMany = count(cashapplydata::receiptWithLoans(o, 10, 10, many, QStringLiteral("kinds")).cur_catransacc, 10);
    std::printf("           statements a receipt: 1 product line %lld, 2 %lld (+%lld a line); 1 concept line %lld, 2 %lld"
                " (+%lld a line); 1 loan line %lld, 2 %lld (+%lld a line)\n",
                (long long)oneProduct, (long long)twoProducts, (long long)(twoProducts - oneProduct), (long long)oneConcept,
                (long long)twoConcepts, (long long)(twoConcepts - oneConcept), (long long)oneLoan, (long long)twoLoans,
                (long long)(twoLoans - oneLoan));
    std::printf("           a loan line settling 1 instalment %lld, settling %d %lld; the three-line receipt %lld; the timed"
                " five-line receipt, its two loan payments settling 1 instalment each %lld, settling %d each %lld\n",
                (long long)oneLoan, many, (long long)oneLoanMany, (long long)whole, (long long)wholeOne, many,
                (long long)wholeMany);
    std::fflush(stdout);
    if (oneLoanMany != oneLoan || wholeMany != wholeOne)
        die(QStringLiteral("a receipt's statements grew with the instalments its loans settle"));
}

// The apply's and the raw statements' tables must be equal; the figures of one receipt kind.
void report(const char* engine, const char* kind, int receipts, const Timed& run, const Timed& raw) {
    if (run.tables != raw.tables) {
        const QStringList a = run.tables.split(u'\n'), b = raw.tables.split(u'\n');
        QString table;
        for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (!a.value(i).contains(u'|')) table = a.value(i);
            if (a.value(i) != b.value(i)) {
                std::fprintf(stderr, "%s\napply: %s\nraw:   %s\n", qPrintable(table), qPrintable(a.value(i)), qPrintable(b.value(i)));
                break;
            }
        }
        die(QStringLiteral("%1, %2: the apply and the raw statements left different tables")
                .arg(QLatin1String(engine), QLatin1String(kind)));
    }
    const double median = percentile(run.perReceipt, 0.5), rawMedian = percentile(raw.perReceipt, 0.5);
    std::printf("%-10s %-11s %5d receipts  apply median %.3f ms  p99 %.3f ms  total %.2f s  %.1f statements a receipt\n",
                engine, kind, receipts, median, percentile(run.perReceipt, 0.99), run.total, run.cost.statements);
    std::printf("%-10s %-11s %5s           raw   median %.3f ms  p99 %.3f ms  total %.2f s  %.1f statements a receipt"
                "  ratio %.2fx (tables equal)\n",
                "", "", "", rawMedian, percentile(raw.perReceipt, 0.99), raw.total, raw.cost.statements, median / rawMedian);
    std::printf("%-10s %-11s %5s           of the apply's median, the checks before its transaction (prepare) %.3f ms\n", "",
                "", "", percentile(g_prepare, 0.5));
    g_prepare.clear();
    std::fflush(stdout);
}

// Both contenders on fresh copies of the same data, one receipt per member, runs() times.
void compare(const char* engine, const char* kind, const QString& pgUri, int receipts, int instalments) {
    Options o;
    o.members = receipts;
    o.pastReceipts = 20000;
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        RawSetUp setUp;
        const Contender rawContender = [&setUp, &o](Connection& c, const apply::ApplyDesk& desk,
                                                    const apply::ReceiptHeader& header, window::ReceiptCapture& capture) {
            if (!setUp.rates) {
                QString error;
                if (!setUp.ctx.load(c, desk, capture, &error)) die(QStringLiteral("raw set-up: ") + error);
                setUp.rates = std::make_unique<apply::RateBook>(c, desk.installation, o.today);
            }
            applyRaw(c, desk, header, capture, setUp);
        };
        const auto [run, raw] = timedSideBySide(pgUri, o, receipts, applyThrough, rawContender, instalments);
        report(engine, kind, receipts, run, raw);
        measures.push_back({percentile(run.perReceipt, 0.5), percentile(raw.perReceipt, 0.5), run.cost, raw.cost});
    }
    benchruns::summary(engine, kind, "a receipt", measures, !pgUri.isEmpty(), 1.5);
}

void bench(const char* engine, const QString& pgUri, int receipts) {
    // The member's usual visit: two loan payments, two deposits and the concept.
    compare(engine, "five lines", pgUri, receipts, 1);
    // On fewer receipts: the loans settling every instalment they have, and the receipt
    // without the loan payments.
    Options o;
    compare(engine, "many inst.", pgUri, std::min(receipts, 500), o.pendingInstalments + 1);
    compare(engine, "three lines", pgUri, std::min(receipts, 1000), 0);
    o.members = 12;
    statementsPerKind(pgUri, o);
}

// ---- many desks at once -----------------------------------------------------------------

qint64 whole(Connection& c, const char* sql) {
    Cursor r;
    check(c.exec(QString::fromLatin1(sql), {}, &r) && !r.isEmpty(), c, sql);
    return r.value(0, 0).toInt();
}

// The numbers the run drew: each entry, receipt and concept consecutive once, none missing
// between the first and the last, every counter just past its last number.
void checkNumbers(Connection& c, const Options& o) {
    QStringList types{cashapplydata::kEntryType};
    for (int d = 0; o.entryTypePerDesk && d < o.desks; ++d) types << cashapplydata::entryTypeOf(o, d);
    for (const QString& type : types) {
        Cursor r;
        check(c.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT a.cnumasient), COALESCE(MAX(CAST(a.cnumasient AS BIGINT))"
                                    " - MIN(CAST(a.cnumasient AS BIGINT)) + 1, 0), (SELECT nconsecuti - 123 FROM cotipasien"
                                    " WHERE ctipasient = ?), (SELECT COUNT(*) FROM caenctrans WHERE ctipasient = ?)"
                                    " FROM coasientos a WHERE a.ctipasient = ?"),
                     {type, type, type}, &r),
              c, "entry numbers");
        for (int k = 1; k < 5; ++k)
            if (r.value(0, k).toInt() != r.value(0, 0).toInt())
                die(QStringLiteral("entry numbers of type %1 not unique and gap-free").arg(type));
    }
    for (int d = 0; d < o.desks; ++d) {
        const QString desk = cashapplydata::deskCode(d);
        Cursor r;
        check(c.exec(QStringLiteral("SELECT COUNT(r.cnumrecibo), COUNT(DISTINCT r.cnumrecibo), COALESCE(MAX(CAST(r.cnumrecibo AS BIGINT))"
                                    " - MIN(CAST(r.cnumrecibo AS BIGINT)) + 1, 0), MAX(d.nnumrecibo) - 41 FROM cadefcajas d"
                                    " LEFT JOIN caenctrans r ON r.ccodigocaj = d.ccodigocaj WHERE d.ccodigocaj = ?"),
                     {desk}, &r),
              c, "receipt numbers");
        const qint64 n = r.value(0, 0).toInt();
        for (int k = 1; k < 4; ++k)
            if (r.value(0, k).toInt() != n) die(QStringLiteral("receipt numbers of desk %1 not unique and gap-free").arg(desk));
    }
    const qint64 concepts = whole(c, "SELECT COUNT(*) FROM catransacc WHERE ctipotrans = 'EX'");
    if (whole(c, "SELECT COUNT(DISTINCT nnumconsec) FROM catransacc WHERE ctipotrans = 'EX'") != concepts
        || whole(c, "SELECT COALESCE(MAX(nnumconsec) - MIN(nnumconsec) + 1, 0) FROM catransacc WHERE ctipotrans = 'EX'")
               != concepts)
        die(QStringLiteral("concept consecutives not unique and gap-free"));
}

// N desks, each on its own connection in its own thread, each applying its receipts as
// fast as it can: five-line receipts on members of its own, or three-line receipts all on
// the same fifty; under the shared entry type or each desk under its own.
struct DeskRun {
    double perSecond = 0;
    double p99 = 0;
};
DeskRun runDesks(const QString& pgUri, int perDesk, int desks, bool shared, bool perDeskType) {
    Options o;
    o.desks = desks;
    o.entryTypePerDesk = perDeskType;
    o.members = shared ? 50 : desks * perDesk;
    o.pastReceipts = 2000;
    auto db = freshCopy(pgUri, o);
    std::vector<std::unique_ptr<Connection>> conns;
    for (int d = 0; d < desks; ++d) {
        QString error;
        auto c = Connection::open(pgUri, &error);
        if (!c) die(error);
        check(c->exec(QStringLiteral("SET search_path TO %1").arg(db->schema)), *c, "search_path");
        conns.push_back(std::move(c));
    }
    std::vector<std::vector<double>> times(static_cast<size_t>(desks));
    std::vector<QStringList> refusals(static_cast<size_t>(desks));
    std::latch ready(desks + 1);
    std::vector<std::thread> threads;
    for (int d = 0; d < desks; ++d)
        threads.emplace_back([&, d] {
            Connection& c = *conns[size_t(d)];
            const apply::ApplyDesk desk = cashapplydata::desk(o, d);
            ready.arrive_and_wait();
            for (int k = 0; k < perDesk; ++k) {
                const int member = shared ? (d * 7 + k * 3) % o.members + 1 : d * perDesk + k + 1;
                // A shared member's loans would be paid by the first desk that serves them:
                // the shared run's receipts are the three lines without the loan payments.
                const QString key = QStringLiteral("desk%1").arg(d);
                window::ReceiptCapture capture = shared ? cashapplydata::receipt(o, member, k, key)
                                                        : cashapplydata::receiptWithLoans(o, member, k, 1, key);
                const apply::ReceiptHeader header = cashapplydata::header(member);
                QElapsedTimer t;
                t.start();
                apply::CashTransactionApply a(c, desk);
                apply::ApplyResult r;
                if (a.prepare(capture, header)) r = a.run(capture, header);
                else r.message = QStringLiteral("(refused before its transaction)");
                times[size_t(d)].push_back(double(t.nsecsElapsed()) / 1e6);
                // By message: the loan's number left out.
                static const QRegularExpression loan(QStringLiteral("OP[0-9]+-[0-9]+"));
                if (!r.ok) refusals[size_t(d)] << r.message.section(u'.', 0, 0).replace(loan, QStringLiteral("..."));
            }
        });
    QElapsedTimer wall;
    ready.arrive_and_wait();
    wall.start();
    for (auto& t : threads) t.join();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    std::vector<double> all;
    QMap<QString, int> refused;
    int applied = 0;
    for (int d = 0; d < desks; ++d) {
        all.insert(all.end(), times[size_t(d)].begin(), times[size_t(d)].end());
        for (const QString& m : refusals[size_t(d)]) ++refused[m];
        applied += perDesk - int(refusals[size_t(d)].size());
    }
    checkNumbers(*db->conn, o);
    std::printf("%-10s %-14s %-14s %2d desks  %5d applied  %7.1f receipts/s  median %.1f ms  p99 %.1f ms"
                "  numbers unique and gap-free\n",
                benchdb::postgresLabel(), shared ? "shared members" : "own members", perDeskType ? "type per desk" : "one entry type", desks, applied,
                double(applied) / seconds, percentile(all, 0.5), percentile(all, 0.99));
    for (auto it = refused.constBegin(); it != refused.constEnd(); ++it)
        std::printf("           refused %5d: %s\n", it.value(), qPrintable(it.key()));
    std::fflush(stdout);
    return {double(applied) / seconds, percentile(all, 0.99)};
}

// The goals of the desks at once, on the own members' five-line receipts under the shared
// entry type: 8 desks at least 3 times one desk's receipts a second, and a p99 at 20 desks
// under 250 ms.
constexpr double kEightDesksGoal = 3.0;
constexpr double kTwentyDesksP99Goal = 250;

void manyDesks(const QString& pgUri, int perDesk) {
    cashapplydata::Answers answers;
    Dialogs::install(&answers);
    for (const bool perDeskType : {false, true})
        for (const bool shared : {false, true}) {
            QMap<int, DeskRun> runs;
            for (const int desks : {1, 4, 8, 20}) runs[desks] = runDesks(pgUri, perDesk, desks, shared, perDeskType);
            if (shared || perDeskType) continue;
            const double speedUp = runs[8].perSecond / runs[1].perSecond;
            // `against` holds a figure at most its goal: the goal of at least 3x is held as
            // 3 against the speed-up.
            std::printf("%-10s own members, one entry type: 8 desks %.2fx one desk's receipts a second, goal >= %.0fx %s;"
                        " p99 at 20 desks %.0f ms, goal < %.0f ms %s\n",
                        benchdb::postgresLabel(), speedUp, kEightDesksGoal, benchruns::against(kEightDesksGoal, speedUp),
                        runs[20].p99, kTwentyDesksP99Goal, benchruns::against(runs[20].p99, kTwentyDesksP99Goal));
            std::fflush(stdout);
        }
    Dialogs::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_cashapply";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int receipts = 5000;
    bool sqlite = true, single = true;
    int perDesk = 200;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--receipts") && i + 1 < argc) receipts = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--desk-receipts") && i + 1 < argc)
            perDesk = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--postgresql-only")) sqlite = false;
        else if (a == QLatin1String("--desks-only")) sqlite = single = false;
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else
            die(QStringLiteral("usage: bench_cashapply [postgresql://...] [--receipts N] [--desk-receipts N]"
                               " [--postgresql-only] [--desks-only]"));
    }
    // Many desks at once, on PostgreSQL only: SQLite lets one writer in at a time.
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) {
        if (uri.isEmpty()) {
            if (sqlite) bench(engine, uri, receipts);
            return;
        }
        if (single) bench(engine, uri, receipts);
        manyDesks(uri, perDesk);
    });
    return benchruns::exitStatus();
}
