#pragma once
// What must hold after a reconciliation calculation of one account and month, recomputed
// with plain SQL of its own: every open, unequalised statement line is exactly one of
// matched (an applied document of its key and amount dated before the month's end) or a
// bank item of the result; no document marked matched is also a book item; the
// reconciled book balance is the month-end book balance plus the bank items signed by
// their effect, the reconciled bank balance the month-end bank balance plus the book
// items signed; the "FDIF" rows are the differing pairs without an adjustment.
#include "core/Decimal.h"

#include <QString>
#include <QStringList>

class Connection;
class Cursor;

namespace reconciliationinvariants {

struct Calculated {
    QString account;
    int month = 0, year = 0;
    const Cursor* items = nullptr;   // cuent_0191
    Decimal books, bank;             // the month-end balances
    Decimal reconciledBooks, reconciledBank;
};

// The broken rules, one line each; empty when all hold.
QStringList problems(Connection& c, const Calculated& r);

// After a committed close of `month`/`year`: bahencdocu holds for that month exactly the
// close's book items, baesthisba exactly the lines still open, unequalised and matching
// no applied document of the month; bahctasban holds one row for the month with the
// closing balances; the account stands at the next month with those balances as its
// opening balances and backups, so the next calculation opens from them.
struct Closed {
    QString account;
    int month = 0, year = 0;
    const Cursor* items = nullptr;   // the close's cuent_0191
    Decimal closingBooks, closingBank;
};
QStringList closeProblems(Connection& c, const Closed& k);

}  // namespace reconciliationinvariants

#define EXPECT_CLOSE_INVARIANTS(conn, closed) \
    EXPECT_EQ(reconciliationinvariants::closeProblems(conn, closed).join(u'\n').toStdString(), "")
#define EXPECT_RECONCILIATION_INVARIANTS(conn, calculated) \
    EXPECT_EQ(reconciliationinvariants::problems(conn, calculated).join(u'\n').toStdString(), "")
