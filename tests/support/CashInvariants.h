#pragma once
// What must hold of the cash desk's records after any receipt was applied, whatever the
// test did: every journal entry balanced, every receipt with its entry and every cash
// entry with its receipt, the receipts' lines carrying their receipt's entry, each desk's
// balances equal to its opening plus what its receipts and its moves of cash and
// documents moved (every move's documents, entry and documents' status consistent), and
// every counter above the numbers already used; every unpaid loan instalment's balance equal to its parts; each
// accumulating product instance with the balances of its newest desk or liquidation
// movement (origins "16" and "03"), the payroll items consistent, every draft applied in
// history only; each loan's balance what its desk transactions and liquidation records
// (origins "01" and "04") leave, every receipt's loan line with the loan transaction of
// its consecutive, every backed-up loan instalment no worse than its backup and every
// instalment a receipt's loan line settled backed up under it.
#include <QString>
#include <QStringList>

class Connection;

namespace cashinvariants {

// The broken rules, one line each; empty when all hold.
QStringList problems(Connection& c);

// Each row of `sql` as one broken rule, "rule: " and its columns joined by "/" (the
// statement's failure as one line too); for the other invariant helpers.
void collect(Connection& c, const QString& rule, const QString& sql, QStringList* out);

}  // namespace cashinvariants

// In a test: every rule holds.
#define EXPECT_CASH_INVARIANTS(conn) EXPECT_EQ(cashinvariants::problems(conn).join(u'\n').toStdString(), "")
