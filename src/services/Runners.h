#pragma once
// The statement runners every screen uses, with the system's return conventions. They
// run on the shared connection and never show anything (but prc_menerrorsql).
#include "db/Connection.h"

// 1 when the statement ran, -1 when it failed (the engine's text is then in the
// connection's lastError()) or there is no connection. A null `conn` means the shared
// connection. With a cursor, the rows of a query replace its contents (a statement
// without a result set leaves it as it was; a failure empties its rows).
int sqlejec(Connection* conn, const QString& sql, const Params& params = {}, Cursor* out = nullptr);
// On the shared connection: 1 when it ran and returned rows (or returns no result set),
// 2 when it ran with no rows, 0 when it failed. The cursor is loaded as by sqlejec.
int sqlqry(const QString& sql, const Params& params = {}, Cursor* out = nullptr);
// 1 only when the runner's result was success and the cursor holds at least one row.
int fun_exitosql(int result, const Cursor& cursor);
// Shows the last statement failure through Dialogs (title "Mensaje de error", stop icon):
// a Spanish sentence of ours, then the engine's text (sqlErrorMessage).
void prc_menerrorsql();
// The last error text of the shared connection.
QString lastSqlError();
// The value of `column` (a column or expression) of the first row of `table` that meets
// `condition` (empty for none; placeholders bound to `params`); a null Value when no row
// matches or the read fails. Table and column come from code, never from user text: the
// table must be a plain (optionally schema-qualified) identifier, the column an
// expression without ';' or comments. Every outside value goes in `params`. Inside an
// open transaction the read runs under a savepoint, so its failure leaves the
// transaction usable.
Value fun_traevalor(const QString& table, const QString& condition, const QString& column,
                    const Params& params = {});
