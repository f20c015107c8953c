// A month's bank reconciliation of one account: its calculation, then its firm close,
//   run   ReconciliationCalculation (as the screen shows the balances), then
//         ReconciliationClose (checks, the claimed account, the printout step with the
//         archive of the book items, the reconciliation of the matched and equalised
//         items, the archive of the bank items, the month's balances, the next month)
//   raw   the set-based statements that make the same reads and writes, by hand
// over an account whose January and February were closed first (their outstanding items
// carried into March) and a March of about 20,000 movements: matched pairs, documents and
// statement lines outstanding, pairs that differ (half of them adjusted) and documents
// annulled in April. Each contender works on a fresh copy; both must leave the same
// tables. On SQLite (a temporary file) and, when VELNOR_TEST_PG or argv[1] holds a URI,
// on PostgreSQL. Measured five times (BenchRuns.h).
//
// Usage: bench_reconciliation [postgresql://...] [--movements N]
#include "BenchDb.h"
#include "BenchRuns.h"
#include "formas/banks/reconciliation/ReconciliationClose.h"
#include "db/RowClaim.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using benchdb::check;
using benchdb::die;
using namespace reconciliation;

// Both contenders and the seeding use this one account, and the SQL literals in fresh() spell the
// same name, so a change here has to be made there too.
const QString kAccount = QStringLiteral("CTA-BENCH");
// Indexed by number % 4 while seeding, so document 321 becomes a DEP and 322 an NCR. DEP and NCR
// add to the balances computed below, CKS and NDB subtract. None of the four has an A as third
// letter, which is how the SQL tells an annulling document apart.
const QStringList kTypes = {QStringLiteral("CKS"), QStringLiteral("DEP"), QStringLiteral("NCR"), QStringLiteral("NDB")};

// Answers every question of the close with yes so that it runs unattended. The last message told
// is kept, because closeWithProcess prints it when the close does not commit.
class Yes final : public CloseQuestions {
public:
    bool ask(const Dialogs::Message&) override { return true; }
    void tell(const Dialogs::Message& m) override { last = m.text; }
    QString last;
};

// The hour is fixed at ten, so code that needs midnight takes ten hours off again, as the month
// bounds in rawReads do.
QDateTime day(int month, int d) { return QDateTime(QDate(2025, month, d), QTime(10, 0)); }

// One month of rows: `pairs` matched, `books` and `bank` outstanding on one side,
// `differing` pairs (every other one adjusted) and `annulled` documents annulled in the
// month after. Numbers start at `first`.
struct MonthRows {
    // Each pair, one-sided row and differing pair uses one number, an annulled document uses two.
    // January with 100, 20, 20, 10 and 5 therefore takes 1 to 160, and February goes on at 161.
    int month, pairs, books, bank, differing, annulled;
};

// Loads one month in a single transaction. The counter is shared with the caller and left on the
// next free number, so documents of later months never reuse a key of an earlier one.
void writeMonth(Connection& c, const MonthRows& m, qint64& number) {
    Transaction t(c);
    // One batch at a time on a connection: the rows are gathered first.
    std::vector<Params> docs, lines;
    // The last argument is the number of the annulling document, or 0 when there is none. The book
    // queries follow it through nnumdocanu to find the date of the annulment.
    auto doc = [&](const QString& type, qint64 n, const Decimal& amount, const QDateTime& at, const char* status, qint64 annulledBy) {
        docs.push_back({kAccount, type, n, amount, at, QString::fromLatin1(status), annulledBy, QStringLiteral("BENEFICIARIO"),
                        QStringLiteral("OPERACION-0000000001")});
    };
    // The date is the 15th for each line. The statement month is stored in its own columns, and it
    // is those that the bank balance filters on.
    auto line = [&](const QString& type, qint64 n, const Decimal& amount) {
        lines.push_back({kAccount, type, n, amount, QDate(2025, m.month, 15), QStringLiteral("N"), m.month, 2025,
                         QStringLiteral("Movimiento del estado de cuenta")});
    };
    // Depends on the number alone, so both sides of a pair get the same amount without storing it.
    // Values run from 10.25 to 909.25; number 905 gives 10 + 5 + 0.25 = 15.25.
    auto amount = [](qint64 n) { return Decimal(10 + n % 900) + Decimal::fromString(QStringLiteral("0.25")); };
    // Taken once, from the number the month starts with: documents without a line, differing pairs
    // and annulled documents share this day, while matched pairs spread over the month. The modulo
    // keeps days within 1 to 27, valid in February too. March starts at number 321, so here it is
    // day 25.
    const QDateTime at = day(m.month, 1 + int(number % 27));
    for (int i = 0; i < m.pairs; ++i, ++number) {
        const QString type = kTypes[int(number % 4)];
        doc(type, number, amount(number), day(m.month, 1 + int(number % 27)), "A", 0);
        line(type, number, amount(number));
    }
    for (int i = 0; i < m.books; ++i, ++number) doc(kTypes[int(number % 4)], number, amount(number), at, "A", 0);
    for (int i = 0; i < m.bank; ++i, ++number) line(kTypes[int(number % 4)], number, amount(number));
    std::vector<std::pair<QString, qint64>> adjusted;
    for (int i = 0; i < m.differing; ++i, ++number) {
        const QString type = kTypes[int(number % 4)];
        doc(type, number, amount(number), at, "A", 0);
        // One unit more than the document: the key matches but the amounts differ after rounding
        // to the cent, so the pair counts as a difference and not as a match.
        line(type, number, amount(number) + Decimal(1));
        // Even positions get an adjustment row further down; 10 differing pairs give 5 adjusted
        // ones.
        if (i % 2 == 0) adjusted.emplace_back(type, number);
    }
    // day() knows the year 2025 only, so the month after December is written out.
    const QDateTime after = m.month == 12 ? QDateTime(QDate(2026, 1, 3), QTime(9, 0)) : day(m.month + 1, 3);
    // The document takes the number and its annulment the next one, hence the step of two. The
    // document has status U from the start, but its annulment is dated the 3rd of the following
    // month, so at the close of its own month it still counts as outstanding.
    for (int i = 0; i < m.annulled; ++i, number += 2) {
        const QString type = kTypes[int(number % 4)];
        doc(type, number, amount(number), at, "U", number + 1);
        doc(annulmentType(type), number + 1, amount(number), after, "A", 0);
    }
    QString error;
    if (!c.insertRows(QStringLiteral("baencadocu"), {"cctabancar", "ctipodocum", "nnumdocume", "nmontomovi", "dfechacrea", "cstatusmov",
                                                     "nnumdocanu", "cbenefbanc", "cnumoperac"},
                      docs, &error) ||
        !c.insertRows(QStringLiteral("baestabanc"), {"cctabancar", "ctipodocum", "nnumdocume", "nmontomovi", "dfechacrea", "cstatusmov",
                                                     "nmesconcil", "nanoconcil", "cdescripci"},
                      lines, &error))
        die(error);
    // The row's existence is what matters to the raw statements: the differences query leaves out
    // a pair as soon as baajustban holds its account, type and number.
    for (const auto& [type, n] : adjusted)
        check(c.exec(QStringLiteral("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc,"
                                    " ctipodestin, cmesconcil) VALUES (?, ?, ?, 0, 0, 1, 'NCR', ?)"),
                     {kAccount, type, n, QString::number(m.month)}),
              c, "adjustment");
    check(t.commit(), c, "commit");
}

// The difference is not set here. It comes from the calculation, and closeWithProcess fills it in
// before running the close.
CloseInput closeInput(int month) {
    CloseInput in;
    in.bank = QStringLiteral("01");
    in.account = kAccount;
    in.month = {month, 2025};
    in.workingDate = lastInstant(in.month).date();
    in.user = QStringLiteral("BENCH");
    in.option = QStringLiteral("1303004    ");
    return in;
}

CalculationInput calculationInput(int month) {
    CalculationInput calc;
    calc.bank = QStringLiteral("01");
    calc.account = kAccount;
    calc.month = {month, 2025};
    calc.workingDate = lastInstant(calc.month).date();
    return calc;
}

// Serves both as the timed contender for March and as the setup that closes January and February.
// The close receives the difference the calculation has just found, so the two have to run in this
// order on the same data.
void closeWithProcess(Connection& c, int month) {
    const ReconciliationResult shown = ReconciliationCalculation(c).calculate(calculationInput(month));
    if (!shown.complete()) die(QStringLiteral("the calculation did not complete"));
    CloseInput in = closeInput(month);
    in.difference = shown.difference;
    Yes yes;
    if (!ReconciliationClose(c, yes).run(in).committed) die(QStringLiteral("the close did not commit: ") + yes.last);
}

// Builds a complete database ready for the March close. The months must be written and closed in
// order, since the account starts at January 2025 and each month's numbers follow on from the
// last.
std::unique_ptr<benchdb::Db> fresh(const QString& pgUri, int movements, qint64* number) {
    auto db = benchdb::openDb(pgUri);
    Connection& c = *db->conn;
    globalsForUpdate().vpbn_conexionqx = &c;
    globalsForUpdate().vpbc_codusuario = QStringLiteral("BENCH");
    for (const char* sql : {"INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco', 'S')",
                            "INSERT INTO bactasbanc (ccodibanca, cctabancar, ccodmoneda, cbenefbanc, nmesconcil, nanoconcil, nsaldlibro,"
                            " nsaldante) VALUES ('01', 'CTA-BENCH', '001', 'Asociación', 1, 2025, 100000, 100000)",
                            "INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES ('BENCH', '1303004', 6)"})
        check(c.exec(QString::fromUtf8(sql)), c, "setup");
    *number = 1;
    // Two earlier months, closed by the process, leave outstanding items behind.
    for (int month : {1, 2}) {
        writeMonth(c, {month, 100, 20, 20, 10, 5}, *number);
        closeWithProcess(c, month);
    }
    // March: about `movements` rows in all.
    const int unit = movements / 20;
    // With 20000 movements the unit is 1000: 7000 pairs give 14000 rows, the one-sided items 4000,
    // 800 differing pairs 1600 and 400 annulled documents 800, 20400 in all. The divisions
    // truncate, so at the minimum of 20 movements there are no differing pairs and no annulled
    // documents.
    writeMonth(c, {3, unit * 7, unit * 2, unit * 2, unit * 4 / 5, unit * 2 / 5}, *number);
    benchdb::analyzeLoaded(c);
    return db;
}

// The raw contender: the calculation's reads and marks, then the close's statements,
// written by hand over the same rules (a line and a document match with the same key,
// amounts equal to the cent, the line open and not equalised, the document applied,
// unmarked and dated before April).
const QString kLineOpen = QStringLiteral("l.cstatusmov = 'N' AND SUBSTR(l.ctipodocum, 3, 1) <> 'A' AND l.nigualadoc = 0");
// The fragments assume the aliases l for the statement line and d for the document. They are
// initialised from top to bottom, and kBankItems calls matchOf while being initialised, so the
// three it joins must stay above it.
const QString kSameKey = QStringLiteral("d.cctabancar = l.cctabancar AND d.ctipodocum = l.ctipodocum AND d.nnumdocume = l.nnumdocume");
const QString kSameAmount = QStringLiteral("ROUND(d.nmontomovi, 2) = ROUND(l.nmontomovi, 2)");
// The mark column is passed in because the UPDATE in rawReads has no alias for the documents. The
// text ends with one placeholder, the first instant after the month, which callers bind after
// their own earlier values.
QString matchOf(const QString& docMark) {
    return kSameKey + QStringLiteral(" AND ") + kSameAmount + QStringLiteral(" AND ") + kLineOpen +
           QStringLiteral(" AND d.cstatusmov = 'A' AND SUBSTR(d.ctipodocum, 3, 1) <> 'A' AND ") + docMark + QStringLiteral(" <> 'S' AND d.dfechacrea < ?");
}
// Binds the account, then the cut-off. Since matchOf refuses documents marked S, a matched line
// would pass as outstanding once its document is marked, unless the line's own status has changed
// by then.
const QString kBankItems = QStringLiteral("l.cctabancar = ? AND ") + kLineOpen +
                           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM baencadocu d WHERE ") + matchOf(QStringLiteral("d.cconcprevi")) + u')';
// Binds the account and the cut-off twice: once for the document's date, once for its annulment's.
// The second branch brings back annulled documents whose annulment falls after the month. One of
// March annulled on 3 April is listed; one of February annulled on 3 March is not. The annulling
// type is the first two letters plus A, except that DEP becomes DPA.
const QString kBookItems = QStringLiteral(
    "d.cctabancar = ? AND d.dfechacrea < ? AND NOT EXISTS (SELECT 1 FROM baestabanc l WHERE d.cctabancar = l.cctabancar AND"
    " d.ctipodocum = l.ctipodocum AND d.nnumdocume = l.nnumdocume AND ROUND(d.nmontomovi, 2) = ROUND(l.nmontomovi, 2) AND"
    " l.cstatusmov = 'N' AND SUBSTR(l.ctipodocum, 3, 1) <> 'A') AND ((d.cstatusmov = 'A' AND SUBSTR(d.ctipodocum, 3, 1) <> 'A' AND"
    " d.ctipodocum <> 'ORD' AND d.nigualadoc = 0) OR (SUBSTR(d.ctipodocum, 3, 1) <> 'A' AND d.ctipodocum <> 'ORD' AND EXISTS"
    " (SELECT 1 FROM baencadocu n WHERE n.cctabancar = d.cctabancar AND n.nnumdocume = d.nnumdocanu AND n.ctipodocum ="
    " CASE WHEN d.ctipodocum = 'DEP' THEN 'DPA' ELSE SUBSTR(d.ctipodocum, 1, 2) || 'A' END AND n.dfechacrea >= ?)))");

struct RawBalances {
    Decimal books, bank;
};

// Runs twice in a raw close, once for the calculation and once inside the closing transaction. It
// also writes, because it renews the marks on the documents, so it needs an open transaction
// around it.
void rawReads(Connection& c, Cursor* items, RawBalances* b) {
    // Ten o'clock less ten hours gives midnight on the first. April is an exclusive upper bound,
    // so a document of 31 March at any hour is still inside.
    const QDateTime april = day(4, 1).addSecs(-10 * 3600), march = day(3, 1).addSecs(-10 * 3600);
    Cursor rows;
    // The marks of the first pass are already committed when the second one starts. Left in place,
    // they would stop documents from matching and turn their lines into outstanding items.
    check(c.exec(QStringLiteral("UPDATE baencadocu SET cconcprevi = '' WHERE cctabancar = ?"), {kAccount}), c, "unmark");
    // Has to come before the marking below, for the same reason: it looks for unmarked documents
    // to pair with each line.
    check(c.exec(QStringLiteral("SELECT l.nnumdocume, l.nmontomovi, l.dfechacrea, l.ctipodocum, l.cdescripci FROM baestabanc l WHERE ") +
                     kBankItems,
                 {kAccount, april}, items),
          c, "bank items");
    check(c.exec(QStringLiteral("SELECT d.nnumdocume, d.cbenefbanc, d.nmontomovi, d.dfechacrea, d.ctipodocum FROM baencadocu d WHERE ") + kBookItems,
                 {kAccount, april, april}, &rows),
          c, "book items");
    // The UPDATE names its table in full, so the alias is replaced in the finished text. The
    // replacement hits each "d." it finds, so no other name in the fragments may end in d before a
    // dot.
    check(c.exec(QStringLiteral("UPDATE baencadocu SET cconcprevi = 'S' WHERE cctabancar = ? AND EXISTS (SELECT 1 FROM baestabanc l WHERE ") +
                     matchOf(QStringLiteral("baencadocu.cconcprevi")).replace(QStringLiteral("d."), QStringLiteral("baencadocu.")) + u')',
                 {kAccount, april}),
          c, "mark");
    // Same key, different amount and no adjustment row. Of the 800 differing pairs in a March of
    // 20000 movements, the 400 without an adjustment come out, each with a difference of -1.
    check(c.exec(QStringLiteral("SELECT l.nnumdocume, d.nmontomovi - l.nmontomovi FROM baestabanc l JOIN baencadocu d ON ") + kSameKey +
                     QStringLiteral(" WHERE l.cctabancar = ? AND l.cstatusmov = 'N' AND d.cstatusmov = 'A' AND NOT (") + kSameAmount +
                     QStringLiteral(") AND d.ctipodocum <> 'ORD' AND SUBSTR(d.ctipodocum, 3, 1) <> 'A' AND NOT EXISTS (SELECT 1 FROM"
                                    " baajustban j WHERE j.cctabancar = d.cctabancar AND j.ctipodocum = d.ctipodocum AND j.nnumdocume = d.nnumdocume)"),
                 {kAccount}, &rows),
          c, "differences");
    Cursor account, books, bank;
    check(c.exec(QStringLiteral("SELECT nsaldlibro, nsaldante FROM bactasbanc WHERE cctabancar = ?"), {kAccount}, &account), c, "account");
    // Each document counts its amount if created in March, less its amount if annulled in March,
    // times its sign. A February check of 30.25 annulled on 3 March gives -1 * (0 - 30.25) =
    // +30.25. A March deposit annulled in April still counts in full. Annulling documents are kept
    // out by the type list, so nothing is reversed twice.
    check(c.exec(QStringLiteral("SELECT SUM(CASE WHEN d.ctipodocum IN ('DEP', 'NCR') THEN 1 ELSE -1 END * (CASE WHEN d.dfechacrea >= ?"
                                " AND d.cstatusmov IN ('A', 'C', 'U') THEN d.nmontomovi ELSE 0 END - CASE WHEN EXISTS (SELECT 1 FROM baencadocu n"
                                " WHERE n.cctabancar = d.cctabancar AND n.nnumdocume = d.nnumdocanu AND n.ctipodocum = CASE WHEN d.ctipodocum"
                                " = 'DEP' THEN 'DPA' ELSE SUBSTR(d.ctipodocum, 1, 2) || 'A' END AND n.dfechacrea >= ? AND n.dfechacrea < ?)"
                                " THEN d.nmontomovi ELSE 0 END)) FROM baencadocu d WHERE d.cctabancar = ? AND d.ctipodocum IN"
                                " ('CKS', 'DEP', 'NCR', 'NDB') AND d.dfechacrea < ?"),
                 {march, march, april, kAccount, april}, &books),
          c, "book balance");
    // Takes both open and reconciled lines, so the sum does not depend on how far matching has
    // got. Lines loaded for January and February carry their own month and stay out; the account's
    // starting balance is added below.
    check(c.exec(QStringLiteral("SELECT SUM(CASE WHEN ctipodocum IN ('DEP', 'NCR') THEN nmontomovi ELSE 0 - nmontomovi END) FROM baestabanc"
                                " WHERE cctabancar = ? AND cstatusmov IN ('N', 'C') AND nmesconcil = 3 AND nanoconcil = 2025 AND ctipodocum IN"
                                " ('CKS', 'DEP', 'NCR', 'NDB')"),
                 {kAccount}, &bank),
          c, "bank balance");
    // The month's movement is added to the balance the account row holds: nsaldlibro for the
    // books, nsaldante for the bank. The close later overwrites both, so this must be read before
    // that update.
    b->books = (account.value(0, 0).toDecimal() + books.value(0, 0).toDecimal()).rounded(2);
    b->bank = (account.value(0, 1).toDecimal() + bank.value(0, 0).toDecimal()).rounded(2);
}

// The month is unnamed because the statements are written for March 2025; the parameter is there
// to fit the function pointer that timed() takes.
void closeWithRaw(Connection& c, int) {
    const QDateTime april = day(4, 1).addSecs(-10 * 3600);
    Cursor items, locked;
    RawBalances shown;
    // The calculation the screen shows: its own short transaction, the account locked.
    check(c.begin(), c, "begin");
    check(c.exec(QStringLiteral("SELECT cctabancar FROM bactasbanc WHERE cctabancar = ?") + rowclaim::forUpdateOf(c, QStringLiteral("bactasbanc")),
                 {kAccount}, &locked),
          c, "lock");
    rawReads(c, &items, &shown);
    check(c.commit(), c, "commit");
    // The close.
    check(c.begin(), c, "begin");
    check(c.exec(QStringLiteral("SELECT nmesconcil, nanoconcil FROM bactasbanc WHERE cctabancar = ?") +
                     rowclaim::forUpdateOf(c, QStringLiteral("bactasbanc")),
                 {kAccount}, &locked),
          c, "claim");
    RawBalances closing;
    // Read again under the claim instead of reusing the figures shown, so the balances written
    // below come from the same transaction that stores them.
    rawReads(c, &items, &closing);
    // One list feeds both the INSERT and its SELECT, which keeps the two in step. The month and
    // year are appended separately as constants.
    const QString docColumns = QStringLiteral(
        "cctabancar, ctipodocum, nnumdocume, nnumeorden, cbenefbanc, dfechaapli, dfechamodi, dfechacrea, nmontomovi, cstatusmov,"
        " ctransitom, cusuariosi, cusuaplica, cusumodifi, nnumdocanu, ctipasient, cnumasient, ccodprovee, ntipocamco, ntipocamve,"
        " dfechaconc, cusuaconci, cmovextern, cautorizar, cnoautoriz, ctiposaldo, nigualadoc, dfeciguala, cusaconcil, dfechaliqu,"
        " cidasociad, cstatusnde, cnumoperac, creimprime, cautoanula, ctipdocigu, cdescripc1, cdescripc2");
    // Prefixes each column by replacing the separator, so the list must use a comma and exactly
    // one space throughout. The first column has no separator before it and gets its prefix by
    // hand.
    QString selected = QStringLiteral("d.") + QString(docColumns).replace(QStringLiteral(", "), QStringLiteral(", d."));
    // Done after the prefixing, otherwise the commas inside SUBSTR would be given a prefix too.
    // The seeded operation number is cut to its first ten characters, "OPERACION-".
    selected.replace(QStringLiteral("d.cnumoperac"), QStringLiteral("SUBSTR(d.cnumoperac, 1, 10)"));
    // Must run while matched lines still have status N, since kBookItems recognises a matched
    // document by such a line. Placed between the two matching updates below, it would archive the
    // matched documents as outstanding.
    check(c.exec(QStringLiteral("INSERT INTO bahencdocu (") + docColumns + QStringLiteral(", nmesconcil, nanoconcil) SELECT ") + selected +
                     QStringLiteral(", 3, 2025 FROM baencadocu d WHERE ") + kBookItems,
                 {kAccount, april, april}),
          c, "book archive");
    Cursor account;
    check(c.exec(QStringLiteral("SELECT nsaldlibro FROM bactasbanc WHERE cctabancar = ?"), {kAccount}, &account), c, "account");
    // No document carries an equalising number here: the pairs through adjustments find
    // none, as the process's statements do; they are sent all the same.
    check(c.exec(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND nigualadoc <> 0 AND nmesconcil <= 3"),
                 {kAccount}),
          c, "adjusted lines");
    check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C', nmesconcil = 3, nanoconcil = 2025 WHERE cctabancar = ? AND"
                                " nigualadoc <> 0 AND cstatusmov = 'A'"),
                 {kAccount}),
          c, "adjusted documents");
    // Lines go first and look for documents still at A. If the documents were updated before them,
    // no line would find its partner.
    check(c.exec(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND cstatusmov = 'N' AND ctipodocum <> 'ORD' AND"
                                " SUBSTR(ctipodocum, 3, 1) <> 'A' AND EXISTS (SELECT 1 FROM baencadocu d WHERE d.cctabancar = baestabanc.cctabancar"
                                " AND d.ctipodocum = baestabanc.ctipodocum AND d.nnumdocume = baestabanc.nnumdocume AND ROUND(d.nmontomovi, 2) ="
                                " ROUND(baestabanc.nmontomovi, 2) AND d.cstatusmov = 'A' AND d.ctipodocum <> 'ORD' AND SUBSTR(d.ctipodocum, 3, 1)"
                                " <> 'A' AND d.dfechacrea < ?)"),
                 {kAccount, april}),
          c, "matched lines");
    // Relies on the update just above: a document is reconciled when a line with its key and
    // amount now stands at C. Month and year are not written here, unlike for equalised documents,
    // and closedState groups by the month, so setting them would show up in the comparison.
    check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C' WHERE cctabancar = ? AND cstatusmov = 'A' AND ctipodocum <> 'ORD' AND"
                                " SUBSTR(ctipodocum, 3, 1) <> 'A' AND dfechacrea < ? AND EXISTS (SELECT 1 FROM baestabanc l WHERE"
                                " l.cctabancar = baencadocu.cctabancar AND l.ctipodocum = baencadocu.ctipodocum AND l.nnumdocume ="
                                " baencadocu.nnumdocume AND ROUND(l.nmontomovi, 2) = ROUND(baencadocu.nmontomovi, 2) AND l.cstatusmov = 'C')"),
                 {kAccount, april}),
          c, "matched documents");
    check(c.exec(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND nigualadoc <> 0"), {kAccount}), c, "equalised");
    check(c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C', nmesconcil = 3, nanoconcil = 2025 WHERE cctabancar = ? AND nigualadoc <> 0"),
                 {kAccount}),
          c, "equalised");
    const QString lineColumns =
        QStringLiteral("cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, nigualadoc, ccontadorr, cstatusmov, cdescripci");
    // By now the matched documents are marked S, so kBankItems no longer sees them as partners.
    // Their lines stay out because the update above moved them to C, which is why this archive
    // comes after the matching.
    check(c.exec(QStringLiteral("INSERT INTO baesthisba (") + lineColumns + QStringLiteral(", nmesconcil, nanoconcil) SELECT l.") +
                     QString(lineColumns).replace(QStringLiteral(", "), QStringLiteral(", l.")) +
                     QStringLiteral(", 3, 2025 FROM baestabanc l WHERE ") + kBankItems,
                 {kAccount, april}),
          c, "line archive");
    check(c.exec(QStringLiteral("INSERT INTO bahctasban (ccodibanca, cctabancar, nsaldbanco, nsaldlibro, nmescierre, nanocierre)"
                                " VALUES ('01', ?, ?, ?, 3, 2025)"),
                 {kAccount, closing.bank, closing.books}),
          c, "history");
    // The condition on month and year lets the account advance from March to April once; a row
    // that already stands at another month is left alone. The new balances become the starting
    // point of the next month.
    check(c.exec(QStringLiteral("UPDATE bactasbanc SET dfechacier = ?, nsaldante = ?, nbancosbak = ?, nsaldlibro = ?, nlibrosbak = ?,"
                                " nmesconcil = 4, nanoconcil = 2025 WHERE cctabancar = ? AND nmesconcil = 3 AND nanoconcil = 2025"),
                 {QDateTime(QDate(2025, 3, 31), QTime(0, 0)), closing.bank, closing.bank, closing.books, closing.books, kAccount}),
          c, "account");
    check(c.commit(), c, "commit");
}

// Turns the closed tables into text that two runs can be compared by. It holds counts and sums per
// status and month instead of single rows, and the ordering makes equal tables give equal text.
QString closedState(Connection& c) {
    QString out;
    for (const char* sql : {
             "SELECT cstatusmov, cconcprevi, nmesconcil, COUNT(*), SUM(nmontomovi) FROM baencadocu GROUP BY cstatusmov, cconcprevi, nmesconcil"
             " ORDER BY 1, 2, 3",
             "SELECT cstatusmov, nmesconcil, COUNT(*), SUM(nmontomovi) FROM baestabanc GROUP BY cstatusmov, nmesconcil ORDER BY 1, 2",
             "SELECT nmesconcil, COUNT(*), SUM(nmontomovi) FROM bahencdocu GROUP BY nmesconcil ORDER BY 1",
             "SELECT nmesconcil, COUNT(*), SUM(nmontomovi) FROM baesthisba GROUP BY nmesconcil ORDER BY 1",
             "SELECT nmescierre, nsaldbanco, nsaldlibro FROM bahctasban ORDER BY 1",
             "SELECT nmesconcil, nanoconcil, nsaldante, nsaldlibro, nbancosbak, nlibrosbak FROM bactasbanc"}) {
        Cursor rows;
        check(c.exec(QString::fromLatin1(sql), {}, &rows), c, "state");
        for (int i = 0; i < rows.rowCount(); ++i) {
            for (int k = 0; k < rows.columnCount(); ++k) {
                const Value v = rows.value(i, k);
                // Numbers are written with two decimals whichever numeric type the engine returns,
                // so 100.5 and 100.50 read the same. Other values are taken as their own text.
                out += (v.type() == Value::Type::Decimal || v.type() == Value::Type::Double ? v.toDecimal().toString(2) : v.toString()) + u' ';
            }
            out += u'\n';
        }
    }
    return out;
}

struct Timing {
    double seconds = 0;
    benchruns::Cost cost;
};

// Builds a fresh database for each call, because a close changes the tables and cannot be repeated
// on them. The state is read after the clock has stopped.
Timing timed(const QString& pgUri, int movements, void (*close)(Connection&, int), QString* state) {
    qint64 number = 0;
    auto db = fresh(pgUri, movements, &number);
    // Created after the setup, so loading the data and closing the first two months are not part
    // of the cost.
    const benchruns::Counter counter(*db->conn);
    QElapsedTimer clock;
    clock.start();
    close(*db->conn, 3);
    // Members in braces are evaluated from left to right: the clock is read first and the counter
    // afterwards, so collecting the cost does not add to the time.
    Timing t{clock.nsecsElapsed() / 1e9, counter.per(1)};
    *state = closedState(*db->conn);
    return t;
}

void bench(const char* engine, const QString& pgUri, int movements) {
    std::vector<benchruns::Measure> measures;
    for (int k = 0; k < benchruns::runs(); ++k) {
        QString runState, rawState;
        const Timing run = timed(pgUri, movements, closeWithProcess, &runState);
        const Timing raw = timed(pgUri, movements, closeWithRaw, &rawState);
        // Checked on each repetition, before the times are printed or stored. A figure is thus
        // reported only when both contenders left the same totals, and on a mismatch both states
        // are printed for comparison.
        if (runState != rawState) {
            std::fprintf(stderr, "process:\n%s\nraw:\n%s\n", qPrintable(runState), qPrintable(rawState));
            die(QStringLiteral("%1: the process and the raw statements left different tables").arg(QLatin1String(engine)));
        }
        // The ratio is the process's time over the raw time: 1.3 s against 1.0 s prints 1.30x, so
        // above 1 the process is the slower one.
        std::printf("%-10s %6d movements  calculation and close %7.3f s  raw %7.3f s  ratio %.2fx\n", engine, movements, run.seconds,
                    raw.seconds, run.seconds / raw.seconds);
        std::fflush(stdout);
        measures.push_back({run.seconds, raw.seconds, run.cost, raw.cost});
    }
    benchruns::summary(engine, "reconcile", "a month", measures, !pgUri.isEmpty(), 1.3);
}

}  // namespace

// The environment variable is read first, so a URI on the command line replaces it.
int main(int argc, char** argv) {
    benchdb::g_program = "bench_reconciliation";
    QString pgUri = qEnvironmentVariable("VELNOR_TEST_PG");
    int movements = 20000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // Without a value after it, --movements falls through to the usage message. A value that
        // is not a number converts to 0 and is refused by the minimum below.
        if (a == QLatin1String("--movements") && i + 1 < argc) movements = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (Connection::isPostgresSpec(a)) pgUri = a;
        else die(QStringLiteral("usage: bench_reconciliation [postgresql://...] [--movements N]"));
    }
    // Below 20 the unit in fresh() would be 0 and March would have no rows at all.
    if (movements < 20) die(QStringLiteral("--movements must be at least 20"));
    benchdb::onBothEngines(pgUri, [&](const char* engine, const QString& uri) { bench(engine, uri, movements); });
    return benchruns::exitStatus();
}
