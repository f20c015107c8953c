#pragma once
// The interest a payroll item carries for a loan (fun_interevol): on a revolving line the
// loan's revolving interest ninterevol, on any other line none (-1), so that the item
// keeps the loan's interest of the period.
#include "core/Decimal.h"

#include <QString>
#include <optional>

class Connection;

namespace loans {

// The answer over values already read: -1 unless the line is revolving ("S"); else
// ninterevol, at most amortisation + interest when `limited` (so the amortisation that
// the item keeps never turns negative), and never below 0.
Decimal revolvingItemInterest(const QString& ccrerevolu, const Decimal& ninterevol, bool limited,
                              const Decimal& amortisation, const Decimal& interest);

// fun_interevol(operation, amortisation, interest): the same for a stored loan; the limit
// applies when amortisation + interest is above 0 (the revolving items without balance
// pass zeros). None when the loan cannot be read; -1 for a loan that does not exist.
std::optional<Decimal> fun_interevol(Connection& c, const QString& operation, const Decimal& amortisation,
                                     const Decimal& interest);

}  // namespace loans
