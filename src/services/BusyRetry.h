#pragma once
// One run more for a transaction that another workstation made fail.
//
// The writers of the rows many workstations share take them in one order (the lock order
// in docs/database.md), so two of them wait for each other in turn rather than in a
// circle. A pair that order misses still meets PostgreSQL's deadlock (40P01) or
// serialisation refusal (40001), or SQLite's busy file: the engine rolls the transaction
// back and nothing of it stands. A process whose transaction shows nothing to the user
// before it ends runs through onceMoreWhenBusy: the whole transaction is run again once,
// and a second such failure is told with the layer's line ("La base de datos está ocupada
// por otra estación; intente de nuevo."; first, where the message does not hold it yet),
// so the clerk knows to do it again.
//
//   return busyretry::onceMoreWhenBusy(m_c, [&] { return attempt(in); },
//                                      [](IssueResult& r) { return r.ok ? nullptr : &r.message; });
#include "SqlErrors.h"
#include "db/Connection.h"

#include <QString>

namespace busyretry {

// The layer's line for a transaction another workstation made fail.
inline QString busyLine() { return sqlErrorLine(QStringLiteral("deadlock detected")); }

// Runs `attempt` and, when its result failed (`failure(result)`: the failure's message, or
// null when it worked) because another workstation held what it needed, with no
// transaction left open on `c` (none of the caller's is around it: a transaction the
// caller holds cannot be run again from here), runs it once more.
template <class Attempt, class Failure>
auto onceMoreWhenBusy(Connection& c, Attempt&& attempt, Failure&& failure) -> decltype(attempt()) {
    auto result = attempt();
    const QString* why = failure(result);
    if (!why || c.inTransaction() || !sqlErrorIsBusy(*why)) return result;
    result = attempt();
    if (QString* again = failure(result); again && sqlErrorIsBusy(*again) && !again->contains(busyLine()))
        *again = busyLine() + u'\n' + *again;
    return result;
}

}  // namespace busyretry
