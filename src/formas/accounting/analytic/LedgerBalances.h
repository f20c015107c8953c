#pragma once
// The balances of the analytic ledger: the three rules of an account's nature, the
// opening and closing of each account from the opening-balance procedure's answer
// (met_calcula_saldoinic) and the running balance line by line (met_saldoinicial,
// met_saldoinicf2). They work on the gathered rows in memory, which carry the line
// record's columns by name (ccuentacon, crangocont, ndebmesant, ncremesant, dfechaasie,
// ctipomovim, nmontomovi, nsaldoinic, nsaldofina).
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

class Connection;

namespace ledgerbalances {

// The opening and the spreadsheets: range letters A, G, K and D are of debit nature.
bool debitForOpening(const QString& range);
// The running balance: exactly "C1", "H1", "I1", "P1" and "U1" are of credit nature.
bool debitForRunning(const QString& range);
// A line's effect on the balance, "+" or "-", taking the letters A and G as debit nature.
QString signo(QStringView range, QStringView movementType);
inline QString signo(const QString& range, const QString& movementType) {
    return signo(QStringView(range), QStringView(movementType));
}

// One account's row of the opening-balance procedure's answer.
struct ProcedureRow {
    Decimal opening, debits, credits;
};
using ProcedureAnswer = QHash<QString, ProcedureRow>;   // by the trimmed account code

// Writes nsaldoinic and nsaldofina on every row of each account from the procedure's
// answer (an account without a row: all 0). With a start day after the 1st, the opening
// moves by the lines before the start, which then leave the rows; rows without a line
// (accounts without movement) stay.
void openingFromProcedure(Cursor& rows, const ProcedureAnswer& answer, const QDate& start);

// curFinal: the rows in their order with nSaldoInicial and nSaldoFinal, the balance
// before and after each line in the account's nature (running rule), starting from
// ndebmesant - ncremesant of the account's first row; with `withOpening` also iniciosal
// (that opening) and finalsal (= nSaldoFinal), as met_saldoinicial gives them.
Cursor runningBalances(const Cursor& rows, bool withOpening);
// The same fields added to the rows themselves (no copy of them is made).
void addRunningBalances(Cursor& rows, bool withOpening);
// The most fields those two add to a row.
inline constexpr int kRunningBalanceFields = 4;

// The running balance of those two, one row at a time, for a pass that makes the rows
// in their order: each row given to add() is cut to the width of the columns it was made
// with and takes the fields after them (or in their columns, when already there).
class RunningBalance {
public:
    RunningBalance(const QStringList& columns, bool withOpening);
    // The columns with the added fields.
    const QStringList& columns() const { return m_columns; }
    void add(Cursor::Row& row);

private:
    QStringList m_columns;
    int m_width = 0;
    int m_account = -1, m_range = -1, m_kind = -1, m_amount = -1, m_debits = -1, m_credits = -1;
    std::vector<int> m_placeOf;   // each added field's column: one already there, or -1 (the next)
    bool m_started = false;
    QString m_code;
    Decimal m_opening, m_balance;
    bool m_debit = true;
};

// Client 9999's fiscal-year opening: every row whose start text cfechainic
// ("dd/mm/yyyy") is in October takes as nsaldoinic the nsaldoinic (null as 0) of its
// account's fiscal-closing snapshot (cmescierre "13") dated in that year; 0 without one,
// also when the read fails. One read per year of the rows, whatever their number.
void fiscalYearOpening(Connection& c, Cursor& rows);

}  // namespace ledgerbalances
