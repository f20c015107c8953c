#include "SqliteConnection.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Scale of a declared NUMERIC(p,s) / DECIMAL(p,s) type; -1 when the type is not one.
int numericScale(const char* decl) {
    if (!decl) return -1;
    QByteArray d = QByteArray(decl).toUpper();
    if (!d.startsWith("NUMERIC") && !d.startsWith("DECIMAL")) return -1;
    int comma = d.indexOf(',');
    if (comma < 0) return 0;
    return qBound(0, d.mid(comma + 1).replace(')', "").trimmed().toInt(), Decimal::kScale);
}

enum class DeclKind { Other, Numeric, Date, Timestamp, Floating };

DeclKind declKind(const char* decl) {
    if (!decl) return DeclKind::Other;
    QByteArray d = QByteArray(decl).toUpper();
    if (d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) return DeclKind::Numeric;
    if (d.startsWith("TIMESTAMP") || d.startsWith("DATETIME")) return DeclKind::Timestamp;
    if (d == "DATE") return DeclKind::Date;
    if (d.startsWith("REAL") || d.startsWith("DOUBLE") || d.startsWith("FLOAT")) return DeclKind::Floating;
    return DeclKind::Other;
}

QString isoDateTime(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class SqliteBatch final : public BatchInsert {
public:
    SqliteBatch(sqlite3* db, sqlite3_stmt* st, const QString& error = {}) : m_db(db), m_st(st) { m_error = error; }
    ~SqliteBatch() override { sqlite3_finalize(m_st); }
    bool add(const Params& row) override {
        if (!m_st || !m_error.isEmpty()) return false;
        sqlite3_reset(m_st);
        if (!SqliteConnection::bindAll(m_st, row, &m_error)) return false;
        if (sqlite3_step(m_st) != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        return true;
    }
    bool finish() override { return m_st && m_error.isEmpty(); }
private:
    sqlite3* m_db;
    sqlite3_stmt* m_st;
};

}  // namespace

std::unique_ptr<Connection> SqliteConnection::open(const QString& path, QString* error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(db));
    // Reading the schema is what reveals a file that is not a database.
    Cursor probe;
    if (!c->run(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &probe)) {
        if (error) *error = c->lastError();
        return nullptr;
    }
    const bool memory = path == QLatin1String(":memory:") || path.isEmpty();
    if (!memory && !c->run(QStringLiteral("PRAGMA journal_mode=WAL"), {}, nullptr)) {
        if (error) *error = c->lastError();
        return nullptr;
    }
    c->run(QStringLiteral("PRAGMA foreign_keys=ON"), {}, nullptr);
    c->run(QStringLiteral("PRAGMA synchronous=NORMAL"), {}, nullptr);
    return c;
}

SqliteConnection::~SqliteConnection() {
    for (auto* st : std::as_const(m_cache)) sqlite3_finalize(st);
    m_cache.clear();
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql) {
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd()) return it.value();
    sqlite3_stmt* st = nullptr;
    QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return nullptr;
    }
    if (!st) {  // empty statement
        m_lastError = QStringLiteral("empty statement");
        return nullptr;
    }
    if (tail && *tail && QByteArray(tail).trimmed() != ";" && !QByteArray(tail).trimmed().isEmpty()) {
        // One statement per call: a second one would run unbound and unchecked.
        m_lastError = QStringLiteral("only one statement may be sent at a time");
        sqlite3_finalize(st);
        return nullptr;
    }
    if (m_cache.size() > 400) {
        for (auto* old : std::as_const(m_cache)) sqlite3_finalize(old);
        m_cache.clear();
    }
    m_cache.insert(sql, st);
    return st;
}

bool SqliteConnection::bindAll(sqlite3_stmt* st, const Params& params, QString* error) {
    sqlite3_clear_bindings(st);
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != int(params.size())) {
        if (error) *error = QStringLiteral("statement expects %1 parameters, %2 given").arg(expected).arg(params.size());
        return false;
    }
    for (int i = 0; i < int(params.size()); ++i) {
        const Value& v = params[size_t(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Null: rc = sqlite3_bind_null(st, i + 1); break;
        case Value::Type::Integer: rc = sqlite3_bind_int64(st, i + 1, v.toInt()); break;
        case Value::Type::Decimal: {
            Decimal d = v.toDecimal();
            if (d.truncated(0) == d) rc = sqlite3_bind_int64(st, i + 1, d.toLongLong());
            else rc = sqlite3_bind_double(st, i + 1, d.toDouble());
            break;
        }
        case Value::Type::Double: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case Value::Type::Text: {
            QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::Date: {
            QByteArray b = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Type::DateTime: {
            QByteArray b = isoDateTime(v.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(sqlite3_errstr(rc));
            return false;
        }
    }
    return true;
}

Value SqliteConnection::readColumn(sqlite3_stmt* st, int i) {
    const int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL) return Value();
    const char* decl = sqlite3_column_decltype(st, i);
    switch (declKind(decl)) {
    case DeclKind::Numeric: {
        int scale = numericScale(decl);
        Decimal d;
        if (type == SQLITE_INTEGER) d = Decimal((long long)sqlite3_column_int64(st, i));
        else if (type == SQLITE_FLOAT) d = Decimal::fromDouble(sqlite3_column_double(st, i));
        else d = Decimal::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        return d.rounded(scale);
    }
    case DeclKind::Date: {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d.isValid() ? Value(d) : Value(s);
    }
    case DeclKind::Timestamp: {
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        Value t(s);
        QDateTime dt = t.toDateTime();
        return dt.isValid() ? Value(dt) : t;
    }
    case DeclKind::Floating:
        return Value(sqlite3_column_double(st, i));
    case DeclKind::Other:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(st, i)));
    // A floating value of an expression (a sum of amounts): the exact amount it stands for.
    case SQLITE_FLOAT: return Value(Decimal::fromDouble(sqlite3_column_double(st, i)));
    default:
        return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                       sqlite3_column_bytes(st, i)));
    }
}

bool SqliteConnection::run(const QString& sql, const Params& params, Cursor* out) {
    sqlite3_stmt* st = prepare(sql);
    if (!st) return false;
    sqlite3_reset(st);
    if (!bindAll(st, params, &m_lastError)) return false;
    const int ncol = sqlite3_column_count(st);
    if (out && ncol > 0) {
        QStringList cols;
        cols.reserve(ncol);
        for (int i = 0; i < ncol; ++i) cols << QString::fromUtf8(sqlite3_column_name(st, i));
        out->reset(cols);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!out) continue;
        Cursor::Row row(static_cast<size_t>(ncol));
        for (int i = 0; i < ncol; ++i) row[size_t(i)] = readColumn(st, i);
        out->append(row);
    }
    if (rc != SQLITE_DONE) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        if (out) out->clear();
        return false;
    }
    m_rowsAffected = ncol > 0 ? 0 : sqlite3_changes(m_db);
    sqlite3_reset(st);
    if (out && ncol > 0) out->first();
    return true;
}

int SqliteConnection::serverOpenTransactions() {
    return sqlite3_get_autocommit(m_db) ? 0 : 1;
}

QDateTime SqliteConnection::serverNow() {
    Cursor c;
    if (!run(QStringLiteral("SELECT datetime('now','localtime')"), {}, &c) || c.isEmpty()) return QDateTime();
    return Value(c.value(0, 0).toString()).toDateTime();
}

QStringList SqliteConnection::tableColumns(const QString& table) {
    QStringList cols;
    QString schema = QStringLiteral("main"), name = table;
    if (int dot = table.indexOf(u'.'); dot > 0) {
        schema = table.left(dot);
        name = table.mid(dot + 1);
    }
    Cursor c;
    if (!run(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?, ?)"), {name, schema}, &c)) return cols;
    for (int r = 0; r < c.rowCount(); ++r) cols << c.value(r, 0).toString();
    return cols;
}

bool SqliteConnection::attach(const QString& path, const QString& schema) {
    if (!isSafeIdentifier(schema)) {
        m_lastError = QStringLiteral("invalid database name");
        return false;
    }
    return run(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema), {path}, nullptr);
}

std::unique_ptr<BatchInsert> SqliteConnection::batchInsert(const QString& table, const QStringList& columns) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
    sqlite3_stmt* st = nullptr;
    QByteArray utf8 = sql.toUtf8();
    bool safe = isSafeIdentifier(table);
    for (const auto& c : columns) safe = safe && isSafeIdentifier(c);
    if (!safe) return std::make_unique<SqliteBatch>(m_db, nullptr, QStringLiteral("invalid batch target"));
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        QString err = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return std::make_unique<SqliteBatch>(m_db, nullptr, err);
    }
    return std::make_unique<SqliteBatch>(m_db, st);
}
