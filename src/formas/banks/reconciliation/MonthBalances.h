#pragma once
// The figures of a reconciliation month that the statement-lines screen shows beside
// the lines, each from one grouped read:
//   - the book balance: the opening book balance (nsaldlibro) less the cheques and debit
//     notes, plus the deposits and credit notes, of the documents created in the month
//     that are applied, or annulled by an annulment created after the month's end;
//   - the bank balance: the opening bank balance (nsaldante) moved the same way by the
//     account's unreconciled statement lines of the month;
//   - the totals panel: amount and count of the unreconciled statement lines of the
//     month, deposits and credit notes as debits, cheques and debit notes as credits.
// A failed read answers nothing, so the screen keeps what it showed.
#include "ReconciliationRules.h"

#include "core/Decimal.h"

#include <QHash>
#include <optional>

class Connection;

namespace reconciliation {

// Amount and count per document type.
struct TypeSums {
    QHash<QString, Decimal> amounts;
    QHash<QString, int> counts;
    Decimal amount(const QString& type) const { return amounts.value(type); }
    int count(const QString& type) const { return counts.value(type); }
};

// The opening balance less CKS and NDB, plus DEP and NCR.
Decimal movedBalance(const Decimal& opening, const TypeSums& sums);

struct Totals {
    Decimal debits;      // DEP and NCR
    int debitCount = 0;
    Decimal credits;     // CKS and NDB
    int creditCount = 0;
};
Totals totalsOf(const TypeSums& sums);

class MonthBalances {
public:
    explicit MonthBalances(Connection& c) : m_c(c) {}

    // The documents of the books that count in the month (see above).
    std::optional<TypeSums> bookSums(const QString& account, const Month& m);
    // The unreconciled statement lines of the month.
    std::optional<TypeSums> bankSums(const QString& account, const Month& m);

    std::optional<Decimal> bookBalance(const QString& account, const Month& m, const Decimal& opening);
    std::optional<Decimal> bankBalance(const QString& account, const Month& m, const Decimal& opening);
    // met_totales.
    std::optional<Totals> totals(const QString& account, const Month& m);

private:
    Connection& m_c;
};

}  // namespace reconciliation
