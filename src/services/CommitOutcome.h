#pragma once
// A commit whose answer never came (Connection::commitOutcomeUnknown): the work may or may
// not have been recorded. The message says so, names where to look, and that running the
// process again is safe: a process that commits money finds nothing left to do when the
// first run did land (its key, its marks or its closed month refuse a second one).
#include <QString>

class Connection;

// `what` the process records ("la emisión de los cheques"), `whereToLook` where the user
// sees whether it did ("la consulta de cheques de la cuenta"); our message, then the
// connection's own.
QString unknownCommitMessage(const Connection& c, const QString& what, const QString& whereToLook);
