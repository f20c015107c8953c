#pragma once
// What a step whose writes may be sent ahead (Connection::sendAhead) failed with, as the
// receipt would show it: a held write's failure when one was met, otherwise the step's own
// message. A step that answered true may still hold a write that fails: the next
// statement sends it.
#include "db/Connection.h"

inline QString failureOf(Connection& c, bool ok, const QString& message) {
    if (ok) c.exec(QStringLiteral("SELECT 1"));
    if (!c.aheadFailure().isEmpty()) return c.aheadFailure();
    return ok ? QString() : message;
}
