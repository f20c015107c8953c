/*
 * Keeps a second copy of the chart of accounts, held in a parallel database, in step with the main
 * one. open reads the settings and uses reach to find the database, attaching it under SQLite when
 * needed; the object it returns carries the state, the name and any messages. The insert, update
 * and delete methods then write to the mirror over the same connection, inside a transaction the
 * caller has already begun. Since reach cannot attach during a transaction, open has to come
 * before it.
 */
#include "ParallelLedger.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

const char* const kReadFailed = "Error al consultar la base de datos";
const char* const kLookupFailed = "Error al consultar información de la base de datos";
const char* const kMissing = "La base de datos no existe, favor verificar en los parámetro especiales de contabilidad";

QString text(const char* s) { return QString::fromUtf8(s); }

// The SQLite file of the parallel database: beside the main file, named like the
// database, with the main file's extension. Empty when the main database has no file.
QString sqliteFileFor(Connection& c, const QString& name, QString* error) {
    // SQLite itself is asked for the path of its main file. The error text is what lets reach tell
    // a failed query from a database without a file, as both return an empty path.
    Cursor main;
    if (!c.exec(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'"), {}, &main)) {
        *error = c.lastError();
        return QString();
    }
    const QString file = main.isEmpty() ? QString() : main.value(0, 0).toString();
    if (file.isEmpty()) return QString();
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    // With a main file /data/main.db and the name "par" the result is /data/par.db; without an
    // extension it is /data/par.
    return info.absoluteDir().filePath(suffix.isEmpty() ? name : name + u'.' + suffix);
}

}  // namespace

bool ParallelLedger::isAcceptableName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(name).hasMatch();
}

QString ParallelLedger::quoted(const QString& name) {
    QString inner = name;
    // An inner quote is doubled, as SQL requires within a quoted identifier: a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

ParallelLedger::Reach ParallelLedger::reach(Connection& c, const QString& name, QString* error) {
    QString ignored;
    if (!error) error = &ignored;
    error->clear();
    // The name later becomes part of statement text, so it is checked before any query. An empty
    // name fails the pattern too and answers Missing.
    if (!isAcceptableName(name)) return Reach::Missing;
    if (c.isPostgres()) {
        const Value n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {name});
        // COUNT(*) always yields a number, so a null here means that the query failed, not that
        // the schema is absent.
        if (n.isNull()) {
            *error = c.lastError();
            return Reach::Failed;
        }
        return n.toInt() > 0 ? Reach::Reachable : Reach::Missing;
    }
    // SQLite: already attached to this connection, or a file to attach.
    const Value attached =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_database_list WHERE lower(name) = lower(?)"), {name});
    if (attached.isNull()) {
        *error = c.lastError();
        return Reach::Failed;
    }
    // Checked ahead of the transaction test, so a database attached earlier stays reachable while
    // a transaction is open.
    if (attached.toInt() > 0) return Reach::Reachable;
    const QString file = sqliteFileFor(c, name, error);
    if (!error->isEmpty()) return Reach::Failed;
    // The file must already exist, because SQLite's ATTACH can create a missing one and a mistyped
    // name would then pass as an empty database.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return Reach::Missing;
    if (c.inTransaction()) {
        *error = QStringLiteral("the parallel database is attached before a transaction begins");
        return Reach::Failed;
    }
    // The path can be bound as a value, and the name goes in as a quoted identifier. The
    // attachment lasts as long as the connection, so later calls find it in the list above.
    if (!c.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoted(name)), {file})) {
        *error = c.lastError();
        return Reach::Failed;
    }
    return Reach::Reachable;
}

ParallelLedger ParallelLedger::open(Connection& c) {
    ParallelLedger p;
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT cusaconpar, cnomdbparl FROM coparametr LIMIT 1"), {}, &row)) {
        p.m_state = State::Refused;
        p.m_message = text(kReadFailed);
        p.m_error = c.lastError();
        return p;
    }
    // The mirror is switched off or there is no settings row: the object goes back as constructed,
    // with no message.
    if (row.isEmpty() || row.value(0, QStringLiteral("cusaconpar")).toString().trimmed() != QLatin1String("S"))
        return p;
    p.m_name = row.value(0, QStringLiteral("cnomdbparl")).toString().trimmed();
    QString error;
    switch (reach(c, p.m_name, &error)) {
    case Reach::Reachable:
        p.m_state = State::Ready;
        break;
    case Reach::Missing:
        p.m_state = State::Refused;
        p.m_message = text(kMissing);
        break;
    case Reach::Failed:
        p.m_state = State::Refused;
        p.m_message = text(kLookupFailed);
        p.m_error = error;
        break;
    }
    return p;
}

QString ParallelLedger::table() const { return quoted(m_name) + QStringLiteral(".cocatalogo"); }

// Returns false so that callers can write exec || fail. It must run right after the failing step,
// while lastError still describes it.
bool ParallelLedger::fail(Connection& c) {
    m_message = text(kReadFailed);
    m_error = c.lastError();
    return false;
}

// The mirror only ever writes as part of the chart's own transaction, with column names
// of the program's own code.
bool ParallelLedger::canWrite(Connection& c) {
    m_message.clear();
    m_error.clear();
    if (c.inTransaction()) return true;
    m_message = text(kReadFailed);
    m_error = QStringLiteral("the mirror of the chart is written inside the chart's transaction");
    return false;
}

bool ParallelLedger::insertAccount(Connection& c, const Values& values) {
    // Without an active mirror there is nothing to write and the call succeeds, so the caller need
    // not test for it.
    if (!active()) return true;
    if (!canWrite(c)) return false;
    QStringList columns, marks;
    Params params;
    for (const auto& [column, value] : values) {
        if (!Connection::isSafeIdentifier(column)) {
            // Set on the connection first because fail takes its detail from there.
            c.setLastError(QStringLiteral("invalid column name: %1").arg(column));
            return fail(c);
        }
        columns << column;
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return c.exec(sql, params) || fail(c);
}

bool ParallelLedger::updateAccount(Connection& c, const Values& assignments, const QString& account) {
    if (!active() || assignments.empty()) return true;
    if (!canWrite(c)) return false;
    QStringList sets;
    Params params;
    for (const auto& [column, value] : assignments) {
        if (!Connection::isSafeIdentifier(column)) {
            c.setLastError(QStringLiteral("invalid column name: %1").arg(column));
            return fail(c);
        }
        sets << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    // Added last, since the WHERE placeholder follows those of the SET list.
    params.push_back(account.trimmed());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ccuentacon = ?").arg(table(), sets.join(QStringLiteral(", ")));
    return c.exec(sql, params) || fail(c);
}

bool ParallelLedger::deleteAccount(Connection& c, const QString& account) {
    if (!active()) return true;
    if (!canWrite(c)) return false;
    // True means that the statement ran, even if no row of the mirror held the account.
    return c.exec(QStringLiteral("DELETE FROM %1 WHERE ccuentacon = ?").arg(table()), {account.trimmed()}) || fail(c);
}
