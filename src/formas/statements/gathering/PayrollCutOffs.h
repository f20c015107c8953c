#pragma once
// Each member's latest applied payroll cut-off (plenvitran, status "A"), which formats 3
// and 44 take per member: format 3's statement date and format 44's paid-off credits.
// Read for a whole block of members in one grouped statement.
#include "IssueValues.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <optional>

class Connection;

namespace statements {

// The latest applied cut-off of each of `ids` that has one; false with the engine's text
// in `error` when the read failed (`out` then holds nothing).
bool memberCutOffs(Connection& c, const QStringList& ids, std::map<QString, QDate>& out, QString* error = nullptr);

// One member's: none without one; `ok` false when the read failed.
struct MemberCutOff {
    bool ok = false;
    std::optional<QDate> date;
};
MemberCutOff memberCutOff(Connection& c, const QString& memberId);

// Format 3's statement date of a member: its latest applied cut-off when the values ask
// for it and it has one, else the run's statement date.
QDate statementDateFor(const IssueValues& v, const std::optional<QDate>& cutOff);

}  // namespace statements
