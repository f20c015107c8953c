#include "LedgerBalances.h"

#include "db/Connection.h"

#include <QDateTime>
#include <QSet>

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
    return debitNature ? from + (debits - credits) : from + (credits - debits);
}

Decimal positiveOrZero(const Decimal& d) { return d > Decimal() ? d : Decimal(); }

}  // namespace

bool debitForOpening(const QString& range) {
    const QString letter = range.trimmed().left(1).toUpper();
    return letter == u"A" || letter == u"G" || letter == u"K" || letter == u"D";
}

bool debitForRunning(const QString& range) {
    static const QSet<QString> credit{QStringLiteral("C1"), QStringLiteral("H1"), QStringLiteral("I1"), QStringLiteral("P1"),
                                      QStringLiteral("U1")};
    return !credit.contains(range.trimmed().toUpper());
}

QString signo(const QString& range, const QString& movementType) {
    // Read in place (no trimmed or upper-case copies): it is worked out for every line.
    const QStringView letters = QStringView(range).trimmed();
    const char16_t letter = letters.isEmpty() ? u' ' : QChar(letters.front()).toUpper().unicode();
    const bool debitNature = letter == u'A' || letter == u'G';
    const bool credit = QStringView(movementType).trimmed() == u"CR";
    return (credit != debitNature) ? QStringLiteral("+") : QStringLiteral("-");
}

void openingFromProcedure(Cursor& rows, const ProcedureAnswer& answer, const QDate& start) {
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
        const bool before = day.isValid() && day < start;
        if (kind == u"DB") {
            s.debits += amount;
            if (before) s.debitsBefore += amount;
        } else if (kind == u"CR") {
            s.credits += amount;
            if (before) s.creditsBefore += amount;
        }
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString account = accountOf(rows, r);
        const Sums& s = sums[account];
        const ProcedureRow p = answer.value(account);
        const bool debit = debitForOpening(s.range);
        const Decimal opening = afterFirst ? moved(p.opening, positiveOrZero(s.debitsBefore), positiveOrZero(s.creditsBefore), debit)
                                           : p.opening;
        const Decimal debits = s.debits > Decimal() ? s.debits : p.debits;
        const Decimal credits = s.credits > Decimal() ? s.credits : p.credits;
        rows.replace(r, QStringLiteral("nsaldoinic"), opening);
        rows.replace(r, QStringLiteral("nsaldofina"), moved(p.opening, debits, credits, debit));
    }
    if (!afterFirst) return;
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        const QDate day = rows.value(r, kDate).toDate();
        if (!kindOf(rows, r).isEmpty() && day.isValid() && day < start) rows.remove(r);
    }
}

Cursor runningBalances(const Cursor& rows, bool withOpening) {
    Cursor out(rows.columns());
    QStringList added{QStringLiteral("nSaldoInicial"), QStringLiteral("nSaldoFinal")};
    if (withOpening) added << QStringLiteral("iniciosal") << QStringLiteral("finalsal");
    for (const QString& column : added) out.addColumn(column, Decimal());
    const int accountAt = rows.columnIndex(kAccount), rangeAt = rows.columnIndex(kRange), kindAt = rows.columnIndex(kKind),
              amountAt = rows.columnIndex(kAmount), debitsAt = rows.columnIndex(QStringLiteral("ndebmesant")),
              creditsAt = rows.columnIndex(QStringLiteral("ncremesant"));
    QString account;
    Decimal opening, balance;
    bool debit = true;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, accountAt).toString().trimmed();
        if (r == 0 || code != account) {
            account = code;
            debit = debitForRunning(rows.value(r, rangeAt).toString());
            const Decimal d = rows.value(r, debitsAt).toDecimal();
            const Decimal c = rows.value(r, creditsAt).toDecimal();
            opening = balance = debit ? d - c : c - d;
        }
        Cursor::Row row;
        row.reserve(rows.row(r).size() + size_t(added.size()));
        row = rows.row(r);
        const Decimal before = balance;
        const QString kind = rows.value(r, kindAt).toString().trimmed();
        const Decimal amount = kind.isEmpty() ? Decimal() : rows.value(r, amountAt).toDecimal();
        const bool raises = (kind == u"DB") == debit;
        balance = raises ? before + amount : before - amount;
        row.push_back(before);
        row.push_back(balance);
        if (withOpening) {
            row.push_back(opening);
            row.push_back(balance);
        }
        out.append(std::move(row));
    }
    out.first();
    return out;
}

void fiscalYearOpening(Connection& c, Cursor& rows) {
    QHash<int, QHash<QString, Decimal>> byYear;   // the snapshots' openings, by year and account
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString start = rows.value(r, QStringLiteral("cfechainic")).toString();
        if (start.mid(3, 2) != u"10") continue;
        const int year = start.mid(6, 4).toInt();
        if (!byYear.contains(year)) {
            QHash<QString, Decimal>& openings = byYear[year];
            Cursor found;
            if (c.execTolerant(QStringLiteral("SELECT ccuentacon, nsaldoinic FROM cocatahist WHERE cmescierre = ?"
                                              " AND dfechacata >= ? AND dfechacata < ? ORDER BY ccuentacon, dfechacata"),
                               {QStringLiteral("13"), QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                                QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))},
                               &found))
                for (int i = 0; i < found.rowCount(); ++i) {
                    const QString account = found.value(i, 0).toString().trimmed();
                    if (!openings.contains(account)) openings.insert(account, found.value(i, 1).toDecimal());
                }
        }
        rows.replace(r, QStringLiteral("nsaldoinic"), byYear.value(year).value(accountOf(rows, r)));
    }
}

}  // namespace ledgerbalances
