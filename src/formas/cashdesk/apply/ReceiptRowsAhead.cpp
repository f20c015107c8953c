#include "ReceiptRowsAhead.h"

#include "db/ValueChecks.h"

#include <deque>

namespace cashdesk::apply {

namespace {

// "INSERT INTO table (columns) VALUES (?, ...), ..." for `rows` rows, built once per
// table, column list and number of rows: a receipt sends the same few texts every time.
const QString& insertText(const QString& table, const QStringList& columns, size_t rows) {
    struct Kept {
        QString table;
        QStringList columns;
        size_t rows;
        QString sql;
    };
    thread_local std::deque<Kept> kept;   // a deque: the texts handed out stay where they are
    for (const Kept& k : kept)
        if (k.rows == rows && k.table == table && k.columns == columns) return k.sql;
    QString one = QStringLiteral("(?");
    for (qsizetype k = 1; k < columns.size(); ++k) one += QStringLiteral(", ?");
    one += u')';
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES ") + one;
    for (size_t r = 1; r < rows; ++r) sql += QStringLiteral(", ") + one;
    kept.push_back({table, columns, rows, std::move(sql)});
    return kept.back().sql;
}

}  // namespace

bool sendRowsAhead(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                   AheadCheck check) {
    const auto byBatch = [&] { return c.insertRowsAhead(table, columns, rows, std::move(check)); };
    if (!c.isSqlite() || rows.empty() || rows.size() > kRowsInOneInsert) return byBatch();
    const size_t width = size_t(columns.size());
    for (const Params& row : rows)
        if (row.size() != width || !valuechecks::refusal(row, true).isEmpty()) return byBatch();
    const QString& sql = insertText(table, columns, rows.size());
    Params params;
    params.reserve(rows.size() * width);
    for (const Params& row : rows) params.insert(params.end(), row.begin(), row.end());
    return c.sendAhead(sql, params, std::move(check));
}

}  // namespace cashdesk::apply
