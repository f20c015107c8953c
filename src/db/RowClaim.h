#pragma once
// Claiming one row for a writer without waiting for another workstation.
//
// A process that must not run twice at once over the same row (the payroll run of one
// employer) opens its write transaction through beginClaimed: on PostgreSQL the row is
// locked with SKIP LOCKED, so a row another transaction holds comes back as no row and is
// told apart from a missing one by a plain read; on SQLite the write transaction itself
// is the lock (BEGIN IMMEDIATE), asked for once without the busy wait, and a busy answer
// means another workstation is writing. Either way the caller learns at once, with nothing
// written, and the transaction is left open only when the row was claimed.
//
//   Cursor row;
//   auto r = rowclaim::beginClaimed(c, "asinttrab", "cinstasoc", code, {"dfeccorte1"}, &row);
//   if (r.outcome != rowclaim::Outcome::Claimed) ... refuse (no transaction is open)
//   ... write ...; c.commit();
#include "Connection.h"

#include <QString>
#include <QStringList>

namespace rowclaim {

enum class Outcome {
    Claimed,  // the transaction is open and the row locked; `row` holds its columns
    Held,     // another workstation holds the row (or, on SQLite, is writing)
    Missing,  // no such row
    Failed,   // a statement failed; the engine's text in `error`
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString error;
};

// Opens the write transaction (none may be open) and claims the row of `table` whose
// `keyColumn` equals `key`, reading `columns` of it into `row`. The table and column
// names are this program's own and must be plain identifiers.
Result beginClaimed(Connection& c, const QString& table, const QString& keyColumn, const Value& key,
                    const QStringList& columns, Cursor* row);

// Holds, for the rest of the open transaction and without waiting, the rows of `table`
// whose `keyColumn` is among the values `keys` selects (a subquery with its `params`)
// against another workstation's beginClaimed: on PostgreSQL each row is locked FOR KEY
// SHARE, which no plain update of the row waits for and another holder shares, but a
// claim (FOR UPDATE) does; a row a claim holds already is not waited for and answers
// Held. Claimed when every row is held (none: Claimed too). On SQLite the write
// transaction already keeps every other writer out: Claimed without a statement.
// Outside a transaction: Failed. Table and column are this program's own identifiers.
Result holdAgainstClaims(Connection& c, const QString& table, const QString& keyColumn, const QString& keys,
                         const Params& params);

// The clause that locks the rows a query reads for the rest of the transaction, on the
// table under `alias`: " FOR UPDATE OF alias" on PostgreSQL; empty on SQLite, whose write
// transaction already excludes every other writer.
QString forUpdateOf(const Connection& c, const QString& alias);

// The ORDER BY of `columns` ("i.ccoddeducc", "i.cnumdeducc") in the order of their
// texts' code points (textorder::codePoints), the same on both engines whatever the
// server's collation: the order in which writers take rows they share. Names are this
// program's own.
QString inKeyOrder(const Connection& c, const QStringList& columns);

// Locks, for the rest of the open transaction, the rows of `table` whose text key
// (`keyColumns`) is one of `keys`, one after another in the order of the keys
// (inKeyOrder), each waited for while another transaction holds it: a writer of many
// rows takes them before anything else so that it meets, in the same order, a writer of
// a few of them that takes those first. A key with no row claims nothing. On SQLite the
// write transaction already keeps every other writer out: nothing is sent. False with
// the engine's text in `error`; outside a transaction false too.
bool claimInKeyOrder(Connection& c, const QString& table, const QStringList& keyColumns, std::vector<QStringList> keys,
                     QString* error);

}  // namespace rowclaim
