/*
 * Runs one statement over many rows of parameters by listing them as an inline VALUES table.
 * inlineRowsSql writes the table's text and execOverRows binds the values batch by batch, so the
 * text from sqlFor must take its marks in the order `before`, rows, `after`.
 */
#include "InlineRows.h"

#include "db/Connection.h"

#include <algorithm>

namespace cashdesk::apply::loans::settlement {

QString inlineRowsSql(const QStringList& names, size_t rows, const QString& alias) {
    QStringList columns;
    // PostgreSQL and SQLite name the columns of a VALUES list column1, column2 and so on, hence k
    // + 1.
    for (qsizetype k = 0; k < names.size(); ++k) columns << QStringLiteral("column%1 AS %2").arg(k + 1).arg(names[k]);
    QStringList marks(names.size(), QStringLiteral("?"));
    const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList values(qsizetype(rows), row);
    return QStringLiteral("(SELECT %1 FROM (VALUES %2) AS v) AS %3")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), alias);
}

bool execOverRows(Connection& c, const std::function<QString(size_t rows)>& sqlFor, const Params& before,
                  const std::vector<Params>& rows, const Params& after, int* affected, size_t perStatement) {
    *affected = 0;
    // Five rows with perStatement 2 go as batches of 2, 2 and 1; perStatement must be above zero
    // for the loop to advance.
    for (size_t first = 0; first < rows.size(); first += perStatement) {
        const size_t n = std::min(perStatement, rows.size() - first);
        Params p = before;
        for (size_t k = first; k < first + n; ++k) p.insert(p.end(), rows[k].begin(), rows[k].end());
        p.insert(p.end(), after.begin(), after.end());
        if (!c.exec(sqlFor(n), p)) return false;
        *affected += c.rowsAffected();
    }
    return true;
}

}  // namespace cashdesk::apply::loans::settlement
