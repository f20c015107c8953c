/*
 * Writes SQL text with one ? per value and sends a long write as a series of statements, whose
 * values follow the marks row by row. The caller's sqlFor supplies the text for a given row count,
 * and textForRows can keep such texts so that each count is built once. sendOverRowsAhead cuts the
 * rows into parts, binds each part between the shared leading and trailing values and stops at the
 * first statement that cannot be sent.
 */
#include "InlineRows.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace inlinerows {

// Two names a and b, two rows and alias x give "(SELECT column1 AS a, column2 AS b FROM (VALUES
// (?, ?), (?, ?)) AS v) AS x".
QString inlineRowsSql(const QStringList& names, size_t rows, const QString& alias) {
    QStringList columns;
    for (qsizetype k = 0; k < names.size(); ++k) columns << QStringLiteral("column%1 AS %2").arg(k + 1).arg(names[k]);
    QStringList marks(names.size(), QStringLiteral("?"));
    const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList values(qsizetype(rows), row);
    return QStringLiteral("(SELECT %1 FROM (VALUES %2) AS v) AS %3")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), alias);
}

QString inlineListSql(size_t columns, size_t rows) {
    QStringList names, marks;
    for (size_t k = 1; k <= columns; ++k) {
        names << QStringLiteral("column%1").arg(k);
        marks << QStringLiteral("?");
    }
    const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
    return QStringLiteral("(SELECT %1 FROM (VALUES %2) AS v)")
        .arg(names.join(QStringLiteral(", ")), QStringList(qsizetype(rows), row).join(QStringLiteral(", ")));
}

const QString& textForRows(std::unordered_map<size_t, QString>& kept, size_t rows,
                           const std::function<QString(size_t rows)>& build) {
    auto it = kept.find(rows);
    // Growth of an unordered_map does not move its elements, so the returned reference holds until
    // that entry is erased.
    return it != kept.end() ? it->second : kept.emplace(rows, build(rows)).first->second;
}

namespace {
Params partParams(const Params& before, const std::vector<Params>& rows, size_t first, size_t n, const Params& after) {
    Params p = before;
    for (size_t k = first; k < first + n; ++k) p.insert(p.end(), rows[k].begin(), rows[k].end());
    p.insert(p.end(), after.begin(), after.end());
    return p;
}
}  // namespace

bool sendOverRowsAhead(Connection& c, const std::function<QString(size_t rows)>& sqlFor, const Params& before,
                       const std::vector<Params>& rows, const Params& after, const QString& changedMeanwhile,
                       size_t perStatement) {
    for (size_t first = 0; first < rows.size(); first += perStatement) {
        // 1200 rows at 500 per statement go as 500, 500 and 200; no rows at all send nothing and
        // answer true.
        const size_t n = std::min(perStatement, rows.size() - first);
        AheadCheck check = sqlErrorCheck(c);
        check.rows = int(n);
        // Captured by value, because the check is handed over with the statement and must not
        // depend on the caller's string.
        check.otherRows = [changedMeanwhile] { return changedMeanwhile; };
        if (!c.sendAhead(sqlFor(n), partParams(before, rows, first, n, after), std::move(check))) return false;
    }
    return true;
}

}  // namespace inlinerows
