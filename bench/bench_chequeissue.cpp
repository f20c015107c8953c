// The issue of pending cheques to text files on one account: C cheques of two lines in
// status "N" of a continuous-form account whose cheques take their entry at print, over E
// entries of the entry type already stored (the counter lagging behind them), each
//   run   ChequeIssue (one transaction: each cheque claimed, its lines, the entry under
//         the highest stored number + 1, the document applied with its entry and the
//         transit raised, every page composed; then one text file per cheque)
//   raw   the same rows written by hand: the cheques and lines read once, the highest
//         number read once, the entries buffered and written in two batches, the
//         documents, the counter and the transit updated, the same text files
// On SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI, on
// PostgreSQL (a private schema); each contender on a fresh copy. Both must leave equal
// tables (times of day left out) and files. Measured five times (BenchRuns.h).
//
// Usage: bench_chequeissue [postgresql://...] [--cheques N] [--entries N]
// Target: the run within 1.3x of raw on each engine.
#include "BenchDb.h"
#include "BankBenchData.h"
#include "BenchRuns.h"
#include "BenchTables.h"

#include "clases/print/cDOSPrint.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "formas/banks/cheques/ChequeTextFile.h"
#include "services/GlobalState.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using benchdb::check;
using benchdb::die;

// The setup SQL in fresh() spells the same account and the bank '01' as literals, so a change here
// must be made there too.
const QString kAccount = QStringLiteral("CTA-BENCH");
const QString kUser = QStringLiteral("BENCH");
const QDate kToday(2026, 3, 16);
constexpr qint64 kFirstCheque = 7000;

// Amounts run from 15.40 to 714.40 and repeat every 700 cheques: 7000 % 700 is 0, so cheque 7000
// is for 15.40 and cheque 7001 for 16.40. The cents come from a string, which keeps them exact.
Decimal amountOf(qint64 n) { return Decimal(15 + n % 700) + Decimal::fromString(QStringLiteral("0.40")); }

// Lays the complete starting state and points the program's globals at the new connection. The
// returned Db owns that connection, so it must stay alive while a contender runs.
std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, int cheques, int entries) {
    auto db = benchdb::openDb(pgUri);
    Connection& c = *db->conn;
    auto& g = globalsForUpdate();
    g.vpbn_conexionqx = &c;
    g.vpbc_codusuario = kUser;
    g.vpbdfechahoy = kToday;
    Transaction t(c);
    // The UPDATE of coparametr in the list below needs a row to work on, so one is added when the
    // table is empty; either way the local currency ends as '001'.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
        check(c.exec(QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES ('001')")), c, "parameters");
    // Three values here are relied on further down. The type CHQ starts with its counter at 10,
    // far behind the stored entries. The currency is named Colones because throughRaw writes that
    // word into each entry's description. Both ledger accounts are in cocatalogo, which throughRaw
    // joins for the names on the page.
    for (const char* sql : {
             "UPDATE coparametr SET cmonelocal = '001'",
             "UPDATE comoneda SET cdescmoned = 'Colones' WHERE ccodmoneda = '001'",
             "INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco Nacional', 'S')",
             "INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 10)",
             "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, ctipasient, cformconti, cgenasicon, caplasiban,"
             " ccontorden, nsaldactu, nsaldtran) VALUES ('01', 'CTA-BENCH', '001', 'Asociación', 'CHQ', 'S', 'S', 'N', 'S', 0, 0)",
             "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01', 'Banco', 'S')",
             "INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('5-501-01', 'Gastos', 'S')",
         })
        check(c.exec(QString::fromUtf8(sql)), c, "setup");
    // The entries already stored under the type.
    std::vector<Params> stored;
    const QDateTime when(QDate(2025, 6, 1), QTime(9, 0));
    QString error;
    for (int i = 1; i <= entries; ++i) {
        // Status A sets the old entries apart from the new ones: state() reads only status N, so
        // it does not have to compare a million unchanged rows.
        stored.push_back({JournalEntryWriter::padNumber(i), QStringLiteral("CHQ"), QStringLiteral("Asiento anterior"), when, when,
                          QStringLiteral("A")});
        // Batches of 20,000 keep the memory held at once bounded, and the second test sends the
        // last short one: 50,000 entries go as 20,000, 20,000 and 10,000. With no entries the loop
        // never runs.
        if (stored.size() == 20000 || i == entries) {
            if (!c.insertRows(QStringLiteral("coasientos"), {"cnumasient", "ctipasient", "cdescrip01", "dfechaasie", "dfechacrea", "cstatusasi"},
                              stored, &error))
                die(error);
            stored.clear();
        }
    }
    std::vector<Params> headers, lines;
    for (qint64 n = kFirstCheque; n < kFirstCheque + cheques; ++n) {
        // Status N is what throughRaw selects by, and the two description halves, "Pago de" and
        // "servicios", are joined again into the entry's text.
        headers.push_back({kAccount, QStringLiteral("CKS"), n, QStringLiteral("PROVEEDOR %1").arg(n), QDateTime(QDate(2026, 3, 10), QTime(9, 30)),
                           amountOf(n), QStringLiteral("Pago de"), QStringLiteral("servicios"), QStringLiteral("N"), kUser, 0, 0, QString(),
                           QStringLiteral("CHQ")});
        // A credit to the bank and a debit to the expense account for the same amount, so each
        // cheque's entry balances. The values follow the order of bankbench::lineColumns().
        lines.push_back({kAccount, QStringLiteral("CKS"), n, QStringLiteral("1-101-01"), QStringLiteral("CR"), amountOf(n), QStringLiteral("REF"),
                         QStringLiteral("Banco"), 1, QString()});
        lines.push_back({kAccount, QStringLiteral("CKS"), n, QStringLiteral("5-501-01"), QStringLiteral("DB"), amountOf(n),
                         QStringLiteral("FAC-%1").arg(n), QStringLiteral("Gasto"), 1, QString()});
    }
    // The lines are tried only if the headers went in, so the error reported is that of the first
    // failure.
    if (!c.insertRows(QStringLiteral("baencadocu"),
                      {"cctabancar", "ctipodocum", "nnumdocume", "cbenefbanc", "dfechacrea", "nmontomovi", "cdescripc1", "cdescripc2",
                       "cstatusmov", "cusuariosi", "nnumdocanu", "nnumeorden", "cnumoperac", "ctipasient"},
                      headers, &error) ||
        !c.insertRows(QStringLiteral("badetadocu"),
                      bankbench::lineColumns(),
                      lines, &error))
        die(error);
    // Everything laid above is committed before the tables are analyzed and a contender opens its
    // own transaction.
    check(t.commit(), c, "commit");
    benchdb::analyzeLoaded(c);
    return db;
}

std::vector<qint64> chequeNumbers(int cheques) { return bankbench::numbersFrom(kFirstCheque, cheques); }

// Answers the issue's question about the default layout with a fixed no, so that a run needs
// nobody at the screen.
class Never final : public cheques::IssueQuestions {
public:
    bool useDefaultLayout() override { return false; }
};

// Gives the issue the same account, cheques, user and working date that throughRaw uses; any
// difference in them would show in the tables or the files.
void throughProcess(Connection& c, int cheques, const QString& folder) {
    cheques::IssueInput in;
    in.bank = QStringLiteral("01");
    in.bankName = QStringLiteral("Banco Nacional");
    in.account = kAccount;
    in.cheques = chequeNumbers(cheques);
    in.toFiles = true;
    in.folder = folder;
    in.user = kUser;
    in.workingDate = kToday;
    Never never;
    const cheques::IssueResult r = cheques::ChequeIssue(c, Installation::fixed(QString())).run(in, never);
    // Partial success counts as failure: each cheque must be issued and no notice raised,
    // otherwise the time would stand for less work than raw's.
    if (!r.ok || int(r.issued.size()) != cheques || !r.notices.isEmpty())
        die(QStringLiteral("issue: ") + r.message + r.notices.join(u' '));
}

// The raw contender: the same rows and files by hand.
void throughRaw(Connection& c, int cheques, const QString& folder) {
    check(c.begin(), c, "begin");
    Cursor heads, lines, highest, counter;
    // Ordered by cheque number, as the lines query below is, so that one pass over both cursors
    // can match them.
    check(c.exec(QStringLiteral("SELECT nnumdocume, dfechacrea, cbenefbanc, nmontomovi, cdescripc1, cdescripc2 FROM baencadocu WHERE cctabancar = ?"
                                " AND ctipodocum = 'CKS' AND cstatusmov = 'N' ORDER BY nnumdocume"),
                 {kAccount}, &heads),
          c, "cheques");
    // The first sort key pairs the lines with their cheques. Within a cheque debits come before
    // credits, then by account, and the lines reach the text file in that order, so it bears on
    // whether the files are equal. The join fetches the account's name for the page.
    check(c.exec(QStringLiteral("SELECT d.nnumdocume, d.ccuentacon, d.ctipomovim, d.nmontomovi, d.cdocurefer, d.cdetalleli, k.cdescripci"
                                " FROM badetadocu d JOIN cocatalogo k ON k.ccuentacon = d.ccuentacon WHERE d.cctabancar = ? AND d.ctipodocum = 'CKS'"
                                " ORDER BY d.nnumdocume, CASE WHEN d.ctipomovim = 'DB' THEN 0 ELSE 1 END, d.ccuentacon"),
                 {kAccount}, &lines),
          c, "lines");
    check(c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"), {}, &counter), c, "counter");
    // Entry numbers are text, so taking the last one in text order as the highest depends on
    // padNumber giving them all the same width.
    check(c.exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = 'CHQ' ORDER BY cnumasient DESC LIMIT 1"), {}, &highest),
          c, "highest");
    // The greater of the type's counter and the highest stored number plus one. With 1,000,000
    // entries and the counter at 10 it is 1,000,001; with no entries it is 10.
    qint64 next = std::max(counter.value(0, 0).toInt(), highest.isEmpty() ? 0 : highest.value(0, 0).toString().toLongLong() + 1);
    JournalEntryWriter entries(c);
    Decimal transit;
    const QDateTime applied(kToday, QTime::currentTime());
    // What a text file needs, kept in memory until the transaction is committed, because the files
    // are written only after that.
    struct Page {
        cheques::ChequeData data;
        std::vector<cheques::DetailLine> lines;
        QString entry;
    };
    std::vector<Page> pages;
    // Runs on across all cheques and is never reset, so the lines are walked once in total.
    int l = 0;
    // Each cheque takes the next number, so after the loop next is the first unused one and can be
    // stored as the counter.
    for (int i = 0; i < heads.rowCount(); ++i, ++next) {
        Page p;
        p.data.nnumdocume = heads.value(i, 0).toInt();
        p.data.date = heads.value(i, 1).toDateTime().date();
        p.data.cbenefbanc = heads.value(i, 2).toString().trimmed();
        p.data.nmontomovi = heads.value(i, 3).toDecimal();
        p.data.cdescripc1 = heads.value(i, 4).toString();
        p.data.cdescripc2 = heads.value(i, 5).toString();
        p.entry = JournalEntryWriter::padNumber(next);
        NewEntry e;
        e.ctipasient = QStringLiteral("CHQ");
        // state() compares this text, so it must match the issue's letter for letter. For cheque
        // 7000 it is "Pago deservicios.Institución 01-CTA-BENCH, CKS(7000), Moneda: Colones"; the
        // halves are joined without a space.
        e.description = (p.data.cdescripc1 + p.data.cdescripc2).trimmed() + QStringLiteral(".Institución 01-") + kAccount +
                        QStringLiteral(", CKS(") + QString::number(p.data.nnumdocume) + QStringLiteral("), Moneda: Colones");
        e.dfechaasie = e.dfechacrea = applied;
        e.cusuariosi = kUser;
        // Takes lines while they belong to the current cheque. A line whose cheque is missing from
        // heads would stop l there and leave all later cheques without lines; fresh() avoids that
        // by giving every cheque status N.
        for (; l < lines.rowCount() && lines.value(l, 0).toInt() == p.data.nnumdocume; ++l) {
            EntryLine el;
            el.ccuentacon = lines.value(l, 1).toString().trimmed();
            el.ctipomovim = lines.value(l, 2).toString().trimmed();
            el.nmontomovi = lines.value(l, 3).toDecimal();
            el.cdocurefer = lines.value(l, 4).toString().trimmed().left(25);
            el.cdetalleli = lines.value(l, 5).toString().trimmed();
            el.ntipocambi = Decimal(1);
            e.lines.push_back(el);
            // The third value is the debit flag. The page and the entry are filled from the same
            // line, so their accounts, sides and amounts agree.
            p.lines.push_back({el.ccuentacon, lines.value(l, 6).toString().trimmed(), el.ctipomovim == u"DB", el.nmontomovi});
        }
        // The number is chosen here and not by the writer. The entry is only buffered at this
        // point; the flush after the loop writes it.
        if (const auto r = entries.bufferUnder(e, p.entry); !r.ok) die(QStringLiteral("raw entry: ") + r.message);
        check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A', cusuaplica = ?, dfechaapli = ?, ctipasient = 'CHQ', cnumasient = ?"
                                    " WHERE cctabancar = ? AND ctipodocum = 'CKS' AND nnumdocume = ?"),
                     {kUser, applied, p.entry, kAccount, p.data.nnumdocume}),
              c, "cheque");
        // Summed here so that the account's transit balance needs a single UPDATE at the end.
        transit += p.data.nmontomovi;
        pages.push_back(std::move(p));
    }
    // Must come before the commit, or the cheques would be committed with entry numbers whose
    // entries are not in the tables.
    if (const auto r = entries.flushUnder(); !r.ok) die(QStringLiteral("raw entries: ") + r.message);
    // With 2,000 cheques numbered from 1,000,001 the counter becomes 1,002,001.
    check(c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = ? WHERE ctipasient = 'CHQ'"), {next}), c, "counter");
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET nsaldtran = nsaldtran + ? WHERE cctabancar = ?"), {transit, kAccount}), c, "transit");
    check(c.commit(), c, "commit");
    cheques::FieldSettings s;
    s.user = kUser;
    // Composed from the kept pages with no further query, after the commit, so a file never exists
    // for a cheque whose update was rolled back.
    for (const Page& p : pages) {
        QString error;
        if (!cheques::imprimir_archivo(p.data, p.lines, s, p.entry, folder, &error)) die(error);
    }
}

// Condenses what a contender left behind into one text: the rows of the touched tables, then the
// number of files and a hash over them. Dates are not selected, since the two contenders stamp
// different times. Each many-row query is ordered, so that equal tables give equal text.
QString state(Connection& c, const QString& folder) {
    const QString out = benchtables::rowsText(
        c, {"SELECT nnumdocume, cstatusmov, cusuaplica, ctipasient, cnumasient FROM baencadocu ORDER BY nnumdocume",
            "SELECT cnumasient, cdescrip01, cstatusasi, cusuariosi FROM coasientos WHERE cstatusasi = 'N' ORDER BY cnumasient",
            "SELECT cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli FROM codesgnoapli ORDER BY cnumasient, ctipomovim",
            "SELECT nsaldtran FROM bactasbanc", "SELECT nconsecuti FROM cotipasien"});
    QCryptographicHash files(QCryptographicHash::Sha1);
    QStringList names;
    // The directory yields files in no set order, so the names are sorted before hashing.
    for (QDirIterator it(folder, {QStringLiteral("*.TXT")}, QDir::Files); it.hasNext();) names << it.next();
    names.sort();
    for (const QString& name : names) {
        QFile f(name);
        // Only the bare file name enters the hash, because each contender writes to its own
        // temporary folder and full paths would always differ.
        if (f.open(QIODevice::ReadOnly)) files.addData(QFileInfo(name).fileName().toUtf8() + f.readAll());
    }
    return out + QString::number(names.size()) + QStringLiteral(" files ") + QString::fromLatin1(files.result().toHex());
}

using bankbench::Timing;

// Lays a copy, runs one contender on it and takes its state. Only the contender's call lies
// between the clock's start and its reading; laying the data and comparing it cost nothing in the
// result.
Timing timed(const QString& pgUri, int cheques, int entries, void (*contender)(Connection&, int, const QString&)) {
    auto db = fresh(pgUri, cheques, entries);
    QTemporaryDir folder;
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer clock;
    clock.start();
    contender(*db->conn, cheques, folder.path());
    // A braced list is evaluated from left to right, so the clock is read before the counter is
    // asked.
    Timing t{clock.nsecsElapsed() / 1e9, counter.per(cheques), QString()};
    // Read before returning, because the temporary folder is deleted with its files when it goes
    // out of scope.
    t.tables = state(*db->conn, folder.path());
    return t;
}

void bench(const char* engine, const QString& pgUri, int cheques, int entries) {
    std::vector<benchruns::Measure> measures;
    std::vector<double> perCheque;
    for (int k = 0; k < benchruns::runs(); ++k) {
        const Timing run = timed(pgUri, cheques, entries, throughProcess);
        const Timing raw = timed(pgUri, cheques, entries, throughRaw);
        // Checked before the times are printed, so no ratio appears for contenders that did
        // different work.
        benchtables::dieOnDifference(engine, run.tables, raw.tables);
        std::printf("%-10s %5d cheques over %d entries  issue %7.3f s (%.3f ms a cheque)  raw %7.3f s  ratio %.2fx\n", engine, cheques, entries,
                    run.seconds, run.seconds * 1000 / cheques, raw.seconds, run.seconds / raw.seconds);
        std::fflush(stdout);
        // Seconds to milliseconds a cheque: 3 s over 2,000 cheques is 3 * 1000 / 2000 = 1.5 ms.
        perCheque.push_back(run.seconds * 1000 / cheques);
        measures.push_back({run.seconds, raw.seconds, run.cost, raw.cost});
    }
    std::printf("%-10s median %.3f ms a cheque\n", engine, benchruns::median(perCheque));
    // 1.3 is the target ratio, and a non-empty URI marks the engine as PostgreSQL.
    benchruns::summary(engine, "issue", "a cheque", measures, !pgUri.isEmpty(), 1.3);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_chequeissue";
    // Empty when the variable is not set; a URI among the arguments takes its place.
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int cheques = 2000, entries = 1000000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--cheques") && i + 1 < argc) cheques = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--entries") && i + 1 < argc) entries = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_chequeissue [postgresql://...] [--cheques N] [--entries N]"));
    }
    // The times are divided by the number of cheques, so zero is refused. A --cheques value that
    // is no number becomes 0 in toInt and is refused here as well.
    if (cheques < 1 || entries < 0) die(QStringLiteral("--cheques must be at least 1 and --entries not negative"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, cheques, entries); });
    return benchruns::exitStatus();
}
