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

}  // namespace reconciliationinvariants

#define EXPECT_RECONCILIATION_INVARIANTS(conn, calculated) \
    EXPECT_EQ(reconciliationinvariants::problems(conn, calculated).join(u'\n').toStdString(), "")
