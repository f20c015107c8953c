/*
 * Runs the table's statements on the caller's connection, and nothing here opens or commits a
 * transaction. A load() is create() and then append(), and a failed create() stops it before any
 * row is written.
 */
#include "StagedRows.h"

#include "db/Connection.h"

namespace savings::bulk {

StagedRows::StagedRows(Connection& c, QString table, QStringList columns, QString member)
    : m_c(c), m_table(std::move(table)), m_columns(std::move(columns)), m_member(std::move(member)) {}

bool StagedRows::load(const std::vector<Params>& rows, QString* why) { return create(why) && append(rows, why); }

bool StagedRows::create(QString* why) {
    // The && chain stops at the first statement that fails, so lastError() below belongs to that
    // statement.
    if (m_c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table)) &&
        m_c.exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(m_table, m_columns.join(QStringLiteral(", ")))) &&
        (m_member.isEmpty() || m_c.exec(QStringLiteral("CREATE INDEX %1_member ON %1 (%2)").arg(m_table, m_member))))
        return true;
    if (why) *why = m_c.lastError();
    return false;
}

bool StagedRows::append(const std::vector<Params>& rows, QString* why) {
    if (rows.empty()) return true;
    // Only the first word of each column text goes to the insert: "s_k INTEGER PRIMARY KEY" gives
    // "s_k".
    if (m_names.isEmpty()) {
        m_names.reserve(m_columns.size());
        for (const QString& c : m_columns) m_names << c.section(u' ', 0, 0);
    }
    return m_c.insertRows(m_table, m_names, rows, why);
}

QString StagedRows::memberAndKindOrder() const {
    return m_c.isSqlite() ? QString() : QStringLiteral(" ORDER BY s.s_k, r.kind");
}

bool StagedRows::drop(QString* why) {
    if (m_c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table))) return true;
    if (why) *why = m_c.lastError();
    return false;
}

}  // namespace savings::bulk
