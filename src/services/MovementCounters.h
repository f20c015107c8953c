#pragma once
// The consecutive numbers of product movements. A movement type (detipmovim) numbers its
// movements from its own counter nnumconsec ("Normal", cutilconse "S") or from one of the
// ten shared counters of the products-area parameters row deparamgen ("Global",
// cutilconse "N"), which it names in cnumeconse as "nConsecu01" to "nConsecu10". Every
// counter holds the next number to hand out.
//
// A stored name reaches SQL only through the closed list of the ten names, each with a
// fixed statement of its own: it is never put into a statement.
#include "db/Value.h"

#include <QString>
#include <QStringList>

class Connection;

namespace movementcounters {

// "nConsecu01" .. "nConsecu10", in that order.
QStringList sharedCounterNames();
// The deparamgen column of a stored counter name ("nConsecu03" -> "nconsecu03", case not
// minded, blanks around it ignored); empty for any text outside the list.
QString sharedCounterColumn(const QString& name);

// Draws the next consecutive of the movement type `code` inside the caller's
// transaction: one UPDATE ... RETURNING of the type's own counter or of the shared
// counter it names claims the number and advances the counter, so two workstations never
// draw the same one. -1 when the type does not exist, names no counter of the list, the
// parameters row is missing, or the counter cannot be advanced.
qint64 draw(Connection& c, const QString& code);
// Draws a run of `count` numbers (1 or more) of the movement type by one claim: the first
// of them, the others follow it in order. -1 as draw, and for a count below 1.
qint64 drawRun(Connection& c, const QString& code, int count);
// Draws the next number of the shared counter `name` ("nConsecu01" .. "nConsecu10") in
// the caller's transaction; -1 for a name outside the list or when it cannot be advanced.
qint64 drawShared(Connection& c, const QString& name);

// The one statement by which drawRun claims `count` numbers from the type's own counter,
// for a caller that sends it together with other statements: its answer's first column is
// the first number; it answers no row for a type on a shared counter (or no type), which
// drawRun then draws as it does alone. Empty for an empty code or a count below 1.
struct OwnClaim {
    QString sql;
    Params params;
};
OwnClaim ownRunClaim(const QString& code, int count);

}  // namespace movementcounters
