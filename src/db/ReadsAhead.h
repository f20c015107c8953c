#pragma once
// Reads sent before the caller asks for them.
#include "Connection.h"

#include <QString>
#include <utility>
#include <vector>

// Reads the caller will send next, none needing another's answer, sent now: on PostgreSQL
// (outside a transaction, nothing held) in one round trip whose answers a thread of their
// own takes off the socket while the caller goes on with other work, so that the server
// makes them meanwhile. exec() of one of them (the same text and values) then takes its
// answer instead of sending it again: the rows, or the failure and its message, the server
// gave when it ran it. Another read sent meanwhile waits until every answer has come; any
// other statement (a write, a transaction's start) drops the answers not taken, and a read
// dropped is sent again when exec() sends it. A read is counted when exec() takes it. On
// SQLite a reading connection of the same file makes them on a thread of its own
// (SqliteReadsAhead.h), where it sees what the caller's connection sees; a read that
// failed there is run again by exec(). Only SELECTs whose values the layer would send go
// ahead; elsewhere (an in-memory database, inside a transaction) none, and exec() runs
// each as usual.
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
