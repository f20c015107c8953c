#pragma once
// The checks of a desk's currency rows: the row check in its order, the duplicate test
// and the store that replaces a desk's rows in one transaction or deletes one currency.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>
#include <functional>

namespace cashdesk::currency {

// The work set's columns (cur_camonedacaja), in the grid's order but the first.
QStringList workColumns();
// An empty work set with those columns.
Cursor emptyWorkSet();

// The first failed check of row `r`, in order (no currency; minimum below 0; minimum not
// below the maximum cash; minimum above the fund); empty when the row passes.
QString rowRefusal(const Cursor& rows, int r);
// Whether a currency stands on two rows.
bool hasDuplicates(const Cursor& rows);

// The first account of the rows that the chart (cocatalogo) does not hold: the cash
// account, and the withdrawal account when the cash parameters keep separate accounts
// (otherwise it is not an account of the chart). An empty cell names none. False when
// the chart could not be read.
struct UnknownAccount {
    int row = -1;          // -1: every account is in the chart
    QString field, account;
};
bool findUnknownAccount(Connection& c, const Cursor& rows, bool separateAccounts, UnknownAccount* out);

class DeskCurrencyStore {
public:
    explicit DeskCurrencyStore(Connection& c) : m_c(c) {}

    bool load(const QString& desk, Cursor* rows);
    // Replaces the desk's rows by the work set's with one audit line of `kind` ("I" a
    // new currency, "M" a change); `recheck` runs first inside the transaction.
    bool save(const QString& desk, const Cursor& rows, const QString& kind, const QString& screen,
              const std::function<QString(Connection&)>& recheck = {});
    // Whether the desk holds a balance in the currency; -1 when the read failed.
    int hasBalance(const QString& desk, const QString& currency);
    // Deletes the desk's row of the currency; `deleted` tells whether there was one (the
    // audit line is written only then).
    bool remove(const QString& desk, const QString& currency, const QString& screen, bool* deleted);

    const QString& error() const { return m_error; }

private:
    bool fail();
    Connection& m_c;
    QString m_error;
};

}  // namespace cashdesk::currency
