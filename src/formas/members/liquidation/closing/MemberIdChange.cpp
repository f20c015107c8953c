// Client 1531: the liquidated member's id becomes his identity number. Every table of
// the schema that holds a member id follows, inside the firm run's transaction and
// under a savepoint of its own, so either every row moves with the member or none does.
#include "ClosingRecords.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

}  // namespace

// The base tables with a column named cidasociad (in any case), as "table.column", the
// member row's table excepted: it is changed first, on its own.
std::vector<QString> ClosingRecords::memberTables(QString* error) {
    Cursor found;
    const bool ok =
        m_conn.isSqlite()
            ? m_conn.exec(s("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p"
                            " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND LOWER(p.name) = 'cidasociad'"
                            " ORDER BY m.name"),
                          {}, &found)
            : m_conn.exec(s("SELECT c.table_name, c.column_name FROM information_schema.columns c"
                            " JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
                            " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'"
                            " AND LOWER(c.column_name) = 'cidasociad' ORDER BY c.table_name"),
                          {}, &found);
    std::vector<QString> out;
    if (!ok) {
        *error = m_conn.lastError();
        return out;
    }
    for (int r = 0; r < found.rowCount(); ++r) {
        const QString table = found.value(r, 0).toString();
        const QString column = found.value(r, 1).toString();
        if (table.compare(s("asmaestras"), Qt::CaseInsensitive) == 0) continue;
        // Names come from the engine's catalogue; anything but a plain identifier is skipped.
        if (!Connection::isSafeIdentifier(table) || !Connection::isSafeIdentifier(column)) continue;
        out.push_back(quoted(table) + u'.' + quoted(column));
    }
    return out;
}

ClosingAnswer ClosingRecords::met_cambioid() {
    if (!m_firmRun.ok() || !m_conn.inTransaction()) return refusedOutside();
    const QString refused = s("El Proceso no se pudo Completar");
    const QString title = s("Mensaje del Sistema");
    const QString oldId = member();
    Cursor row;
    if (!m_conn.exec(s("SELECT ccedulasoc FROM asmaestras WHERE cidasociad = ?"), {oldId}, &row))
        return engineFailure(refused, title);
    const QString newId = row.isEmpty() ? QString() : row.value(0, 0).toString().trimmed();
    if (newId.isEmpty()) return ClosingAnswer::failed(refused + u'\n' + s("El asociado no tiene número de identificación."), title);
    if (newId == oldId) return ClosingAnswer::done();
    const Value holder = m_conn.scalar(s("SELECT COUNT(*) FROM asmaestras WHERE cidasociad = ?"), {newId});
    if (holder.isNull()) return engineFailure(refused, title);
    if (holder.toInt() > 0)
        return ClosingAnswer::failed(refused + u'\n' + s("Otro asociado ya tiene el código ") + newId + u'.', title);

    QString error;
    const std::vector<QString> tables = memberTables(&error);
    if (!error.isEmpty()) return ClosingAnswer::failed(refused + u'\n' + error, title);
    Transaction change(m_conn);
    if (!change.ok()) return engineFailure(refused, title);
    if (!m_conn.exec(s("UPDATE asmaestras SET cidasociad = ?, ccedulasoc = ? WHERE cidasociad = ?"), {newId, newId, oldId}))
        return engineFailure(refused, title);
    for (const QString& place : tables) {
        const QString table = place.section(u'.', 0, 0);
        const QString column = place.section(u'.', 1, 1);
        if (!m_conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {newId, oldId}))
            return engineFailure(refused, title);
    }
    if (!change.commit()) return engineFailure(refused, title);
    // The steps after this one record the member under his new id.
    m_ctx.values.vpbc_cidasociad = newId;
    return ClosingAnswer::done();
}

}  // namespace members::liquidation
