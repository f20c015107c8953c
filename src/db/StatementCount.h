#pragma once
// How many statements callers have sent through Connection::exec(), execTolerant() and
// scalar() (transaction control included), over every connection of the process: what
// the tests and benchmarks count to see that a load does not send one per row.
#include <QtGlobal>

qint64 statementsSent();
void resetStatementCount();
