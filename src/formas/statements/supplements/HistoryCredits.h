#pragma once
// Client 0240's closed-period statement also shows the loans that were in the previous
// month's closing and are missing from the chosen one (met_histcredit): a further loan
// part the loan sections read beside their own, so its instalment, payroll-item counts
// and last-payment text are worked out as theirs are.
#include "formas/statements/gathering/RunOptions.h"
#include "formas/statements/sections/StatementSections.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Connection;

namespace statements {

// The closing before the one of `period`: the last day of the month before its month
// (31/05/2024 -> 30/04/2024).
QDate previousClosingOf(const QDate& period);

// The block's loan snapshots of the previous closing whose operation is not among the
// member's snapshots of the chosen closing (read with the same line, group, member,
// payroll type and budget item); a snapshot missing any of those, or the line's currency,
// gives no line. Their balance: 0 for a snapshot balance of 0; for a positive one the live
// loan's balance when its last real payment fell on the chosen closing's day; otherwise
// no value (the record's 0). None without a chosen closing.
std::optional<SectionStatement> met_histcredit(const Connection& c, const RunOptions& o, const QStringList& ids);

}  // namespace statements
