#include "ReceiptRowsAhead.h"

#include "db/ValueChecks.h"

namespace cashdesk::apply {

bool sendRowsAhead(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                   AheadCheck check) {
    const auto byBatch = [&] { return c.insertRowsAhead(table, columns, rows, std::move(check)); };
    if (!c.isSqlite() || rows.empty() || rows.size() > kRowsInOneInsert) return byBatch();
    const size_t width = size_t(columns.size());
    for (const Params& row : rows)
        if (row.size() != width || !valuechecks::refusal(row, true).isEmpty()) return byBatch();
    QString one = QStringLiteral("(?");
    for (size_t k = 1; k < width; ++k) one += QStringLiteral(", ?");
    one += u')';
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES ") + one;
    for (size_t r = 1; r < rows.size(); ++r) sql += QStringLiteral(", ") + one;
    Params params;
    params.reserve(rows.size() * width);
    for (const Params& row : rows) params.insert(params.end(), row.begin(), row.end());
    return c.sendAhead(sql, params, std::move(check));
}

}  // namespace cashdesk::apply
