/*
 * Keeps one routine for the whole process, which setRoutine replaces and prgasiecamb runs. The
 * transaction is checked first, so a call outside one fails even with no routine installed.
 */
#include "ExchangeDifference.h"

#include "db/Connection.h"

namespace exchangedifference {

namespace {
// Built on first use, so it exists whenever setRoutine is called.
Routine& installed() {
    static Routine routine;
    return routine;
}
}  // namespace

bool prgasiecamb(Connection& c, const Call& call, QString* error) {
    if (!c.inTransaction()) {
        if (error) *error = QStringLiteral("El diferencial cambiario solo se registra dentro de una transacción.");
        return false;
    }
    const Routine& routine = installed();
    return routine ? routine(c, call, error) : true;
}

void setRoutine(Routine routine) { installed() = std::move(routine); }

bool hasRoutine() { return bool(installed()); }

}  // namespace exchangedifference
