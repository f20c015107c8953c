#include "StagedRows.h"

#include "db/Connection.h"

namespace savings::bulk {

StagedRows::StagedRows(Connection& c, QString table, QStringList columns)
    : m_c(c), m_table(std::move(table)), m_columns(std::move(columns)) {}

bool StagedRows::load(const std::vector<Params>& rows, QString* why) {
    auto failed = [&] {
        if (why) *why = m_c.lastError();
        return false;
    };
    if (!m_c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table)) ||
        !m_c.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(m_table, m_columns.join(QStringLiteral(", ")))))
        return failed();
    QStringList names;
    names.reserve(m_columns.size());
    for (const QString& c : m_columns) names << c.section(u' ', 0, 0);
    return rows.empty() || m_c.insertRows(m_table, names, rows, why);
}

bool StagedRows::drop(QString* why) {
    if (m_c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table))) return true;
    if (why) *why = m_c.lastError();
    return false;
}

}  // namespace savings::bulk
