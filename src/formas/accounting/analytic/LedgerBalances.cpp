/*
 * Works out opening, closing and line-by-line balances for ledger rows held in memory and writes
 * them back into the rows by column name. openingFromProcedure sums the lines of each account,
 * writes its opening and closing, then drops the lines before the start. The running balance goes
 * through RunningBalance, which keeps the account, its nature and its balance between calls to
 * add, so the lines of one account must arrive together. fiscalYearOpening is the one function
 * here that reads the database.
 */
#include "LedgerBalances.h"

#include "db/Connection.h"

#include <QDateTime>
#include <QSet>

#include <vector>

namespace ledgerbalances {

namespace {

const QString kAccount = QStringLiteral("ccuentacon");
const QString kRange = QStringLiteral("crangocont");
const QString kKind = QStringLiteral("ctipomovim");
const QString kAmount = QStringLiteral("nmontomovi");
const QString kDate = QStringLiteral("dfechaasie");

QString kindOf(const Cursor& rows, int r) { return rows.value(r, kKind).toString().trimmed(); }
QString accountOf(const Cursor& rows, int r) { return rows.value(r, kAccount).toString().trimmed(); }

// A balance moved by debits and credits in the nature's orientation.
Decimal moved(const Decimal& from, const Decimal& debits, const Decimal& credits, bool debitNature) {
    // From 100 with debits 30 and credits 50, debit nature gives 80 and credit nature gives 120.
    return debitNature ? from + (debits - credits) : from + (credits - debits);
}

Decimal positiveOrZero(const Decimal& d) { return d > Decimal() ? d : Decimal(); }

}  // namespace

bool debitForOpening(const QString& range) {
    // The first letter decides, so "A1" and "a2" are both of debit nature. An empty range yields
    // an empty letter and falls to credit nature.
    const QString letter = range.trimmed().left(1).toUpper();
    return letter == u"A" || letter == u"G" || letter == u"K" || letter == u"D";
}

bool debitForRunning(const QString& range) {
    static const QSet<QString> credit{QStringLiteral("C1"), QStringLiteral("H1"), QStringLiteral("I1"), QStringLiteral("P1"),
                                      QStringLiteral("U1")};
    // The whole code is compared, not its letter: "C1" is of credit nature but "C2" is of debit
    // nature here, while debitForOpening takes both as credit. An empty range counts as debit.
    return !credit.contains(range.trimmed().toUpper());
}

QString signo(QStringView range, QStringView movementType) {
    // Read in place (no trimmed or upper-case copies): it is worked out for every line.
    const QStringView letters = range.trimmed();
    // A blank range becomes a space, which matches neither letter and so counts as credit nature.
    const char16_t letter = letters.isEmpty() ? u' ' : QChar(letters.front()).toUpper().unicode();
    const bool debitNature = letter == u'A' || letter == u'G';
    const bool credit = movementType.trimmed() == u"CR";
    // The sign is "+" when the movement is on the account's own side: "DB" on "A1" gives "+", "CR"
    // on "A1" gives "-", "CR" on "P1" gives "+". A type other than "CR" is treated as a debit.
    return (credit != debitNature) ? QStringLiteral("+") : QStringLiteral("-");
}

void openingFromProcedure(Cursor& rows, const ProcedureAnswer& answer, const QDate& start) {
    // With a start on the 1st, the procedure's opening already stands for that day, so it is
    // written unmoved and no row is removed.
    const bool afterFirst = start.day() > 1;
    // The sums of each account's lines: all of them, and those before the start.
    struct Sums {
        Decimal debits, credits, debitsBefore, creditsBefore;
        QString range;
    };
    QHash<QString, Sums> sums;
    for (int r = 0; r < rows.rowCount(); ++r) {
        Sums& s = sums[accountOf(rows, r)];
        if (s.range.isEmpty()) s.range = rows.value(r, kRange).toString();
        const QString kind = kindOf(rows, r);
        const Decimal amount = rows.value(r, kAmount).toDecimal();
        const QDate day = rows.value(r, kDate).toDate();
        // An invalid QDate compares as earlier than a valid one, so without isValid an undated row
        // would count as before the start.
        const bool before = day.isValid() && day < start;
        if (kind == u"DB") {
            s.debits += amount;
            if (before) s.debitsBefore += amount;
        } else if (kind == u"CR") {
            s.credits += amount;
            if (before) s.creditsBefore += amount;
        }
    }
    // A second pass is needed because a row's balances depend on the sums of the account's later
    // rows too.
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString account = accountOf(rows, r);
        const Sums& s = sums[account];
        const ProcedureRow p = answer.value(account);
        const bool debit = debitForOpening(s.range);
        const Decimal opening = afterFirst ? moved(p.opening, positiveOrZero(s.debitsBefore), positiveOrZero(s.creditsBefore), debit)
                                           : p.opening;
        // The rows' own totals win when positive; otherwise the procedure's figure is used. These
        // totals include the lines before the start, so the closing moves from p.opening and not
        // from the moved opening. With debit nature, p.opening 100, debits of 30 before the start
        // and 20 after, the opening is 130 and the closing 100 + 50 = 150.
        const Decimal debits = s.debits > Decimal() ? s.debits : p.debits;
        const Decimal credits = s.credits > Decimal() ? s.credits : p.credits;
        rows.replace(r, QStringLiteral("nsaldoinic"), opening);
        rows.replace(r, QStringLiteral("nsaldofina"), moved(p.opening, debits, credits, debit));
    }
    if (!afterFirst) return;
    // Going from the last row up keeps the indexes still to be visited valid after a removal. It
    // must follow the pass above, which writes to rows by the same indexes.
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        const QDate day = rows.value(r, kDate).toDate();
        if (!kindOf(rows, r).isEmpty() && day.isValid() && day < start) rows.remove(r);
    }
}

Cursor runningBalances(const Cursor& rows, bool withOpening) {
    Cursor out = rows;
    addRunningBalances(out, withOpening);
    return out;
}

RunningBalance::RunningBalance(const QStringList& columns, bool withOpening) : m_columns(columns), m_width(int(columns.size())) {
    QStringList added{QStringLiteral("nSaldoInicial"), QStringLiteral("nSaldoFinal")};
    if (withOpening) added << QStringLiteral("iniciosal") << QStringLiteral("finalsal");
    // An empty cursor made just to look up column positions by name.
    const Cursor shape(columns);
    for (const QString& column : added) {
        // Positions refer to the columns as given, before the missing names are appended, so -1
        // means that add puts the value at the row's end.
        m_placeOf.push_back(shape.columnIndex(column));
        if (m_placeOf.back() < 0) m_columns << column;
    }
    m_account = shape.columnIndex(kAccount);
    m_range = shape.columnIndex(kRange);
    m_kind = shape.columnIndex(kKind);
    m_amount = shape.columnIndex(kAmount);
    m_debits = shape.columnIndex(QStringLiteral("ndebmesant"));
    m_credits = shape.columnIndex(QStringLiteral("ncremesant"));
}

void RunningBalance::add(Cursor::Row& row) {
    static const Value kNull;
    // A column the rows lack reads as a null value instead of indexing outside the row.
    auto cell = [&](int at) -> const Value& { return at < 0 ? kNull : row[size_t(at)]; };
    // The account's text is compared in place.
    const Value& codeCell = cell(m_account);
    const QStringView code = codeCell.isText() ? codeCell.textView().trimmed() : QStringView();
    // m_started makes the first row open an account even when its code is empty, since an empty
    // code would equal the fresh m_code. An account that comes back after another one restarts
    // from its opening.
    if (!m_started || code != m_code) {
        m_started = true;
        m_code = code.toString();
        m_debit = debitForRunning(cell(m_range).toString());
        const Decimal d = cell(m_debits).toDecimal();
        const Decimal c = cell(m_credits).toDecimal();
        m_opening = m_balance = m_debit ? d - c : c - d;
    }
    const Decimal before = m_balance;
    const QStringView kind = cell(m_kind).textView().trimmed();
    const Decimal amount = kind.isEmpty() ? Decimal() : cell(m_amount).toDecimal();
    // A "DB" raises a debit account, and another kind raises a credit one. With debit nature and a
    // balance of 100, a "CR" of 30 gives 100 before and 70 after. A blank kind has amount zero, so
    // its direction has no effect.
    const bool raises = (kind == u"DB") == m_debit;
    m_balance = raises ? before + amount : before - amount;
    // The order must match the names added in the constructor. Without the opening, m_placeOf has
    // two entries and the last two values go unused.
    const Value values[] = {before, m_balance, m_opening, m_balance};
    // In the room the record leaves for them.
    row.resize(size_t(m_width));
    for (size_t i = 0; i < m_placeOf.size(); ++i) {
        if (m_placeOf[i] >= 0) row[size_t(m_placeOf[i])] = values[i];
        else row.push_back(values[i]);
    }
}

void addRunningBalances(Cursor& rows, bool withOpening) {
    RunningBalance balance(rows.columns(), withOpening);
    // One pass: each row is moved into the wider cursor with its fields added.
    Cursor out(balance.columns());
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        Cursor::Row& row = rows.row(r);
        balance.add(row);
        out.append(std::move(row));
    }
    // The old rows were emptied by the moves, so the wider cursor replaces them whole.
    rows = std::move(out);
    rows.first();
}

void fiscalYearOpening(Connection& c, Cursor& rows) {
    QHash<int, QHash<QString, Decimal>> byYear;   // the snapshots' openings, by year and account
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString start = rows.value(r, QStringLiteral("cfechainic")).toString();
        // In "01/10/2023" the month is at position 3 and the year at position 6.
        if (start.mid(3, 2) != u"10") continue;
        const int year = start.mid(6, 4).toInt();
        if (!byYear.contains(year)) {
            // The year's entry is made before the read, so a failed read is not repeated for later
            // rows of that year and they take 0.
            QHash<QString, Decimal>& openings = byYear[year];
            Cursor found;
            if (c.execTolerant(QStringLiteral("SELECT ccuentacon, nsaldoinic FROM cocatahist WHERE cmescierre = ?"
                                              " AND dfechacata >= ? AND dfechacata < ? ORDER BY ccuentacon, dfechacata"),
                               {QStringLiteral("13"), QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                                QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))},
                               &found))
                for (int i = 0; i < found.rowCount(); ++i) {
                    const QString account = found.value(i, 0).toString().trimmed();
                    // The rows come ordered by account and date, so keeping the first one seen
                    // takes the earliest snapshot of the year.
                    if (!openings.contains(account)) openings.insert(account, found.value(i, 1).toDecimal());
                }
        }
        rows.replace(r, QStringLiteral("nsaldoinic"), byYear.value(year).value(accountOf(rows, r)));
    }
}

}  // namespace ledgerbalances
