#pragma once
// Client 0414's resignation charge on a loan: a percentage of its balance when the
// member leaves before half the loan's term is paid. One rule whichever list the loan's
// values come from (the credits list or the select-all copy of it), and the read of the
// line's charge.
#include "core/Decimal.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class Connection;

namespace members::liquidation {

// The line's resignation charge: the first charge of the line applied on the balance
// ("M"), with its resignation mark and percentage.
struct ResignationChargeDefinition {
    QString caplisobre, capliqrenu;
    Decimal nvalorporc;
};

// The charge: the balance × the percentage / 100, unrounded, while the payments made are
// fewer than half the term (an odd term halved rounding up) and the charge is an "M"
// charge marked for resignations on one of the lines it applies to; 0 otherwise.
Decimal resignationCharge(const std::optional<ResignationChargeDefinition>& charge, const QString& line, qint64 instalments,
                          qint64 paymentsMade, const Decimal& balance);

// The line's first "M" charge; nothing when the read fails (its statement goes to the
// error log) or finds none.
std::optional<ResignationChargeDefinition> readResignationCharge(Connection& c, const QString& line);

// The first "M" charge of each of the lines (trimmed), in one statement; a line without
// one is missing from the answer, and a failed read (logged) answers none.
std::map<QString, ResignationChargeDefinition> readResignationCharges(Connection& c, const QStringList& lines);

}  // namespace members::liquidation
