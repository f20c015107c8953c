#pragma once
// The analytic ledger's one gathering statement: every journal-entry line of the chosen
// movement kind between the two dates for the chosen accounts, each carrying its
// account's opening amounts and the sums before the start, in one UNION ALL of fixed
// fragments with every value bound.
//
// Instead of temporary tables the statement names its working sets as common table
// expressions, so nothing outlives it, whatever its outcome:
//   hdr     the headers from the lower bound (at 23:59:59) to the end (the run's span)
//   hl      the history lines of the headers from the start (and of the account range
//           when both ends are given)
//   snap    the chart snapshot that describes each account as of the start: at most one
//           per account, the fiscal closing's when the closing-month test holds, else
//           the month's (two snapshots on one date would otherwise double every line)
//   cut     the account's snapshot of the snapshot month on the cut-off date (the
//           applied and unapplied lines of a history start)
//   acc_*   the debits and credits of each account in one line table before the start,
//           grouped once per account and joined in
//   refs    the previous chart's codes of the accounts in range (reference catalogue)
// Every row ends with the balance fields nsaldoinic and nsaldofina and cvalsalini, then
// the fields worked out locally as placeholders (signo, and the running balance's
// nSaldoInicial, nSaldoFinal, iniciosal and finalsal), so that the rows read have room
// for the whole record and the record is made in them. The values that are the same on
// every line (the movement kind's text, the start and end texts, the balance fields, the
// descriptions left out without observations) and the placeholders are read as nulls,
// which cost the engine and the connection next to nothing: setRunValues sets the run's
// values in the rows read.
// The selects follow the movement kind (history in two halves, applied, unapplied), then
// the accounts without movement, in no order: the rows are put in lineOrder() once read.
#include "AnalyticLedgerRequest.h"
#include "PeriodFacts.h"
#include "db/Connection.h"

#include <QString>

#include <vector>

namespace analyticledger {

struct Statement {
    QString sql;
    Params params;
};

// The statement for the request with the run's calendar facts, in the engine's dialect
// (only the calendar day of a time stamp differs).
Statement gatheringStatement(const Request& r, const periodfacts::Facts& f, Connection::Engine engine);

// The same rows as statements to send together in one read snapshot, their rows appended
// in order: on PostgreSQL one per select (each with the working sets it names; the server
// skips those it does not), so that each result is taken while the server makes the next
// (PostgreSQL hands a result over only once it is complete); on SQLite, which reads in
// step with the engine, the one statement.
std::vector<Statement> gatheringParts(const Request& r, const periodfacts::Facts& f, Connection::Engine engine);

// The run's values on the rows the statement read, in one pass: on a line (its null
// cells) cdesmovimi, cfechainic and cfechafina, without observations cdescrip01 and
// cdescrip02 empty; on every row nsaldoinic and nsaldofina 0 and cvalsalini "S" or "N".
// An account without movement keeps the empty texts the statement gave it. Texts are set
// as the engines would return them bound, without trailing blanks.
void setRunValues(const Request& r, Cursor& lines);

// The order of the gathered rows: account, then date or entry type (client 0037: the
// reference document), ties broken by the date, entry type, entry, side and amount. Put
// in memory rather than by the engine: no index serves it (the date is the header's),
// the engine would sort every wide row (on PostgreSQL far beyond its default sort
// memory), and texts and nulls then order alike on both engines.
QStringList lineOrder(const Request& r);

}  // namespace analyticledger
