#pragma once
// The numbers of the extraordinary lines of cash receipts and of loan transactions. An extraordinary concept
// (caconcextr) numbers its lines from its own counter nconsecnom ("Normal", cnormaglob
// "S") or from the shared counter of the products parameters that it names in cnumeconse
// ("Global"). A stored name outside the shared counters' list gives no number; it never
// reaches a statement.
#include "db/Value.h"

#include <QString>

#include <vector>

class Connection;

namespace conceptcounters {

// The concept's next number, claimed and advanced inside the caller's transaction; -1
// when the concept does not exist, names no counter of the list, or the counter cannot
// be advanced.
qint64 draw(Connection& c, const QString& conceptCode);
// `count` numbers of the concept for the lines of one receipt: a concept with its own
// counter advances it once by `count` (the numbers follow each other); a concept on a
// shared counter draws each from it. Empty when any cannot be drawn.
std::vector<qint64> drawRun(Connection& c, const QString& conceptCode, int count);
// The next number of a credit concept (crconcepto), numbered the same way: its own
// counter nconsecnom ("Normal") or the shared counter it names ("Global").
qint64 drawLoanConcept(Connection& c, const QString& conceptCode);
// `count` numbers of a credit concept for the loan lines of one receipt, as drawRun.
std::vector<qint64> drawLoanConceptRun(Connection& c, const QString& conceptCode, int count);

// The one statement by which drawRun (drawLoanConceptRun) claims `count` numbers from the
// concept's own counter, for a caller that sends it together with other statements: its
// answer's first column is the first of the numbers; it answers no row for a concept on a
// shared counter (or none at all), which drawRun then draws as it does alone. Empty for
// an empty code or a count below 1.
struct OwnClaim {
    QString sql;
    Params params;
};
OwnClaim ownRunClaim(const QString& conceptCode, int count);
OwnClaim ownLoanRunClaim(const QString& conceptCode, int count);

}  // namespace conceptcounters
