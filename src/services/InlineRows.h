#pragma once
// The rows a multi-row write matches, bound inline as a VALUES list that the statement
// joins as a derived table: the cash desk's and the liquidation's settlement writes (the
// instalments and charge rows as the payment leaves them, each with the values it was
// read with) and the liquidation's other per-member writes. Nothing is staged in a table first, so a loan's
// write is one statement whatever the receipt's other loans did, and no table outlives
// the receipt.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_map>
#include <vector>

class Connection;

namespace inlinerows {

// "(SELECT column1 AS <name1>, ... FROM (VALUES (?, ...), ...) AS v) AS <alias>" for
// `rows` rows of `names.size()` values; `rows` at least 1.
QString inlineRowsSql(const QStringList& names, size_t rows, const QString& alias);

// "(SELECT column1, ..., column<columns> FROM (VALUES (?, ...), ...) AS v)" for `rows` rows:
// the right side of a row-value IN, `(a, b, ...) IN <this>`. SQLite seeks an index through
// such a subquery's rows (the vector's first values as the index's next columns), which it
// does not for a VALUES list written straight after IN; `rows` at least 1.
QString inlineListSql(size_t columns, size_t rows);

// The text of a write for `rows` rows, built by `build` the first time that count is asked
// and kept in `kept` (a caller's thread_local, one per write).
const QString& textForRows(std::unordered_map<size_t, QString>& kept, size_t rows,
                           const std::function<QString(size_t rows)>& build);

// Runs a write over `rows` in parts of at most `perStatement` rows (the engines' limit on
// bound values), each part's SQL from `sqlFor` (given the part's row count), its
// parameters `before` + the part's values + `after`, each part sent ahead
// (Connection::sendAhead) and required to change as many rows as it has:
// `changedMeanwhile` is the message when one does not, a refusal reads as
// sqlErrorMessage. False when a failure is known already (the connection's aheadFailure()).
bool sendOverRowsAhead(Connection& c, const std::function<QString(size_t rows)>& sqlFor, const Params& before,
                       const std::vector<Params>& rows, const Params& after, const QString& changedMeanwhile,
                       size_t perStatement = 500);

}  // namespace inlinerows
