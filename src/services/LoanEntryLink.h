#pragma once
// fun_actasicred: the journal entry that disbursed a loan, written into the loan's own
// record (crprestamo.ctipasient, cnumasient). Runs inside the caller's transaction.
#include <QString>

class Connection;

// Writes the entry's type and number into the loan `operation` (blanks around it ignored).
// True when the statement ran; `loansTouched` (when given) receives how many loans it
// changed, 0 for an operation that names no loan, so a caller that needs the loan checks
// it. An empty operation changes nothing and answers true.
bool fun_actasicred(Connection& c, const QString& entryType, const QString& entryNumber, const QString& operation,
                    int* loansTouched = nullptr);
