#pragma once
// Reads sent before the caller asks for them.
#include "Connection.h"

#include <QString>
#include <utility>
#include <vector>

// Reads the caller will send next, none needing another's answer, sent now and made while
// the caller goes on with other work. exec() of one of them (the same text and values)
// then takes its answer instead of sending it: the rows, or for a read that failed there,
// the read run again by exec() so that the caller's connection gives its own failure. A
// read is counted when exec() takes it. On PostgreSQL (outside a transaction, nothing
// held) two other connections of the same database, set up like the caller's session,
// make them each on a thread of its own, beside the caller's own server process; where
// they would not read alike (a temporary object of the session, another role) they go in
// one round trip on the caller's connection, whose answers a thread takes off the socket,
// and another read sent meanwhile there waits until every answer has come. On SQLite a
// reading connection of the same file makes them on a thread of its own, where it sees
// what the caller's connection sees (AheadReader.h). Any other statement (a write, a
// transaction's start) drops the answers not taken, and a read dropped is sent again when
// exec() sends it. Only SELECTs whose values the layer would send go ahead; elsewhere (an
// in-memory database, inside a transaction) none, and exec() runs each as usual.
void readAhead(Connection& c, const std::vector<std::pair<QString, Params>>& reads);
// The same, the reads sent after those sent ahead before, which stay to be taken: their
// answers all come first (waited for here), then these.
void readAheadAfter(Connection& c, const std::vector<std::pair<QString, Params>>& reads);
// True where reads sent ahead are taken (the PostgreSQL connection itself, a SQLite
// connection of a file): elsewhere a caller need not build them.
bool takesReadsAhead(const Connection& c);
// Two reads' values alike, as a read sent ahead is matched to the one exec() sends: each
// of the same kind and equal (a value's kind decides how it is bound).
bool sameParams(ParamView a, ParamView b);
