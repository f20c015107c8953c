// The runs after printing over C marked cheques of one account, each
//   delivery  ChequeDelivery: every applied cheque delivered, the transit lowered once
//   reprint   ChequeReprint: every cheque sent back to printing with the reprint mark
//   renumbering  ChequeRenumbering: every cheque replaced by a new one and annulled, the
//             annulment's reversing entry written (the account prints on continuous forms)
// against a raw contender that sends the same guarded UPDATEs by hand (each must touch
// one row), writes the same new rows by batches and moves the transit balance once. On
// SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL; each contender on a fresh copy, both copies laid before either is timed and
// the two timed back to back, taking turns which goes first. Both must leave equal
// tables. Measured five times (BenchRuns.h).
//
// Usage: bench_chequeruns [postgresql://...] [--cheques N] [--only delivery|reprint|renumbering]
// Target: each run within 1.3x of raw on each engine.
#include "BenchDb.h"
#include "BankBenchData.h"
#include "BenchRuns.h"
#include "BenchTables.h"

#include "core/Dates.h"
#include "formas/banks/delivery/ChequeDelivery.h"
#include "formas/banks/renumbering/ChequeRenumbering.h"
#include "formas/banks/reprint/ChequeReprint.h"
#include "services/GlobalState.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using benchdb::check;
using benchdb::die;

// The same name is spelled out in the INSERT of the account in fresh(), and the two must agree.
const QString kAccount = QStringLiteral("CTA-BENCH");
const QDate kToday(2026, 3, 16);
constexpr qint64 kFirst = 7000;
// First numbers for the new cheques, the annulments and the entries. fresh() stores them as the
// counters, so the process draws the very numbers renumberedRaw computes from these constants. Old
// and new cheques are both of type CKS: from 7000 up, the old ones stay below 20000 for as many as
// 13,000 cheques.
constexpr qint64 kNewFirst = 20000, kAnnulFirst = 1, kEntryFirst = 500;

// The contenders call it again instead of reading the amounts back, so it must give what fresh()
// stored. Cheque 7000 is for 15.40, cheque 7699 for 714.40, and 7700 starts again at 15.40.
Decimal amountOf(qint64 n) { return Decimal(15 + n % 700) + Decimal::fromString(QStringLiteral("0.40")); }

// One starting state serves all three runs: applied cheques in transit, two lines each, and the
// counters at their first numbers. It leaves the global connection pointing at the copy just laid,
// which timed() corrects when several exist.
std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, int cheques) {
    auto db = benchdb::openDb(pgUri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    Transaction t(c);
    check(c.exec(QStringLiteral("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco Nacional', 'S')")), c, "bank");
    // The transit balance starts at 10,000,000. The default 2,000 cheques add up to 699,800.00, so
    // a run that lowers it once ends at 9,300,200.00.
    check(c.exec(QStringLiteral("INSERT INTO bactasbanc (ccodibanca, cctabancar, cbenefbanc, cformconti, ccontorden, nsaldactu, nsaldtran,"
                                " ctipasient, ccodmoneda, nconseccks, nconsancks) VALUES ('01', 'CTA-BENCH', 'Asociación', 'S', 'S', 0,"
                                " 10000000, 'CHQ', '001', ?, ?)"),
                 {kNewFirst, kAnnulFirst}),
          c, "account");
    check(c.exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti)"
                                " VALUES ('CHQ', 'Cheques', 'S', 'S', ?)"),
                 {kEntryFirst}),
          c, "entry type");
    std::vector<Params> rows, lines;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) {
        // Status A with transit mark N is just what the guards of the hand-written UPDATEs ask
        // for; with other values they would touch no row and the raw contender would stop.
        rows.push_back({kAccount, QStringLiteral("CKS"), n, QStringLiteral("PROVEEDOR %1").arg(n), QDateTime(kToday, QTime(9, 30)), amountOf(n),
                        QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("BENCH"), 0, 0, QStringLiteral("Pago proveedor"), QString()});
        // A credit and a debit of the same amount, on accounts that differ, so that sorting by
        // account gives a cheque's lines one definite order.
        for (const char* side : {"CR", "DB"})
            lines.push_back({kAccount, QStringLiteral("CKS"), n, QString::fromLatin1(side) == u"CR" ? QStringLiteral("1-101-01") : QStringLiteral("5-501-01"),
                             QString::fromLatin1(side), amountOf(n), QStringLiteral("FAC-%1").arg(n), QStringLiteral("Detalle"), Decimal(1), QString()});
    }
    QString error;
    // Headers first, then lines; if the headers fail the lines are not tried and error keeps the
    // first message.
    if (!c.insertRows(QStringLiteral("baencadocu"),
                      {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "dfechacrea", "nmontomovi", "cstatusmov", "ctransitom",
                       "cusuariosi", "nnumdocanu", "nnumeorden", "cdescripc1", "cnumoperac"},
                      rows, &error) ||
        !c.insertRows(QStringLiteral("badetadocu"),
                      bankbench::lineColumns(),
                      lines, &error))
        die(error);
    check(t.commit(), c, "commit");
    return db;
}

// Marks the whole range, each cheque with the amount fresh() gave it, and hands it over in one
// call. Any refusal ends the benchmark, because the time would then stand for unfinished work.
void delivered(Connection& c, int cheques) {
    std::vector<delivery::MarkedCheque> marked;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) marked.push_back({n, amountOf(n)});
    if (!delivery::ChequeDelivery(c).run(kAccount, delivery::DeliveryList::NotDelivered, marked, kToday).ok) die(QStringLiteral("delivery"));
}

// The status passed with each cheque is A, as stored by fresh().
void reprinted(Connection& c, int cheques) {
    std::vector<reprint::ListedCheque> marked;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) marked.push_back({n, amountOf(n), QStringLiteral("A")});
    if (!reprint::ChequeReprint(c).run(kAccount, marked).ok) die(QStringLiteral("reprint"));
}

// New numbers go by position in the list, which is why its order matters to the comparison with
// raw.
void renumbered(Connection& c, int cheques) {
    renumbering::RenumberInput in;
    in.account = kAccount;
    // Highest number first, as the raw contender reads them: with 2,000 cheques 8999 becomes 20000
    // and 7000 becomes 21999. Raw's ORDER BY ... DESC must change along with it.
    for (qint64 n = kFirst + cheques - 1; n >= kFirst; --n) in.cheques.push_back(n);
    in.user = QStringLiteral("BENCH");
    in.workingDate = kToday;
    const renumbering::RenumberResult r = renumbering::ChequeRenumbering(c, Installation::fixed({})).run(in);
    if (!r.ok) die(QStringLiteral("renumbering: ") + r.message);
}

// The renumbering by hand: the marked cheques and their lines read once each (raw copies
// the beneficiary, amount and text of each cheque and the old lines it reverses, as the
// run does), the old cheques annulled one by one (each must touch one row), the new
// cheques, annulments, their lines and the annulments' entries by batches, the counters
// and the transit once.
void renumberedRaw(Connection& c, int cheques) {
    // All reads and writes below share one transaction, so a failed step leaves no cheque half
    // renumbered.
    Transaction t(c);
    // The creation stamp of the new documents. tables() does not select that column, since the two
    // contenders run at different moments.
    const QDateTime now = c.serverNow();
    const QDateTime entryDate(kToday, QTime::currentTime());
    const qint64 last = kFirst + cheques - 1;
    Cursor heads, oldLines;
    // The row count is part of the check: with fewer cheques than asked for, the numbers computed
    // by position would no longer match the process's. Both queries sort by cheque number
    // downwards, so the loop can pair lines with cheques in one pass.
    check(c.exec(QStringLiteral("SELECT nnumdocume, cbenefbanc, nmontomovi, cdescripc1 FROM baencadocu WHERE cctabancar = ?"
                                " AND ctipodocum = 'CKS' AND nnumdocume BETWEEN ? AND ? ORDER BY nnumdocume DESC"),
                 {kAccount, kFirst, last}, &heads) &&
              heads.rowCount() == cheques &&
              c.exec(QStringLiteral("SELECT nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, ccodcentro"
                                    " FROM badetadocu WHERE cctabancar = ? AND ctipodocum = 'CKS' AND nnumdocume BETWEEN ? AND ?"
                                    " ORDER BY nnumdocume DESC, ccuentacon"),
                     {kAccount, kFirst, last}, &oldLines),
          c, "read");
    // Inside this function fresh is the list of new cheques and hides the function of that name.
    // The rows gather here and are written after the loop in six batches.
    std::vector<Params> fresh, annulled, freshLines, annulLines, entries, entryLines;
    Decimal total;
    int at = 0;  // the first of the cheque's old lines
    for (int k = 0; k < heads.rowCount(); ++k) {
        const qint64 old = heads.value(k, 0).toInt();
        // The position gives all three numbers: the first cheque read, k = 0, gets new cheque
        // 20000, annulment 1 and entry 0000000500.
        const qint64 n = kNewFirst + k, a = kAnnulFirst + k;
        const QString entry = QStringLiteral("%1").arg(kEntryFirst + k, 10, 10, QLatin1Char('0'));
        // The status in the WHERE clause is the guard: a cheque that is no longer applied gives
        // zero rows and ends the run. The old cheque keeps the number of its annulment in
        // nnumdocanu.
        check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'U', nnumdocanu = ? WHERE cctabancar = ? AND ctipodocum = 'CKS'"
                                    " AND nnumdocume = ? AND cstatusmov = 'A'"),
                     {a, kAccount, old}) &&
                  c.rowsAffected() == 1,
              c, "annul");
        const Decimal amount = heads.value(k, 2).toDecimal().rounded(2);
        // Added up for the single UPDATE of the account after the loop.
        total += amount;
        const QString who = heads.value(k, 1).toString().trimmed();
        const QString text = heads.value(k, 3).toString().trimmed();
        // Builds the 25 values that a new cheque and an annulment have in common, in the order of
        // the header list further down; a column added there needs its value at the same place
        // here. Beneficiary, amount and stamp are captured from the current cheque.
        auto head = [&](const QString& type, qint64 number, const QString& first, const QString& status, const QString& transit,
                        const QString& user, const QString& entryType, const QString& entryNumber) {
            return Params{kAccount, type, number, 0, who, Value(), Value(), Value(), now, amount, first, QString(), status, transit,
                          QStringLiteral("BENCH"), QString(), QString(), 0, 0, 0, QStringLiteral("N"), user, entryType, entryNumber, QString()};
        };
        Params h = head(QStringLiteral("CKS"), n, text, QStringLiteral("N"), QStringLiteral("N"), QString(), QString(), QString());
        // New cheques carry two more values than annulments, for cidasociad and cnumoperac, which
        // their insert appends to the header list. That is why the two kinds go in separate
        // batches.
        h.insert(h.end(), {QStringLiteral(" "), QString()});
        fresh.push_back(std::move(h));
        // The old text is appended after arg() has run, so a percent sign in it is not taken for a
        // placeholder. The first annulment reads "RENUMERADO CON CKS No. 20000.  Pago proveedor".
        annulled.push_back(head(QStringLiteral("CKA"), a, QStringLiteral("RENUMERADO CON CKS No. %1.  ").arg(n) + text, QStringLiteral("A"),
                                QString(), QStringLiteral("BENCH"), QStringLiteral("CHQ"), entry));
        // The annulment's entry starts in status N. Some unused columns get a single space and
        // others an empty text; the two are different values to the comparison, so they cannot be
        // swapped freely.
        entries.push_back({entry, QStringLiteral("Asiento de anulación del cheque %1 de la Cuenta %2").arg(old).arg(kAccount), QString(), entryDate,
                           QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("BENCH"), QStringLiteral("CHQ"), QStringLiteral(" "),
                           QStringLiteral(" "), entryDate, Value(), Value(), QStringLiteral(" "), QStringLiteral("S"), QStringLiteral("N")});
        // Takes the lines of the current cheque and leaves at on the first line of the next one.
        // It depends on both cursors running in the same descending order.
        for (; at < oldLines.rowCount() && oldLines.value(at, 0).toInt() == old; ++at) {
            const QString ledger = oldLines.value(at, 1).toString().trimmed();
            const QString side = oldLines.value(at, 2).toString().trimmed();
            // The annulment and its entry undo the cheque, so a debit turns into a credit and any
            // other side into a debit.
            const QString reversed = side == u"DB" ? QStringLiteral("CR") : QStringLiteral("DB");
            const Decimal lineAmount = oldLines.value(at, 3).toDecimal().rounded(2);
            const QString detail = oldLines.value(at, 5).toString().trimmed();
            const Decimal rate = oldLines.value(at, 6).toDecimal().rounded(2);
            const QString centre = oldLines.value(at, 7).toString();
            // Each old line yields three. The new cheque keeps the side and refers to itself: the
            // debit of cheque 8999, 614.40, becomes a debit with reference CKS-20000.
            freshLines.push_back({n, ledger, side, lineAmount, QStringLiteral("CKS-%1").arg(n), detail, QStringLiteral("CKS"), kAccount, rate, centre});
            // The annulment takes the opposite side but keeps the old reference, FAC-8999 in that
            // example.
            annulLines.push_back({a, ledger, reversed, lineAmount, oldLines.value(at, 4).toString().trimmed(), detail, QStringLiteral("CKA"),
                                  kAccount, rate, centre});
            // The entry is reversed as well, refers to the annulment as CKA-1 and has its rate
            // fixed at 1, whatever rate the old line had.
            entryLines.push_back({entry, ledger, reversed, lineAmount, QStringLiteral("CKA-%1").arg(a), detail, QStringLiteral("CHQ"),
                                  Decimal(1), QString(), QStringLiteral(" ")});
        }
    }
    // Shared by new cheques and annulments, in the order in which head() lists its values.
    const QStringList header = {"cctabancar", "ctipodocum", "nnumdocume", "nnumeorden", "cbenefbanc", "dfechaapli", "dfechamodi", "dfechaconc",
                                "dfechacrea", "nmontomovi", "cdescripc1", "cdescripc2", "cstatusmov", "ctransitom", "cusuariosi", "cusumodifi",
                                "cusuaconci", "nnumdocanu", "ntipocamco", "ntipocamve", "cmovextern", "cusuaplica", "ctipasient", "cnumasient",
                                "ccodprovee"};
    const QStringList line = {"nnumdocume", "ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer", "cdetalleli", "ctipodocum", "cctabancar",
                              "ntipocambi", "ccodcentro"};
    QString error;
    // The chain stops at the first batch that fails, and each set of documents goes in before its
    // own lines.
    check(c.insertRows(QStringLiteral("baencadocu"), header + QStringList{"cidasociad", "cnumoperac"}, fresh, &error) &&
              c.insertRows(QStringLiteral("badetadocu"), line, freshLines, &error) &&
              c.insertRows(QStringLiteral("baencadocu"), header, annulled, &error) &&
              c.insertRows(QStringLiteral("badetadocu"), line, annulLines, &error) &&
              c.insertRows(QStringLiteral("coasientos"),
                           {"cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "cstatusasi", "cmarcadoas", "cusuariosi", "ctipasient",
                            "cusumodifi", "cusuaplica", "dfechacrea", "dfechamodi", "dfechaapli", "ccodsucurs", "casieforan", "cautomodif"},
                           entries, &error) &&
              c.insertRows(QStringLiteral("codesgnoapli"),
                           {"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer", "cdetalleli", "ctipasient", "ntipocambi",
                            "cidasociad", "ccodcentro"},
                           entryLines, &error),
          c, "rows");
    // The counters are left at the first unused numbers: after 2,000 cheques 22000 for cheques and
    // 2001 for annulments, and 2500 for entries in the next statement.
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET nconseccks = ?, nconsancks = ?, nsaldtran = nsaldtran - ? WHERE cctabancar = ?"),
                 {kNewFirst + cheques, kAnnulFirst + cheques, total, kAccount}),
          c, "account");
    check(c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = ? WHERE ctipasient = 'CHQ'"), {kEntryFirst + cheques}), c, "entry type");
    check(t.commit(), c, "commit");
}

// The same guarded writes sent by hand, the transit moved once.
void byHand(Connection& c, int cheques, const QString& sql, const Value& first, int sign) {
    // The statement passed in must take its placeholders in a fixed order: an optional first
    // value, then account, document type and cheque number.
    Transaction t(c);
    Decimal total;
    for (qint64 n = kFirst; n < kFirst + cheques; ++n) {
        Params p;
        // A null first value means the statement has no leading placeholder, so nothing is bound
        // for it; binding a null would shift the other three.
        if (!first.isNull()) p.push_back(first);
        p.insert(p.end(), {kAccount, QStringLiteral("CKS"), n});
        // One row exactly: zero means that the guard in the WHERE clause refused the cheque.
        check(c.exec(sql, p) && c.rowsAffected() == 1, c, "cheque");
        total += amountOf(n);
    }
    // With sign -1 a negative total is added, which lowers the balance.
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldtran = nsaldtran + ? WHERE cctabancar = ?"), {Decimal(sign) * total, kAccount}), c,
          "transit");
    check(t.commit(), c, "commit");
}
// The delivery date is one of the columns tables() compares, so it is the working date at midnight
// and not the time of the run. The guard on ctransitom keeps a delivered cheque from being counted
// out of transit twice.
void deliveredRaw(Connection& c, int cheques) {
    byHand(c, cheques,
           QStringLiteral("UPDATE baencadocu SET ctransitom = 'S', dfechaentr = ? WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                          " AND cstatusmov = 'A' AND ctransitom = 'N'"),
           QDateTime(kToday, QTime(0, 0)), -1);
}
// Passes a null first value, as its statement has only the three common placeholders. Setting
// status N makes the guard on A refuse the same cheque a second time.
void reprintedRaw(Connection& c, int cheques) {
    byHand(c, cheques,
           QStringLiteral("UPDATE baencadocu SET cstatusmov = 'N', creimprime = 'R' WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"
                          " AND cstatusmov = 'A'"),
           Value(), -1);
}

using bankbench::Timing;

// A fresh copy ready for one contender: the tables' shapes, which a workstation's
// connection reads once per session, read before the clock starts.
std::unique_ptr<benchdb::Db> ready(const QString& pgUri, int cheques) {
    auto db = fresh(pgUri, cheques);
    // The tables the three runs write to. The results are dropped, as the calls matter only for
    // what the connection remembers; both contenders' copies get them, so neither pays for them
    // under the clock.
    for (const char* table : {"baencadocu", "badetadocu", "coasientos", "codesgnoapli", "bactasbanc", "cotipasien"}) {
        db->conn->tableColumns(QString::fromLatin1(table));
        db->conn->textWidths(QString::fromLatin1(table));
        db->conn->numericWidths(QString::fromLatin1(table));
    }
    return db;
}

Timing timed(benchdb::Db& db, int cheques, void (*contender)(Connection&, int)) {
    // Two copies are alive at once and fresh() left the global on the one laid last. Without this
    // line code that reads the global would work on the wrong copy for one of the contenders.
    globalsForUpdate().vpbn_conexionqx = db.conn.get();
    const benchruns::Counter counter(*db.conn);
    QElapsedTimer clock;
    clock.start();
    contender(*db.conn, cheques);
    // The clock is read first, as a braced list is evaluated in order. The tables field stays
    // empty, since bench() compares the copies itself once both are timed.
    return {clock.nsecsElapsed() / 1e9, counter.per(cheques), QString()};
}

// One set of queries covers all three runs. Columns stamped from the clock, such as dfechacrea and
// dfechaasie, are left out because they would differ between equal runs. The ordering makes the
// text independent of how each contender inserted its rows.
QString tables(Connection& c) {
    return benchtables::rowsText(
        c, {"SELECT ctipodocum, nnumdocume, cstatusmov, ctransitom, dfechaentr, creimprime, nnumdocanu, cbenefbanc, nmontomovi,"
            " cdescripc1, cdescripc2, cusuariosi, cusuaplica, ctipasient, cnumasient, ccodprovee, cidasociad, cnumoperac, nnumeorden"
            " FROM baencadocu ORDER BY ctipodocum, nnumdocume",
            "SELECT ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, ccodcentro"
            " FROM badetadocu ORDER BY ctipodocum, nnumdocume, ccuentacon",
            "SELECT ctipasient, cnumasient, cdescrip01, cdescrip02, cstatusasi, cmarcadoas, cusuariosi, casieforan FROM coasientos"
            " ORDER BY ctipasient, cnumasient",
            "SELECT cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, cidasociad, ccodcentro"
            " FROM codesgnoapli ORDER BY cnumasient, ccuentacon",
            "SELECT nsaldtran, nsaldactu, nconseccks, nconsancks FROM bactasbanc", "SELECT nconsecuti FROM cotipasien"});
}

// Each measurement lays both copies first and times the two contenders back to back, the
// run first in even measurements and raw first in odd ones, so that a load that comes and
// goes on the machine falls on both alike.
void bench(const char* engine, const QString& pgUri, int cheques, const QString& only) {
    // Pairs each process with its raw counterpart; the label is printed and is also the word
    // --only accepts.
    const struct { const char* label; void (*run)(Connection&, int); void (*raw)(Connection&, int); } runs[] = {
        {"delivery", delivered, deliveredRaw}, {"reprint", reprinted, reprintedRaw}, {"renumbering", renumbered, renumberedRaw}};
    for (const auto& r : runs) {
        if (!only.isEmpty() && only != QLatin1String(r.label)) continue;
        std::vector<benchruns::Measure> measures;
        for (int k = 0; k < benchruns::runs(); ++k) {
            // Both copies live until the end of the iteration, so that they can be compared after
            // both clocks have stopped.
            auto runDb = ready(pgUri, cheques);
            auto rawDb = ready(pgUri, cheques);
            Timing run, raw;
            if (k % 2 == 0) {
                run = timed(*runDb, cheques, r.run);
                raw = timed(*rawDb, cheques, r.raw);
            } else {
                raw = timed(*rawDb, cheques, r.raw);
                run = timed(*runDb, cheques, r.run);
            }
            // Cleared before the two copies are destroyed at the end of the iteration, so that the
            // global never points at a closed connection.
            globalsForUpdate().vpbn_conexionqx = nullptr;
            // Runs outside both timings and before any result is printed; a difference ends the
            // benchmark.
            benchtables::dieOnDifference(engine, tables(*runDb->conn), tables(*rawDb->conn));
            std::printf("%-10s %-9s %5d cheques  run %7.3f s  raw %7.3f s  ratio %.2fx%s\n", engine, r.label, cheques, run.seconds, raw.seconds,
                        run.seconds / raw.seconds, k % 2 == 0 ? "" : "  (raw first)");
            std::fflush(stdout);
            measures.push_back({run.seconds, raw.seconds, run.cost, raw.cost});
        }
        // Called once per run type, after all its measurements. A non-empty URI marks PostgreSQL
        // and 1.3 is the target ratio.
        benchruns::summary(engine, r.label, "a cheque", measures, !pgUri.isEmpty(), 1.3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // As the application does at its start (a date made or read otherwise asks the C
    // library for the zone each time, a look at the zone's file on disk).
    dates::pinLocalTimeZone();
    benchdb::g_program = "bench_chequeruns";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int cheques = 2000;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // An option given last without a value falls through to the usage message.
        if (a == QLatin1String("--cheques") && i + 1 < argc) cheques = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--only") && i + 1 < argc) only = QString::fromLocal8Bit(argv[++i]);
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_chequeruns [postgresql://...] [--cheques N] [--only delivery|reprint|renumbering]"));
    }
    // The printed cost is per cheque, so at least one is needed. Text that is no number turns into
    // 0 in toInt and is refused here too.
    if (cheques < 1) die(QStringLiteral("--cheques must be at least 1"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, cheques, only); });
    return benchruns::exitStatus();
}
