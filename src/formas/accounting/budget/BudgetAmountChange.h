#pragma once
// The budget amount change with no widget: the open months' budgeted amounts of one
// account (and, in cost-centre mode, one centre) raised by a percentage of each month's
// own amount or by an amount, each month by the value the dialog holds for it.
//
// The run, with its audit line "17", is one transaction: the rows are read inside it
// under a row lock (FOR UPDATE on PostgreSQL; SQLite's transaction is immediate), so a
// change another workstation saved before the run is built upon, not overwritten; the new
// amounts are exact (Decimal) and rounded to two decimals; each row is written under its
// own key. Exactly the months the lock leaves open are written, both parts of a fiscal
// year over two calendar years included.
#include "core/Decimal.h"

#include <QString>
#include <array>
#include <optional>

class Connection;

namespace budget {

enum class ChangeKind { Percent, Amount };   // "C" and "D"

struct AmountChange {
    QString account;
    std::optional<QString> centre;            // cost-centre mode: that centre only
    ChangeKind kind = ChangeKind::Percent;
    std::array<Decimal, 13> value{};          // by month 1..12, the dialog's month boxes
    std::array<bool, 13> open{};              // the month lock (openMonths)
};

// The refusals of the dialog's boxes (empty when accepted).
QString valueRefusal(ChangeKind kind, const Decimal& v);
QString monthRefusal(const Decimal& v);
// A month box left above the value it had on entry: the message; empty when it was not raised.
QString raisedRefusal(ChangeKind kind, const Decimal& now, const Decimal& onEntry);
// a + a·v/100 or a + v, rounded to two decimals half away from zero.
Decimal changedAmount(ChangeKind kind, const Decimal& a, const Decimal& v);

struct ChangeOutcome {
    bool ok = false;
    QString message;   // what the dialog shows, success included
    int rows = 0;      // rows written
};

ChangeOutcome runAmountChange(Connection& c, const AmountChange& change, const QString& screen);

}  // namespace budget
