#pragma once
// The numbers of the extraordinary lines of cash receipts and of loan transactions. An extraordinary concept
// (caconcextr) numbers its lines from its own counter nconsecnom ("Normal", cnormaglob
// "S") or from the shared counter of the products parameters that it names in cnumeconse
// ("Global"). A stored name outside the shared counters' list gives no number; it never
// reaches a statement.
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

}  // namespace conceptcounters
