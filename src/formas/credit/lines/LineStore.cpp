/*
 * Builds and runs the SQL that reads, inserts and updates one credit-line row, with the column
 * list deciding which columns take part. Insert and update each open a transaction, settle the
 * counters first, then write the line's values and commit last. The counter step opens no
 * transaction itself, so a caller can run it inside its own save.
 */
#include "LineStore.h"

#include "services/SqlErrors.h"

using schema::credit::kLineKey;
using schema::credit::kLineTable;

namespace {

QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// Takes its text from the connection, so call it before another statement runs there; a null
// message is accepted.
bool fail(Connection& c, QString* message) {
    if (message) *message = sqlErrorMessage(c);
    return false;
}

}  // namespace

// The list and context are copied, but the connection is held by reference and must outlive the
// store.
LineStore::LineStore(Connection& c, const LineColumnList& list, const LineContext& ctx)
    : m_c(c), m_list(list), m_ctx(ctx) {}

QString LineStore::movedMessage() {
    return QStringLiteral("Otra estación de trabajo cambió el consecutivo de la línea mientras se modificaba;"
                          " lea la línea de nuevo antes de cambiarlo.");
}

bool LineStore::read(const QString& code, Cursor* row) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(m_list.columns().join(QStringLiteral(", ")), kLineTable, kLineKey);
    return m_c.exec(sql, {line::padCode(code)}, row);
}

bool LineStore::highestOperation(const QString& code, qint64* suffix) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT cnumoperac FROM crprestamo WHERE ccodigolin = ?"), {line::padCode(code)}, &r))
        return false;
    qint64 best = 0;
    for (int i = 0; i < r.rowCount(); ++i) best = std::max(best, line::operationSuffix(r.value(i, 0).toString()));
    *suffix = best;
    return true;
}

// With cligafactu unticked the target stays the given value and no loan is read. The value comes
// in as a copy, so a caller may pass the same variable as value and target.
bool LineStore::counterRaise(const LineView& v, qint64 shown, qint64* target, QString* message) {
    *target = shown;
    if (!v.ticked(QStringLiteral("cligafactu"))) return true;
    qint64 highest = 0;
    if (!highestOperation(v.text(kLineKey), &highest)) return fail(m_c, message);
    *target = line::raisedCounter(shown, highest);
    return true;
}

bool LineStore::writeCounters(const QString& code, const Cursor& read, const LineView& v, QString* message) {
    const QString key = line::padCode(code);
    // Claim the row, so no other writer moves a counter between the check and the commit.
    if (!m_c.exec(QStringLiteral("UPDATE crcodlinea SET ccodigolin = ccodigolin WHERE ccodigolin = ?"), {key}))
        return fail(m_c, message);
    for (const QString& column : {line::kCounterColumn, line::kRequestCounterColumn}) {
        if (!m_list.has(column)) continue;
        const qint64 wasRead = read.value(column).toInt();
        const qint64 shown = v.value(column).toInt();
        // Example: the row was read at 10 and now holds 12. An untouched box takes 12 as its base,
        // so the drawn numbers survive; a box changed to 20 still expects 10, the update below
        // matches no row, and the save is refused.
        const bool userChanged = shown != wasRead;
        qint64 base = wasRead;
        if (!userChanged) {
            // Unchanged by the user: what the row holds now, drawn numbers included.
            const Value now = m_c.scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = ?").arg(column), {key});
            if (!m_c.lastError().isEmpty() && now.isNull()) return fail(m_c, message);
            base = now.toInt();
        }
        qint64 target = userChanged ? shown : base;
        if (column == line::kCounterColumn && !counterRaise(v, target, &target, message)) return false;
        // An untouched counter that no raise moved needs no write; an untouched request counter
        // always stops here, since only the operation counter is raised.
        if (!userChanged && target == base) continue;
        if (!m_c.exec(QStringLiteral("UPDATE crcodlinea SET %1 = ? WHERE ccodigolin = ? AND %1 = ?").arg(column),
                      {target, key, userChanged ? wasRead : base}))
            return fail(m_c, message);
        if (m_c.rowsAffected() != 1) {
            if (message) *message = movedMessage();
            return false;
        }
    }
    return true;
}

bool LineStore::insert(const LineView& v, QString* message) {
    Transaction t(m_c);
    if (!t.ok()) return fail(m_c, message);
    qint64 counter = v.value(line::kCounterColumn).toInt();
    if (!counterRaise(v, counter, &counter, message)) return false;
    const ColumnValues values = line::insertValues(m_list, v, m_ctx, counter);
    QStringList names;
    Params params;
    // One pass fills both lists, so each name and its bound value share a position in the
    // statement.
    for (const auto& [name, value] : values) {
        names << name;
        params.push_back(value);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(kLineTable, names.join(QStringLiteral(", ")), placeholders(int(names.size())));
    if (!m_c.exec(sql, params)) return fail(m_c, message);
    if (!t.commit()) return fail(m_c, message);
    return true;
}

bool LineStore::update(const LineView& v, const Cursor& read, QString* message) {
    Transaction t(m_c);
    if (!t.ok()) return fail(m_c, message);
    const QString key = line::padCode(v.text(kLineKey));
    // Shares this transaction and runs before the other columns are written, so a refused counter
    // ends the update early.
    if (!writeCounters(key, read, v, message)) return false;
    const ColumnValues values = line::updateValues(m_list, v, m_ctx);
    QStringList sets;
    Params params;
    for (const auto& [name, value] : values) {
        sets << name + QStringLiteral(" = ?");
        params.push_back(value);
    }
    // The key binds to the last placeholder, the one in WHERE, so it must follow every SET value.
    params.push_back(key);
    if (!m_c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(kLineTable, sets.join(QStringLiteral(", ")), kLineKey),
                  params))
        return fail(m_c, message);
    if (!t.commit()) return fail(m_c, message);
    return true;
}
