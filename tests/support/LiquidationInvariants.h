#pragma once
// What must hold of the records after any member's firm liquidation, whatever the test
// did: each liquidated member "L" with one "LF" record in force, whose amount is the
// amount of the payment request that paid him out when one did; every payment request
// balanced; each product instance the liquidation moved (origin "03") at the balance its
// newest liquidation movement left; no pending or in-transit payroll item of a loan the
// liquidation cancelled; each loan the liquidation recorded (origin "04") at the balance
// of its newest record; the liquidation consecutive and the request counters above every
// number used; and no row carrying a liquidation number that no "LF" record holds.

class Connection;
#include <QStringList>

namespace liquidationinvariants {

// The broken rules, one line each; empty when all hold.
QStringList problems(Connection& c);

}  // namespace liquidationinvariants

// In a test: every rule holds.
#define EXPECT_LIQUIDATION_INVARIANTS(conn) \
    EXPECT_EQ(liquidationinvariants::problems(conn).join(u'\n').toStdString(), "")
