#pragma once
// The balance of a bank account at the start of a day, as the bank reports read it: the
// current book balance (bactasbanc.nsaldactu) with the documents created from that day
// on undone, whatever their status. Which types lowered and which raised the balance is
// a table of data; the requests "ORD" and "ORA" count nothing. One signed-sum expression
// is built from the table with its values bound, so every report uses one rule.
#include "core/Decimal.h"
#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace bankbalance {

// +1: the type lowered nsaldactu, so going back to an earlier day adds it; -1: it raised it.
struct DayStartSign {
    const char* type;
    int sign;
};
const std::vector<DayStartSign>& dayStartSigns();
// The sign of a type (0 for a request or a type not in the table).
int dayStartSign(const QString& type);

// "CASE alias.ctipodocum WHEN ? THEN ? ... ELSE 0 END * alias.nmontomovi", its values
// appended to `params` in the order of the placeholders.
QString dayStartMove(const QString& alias, std::vector<Value>* params);

// The account's balance at the start of `from`: nsaldactu plus the signed sum of its
// documents created at or after `from` (and before `until`, when valid). One read;
// nullopt when it failed or the account does not exist.
std::optional<Decimal> balanceAtStart(Connection& c, const QString& account, const QDateTime& from, const QDateTime& until = {});

}  // namespace bankbalance
