/*
 * Checks the accounting database by rebuilding its figures from the underlying movements and
 * comparing them with the figures it holds. problems() runs the whole set of checks and gathers a
 * line of text for each difference, so an empty list means none was found. Two things last between
 * calls: the numbers already seen, and the result written by the latest closing, which
 * monthClosed() works out and chartEqualsLines() needs. After a closing, monthClosed() must
 * therefore run before problems(). bankMonth() separately works out a month's bank figures for
 * reconciliationProblems() to hold against the reconciliation's own.
 */
#include "BooksProof.h"
#include "CashInvariants.h"
#include "Cooperative.h"
#include "ProofRules.h"

#include "core/Decimal.h"
#include "db/Connection.h"
#include "db/Cursor.h"

#include <map>

namespace year {

namespace {

// Both sides are kept apart, not netted, because the chart holds debits and credits in separate
// columns and each is compared by itself.
struct Sums {
    Decimal debits, credits;
};

// Used for the messages; the comparisons are made on the Decimal values themselves, so two figures
// that differ beyond the second decimal can print alike.
QString amount(const Decimal& d) { return d.toString(2); }

// The result account and the accounts above it within the results (equity's second
// level "302"), which the monthly closing writes instead of posting to.
bool inResults(const QString& code) {
    // The first test keeps the codes whose branch holds the result account, that account included.
    // The second leaves out the top account "3": it has one segment, value(1) gives an empty text
    // for it, and so it is checked against its lines like an ordinary account.
    const QStringList s = proof::segments(code);
    return proof::inBranch(code, kResult) && s.value(0) == u"3" && s.value(1) == u"302";
}

// Debits and credits per line account of one line table.
std::map<QString, Sums> lineSums(Connection& c, const QString& table, QStringList* out) {
    // The table's name is placed in the SQL text, so it has to be a fixed name given by the code.
    // A failed read is reported in *out and gives an empty map, after which the accounts are
    // compared with zero sums.
    Cursor rows;
    std::map<QString, Sums> sums;
    if (!c.exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi FROM %1").arg(table), {}, &rows)) {
        *out << table + QStringLiteral(": ") + c.lastError();
        return sums;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The first line of an account creates its zero sums. Any type other than "DB" is counted
        // as a credit.
        Sums& s = sums[rows.value(r, 0).toString()];
        (rows.value(r, 1).toString() == QLatin1String("DB") ? s.debits : s.credits) += rows.value(r, 2).toDecimal();
    }
    return sums;
}

// Each line table holds entries in one state, and the header of an entry must carry that table's
// status. Entries are checked table by table, so one whose lines were split between two tables
// would show as unbalanced in both unless each part balanced by itself, and its header could match
// just one of them.
void entriesBalanced(Connection& c, QStringList* out) {
    const std::pair<const char*, const char*> tables[] = {{"codesgnoapli", "N"}, {"codesgaplic", "A"}, {"codesghist", "H"}};
    for (const auto& [table, status] : tables) {
        Cursor rows;
        // One row for each entry: debits less credits, so 100 against 60 and 40 gives 0. The
        // header is joined on the left, so that lines without a header stay in the result with an
        // empty status and are reported. MIN over cauxiliarc lets a single line on an account with
        // "N", or on one missing from the catalogue, show up among lines with "S".
        if (!c.exec(QStringLiteral("SELECT l.ctipasient, l.cnumasient, SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi"
                                   " ELSE -l.nmontomovi END), MAX(h.cstatusasi), MIN(h.cstatusasi), MIN(COALESCE(a.cauxiliarc, ''))"
                                   " FROM %1 l LEFT JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"
                                   " LEFT JOIN cocatalogo a ON a.ccuentacon = l.ccuentacon GROUP BY l.ctipasient, l.cnumasient")
                        .arg(QLatin1String(table)),
                    {}, &rows)) {
            *out << QString::fromLatin1(table) + QStringLiteral(": ") + c.lastError();
            continue;
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString entry = QStringLiteral("entry %1 %2 in %3").arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(),
                                                                          QLatin1String(table));
            if (!rows.value(r, 2).toDecimal().isZero())
                *out << entry + QStringLiteral(": debits less credits ") + amount(rows.value(r, 2).toDecimal());
            // The highest and the lowest status are both compared, so the check passes just when
            // the joined headers agree on the table's status.
            if (rows.value(r, 3).toString() != QLatin1String(status) || rows.value(r, 4).toString() != QLatin1String(status))
                *out << entry + QStringLiteral(": header status ") + rows.value(r, 3).toString();
            if (rows.value(r, 5).toString() != QLatin1String("S")) *out << entry + QStringLiteral(": a line off the posting accounts");
        }
    }
}

// Reads a single figure. A failed read and a result without rows are both reported and give zero,
// so the caller goes on and may report a second difference that follows from the first. The
// queries that sum use COALESCE, because a sum over no rows is null in SQL.
Decimal scalar(Connection& c, const QString& sql, const Params& p, QStringList* out) {
    Cursor rows;
    if (!c.exec(sql, p, &rows) || rows.rowCount() == 0) {
        *out << sql.left(40) + QStringLiteral(": ") + c.lastError();
        return {};
    }
    return rows.value(0, 0).toDecimal();
}

// The balance of an account from its lines in every line table, on its nature's side.
Decimal accountFromLines(Connection& c, const QString& account, QStringList* out) {
    // The sum runs as debits less credits through history, posted and not yet posted lines, so it
    // does not depend on how far an entry has got. The sign is turned at the end for accounts of
    // credit nature: debits of 100 and credits of 500 make -400, returned as 400.
    Decimal debits;
    for (const char* table : {"codesghist", "codesgaplic", "codesgnoapli"}) {
        Cursor rows;
        if (!c.exec(QStringLiteral("SELECT ctipomovim, nmontomovi FROM %1 WHERE ccuentacon = ?").arg(QLatin1String(table)), {account},
                    &rows)) {
            *out << QString::fromLatin1(table) + QStringLiteral(": ") + c.lastError();
            continue;
        }
        for (int r = 0; r < rows.rowCount(); ++r) debits += proof::debitLessCredit(rows.value(r, 0).toString(), rows.value(r, 1).toDecimal());
    }
    return proof::debitNature(account) ? debits : -debits;
}

// A module's figure rebuilt from its movements against its control account's lines.
void moduleEqualsItsAccount(Connection& c, const QString& what, const Decimal& figure, const QString& account, QStringList* out) {
    // The comparison needs the figure to be positive in the account's normal direction, as
    // accountFromLines() returns it. A line posted by hand to a control account, without a
    // movement in the module, would show here.
    const Decimal balance = accountFromLines(c, account, out);
    if (figure != balance) *out << QStringLiteral("%1 %2, its account %3 %4").arg(what, amount(figure), account, amount(balance));
}

// The local line's loans: each one's balance rebuilt from its movements (the amount
// granted less the principal of its payments) equal to the balance it holds, and their
// sum to the loans' account.
void loansEqualTheirAccount(Connection& c, QStringList* out) {
    Cursor loans;
    // The principal paid is summed in a subquery for each loan, with COALESCE so that a loan
    // without payments counts as its whole granted amount and not as null.
    if (!c.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.nmontoapro,"
                               " (SELECT COALESCE(SUM(t.namorprinc), 0) FROM crregitran t WHERE t.cnumoperac = p.cnumoperac)"
                               " FROM crprestamo p WHERE p.ccodigolin = ?"),
                {kLine}, &loans)) {
        *out << QStringLiteral("crprestamo: ") + c.lastError();
        return;
    }
    Decimal total;
    for (int r = 0; r < loans.rowCount(); ++r) {
        // A loan of 1000 with principal payments of 200 and 50 must hold 750. The total adds the
        // rebuilt figure and not the held one, so a wrong balance on a loan is reported for that
        // loan and does not by itself upset the comparison with the ledger.
        const Decimal movements = loans.value(r, 2).toDecimal() - loans.value(r, 3).toDecimal();
        if (loans.value(r, 1).toDecimal() != movements)
            *out << QStringLiteral("loan %1: its balance %2, its movements %3")
                        .arg(loans.value(r, 0).toString(), amount(loans.value(r, 1).toDecimal()), amount(movements));
        total += movements;
    }
    moduleEqualsItsAccount(c, QStringLiteral("loans' balances"), total, kLoans, out);
}

// The members' savings of the accumulating product: each instance's principal rebuilt
// from its movements (each movement's amount by its type's operator, annulled ones aside)
// equal to what it holds, and their sum to the savings' account.
void savingsEqualTheirAccount(Connection& c, QStringList* out) {
    Cursor instances, movements;
    // The movement's type is joined on the left, so a movement whose type is missing still
    // arrives, with an empty operator, and is reported below instead of vanishing from the sum. An
    // annulment mark that is null counts as not annulled.
    if (!c.exec(QStringLiteral("SELECT cidasociad, cnumdeducc, nmtoprinci FROM dededucaso WHERE ccoddeducc = ?"), {kProduct}, &instances) ||
        !c.exec(QStringLiteral("SELECT h.cidasociad, h.cnumdeducc, t.coperadora, h.nmontomovi FROM dehistosoc h"
                               " LEFT JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                               " WHERE h.ccoddeducc = ? AND COALESCE(h.cmovianula, 'N') <> 'S'"),
                {kProduct}, &movements)) {
        *out << QStringLiteral("dehistosoc: ") + c.lastError();
        return;
    }
    std::map<std::pair<QString, QString>, Decimal> rebuilt;
    for (int r = 0; r < movements.rowCount(); ++r) {
        const QString op = movements.value(r, 2).toString().trimmed();
        // The key is the member and the instance, trimmed here and again in the loop over the
        // instances. Both must be built alike, or padded codes would not meet their movements.
        const auto key = std::make_pair(movements.value(r, 0).toString().trimmed(), movements.value(r, 1).toString().trimmed());
        if (op != u"+" && op != u"-") {
            *out << QStringLiteral("a movement of %1 of a type without its operator").arg(key.first);
            continue;
        }
        rebuilt[key] += op == u"+" ? movements.value(r, 3).toDecimal() : -movements.value(r, 3).toDecimal();
    }
    Decimal total;
    for (int r = 0; r < instances.rowCount(); ++r) {
        const auto key = std::make_pair(instances.value(r, 0).toString().trimmed(), instances.value(r, 1).toString().trimmed());
        // Looking up an instance without movements creates a zero, so such an instance must hold
        // nothing. With movements of +300, +50 and -100 it must hold 250.
        const Decimal held = instances.value(r, 2).toDecimal(), movementsSum = rebuilt[key];
        if (held != movementsSum)
            *out << QStringLiteral("the savings of %1: %2, its movements %3").arg(key.first, amount(held), amount(movementsSum));
        total += movementsSum;
    }
    moduleEqualsItsAccount(c, QStringLiteral("members' savings"), total, kSavings, out);
}

// The bank book of each account rebuilt from its opening and its documents (deposits and
// credit notes raise it, cheques and debit notes lower it; requests and annulled
// documents move nothing), equal to the balance it holds and to its ledger account's
// lines; its request and cheque counters stay above the numbers they gave.
void bankBooksEqualTheirAccounts(Connection& c, const Decimal& opening, QStringList* out) {
    Cursor accounts;
    // The subquery gives the net effect of an account's documents. Requests are left out by the
    // list of types and annulled documents by the status "U", which agrees with the signs used for
    // the bank statement in bankMonth().
    if (!c.exec(QStringLiteral("SELECT b.cctabancar, b.ccuentacon, b.nsaldactu,"
                               " (SELECT COALESCE(SUM(CASE WHEN d.ctipodocum IN ('CKS', 'NDB') THEN -d.nmontomovi ELSE d.nmontomovi END), 0)"
                               " FROM baencadocu d WHERE d.cctabancar = b.cctabancar AND d.ctipodocum IN ('CKS', 'NDB', 'DEP', 'NCR')"
                               " AND d.cstatusmov <> 'U')"
                               " FROM bactasbanc b ORDER BY b.cctabancar"),
                {}, &accounts)) {
        *out << QStringLiteral("bactasbanc: ") + c.lastError();
        return;
    }
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const QString code = accounts.value(r, 0).toString().trimmed();
        // The same opening serves each account, so the accounts must all have been founded with
        // it. With an opening of 1000, a deposit of 300 and a cheque of 120 the book must hold
        // 1180, and the rebuilt figure, not the held one, goes on to the ledger comparison.
        const Decimal book = opening + accounts.value(r, 3).toDecimal();
        if (accounts.value(r, 2).toDecimal() != book)
            *out << QStringLiteral("the bank book of account %1 holds %2, its documents %3").arg(code, amount(accounts.value(r, 2).toDecimal()),
                                                                                            amount(book));
        moduleEqualsItsAccount(c, QStringLiteral("the bank book of account ") + code, book, accounts.value(r, 1).toString().trimmed(), out);
    }
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT d.ctipodocum, d.nnumdocume, b.nconseorde, b.nconseccks FROM baencadocu d"
                               " JOIN bactasbanc b ON b.cctabancar = d.cctabancar WHERE d.ctipodocum IN ('ORD', 'CKS')"),
                {}, &rows)) {
        *out << QStringLiteral("baencadocu: ") + c.lastError();
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool request = rows.value(r, 0).toString().trimmed() == QLatin1String("ORD");
        // Requests and cheques are numbered by separate counters, so the document's type picks the
        // column. The counter is the next number to give: cheque 7 with the counter at 7 is
        // reported, since 7 would be given again, and with the counter at 8 it passes.
        const qint64 counter = rows.value(r, request ? 2 : 3).toInt();
        if (rows.value(r, 1).toInt() >= counter)
            *out << QStringLiteral("%1 %2: the counter %3 is not above it").arg(rows.value(r, 0).toString(),
                                                                                rows.value(r, 1).toString(), QString::number(counter));
    }
}

// The desk's cash and the members' cheques it holds: its open balance row, or the last
// day's closing in the history.
void deskEqualsItsAccount(Connection& c, QStringList* out) {
    // Counts the open balance rows, because their presence decides where the desk's figure is
    // read. While the desk is open the history still holds an earlier closing, which would lack
    // the day's movements.
    const Decimal open = scalar(c, QStringLiteral("SELECT COUNT(*) FROM casaldocaj WHERE ccodmoneda = '001'"), {}, out);
    // With no open row the latest closing is taken, or zero when there has been none. With open
    // rows their cash and documents are added together, so that a cheque received counts like the
    // cash it stands beside in the ledger account.
    const Decimal desk =
        open.isZero()
            ? scalar(c, QStringLiteral("SELECT COALESCE((SELECT nsaldoefec + nsaldodocu FROM cahsaldoca"
                                       " WHERE ccodmoneda = '001' ORDER BY dfeccierre DESC LIMIT 1), 0)"),
                     {}, out)
            : scalar(c, QStringLiteral("SELECT SUM(nsaldoefec + nsaldodocu) FROM casaldocaj WHERE ccodmoneda = '001'"), {}, out);
    moduleEqualsItsAccount(c, QStringLiteral("the desk's cash and cheques"), desk, kCash, out);
}

// The dollar's rate of each day the installation holds.
std::map<QDate, Decimal> dollarRates(Connection& c, QStringList* out) {
    std::map<QDate, Decimal> rates;
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT dfechatipo, ntipocamco FROM cotipocambio WHERE ccodmoneda = ?"), {kDollars}, &rows))
        *out << QStringLiteral("cotipocambio: ") + c.lastError();
    // The time of day is dropped so that a movement made at any hour finds its day's rate. If a
    // day had two rows, the one read last would stand.
    for (int r = 0; r < rows.rowCount(); ++r) rates[rows.value(r, 0).toDateTime().date()] = rows.value(r, 1).toDecimal();
    return rates;
}

// The ledger's local lines of an account of the second currency: their balance, and each
// line's rate against the dollar's rate of its entry's day.
Decimal dollarLedger(Connection& c, const QString& account, const std::map<QDate, Decimal>& rates, QStringList* out) {
    // The result is debits less credits with no turn of sign, unlike accountFromLines(). It serves
    // the dollar loans and the dollar cash, whose figures are built to grow with debits; an
    // account of credit nature would come out negative.
    Decimal balance;
    for (const char* table : {"codesghist", "codesgaplic", "codesgnoapli"}) {
        Cursor rows;
        // The header is joined for the entry's date, which is the date whose rate the line must
        // carry.
        if (!c.exec(QStringLiteral("SELECT l.ctipasient, l.cnumasient, l.ctipomovim, l.nmontomovi, l.ntipocambi, h.dfechaasie FROM %1 l"
                                   " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient WHERE l.ccuentacon = ?")
                        .arg(QLatin1String(table)),
                    {account}, &rows)) {
            *out << QString::fromLatin1(table) + QStringLiteral(": ") + c.lastError();
            continue;
        }
        for (int r = 0; r < rows.rowCount(); ++r) {
            const Decimal a = rows.value(r, 3).toDecimal();
            balance += rows.value(r, 2).toString() == QLatin1String("DB") ? a : -a;
            const QDate day = rows.value(r, 5).toDateTime().date();
            const auto rate = rates.find(day);
            // The rate must be equal, not close. The message shows two decimals, so rates that
            // differ further on look the same in it.
            if (rate == rates.end() || rows.value(r, 4).toDecimal() != rate->second)
                *out << QStringLiteral("entry %1 %2 on %3: account %4 at the rate %5, the day's %6")
                            .arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(), day.toString(Qt::ISODate), account,
                                 rows.value(r, 4).toDecimal().toString(2),
                                 rate == rates.end() ? QStringLiteral("none") : rate->second.toString(2));
        }
    }
    return balance;
}

// The second currency: each dollar loan's balance equal to its movements (the amount
// granted less the principal of its payments), and the ledger's local amounts of the
// dollar loans and of the desk's dollar cash equal to each movement's dollars at the rate
// of its own day (a loan granted, a payment received).
void dollarsEqualTheirMovements(Connection& c, QStringList* out) {
    const std::map<QDate, Decimal> rates = dollarRates(c, out);
    // Converts one movement at the rate of its day and rounds it to two decimals, as an amount
    // posted by itself would be: 100.55 dollars at 512.37 make 51518.8035, kept as 51518.80.
    // Rounding a total instead could differ by cents. A day without a rate is reported and adds
    // zero.
    const auto atRate = [&](const Decimal& dollars, const QDate& day, const QString& what) {
        const auto rate = rates.find(day);
        if (rate == rates.end()) {
            *out << what + QStringLiteral(": no dollar rate on ") + day.toString(Qt::ISODate);
            return Decimal();
        }
        return (dollars * rate->second).rounded(2);
    };
    Cursor loans;
    // The grant's date is read along with the balances because the amount granted is converted at
    // that day's rate, whatever the rates of later payments.
    if (!c.exec(QStringLiteral("SELECT p.cnumoperac, p.nsaldocred, p.nmontoapro, p.dfechaform,"
                               " (SELECT COALESCE(SUM(t.namorprinc), 0) FROM crregitran t WHERE t.cnumoperac = p.cnumoperac)"
                               " FROM crprestamo p WHERE p.ccodigolin = ? ORDER BY p.cnumoperac"),
                {kDollarLine}, &loans)) {
        *out << QStringLiteral("crprestamo: ") + c.lastError();
        return;
    }
    Decimal loansLocal;
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString operation = loans.value(r, 0).toString();
        const Decimal movements = loans.value(r, 2).toDecimal() - loans.value(r, 4).toDecimal();
        if (loans.value(r, 1).toDecimal() != movements)
            *out << QStringLiteral("dollar loan %1: its balance %2, its movements %3").arg(operation, amount(loans.value(r, 1).toDecimal()),
                                                                                         amount(movements));
        // Adds the amount granted, not the balance left; the principal paid is taken off in the
        // loop over the payments, each at its own rate.
        loansLocal += atRate(loans.value(r, 2).toDecimal(), loans.value(r, 3).toDateTime().date(), QStringLiteral("dollar loan ") + operation);
    }
    Cursor payments;
    if (!c.exec(QStringLiteral("SELECT t.cnumoperac, t.dfetransac, t.namorprinc, t.nmontotran FROM crregitran t"
                               " JOIN crprestamo p ON p.cnumoperac = t.cnumoperac WHERE p.ccodigolin = ?"),
                {kDollarLine}, &payments)) {
        *out << QStringLiteral("crregitran: ") + c.lastError();
        return;
    }
    // Principal lowers the loans, while the whole payment enters the cash. A loan of 1000 granted
    // at 500 is 500000; a payment of 110 at 510, with 100 of principal, takes off 51000 and leaves
    // 449000, and puts 56100 into the cash. The 900 dollars left are not valued again at 510,
    // which would give 459000.
    Decimal cashLocal, cashDollars;
    for (int r = 0; r < payments.rowCount(); ++r) {
        const QDate day = payments.value(r, 1).toDateTime().date();
        const QString what = QStringLiteral("payment of dollar loan ") + payments.value(r, 0).toString();
        loansLocal -= atRate(payments.value(r, 2).toDecimal(), day, what);
        cashLocal += atRate(payments.value(r, 3).toDecimal(), day, what);
        cashDollars += payments.value(r, 3).toDecimal();
    }
    // These calls also check the rate of each ledger line they read, so they can add messages even
    // when the two balances agree.
    const Decimal ledgerLoans = dollarLedger(c, kDollarLoans, rates, out), ledgerCash = dollarLedger(c, kDollarCash, rates, out);
    if (ledgerLoans != loansLocal)
        *out << QStringLiteral("the dollar loans at their days' rates %1, the ledger's %2 %3").arg(amount(loansLocal), kDollarLoans, amount(ledgerLoans));
    if (ledgerCash != cashLocal)
        *out << QStringLiteral("the desk's dollars at their days' rates %1, the ledger's %2 %3").arg(amount(cashLocal), kDollarCash, amount(ledgerCash));
    // The desk's dollars: its open balance row, or the last day's closing.
    const Decimal open = scalar(c, QStringLiteral("SELECT COUNT(*) FROM casaldocaj WHERE ccodmoneda = ?"), {kDollars}, out);
    // The dollars themselves are compared here, without rates. The check expects the desk's
    // dollars to come from the payments of dollar loans and from nothing else, so a withdrawal or
    // another dollar receipt in the test would have to be added to cashDollars.
    const Decimal desk =
        open.isZero()
            ? scalar(c, QStringLiteral("SELECT COALESCE((SELECT nsaldoefec FROM cahsaldoca WHERE ccodmoneda = ? ORDER BY dfeccierre DESC LIMIT 1), 0)"),
                     {kDollars}, out)
            : scalar(c, QStringLiteral("SELECT SUM(nsaldoefec) FROM casaldocaj WHERE ccodmoneda = ?"), {kDollars}, out);
    if (desk != cashDollars)
        *out << QStringLiteral("the desk's dollars %1, the dollar payments received %2").arg(amount(desk), amount(cashDollars));
}

void countersAboveTheirNumbers(Connection& c, QStringList* out) {
    Cursor rows;
    // Each entry is compared with the counter of its type, so a type whose counter fell behind by
    // three entries gives three messages. The entry's number is kept as text and is read as a
    // number first, because as text "9" would come after "10".
    if (!c.exec(QStringLiteral("SELECT t.ctipasient, t.nconsecuti, h.cnumasient FROM cotipasien t"
                               " JOIN coasientos h ON h.ctipasient = t.ctipasient"),
                {}, &rows)) {
        *out << QStringLiteral("cotipasien: ") + c.lastError();
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, 2).toString().trimmed().toLongLong() >= rows.value(r, 1).toInt())
            *out << QStringLiteral("entry type %1: counter %2 not above entry %3")
                        .arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString());
    Cursor movements;
    // For the product movements the highest consecutive of each type is enough, so a type gives
    // one message at most. A type without movements drops out through the join and has nothing to
    // compare.
    if (!c.exec(QStringLiteral("SELECT t.ccodmovimi, t.nnumconsec, MAX(h.nnumconsec) FROM detipmovim t"
                               " JOIN dehistosoc h ON h.ctipomovim = t.ccodmovimi GROUP BY t.ccodmovimi, t.nnumconsec"),
                {}, &movements)) {
        *out << QStringLiteral("detipmovim: ") + c.lastError();
        return;
    }
    for (int r = 0; r < movements.rowCount(); ++r)
        if (movements.value(r, 2).toInt() >= movements.value(r, 1).toInt())
            *out << QStringLiteral("movement type %1: counter %2 not above movement %3")
                        .arg(movements.value(r, 0).toString(), movements.value(r, 1).toString(), movements.value(r, 2).toString());
}

}  // namespace

// Every account's figures against the lines of its branch: the month's figures the
// posted lines, the previous balances the history lines. The result account and the
// accounts above it within the results (the branch the monthly closing writes the year's
// result into) hold what the last closing wrote, from the income and expense lines, and
// the lines of their own branch in the month.
void BooksProof::chartEqualsLines(QStringList* out) {
    // Posted lines make the month's figures and history lines the previous balances. Entries not
    // yet posted are left out on purpose of the comparison: a chart that had already counted one
    // would differ here.
    const auto posted = lineSums(m_c, QStringLiteral("codesgaplic"), out);
    const auto history = lineSums(m_c, QStringLiteral("codesghist"), out);
    Cursor chart;
    if (!m_c.exec(QStringLiteral("SELECT ccuentacon, nmtodebito, nmtocredit, ndebmesant, ncremesant FROM cocatalogo"), {}, &chart)) {
        *out << QStringLiteral("cocatalogo: ") + m_c.lastError();
        return;
    }
    for (int r = 0; r < chart.rowCount(); ++r) {
        const QString code = chart.value(r, 0).toString();
        // A parent account must hold the sum of the lines below it, since the lines belong to the
        // posting accounts. With debits of 100 on "5-501-01-02" and 20 on "5-501-01-03", the
        // accounts "5-501-01" and "5-501" must both show 120.
        Sums month, before;
        for (const auto& [lineAccount, s] : posted)
            if (proof::inBranch(code, lineAccount)) month.debits += s.debits, month.credits += s.credits;
        for (const auto& [lineAccount, s] : history)
            if (proof::inBranch(code, lineAccount)) before.debits += s.debits, before.credits += s.credits;
        // The previous balances of the result branch come from the latest monthClosed(), or are
        // zero before the first closing. The month's figures keep the sums of the branch's own
        // lines.
        if (inResults(code)) before = m_result ? Sums{m_result->debits, m_result->credits} : Sums{};
        // The figures, the expected values and the names run in the same order, and the loop pairs
        // them by index; a column added to one has to be added to all three.
        const Decimal figures[] = {chart.value(r, 1).toDecimal(), chart.value(r, 2).toDecimal(), chart.value(r, 3).toDecimal(),
                                   chart.value(r, 4).toDecimal()};
        const Decimal expected[] = {month.debits, month.credits, before.debits, before.credits};
        const char* names[] = {"nmtodebito", "nmtocredit", "ndebmesant", "ncremesant"};
        for (int k = 0; k < 4; ++k)
            if (figures[k] != expected[k])
                *out << QStringLiteral("account %1 %2: %3, its lines %4").arg(code, QLatin1String(names[k]), amount(figures[k]),
                                                                             amount(expected[k]));
    }
}

// Each number a process gives, seen at every proof: a key read again must number what it
// numbered when first seen, and no key twice in one read. The entries by their type and
// number (their day, creation and description), the bank documents by their account, type
// and number (their creation and amount), the product movements by their type and
// consecutive (their member, instance, day and amount), the loans' payments by their loan
// and consecutive (their day and amount), the bank statement's lines by their register
// number (their document and amount).
void BooksProof::numbersGivenOnce(QStringList* out) {
    // Each query gives two columns, a key and a text of what the key stands for. The text should
    // hold facts that do not change after saving: a status or a balance in it would make an
    // ordinary update look like a number given twice.
    const struct {
        const char* what;
        const char* sql;
    } numbered[] = {
        {"entry", "SELECT ctipasient || ' ' || cnumasient, CAST(dfechaasie AS TEXT) || ' ' || CAST(dfechacrea AS TEXT) || ' '"
                  " || COALESCE(cdescrip01, '') FROM coasientos"},
        {"bank document", "SELECT cctabancar || ' ' || ctipodocum || ' ' || CAST(nnumdocume AS TEXT), CAST(dfechacrea AS TEXT)"
                          " || ' ' || CAST(nmontomovi AS TEXT) FROM baencadocu"},
        {"product movement", "SELECT ctipomovim || ' ' || CAST(nnumconsec AS TEXT), cidasociad || ' ' || ccoddeducc || ' '"
                             " || cnumdeducc || ' ' || CAST(dfechamovi AS TEXT) || ' ' || CAST(nmontomovi AS TEXT) FROM dehistosoc"},
        {"loan payment", "SELECT cnumoperac || ' ' || CAST(nnumconsec AS TEXT), CAST(dfetransac AS TEXT) || ' '"
                         " || CAST(nmontotran AS TEXT) FROM crregitran"},
        {"statement line", "SELECT CAST(nconseregi AS TEXT), cctabancar || ' ' || ctipodocum || ' ' || CAST(nnumdocume AS TEXT)"
                           " || ' ' || CAST(nmontomovi AS TEXT) FROM baestabanc"},
    };
    for (const auto& n : numbered) {
        Cursor rows;
        if (!m_c.exec(QString::fromLatin1(n.sql), {}, &rows)) {
            *out << QString::fromLatin1(n.what) + QStringLiteral(": ") + m_c.lastError();
            continue;
        }
        // Counts the keys of this read alone. The message comes when the count reaches 2, so a key
        // found three times is reported once.
        std::map<QString, int> read;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The kind of record goes in front, so that an entry and a loan payment with the same
            // number do not meet in the shared map. Runs of spaces are reduced to one, which makes
            // padded codes compare alike.
            const QString key = QString::fromLatin1(n.what) + u' ' + rows.value(r, 0).toString().simplified();
            const QString what = rows.value(r, 1).toString().simplified();
            if (++read[key] == 2) *out << key + QStringLiteral(" given twice");
            // The first text seen for a key stays for the life of the object. A number whose
            // record was deleted and which was then given to another is therefore still caught,
            // and it is reported again at each later proof.
            const auto [seen, added] = m_numbers.try_emplace(key, what);
            if (!added && seen->second != what)
                *out << QStringLiteral("%1 given twice: first to %2, now to %3").arg(key, seen->second, what);
        }
    }
}

// The checks do not stop one another, so one wrong movement may appear several times, for instance
// in a loan's balance and in the ledger comparison. numbersGivenOnce() also records what it reads,
// so proofs made often during the year catch more than a single one at its end.
QStringList BooksProof::problems() {
    QStringList out;
    entriesBalanced(m_c, &out);
    chartEqualsLines(&out);
    loansEqualTheirAccount(m_c, &out);
    savingsEqualTheirAccount(m_c, &out);
    deskEqualsItsAccount(m_c, &out);
    dollarsEqualTheirMovements(m_c, &out);
    bankBooksEqualTheirAccounts(m_c, m_bankOpening, &out);
    countersAboveTheirNumbers(m_c, &out);
    numbersGivenOnce(&out);
    out << cashinvariants::problems(m_c);
    return out;
}

// The monthly closing writes into the result branch the income and the expenses before
// the month and within it, each on its side (income on the credit side, expenses on the
// debit side, either on the other when below zero), and then carries the month into the
// previous balances. The month's snapshot holds the chart as it stood before that carry:
// the lines before the month as the previous balances, the month's lines as its figures.
QStringList BooksProof::monthClosed(int year, int month) {
    // Reads the history lines alone, so it has to be called after the closing has carried the
    // month there; before that the month's lines would be missing from the sums.
    QStringList out;
    // The month runs from its first midnight up to, but not including, end. A line at any hour of
    // the last day thus falls within it.
    const QDateTime first(QDate(year, month, 1), QTime(0, 0)), end = proof::after(year, month);
    Cursor lines;
    if (!m_c.exec(QStringLiteral("SELECT l.ccuentacon, l.ctipomovim, l.nmontomovi, h.dfechaasie FROM codesghist l"
                                 " JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"),
                  {}, &lines)) {
        out << QStringLiteral("codesghist: ") + m_c.lastError();
        return out;
    }
    Decimal incomeBefore, incomeMonth, expensesBefore, expensesMonth;
    std::map<QString, std::pair<Sums, Sums>> byAccount;   // before the month, within it
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString account = lines.value(r, 0).toString();
        const QDateTime day = lines.value(r, 3).toDateTime();
        // Later lines are passed over, so the sums describe the books as they stood at this
        // month's end.
        if (day >= end) continue;
        const Decimal a = lines.value(r, 2).toDecimal();
        const bool debit = lines.value(r, 1).toString().trimmed() == u"DB";
        const bool within = day >= first;
        Sums& s = within ? byAccount[account].second : byAccount[account].first;
        (debit ? s.debits : s.credits) += a;
        // Income grows with credits, so the debit less credit amount is subtracted from it, while
        // it is added to the expenses. A credit of 500 on an income account makes d -500 and
        // raises the income by 500.
        const Decimal d = debit ? a : -a;
        if (proof::income(account)) (within ? incomeMonth : incomeBefore) -= d;
        if (proof::expense(account)) (within ? expensesMonth : expensesBefore) += d;
    }
    // Puts income and expenses on their sides, a negative one going to the opposite side as a
    // positive amount. Income of 500 and expenses of 300 give debits 300 and credits 500; income
    // of -20 with the same expenses gives debits 320 and credits 0.
    const auto sides = [](const Decimal& income, const Decimal& expenses) {
        const Decimal zero;
        Side s;
        s.debits = (income < zero ? -income : zero) + (expenses > zero ? expenses : zero);
        s.credits = (income > zero ? income : zero) + (expenses < zero ? -expenses : zero);
        return s;
    };
    // The time before the month and the month itself are placed on their sides separately and
    // added afterwards. Income of 100 before and -30 within gives credits 100 and debits 30,
    // whereas placing the net 70 would give credits 70 alone.
    const Side opening = sides(incomeBefore, expensesBefore), inMonth = sides(incomeMonth, expensesMonth);
    // Kept for chartEqualsLines(), and set before the snapshot is read, so it holds even when that
    // read fails.
    m_result = Side{opening.debits + inMonth.debits, opening.credits + inMonth.credits};

    Cursor snapshot;
    // The snapshot is found by its two-digit month, "03" for March, and by a date within the last
    // day of the month, which tells it from the same month of another year.
    if (!m_c.exec(QStringLiteral("SELECT ccuentacon, ndebmesant, ncremesant, nmtodebito, nmtocredit FROM cocatahist"
                                 " WHERE cmescierre = ? AND dfechacata >= ? AND dfechacata < ?"),
                  {QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), QDateTime(end.date().addDays(-1), QTime(0, 0)), end},
                  &snapshot)) {
        out << QStringLiteral("cocatahist: ") + m_c.lastError();
        return out;
    }
    // Without this message a missing snapshot would pass unnoticed, as the loop below would have
    // nothing to compare.
    if (snapshot.rowCount() == 0) out << QStringLiteral("no snapshot of the chart for month %1").arg(month);
    for (int r = 0; r < snapshot.rowCount(); ++r) {
        const QString code = snapshot.value(r, 0).toString();
        Sums before, within;
        for (const auto& [account, s] : byAccount)
            if (proof::inBranch(code, account)) {
                before.debits += s.first.debits, before.credits += s.first.credits;
                within.debits += s.second.debits, within.credits += s.second.credits;
            }
        // For the result branch both halves are replaced, the month's too, because the closing
        // wrote them from the income and expenses and they are not in the branch's own lines.
        if (inResults(code)) before = {opening.debits, opening.credits}, within = {inMonth.debits, inMonth.credits};
        // The snapshot's query lists the previous balances before the month's figures, the reverse
        // of the chart's query in chartEqualsLines(), and the expected values and names follow
        // that order.
        const Decimal figures[] = {snapshot.value(r, 1).toDecimal(), snapshot.value(r, 2).toDecimal(), snapshot.value(r, 3).toDecimal(),
                                   snapshot.value(r, 4).toDecimal()};
        const Decimal expected[] = {before.debits, before.credits, within.debits, within.credits};
        const char* names[] = {"ndebmesant", "ncremesant", "nmtodebito", "nmtocredit"};
        for (int k = 0; k < 4; ++k)
            if (figures[k] != expected[k])
                out << QStringLiteral("the snapshot of month %1: account %2 %3: %4, its lines %5")
                           .arg(QString::number(month), code, QLatin1String(names[k]), amount(figures[k]), amount(expected[k]));
    }
    return out;
}

namespace {

// The effect of a document or statement line on a balance.
const char* const kEffect = "CASE WHEN %1.ctipodocum IN ('CKS', 'NDB') THEN -%1.nmontomovi ELSE %1.nmontomovi END";

}  // namespace

BankMonth bankMonth(Connection& c, const QString& account, const QString& ledger, int year, int month, const Decimal& opening,
                    QStringList* out) {
    const QDateTime end = proof::after(year, month);
    // Year and month make one number that sorts by time, 202403 for March 2024, so December of one
    // year comes before January of the next in the SQL comparisons.
    const int period = year * 100 + month;
    BankMonth m;
    // The ledger's balance adds the three line tables, cut by the entry's date, so it comes out
    // the same whether the month has been posted or closed yet.
    for (const char* table : {"codesghist", "codesgaplic", "codesgnoapli"})
        m.books += scalar(c, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE -l.nmontomovi END), 0)"
                                            " FROM %1 l JOIN coasientos h ON h.ctipasient = l.ctipasient AND h.cnumasient = l.cnumasient"
                                            " WHERE l.ccuentacon = ? AND h.dfechaasie < ?")
                                 .arg(QLatin1String(table)),
                          {ledger, end}, out);
    const QString effect = QString::fromLatin1(kEffect);
    // The bank's balance is the opening plus the effect of the statement lines up to the period.
    // The expression's placeholder is filled with the table's alias, and each place where it
    // appears takes the same one.
    m.bank = opening + scalar(c, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM baestabanc s WHERE s.cctabancar = ?"
                                                " AND s.nanoconcil * 100 + s.nmesconcil <= ?")
                                     .arg(effect.arg(QLatin1String("s"))),
                              {account, period}, out);
    // The common tail of the next two queries, whose parameters are the account, the end and the
    // period in that order. A document counts as shown by the bank when type, number and amount
    // all agree, so a charge of 20 that the bank shows as 22 stays among the book items, and its
    // statement line among the bank's.
    const QString bookItems = QStringLiteral(" FROM baencadocu d WHERE d.cctabancar = ? AND d.ctipodocum IN ('CKS', 'NDB', 'DEP', 'NCR')"
                                             " AND d.cstatusmov IN ('A', 'C') AND d.dfechacrea < ? AND NOT EXISTS (SELECT 1 FROM baestabanc s"
                                             " WHERE s.cctabancar = d.cctabancar AND s.ctipodocum = d.ctipodocum AND s.nnumdocume = d.nnumdocume"
                                             " AND s.nmontomovi = d.nmontomovi AND s.nanoconcil * 100 + s.nmesconcil <= ?)");
    m.bookItems = scalar(c, QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(effect.arg(QLatin1String("d"))) + bookItems, {account, end, period}, out);
    // Cheques are summed as positive amounts here, while in bookItems they count as negative: an
    // unpaid cheque of 100 gives 100 here and -100 there.
    m.outstandingCheques = scalar(c, QStringLiteral("SELECT COALESCE(SUM(d.nmontomovi), 0)") + bookItems + QStringLiteral(" AND d.ctipodocum = 'CKS'"),
                                  {account, end, period}, out);
    // The mirror of the book items: statement lines with no live document of the same type, number
    // and amount made before the month's end.
    m.bankItems = scalar(c, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM baestabanc s WHERE s.cctabancar = ?"
                                           " AND s.nanoconcil * 100 + s.nmesconcil <= ? AND NOT EXISTS (SELECT 1 FROM baencadocu d"
                                           " WHERE d.cctabancar = s.cctabancar AND d.ctipodocum = s.ctipodocum AND d.nnumdocume = s.nnumdocume"
                                           " AND d.nmontomovi = s.nmontomovi AND d.cstatusmov IN ('A', 'C') AND d.dfechacrea < ?)")
                                .arg(effect.arg(QLatin1String("s"))),
                         {account, period, end}, out);
    return m;
}

QStringList reconciliationProblems(const BankMonth& m, const reconciliation::ReconciliationResult& r) {
    QStringList out;
    // An incomplete calculation is reported alone, as comparing its figures would just add
    // messages that follow from it.
    if (!r.complete()) return {QStringLiteral("the reconciliation did not complete: ") + r.message.text};
    const auto differ = [&](const QString& what, const Decimal& figure, const QString& against, const Decimal& expected) {
        if (figure != expected) out << QStringLiteral("%1 %2, %3 %4").arg(what, amount(figure), against, amount(expected));
    };
    // The first three comparisons hold the calculation's figures against those bankMonth() read
    // directly from the tables. The fourth uses bankMonth()'s figures alone: with the bank at
    // 1000, an unpaid cheque of 100 and interest of 5 not yet in the books, the books must be at
    // 1000 - 100 - 5 = 895.
    differ(QStringLiteral("the reconciliation's book balance"), r.vars.vpbc_libros, QStringLiteral("the ledger's"), m.books);
    differ(QStringLiteral("the reconciliation's bank balance"), r.vars.vpbc_saldo, QStringLiteral("the statement's"), m.bank);
    differ(QStringLiteral("the reconciliation's outstanding cheques"), r.vars.cks_no_bancos, QStringLiteral("the books'"),
           m.outstandingCheques);
    // The bank's balance less the book items it has not shown, plus its own items the
    // books do not hold, is the books'.
    differ(QStringLiteral("the book balance"), m.books,
           QStringLiteral("the bank's %1 less the outstanding items %2 and the bank's own %3:").arg(amount(m.bank), amount(-m.bookItems),
                                                                                                    amount(m.bankItems)),
           m.bank + m.bookItems - m.bankItems);
    // A difference other than zero is a problem even when the figures above agree, since the two
    // reconciled balances are meant to meet.
    if (!r.difference.isZero())
        out << QStringLiteral("the reconciled balances differ by %1 (books %2, bank %3)")
                   .arg(amount(r.difference), amount(r.reconciledBooks), amount(r.reconciledBank));
    return out;
}

}  // namespace year
