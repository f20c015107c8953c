#pragma once
// prgasiecamb: the exchange-difference lines that a writer of another module adds to the
// journal entry it has just written, inside its own transaction. It is given the currency
// of the movement, the entry's type and number and the reference document; it answers
// true, or false with the reason in *error (the caller then rolls back).
//
// The installation's own routine is installed with setRoutine(); the default adds no
// line and answers true.
#include "JournalEntry.h"

#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace exchangedifference {

struct Call {
    QString currency;       // the currency code of the movement
    QString ctipasient;     // the entry's type
    QString cnumasient;     // the entry's ten-digit number
    QString reference;      // the reference document of the last line written
    // The lines of an entry not written yet (a cash receipt's, as built so far): the
    // routine reads them and appends its lines there. Null for an entry already written.
    std::vector<EntryLine>* pending = nullptr;
};

using Routine = std::function<bool(Connection& c, const Call& call, QString* error)>;

// Runs the installed routine; refuses outside a transaction.
bool prgasiecamb(Connection& c, const Call& call, QString* error);
// An empty routine puts the default back.
void setRoutine(Routine routine);
// Whether a routine is installed (without one, prgasiecamb writes nothing).
bool hasRoutine();

}  // namespace exchangedifference
