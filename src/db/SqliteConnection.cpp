#include "SqliteConnection.h"

#include "AheadReader.h"

#include "RecentCells.h"
#include "SqliteSum.h"
#include "StatementHead.h"
#include "TextForms.h"
#include "ValueChecks.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <limits>

namespace {

// True when `s` begins with `upperPrefix` (given in upper case), ignoring case.
bool startsWithNoCase(const char* s, const char* upperPrefix) {
    for (; *upperPrefix; ++s, ++upperPrefix)
        if (*s == 0 || (*s >= 'a' && *s <= 'z' ? *s - 32 : *s) != *upperPrefix) return false;
    return true;
}

enum class DeclKind { Other, Numeric, Date, Timestamp, Floating };

// How a column's declared type is read back; worked out once per statement run.
struct ColumnKind {
    DeclKind kind = DeclKind::Other;
    int scale = 0;  // NUMERIC(p,s) / DECIMAL(p,s): s, bounded to the Decimal's scale
};

ColumnKind columnKind(const char* decl) {
    ColumnKind k;
    if (!decl) return k;
    while (*decl == ' ') ++decl;
    if (startsWithNoCase(decl, "NUMERIC") || startsWithNoCase(decl, "DECIMAL")) {
        k.kind = DeclKind::Numeric;
        if (const char* comma = std::strchr(decl, ',')) {
            int scale = 0;
            for (const char* p = comma + 1; *p; ++p) {
                if (*p >= '0' && *p <= '9') scale = std::min(scale * 10 + (*p - '0'), 100);
                else if (*p != ' ') break;
            }
            k.scale = std::clamp(scale, 0, Decimal::kScale);
        }
    } else if (startsWithNoCase(decl, "TIMESTAMP") || startsWithNoCase(decl, "DATETIME")) {
        k.kind = DeclKind::Timestamp;
    } else if (startsWithNoCase(decl, "DATE") && decl[4] == 0) {
        k.kind = DeclKind::Date;
    } else if (startsWithNoCase(decl, "REAL") || startsWithNoCase(decl, "DOUBLE") || startsWithNoCase(decl, "FLOAT")) {
        k.kind = DeclKind::Floating;
    }
    return k;
}

// An amount stored as a double (the layer binds an amount with decimals as the nearest
// double), as Decimal::fromDouble(v).rounded(scale) reads it. Below kBelow[scale] in
// magnitude the double's step is under a unit of the scale's last decimal, so at most one
// amount of `scale` decimals has v as its nearest double; when one has (checked by one
// correctly rounded division), it is the shortest text that reads back as v, fromDouble's
// answer, with nothing left to round. The bounds are powers of two 2^E with
// 2^(E-53) < 10^-scale: the step of the doubles below 2^E, and the amount in units of the
// last decimal below 2^53, exact as a double. Any other double takes fromDouble's road.
Decimal storedAmount(double v, int scale) {
    static constexpr double kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    static constexpr qint64 kUnits[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    static constexpr double kBelow[] = {0x1p52, 0x1p49, 0x1p46, 0x1p43, 0x1p39, 0x1p36, 0x1p33};
    if (std::fabs(v) < kBelow[scale]) {
        const qint64 units = std::llround(v * kTens[scale]);
        if (double(units) / kTens[scale] == v) return Decimal::fromRaw(Decimal::Raw(units) * kUnits[scale]);
    }
    return Decimal::fromDouble(v).rounded(scale);
}

// `type` is the cell's storage class (sqlite3_column_type), asked once by the caller.
Value readColumnAs(sqlite3_stmt* st, int i, int type, const ColumnKind& k, textforms::IsoStampReader& stamps) {
    if (type == SQLITE_NULL) return Value();
    auto text = [st, i] { return reinterpret_cast<const char*>(sqlite3_column_text(st, i)); };
    switch (k.kind) {
    case DeclKind::Numeric: {
        // A whole number has every scale already: nothing to round.
        if (type == SQLITE_INTEGER) return Value(Decimal((long long)sqlite3_column_int64(st, i)));
        if (type == SQLITE_FLOAT) return Value(storedAmount(sqlite3_column_double(st, i), k.scale));
        const char* s = text();
        return Value(textforms::readDecimal(s, sqlite3_column_bytes(st, i)).rounded(k.scale));
    }
    case DeclKind::Date: {
        const char* s = text();
        const int n = sqlite3_column_bytes(st, i);
        const QDate d = textforms::readIsoDate(s, n);
        return d.isValid() ? Value(d) : Value(QString::fromUtf8(s, n));
    }
    case DeclKind::Timestamp: {
        const char* s = text();
        const int n = sqlite3_column_bytes(st, i);
        const QDateTime dt = stamps.read(s, n);
        if (dt.isValid()) return Value(dt);
        const Value t(QString::fromUtf8(s, n));
        const QDateTime other = t.toDateTime();
        return other.isValid() ? Value(other) : t;
    }
    case DeclKind::Floating:
        return Value(sqlite3_column_double(st, i));
    case DeclKind::Other:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(st, i)));
    // A floating value of an expression (a sum of amounts): the exact amount it stands for.
    case SQLITE_FLOAT: return Value(storedAmount(sqlite3_column_double(st, i), Decimal::kScale));
    default: {
        const char* s = text();
        return Value(textforms::readText(s, sqlite3_column_bytes(st, i)));
    }
    }
}

// The engine's message, or ours where a NUMERIC column's range check refused an amount.
QString errorText(sqlite3* db) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (sqlite3_extended_errcode(db) != SQLITE_CONSTRAINT_CHECK) return message;
    const valuechecks::FailedAmountCheck failed = valuechecks::failedAmountCheck(message);
    return failed.column.isEmpty() ? message : valuechecks::sqliteColumnAmountMessage(failed.column, failed.scale);
}

bool bindRows(sqlite3_stmt* st, const std::vector<Params>& rows, size_t first, size_t n, size_t width, QString* error,
              std::vector<char>& scratch);

// Rows go in groups through one multi-row INSERT (the engine opens the table and its
// indexes once per statement, not once per row), prepared when the first group is full;
// the rows of a last, smaller group go in parts of a power of two (see flushPending).
using KeptStatements = QHash<QString, sqlite3_stmt*>;

// A kept statement of `text`, taken out of `kept`; a new one when none is kept (null, with
// the engine's message in *error, when it does not compile).
sqlite3_stmt* takeStatement(sqlite3* db, KeptStatements* kept, const QString& text, QString* error) {
    if (kept)
        if (sqlite3_stmt* st = kept->take(text)) return st;
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v3(db, utf8.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK) return st;
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return nullptr;
}

// Puts a batch's statement back for the next batch of the same text (reset, unbound).
void keepStatement(KeptStatements* kept, const QString& text, sqlite3_stmt* st) {
    if (!st) return;
    if (!kept || kept->contains(text)) {
        sqlite3_finalize(st);
        return;
    }
    if (kept->size() >= 256) {
        for (sqlite3_stmt* old : std::as_const(*kept)) sqlite3_finalize(old);
        kept->clear();
    }
    kept->insert(text, st);
}

class SqliteBatch final : public BatchInsert {
public:
    SqliteBatch(sqlite3* db, sqlite3_stmt* one, const QString& oneSql, const QString& manySql, int rowsPerInsert,
                const QString& error = {}, KeptStatements* kept = nullptr)
        : BatchInsert(true), m_db(db), m_one(one), m_oneSql(oneSql), m_manySql(manySql), m_rowsPerInsert(rowsPerInsert),
          m_kept(kept) {
        m_error = error;
    }
    // The connection's count of statements sent, raised at every step of an INSERT.
    qint64* sent = nullptr;
    ~SqliteBatch() override {
        keepStatement(m_kept, m_oneSql, m_one);
        keepStatement(m_kept, m_manySql, m_many);
    }
    bool addRow(const Params& row) override {
        if (!m_one || !m_error.isEmpty()) return false;
        if (m_rowsPerInsert <= 1) return step(m_one, row);
        if (!fits(row)) return false;
        m_pending.insert(m_pending.end(), row.begin(), row.end());
        if (++m_pendingRows < m_rowsPerInsert) return true;
        if (!m_many && !prepareMany()) return flushPending();
        m_pendingRows = 0;
        const bool ok = step(m_many, m_pending);
        m_pending.clear();
        return ok;
    }
    // Whole groups go from `rows` straight into the multi-row statement, without the copy
    // into m_pending; each group's rows are checked before it is sent, as add() does.
    bool addAll(const std::vector<Params>& rows) override {
        if (!m_one || !m_error.isEmpty()) return false;
        const size_t per = size_t(std::max(m_rowsPerInsert, 1));
        const size_t width = size_t(sqlite3_bind_parameter_count(m_one));
        size_t at = 0;
        while (m_pendingRows == 0 && per > 1 && rows.size() - at >= per) {
            for (size_t k = at; k < at + per; ++k)
                if (!admit(rows[k]) || !fits(rows[k])) return false;
            if (!m_many && !prepareMany()) break;   // the single-row statement serves alone
            if (!bindRows(m_many, rows, at, per, width, &m_error, m_scratch)) {
                sqlite3_clear_bindings(m_many);
                return false;
            }
            if (!stepBound(m_many)) return false;
            at += per;
        }
        for (; at < rows.size(); ++at)
            if (!add(rows[at])) return false;
        return true;
    }
    bool finish() override {
        if (!m_one || !m_error.isEmpty()) return false;
        return flushPending();
    }
private:
    // Rows wait in one flat list or are bound side by side, so each must have its own
    // width exactly.
    bool fits(const Params& row) {
        if (int(row.size()) == sqlite3_bind_parameter_count(m_one)) return true;
        m_error = QStringLiteral("row has %1 values, %2 expected").arg(row.size()).arg(sqlite3_bind_parameter_count(m_one));
        return false;
    }
    // The multi-row statement, prepared when the first group is full; false (and rows one
    // at a time from then on) when the engine refuses it.
    bool prepareMany() {
        m_many = takeStatement(m_db, m_kept, m_manySql, nullptr);
        if (m_many) return true;
        m_rowsPerInsert = 1;
        return false;
    }
    // Steps a statement bound already, then drops its bindings (they point into m_scratch).
    bool stepBound(sqlite3_stmt* st) {
        if (sent) ++*sent;
        bool ok = true;
        if (sqlite3_step(st) != SQLITE_DONE) {
            m_error = errorText(m_db);
            ok = false;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return ok;
    }
    bool flushPending() {
        if (m_pendingRows > 0) {
            // The last, smaller group, counted as one statement of the batch, as a full
            // group's multi-row INSERT is: its rows go in parts of a power of two each (the
            // largest that fits first), each part one multi-row INSERT, a last single row
            // through the single-row statement. A batch of 37 rows takes 32, 4 and 1 in
            // three steps rather than 37, and a table keeps at most a handful of statements.
            if (sent) ++*sent;
            const size_t width = m_pending.size() / size_t(m_pendingRows);
            size_t at = 0;
            for (size_t left = size_t(m_pendingRows); left > 0 && m_error.isEmpty();) {
                size_t part = 1;
                while (m_rowsPerInsert > 1 && part * 2 <= left) part *= 2;
                const ParamView values(m_pending.data() + at * width, part * width);
                if (part == 1) {
                    if (!stepOnce(m_one, values)) break;
                } else if (sqlite3_stmt* st = takeStatement(m_db, m_kept, partSql(part), nullptr)) {
                    const bool ok = stepOnce(st, values);
                    keepStatement(m_kept, partSql(part), st);
                    if (!ok) break;
                } else {
                    // Not compiled: the part's rows one at a time.
                    for (size_t r = 0; r < part; ++r)
                        if (!stepOnce(m_one, ParamView(values.data() + r * width, width))) break;
                }
                at += part;
                left -= part;
            }
            m_pending.clear();
            m_pendingRows = 0;
        }
        return m_error.isEmpty();
    }
    // The INSERT of `rows` rows (fewer than a full group): the first rows of the full
    // group's text.
    QString partSql(size_t rows) const {
        const qsizetype perRow = (m_manySql.size() - m_oneSql.size()) / (m_rowsPerInsert - 1);
        return m_manySql.left(m_oneSql.size() + qsizetype(rows - 1) * perRow);
    }
    // Binds and steps one statement, counted among those sent where `counted` (the last
    // group's parts count as one).
    bool stepOnce(sqlite3_stmt* st, ParamView values, bool counted = false) {
        bool ok = SqliteConnection::bindAll(st, values, &m_error, &m_scratch);
        if (ok && counted && sent) ++*sent;
        if (ok && sqlite3_step(st) != SQLITE_DONE) {
            m_error = errorText(m_db);
            ok = false;
        }
        // The bindings point into m_scratch: drop them before it is reused.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return ok;
    }
    bool step(sqlite3_stmt* st, const Params& values) { return stepOnce(st, values, true); }
    sqlite3* m_db;
    sqlite3_stmt* m_one;
    sqlite3_stmt* m_many = nullptr;
    QString m_oneSql;
    QString m_manySql;
    int m_rowsPerInsert;
    KeptStatements* m_kept;
    Params m_pending;
    int m_pendingRows = 0;
    std::vector<char> m_scratch;
};

}  // namespace

namespace {

// The engine's memory statistics off, once, before its first connection: kept, they take
// one mutex of the whole process at every allocation and release the engine makes, so
// the reading connections on the threads of the reads sent ahead (AheadReader) waited for
// each other, and for the caller's connection, in the kernel at their steps. Nothing here
// reads them (sqlite3_memory_used, a soft heap limit). Where the engine was started
// before, the call is refused and the setting stays as it was.
void withoutMemoryStatistics() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<Connection> SqliteConnection::open(const QString& path, QString* error) {
    withoutMemoryStatistics();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    if (!sqlite_sum::install(db)) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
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
    // A 64 MB page cache: the default 2 MB makes large postings and closings page to disk.
    c->run(QStringLiteral("PRAGMA cache_size=-65536"), {}, nullptr);
    return c;
}

SqliteConnection::SqliteConnection(sqlite3* db) : m_db(db) { sqlite3_update_hook(m_db, &SqliteConnection::rowWritten, this); }

void SqliteConnection::rowWritten(void* self, int, const char*, const char* table, long long) {
    auto* c = static_cast<SqliteConnection*>(self);
    ++c->m_rowsHooked;
    // A statement writes many rows of one table: the last table's count is taken at once.
    if (!c->m_lastTableRows || c->m_lastTableWritten != table) {
        c->m_lastTableWritten = table;
        c->m_lastTableRows = &c->m_rowsWritten[QByteArray(table).toLower().toStdString()];
    }
    ++*c->m_lastTableRows;
}

std::optional<Connection::WriteMark> SqliteConnection::writeMark(const QString& table) const {
    // Only a write transaction keeps every other connection's writes out.
    if (sqlite3_txn_state(m_db, "main") != SQLITE_TXN_WRITE) return std::nullopt;
    const auto found = m_rowsWritten.find(table.toLower().toStdString());
    return WriteMark{m_writeEpoch, found == m_rowsWritten.end() ? 0 : found->second};
}

namespace {

// True for a statement after which rows read before it may not be what they were without
// the update hook having counted a row: a rollback (to a savepoint too) undoes writes
// uncounted, DDL may rebuild or fill a table.
bool unseenByTheHook(const QString& sql) {
    // The words' lengths are known here: no length is counted per statement.
    static constexpr QLatin1StringView kVerbs[] = {QLatin1StringView("ROLLBACK"), QLatin1StringView("CREATE"),
                                                   QLatin1StringView("ALTER"), QLatin1StringView("DROP")};
    const QStringView head = statementhead::afterBlanks(sql);
    for (const QLatin1StringView verb : kVerbs)
        if (statementhead::startsWithWord(head, verb)) return true;
    return false;
}

}  // namespace

SqliteConnection::~SqliteConnection() {
    m_ahead.reset();
    for (auto* st : std::as_const(m_cache)) sqlite3_finalize(st);
    m_cache.clear();
    for (auto* st : std::as_const(m_savepointCache)) sqlite3_finalize(st);
    m_savepointCache.clear();
    for (auto* st : std::as_const(m_batchStatements)) sqlite3_finalize(st);
    m_batchStatements.clear();
    sqlite3_close_v2(m_db);
}

// True when what follows a statement holds no further statement (blanks, semicolons
// and comments only).
bool SqliteConnection::onlyBlanksAfter(const char* tail) const {
    while (tail && *tail) {
        sqlite3_stmt* extra = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, -1, &extra, &rest);
        sqlite3_finalize(extra);
        if (rc != SQLITE_OK || extra) return false;
        if (rest == tail) break;
        tail = rest;
    }
    return true;
}

namespace {

// SAVEPOINT, RELEASE and ROLLBACK TO a savepoint.
bool isSavepointStatement(QStringView sql) {
    sql = sql.trimmed();
    return sql.startsWith(QLatin1String("SAVEPOINT"), Qt::CaseInsensitive) ||
           sql.startsWith(QLatin1String("RELEASE"), Qt::CaseInsensitive) ||
           (sql.startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) &&
            sql.sliced(8).trimmed().startsWith(QLatin1String("TO"), Qt::CaseInsensitive));
}

}  // namespace

sqlite3_stmt* SqliteConnection::recentStatement(const QString& sql) const {
    for (const Recent& r : m_recent)
        if (r.st && statementhead::sameCopy(r.sql, sql)) return r.st;
    // The same text in another copy: compared, still cheaper than hashing it.
    const Recent& last = m_recent[(m_nextRecent + m_recent.size() - 1) % m_recent.size()];
    if (last.st && last.sql.size() == sql.size() && last.sql == sql) return last.st;
    return nullptr;
}

void SqliteConnection::keepRecent(const QString& sql, sqlite3_stmt* st) {
    m_recent[m_nextRecent] = {sql, st};
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
}

sqlite3_stmt* SqliteConnection::prepare(const QString& sql) {
    if (sqlite3_stmt* st = recentStatement(sql)) return st;
    const bool savepoint = isSavepointStatement(sql);
    QHash<QString, sqlite3_stmt*>& cache = savepoint ? m_savepointCache : m_cache;
    auto it = cache.constFind(sql);
    if (it != cache.constEnd()) {
        keepRecent(sql, it.value());
        return it.value();
    }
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
    if (!onlyBlanksAfter(tail)) {
        // One statement per call: a second one would run unbound and unchecked.
        m_lastError = QStringLiteral("only one statement may be sent at a time");
        sqlite3_finalize(st);
        return nullptr;
    }
    if (cache.size() > (savepoint ? 32 : 400)) {
        for (auto* old : std::as_const(cache)) {
            m_shapes.erase(old);
            sqlite3_finalize(old);
        }
        cache.clear();
        m_recent = {};
    }
    cache.insert(sql, st);
    keepRecent(sql, st);
    return st;
}

namespace {

constexpr qint64 kDecimalUnit = [] {
    qint64 u = 1;
    for (int i = 0; i < Decimal::kScale; ++i) u *= 10;
    return u;
}();

// What bindValue answers for a value it refuses itself (its message given already).
constexpr int kRefusedValue = -1;

// Binds one value to parameter `k` (from 1). A text, date or stamp is written at `*out`
// (with room for it up to `end`) and bound from there with `keep`, and *out moves past it;
// where the room is too small nothing is bound and *out is set to null. Inlined into the
// binding loop, each value read where it is held: every value of every row passes here.
[[gnu::always_inline]] inline int bindValue(sqlite3_stmt* st, int k, const Value& v, char** out, const char* end,
                                            sqlite3_destructor_type keep, QString* error) {
    switch (v.type()) {
    case Value::Type::Null: return sqlite3_bind_null(st, k);
    case Value::Type::Integer: return sqlite3_bind_int64(st, k, *v.held<qint64>());
    case Value::Type::Decimal: {
        // A whole amount as an integer, any other as the nearest double; NUMERIC columns
        // read either back exactly (rounded to their scale). Amounts beyond the exact range
        // never get here (see ValueChecks.h).
        const Decimal& d = *v.held<Decimal>();
        const Decimal::Raw raw = d.raw();
        if (raw >= std::numeric_limits<qint64>::min() && raw <= std::numeric_limits<qint64>::max()) {
            const qint64 r = qint64(raw);  // the common case, without 128-bit division
            if (r % kDecimalUnit == 0) return sqlite3_bind_int64(st, k, r / kDecimalUnit);
            return sqlite3_bind_double(st, k, d.toDouble());
        }
        if (d.truncated(0) == d) return sqlite3_bind_int64(st, k, d.toLongLong());
        return sqlite3_bind_double(st, k, d.toDouble());
    }
    case Value::Type::Double: return sqlite3_bind_double(st, k, *v.held<double>());
    case Value::Type::Text: {
        // Texts are bound without trailing blanks (see Value::toString).
        QStringView text = *v.held<QString>();
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        if (end - *out < text.size() * 3) {
            *out = nullptr;
            return SQLITE_OK;
        }
        char* const start = *out;
        *out = textforms::putUtf8(start, text);
        return sqlite3_bind_text(st, k, start, int(*out - start), keep);
    }
    case Value::Type::Date:
    case Value::Type::DateTime: {
        if (end - *out < textforms::kStampSize) {
            *out = nullptr;
            return SQLITE_OK;
        }
        const QDate* day = v.held<QDate>();
        const int n = day ? textforms::putIsoDate(*out, *day) : textforms::putIsoStamp(*out, *v.held<QDateTime>());
        if (n == 0) {
            if (error) *error = QStringLiteral("parameter %1: a date outside the years 1 to 9999").arg(k);
            return kRefusedValue;
        }
        char* const start = *out;
        *out += n;
        return sqlite3_bind_text(st, k, start, n, keep);
    }
    }
    return SQLITE_OK;
}

// Binds `count` values, the k-th of them (`at(k)`) to parameter k + 1. Texts, dates and
// stamps are written one after another into `scratch` and bound from there with `keep`:
// SQLITE_STATIC when the caller keeps `scratch` untouched until the step is over,
// SQLITE_TRANSIENT to let SQLite copy them. A value that finds no room left makes
// `scratch` larger and binds every value again, so that no text bound stays behind in
// the smaller one; `scratch` keeps its size for the next statement, so that is rare.
template <typename At>
bool bindValues(sqlite3_stmt* st, size_t count, const At& at, QString* error, std::vector<char>& scratch,
                sqlite3_destructor_type keep) {
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != int(count)) {
        if (error) *error = QStringLiteral("statement expects %1 parameters, %2 given").arg(expected).arg(count);
        return false;
    }
    // Never empty: an empty text must be bound from a real pointer (a null one binds NULL).
    if (scratch.size() < 256) scratch.resize(256);
    for (;;) {
        char* out = scratch.data();
        const char* const end = scratch.data() + scratch.size();
        size_t i = 0;
        for (; i < count; ++i) {
            const int rc = bindValue(st, int(i) + 1, at(i), &out, end, keep, error);
            if (!out) break;
            if (rc == SQLITE_OK) continue;
            if (error && rc != kRefusedValue) *error = QString::fromUtf8(sqlite3_errstr(rc));
            return false;
        }
        if (i == count) return true;
        // Room for every text, date and stamp of the values.
        size_t room = 1;
        for (size_t k = 0; k < count; ++k) {
            const Value& v = at(k);
            if (v.type() == Value::Type::Text) room += size_t(v.textView().size()) * 3;
            else if (v.isDate()) room += textforms::kStampSize;
        }
        scratch.resize(std::max(room, scratch.size() * 2));
    }
}

bool bindInto(sqlite3_stmt* st, ParamView params, QString* error, std::vector<char>& scratch,
              sqlite3_destructor_type keep) {
    return bindValues(st, params.size(), [&params](size_t k) -> const Value& { return params[k]; }, error, scratch, keep);
}

// Binds rows [first, first + n) of `rows`, each `width` values wide, one after another.
bool bindRows(sqlite3_stmt* st, const std::vector<Params>& rows, size_t first, size_t n, size_t width, QString* error,
              std::vector<char>& scratch) {
    return bindValues(
        st, n * width, [&](size_t k) -> const Value& { return rows[first + k / width][k % width]; }, error, scratch,
        SQLITE_STATIC);
}

}  // namespace

bool SqliteConnection::bindAll(sqlite3_stmt* st, ParamView params, QString* error) {
    std::vector<char> scratch;
    return bindInto(st, params, error, scratch, SQLITE_TRANSIENT);
}

bool SqliteConnection::bindAll(sqlite3_stmt* st, ParamView params, QString* error, std::vector<char>* scratch) {
    return bindInto(st, params, error, *scratch, SQLITE_STATIC);
}

Value SqliteConnection::readColumn(sqlite3_stmt* st, int i) {
    textforms::IsoStampReader stamps;
    return readColumnAs(st, i, sqlite3_column_type(st, i), columnKind(sqlite3_column_decltype(st, i)), stamps);
}

// A statement's result columns: the empty cursor of their names and how each is read, for
// the statement as compiled when they were worked out (its count of compilations since).
struct SqliteConnection::ResultShape {
    int compiledAgain = -1;
    Cursor empty;
    std::vector<ColumnKind> kinds;
};

// Worked out again when the statement was compiled anew since (after a schema change,
// an added column under SELECT * or a column made again with another type).
const SqliteConnection::ResultShape& SqliteConnection::resultShape(sqlite3_stmt* st, int ncol) {
    std::shared_ptr<ResultShape>& kept = m_shapes[st];
    const int compiledAgain = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (kept && kept->compiledAgain == compiledAgain) return *kept;
    kept = std::make_shared<ResultShape>();
    kept->compiledAgain = compiledAgain;
    QStringList names;
    names.reserve(ncol);
    kept->kinds.resize(size_t(ncol));
    for (int i = 0; i < ncol; ++i) {
        names << QString::fromUtf8(sqlite3_column_name(st, i));
        kept->kinds[size_t(i)] = columnKind(sqlite3_column_decltype(st, i));
    }
    kept->empty.reset(names);
    return *kept;
}

bool SqliteConnection::run(const QString& sql, ParamView params, Cursor* out) {
    if (m_ahead) {
        // A read sent ahead is taken; any statement but a read may change what those not
        // taken would answer, so they go first.
        const bool read = statementhead::startsWithWord(statementhead::afterBlanks(sql), QLatin1StringView("SELECT"));
        if (read && sqlite3_get_autocommit(m_db) && m_ahead->take(sql, params, out)) {
            ++m_statementCount;
            return true;
        }
        if (!read) m_ahead->drop();
    }
    ++m_statementCount;
    // A failure leaves no rows of an earlier statement in `out`, as on PostgreSQL.
    sqlite3_stmt* st = prepare(sql);
    if (!st) {
        if (out) out->clear();
        return false;
    }
    // Every run leaves its statement reset (below), so it is ready for its values. Bound
    // texts point into m_scratch and stay bound after the run: nothing reads them until
    // the statement's next run, which binds every parameter again before its step (the
    // count of values must match), so clearing them would only cost each row's insert.
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    if (!bindAll(st, params, &m_lastError, &m_scratch)) {
        if (out) out->clear();
        return false;
    }
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
    const quint64 hookedBefore = m_rowsHooked;
    // The stamps' date-times are kept for a transaction's later statements; a statement
    // outside one (BEGIN among them) starts anew, so a change of the zone is seen by the
    // next transaction. So does the write marks' epoch.
    if (sqlite3_get_autocommit(m_db)) {
        m_stamps.clear();
        ++m_writeEpoch;
    }
    if (unseenByTheHook(sql)) ++m_writeEpoch;
    // The first step comes before the columns are read: a statement kept from before a
    // schema change (an added column under SELECT *) is compiled again by that step.
    int rc = sqlite3_step(st);
    const int ncol = sqlite3_column_count(st);
    const ColumnKind* kinds = nullptr;
    if (out && ncol > 0) {
        const ResultShape& shape = resultShape(st, ncol);
        // A copy of the empty cursor shares its names and their index.
        *out = shape.empty;
        kinds = shape.kinds.data();
    }
    // A text equal to one of the last few its column held shares that text instead of
    // making another (RecentCells): the repeated texts of a long read cost no allocation each.
    RecentCells<std::string> recent(kinds ? size_t(ncol) : 0);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        if (!kinds) continue;
        // Each value is made in its place in the row: none made blank first and assigned.
        Cursor::Row row;
        row.reserve(size_t(ncol));
        for (int i = 0; i < ncol; ++i) {
            const size_t at = size_t(i);
            // The storage class asked once a cell: each ask is a call into the engine.
            const int type = sqlite3_column_type(st, i);
            if (kinds[i].kind != DeclKind::Other || type != SQLITE_TEXT) {
                row.push_back(readColumnAs(st, i, type, kinds[i], m_stamps));
                continue;
            }
            const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const size_t n = size_t(sqlite3_column_bytes(st, i));
            const auto sameBytes = [&](const std::string& b) { return b.size() == n && std::memcmp(b.data(), s, n) == 0; };
            if (const Value* same = recent.find(at, sameBytes)) {
                row.push_back(*same);
                continue;
            }
            row.push_back(Value(textforms::readText(s, qsizetype(n))));
            recent.keep(at, row.back()).assign(s, n);
        }
        out->append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        m_lastError = errorText(m_db);
        if (out) out->clear();
        return false;
    }
    // Rows this statement inserted, updated or deleted (RETURNING included); 0 for a
    // query or DDL, whatever an earlier statement changed.
    m_rowsAffected = sqlite3_total_changes64(m_db) != changesBefore ? int(sqlite3_changes64(m_db)) : 0;
    // Rows changed that the hook did not see (a whole table emptied at once, a table
    // without rowid): no earlier mark holds.
    if (quint64(sqlite3_total_changes64(m_db) - changesBefore) > m_rowsHooked - hookedBefore) ++m_writeEpoch;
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

bool SqliteConnection::tableInfo(const QString& table, Cursor* out) {
    QString schema = QStringLiteral("main"), name = table;
    if (int dot = table.indexOf(u'.'); dot > 0) {
        schema = table.left(dot);
        name = table.mid(dot + 1);
    }
    return run(QStringLiteral("SELECT lower(name), upper(type) FROM pragma_table_info(?, ?)"), Params{name, schema}, out);
}

QStringList SqliteConnection::tableColumns(const QString& table) { return keptColumns(table); }

bool SqliteConnection::readColumnWidths(const QString& table, ColumnWidths* widths) {
    QStringList columns;
    if (!readTableShape(table, &columns, widths)) return false;
    keepColumns(table, columns);
    return true;
}

bool SqliteConnection::readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths) {
    Cursor c;
    if (!tableInfo(table, &c)) return false;
    // "VARCHAR(120)", "CHAR(1)", "CHARACTER VARYING(20)", "NVARCHAR(10)": the number in brackets.
    static const QRegularExpression text(QStringLiteral("^\\s*(N?VARCHAR|N?CHAR|CHARACTER VARYING|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"));
    // "NUMERIC(18,2)", "DECIMAL(9, 6)", "NUMERIC(5)": precision and scale (0 when absent).
    static const QRegularExpression numeric(QStringLiteral("^\\s*(NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(,\\s*(\\d+)\\s*)?\\)"));
    for (int r = 0; r < c.rowCount(); ++r) {
        const QString name = c.value(r, 0).toString();
        const QString type = c.value(r, 1).toString();
        *columns << name;
        if (const auto m = text.match(type); m.hasMatch()) {
            widths->text.insert(name, m.captured(2).toInt());
        } else if (const auto n = numeric.match(type); n.hasMatch()) {
            widths->numeric.insert(name, {n.captured(2).toInt(), n.captured(4).toInt()});
        }
    }
    return true;
}

bool SqliteConnection::takesReadsAhead() const {
    const char* file = sqlite3_db_filename(m_db, "main");
    return file && *file;
}

bool SqliteConnection::readsAlike() {
    if (!sqlite3_get_autocommit(m_db) || sqlite3_db_name(m_db, 2)) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM temp.sqlite_master LIMIT 1", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const bool none = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return none;
}

void SqliteConnection::sendReadsAhead(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier) {
    if (!keepEarlier && m_ahead) m_ahead->drop();
    if (reads.empty() || !takesReadsAhead() || !readsAlike()) return;
    if (!m_ahead) {
        // The reading connections are opened once, as this one was; those that open make
        // the reads.
        const QString path = QString::fromUtf8(sqlite3_db_filename(m_db, "main"));
        std::vector<AheadReader::Reader> readers;
        for (int i = 0; i < kReadersAhead; ++i) {
            QString error;
            std::unique_ptr<Connection> reader = open(path, &error);
            if (!reader) break;
            sqlite3* handle = static_cast<SqliteConnection&>(*reader).handle();
            readers.push_back({std::move(reader), [handle] { sqlite3_interrupt(handle); }});
        }
        if (readers.empty()) return;
        m_ahead = std::make_unique<AheadReader>(std::move(readers));
    }
    m_ahead->send(reads, keepEarlier);
}

bool SqliteConnection::changesNothing(const QString& sql) {
    // Prepared once: run() takes the same statement from the cache.
    sqlite3_stmt* st = prepare(sql);
    return !st || sqlite3_stmt_readonly(st);
}

bool SqliteConnection::attach(const QString& path, const QString& schema) {
    if (!isSafeIdentifier(schema)) {
        m_lastError = QStringLiteral("invalid database name");
        return false;
    }
    return run(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema), Params{path}, nullptr);
}

std::unique_ptr<BatchInsert> SqliteConnection::batchInsert(const QString& table, const QStringList& columns) {
    // Its rows would not be in the answers of reads sent ahead: they go first.
    if (m_ahead) m_ahead->drop();
    if (heldByAheadFailure()) return std::make_unique<SqliteBatch>(m_db, nullptr, QString(), QString(), 1, m_aheadFailure);
    bool safe = isSafeIdentifier(table) && !columns.isEmpty();
    for (const auto& c : columns) safe = safe && isSafeIdentifier(c);
    if (!safe)
        return std::make_unique<SqliteBatch>(m_db, nullptr, QString(), QString(), 1, QStringLiteral("invalid batch target"));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(u','));
    const QString row = u'(' + marks.join(u',') + u')';
    QString err;
    sqlite3_stmt* one = takeStatement(m_db, &m_batchStatements, head + row, &err);
    if (!one) return std::make_unique<SqliteBatch>(m_db, nullptr, QString(), QString(), 1, err);
    // As many rows per statement as the engine's limit of bound values allows, at most 64.
    const int limit = sqlite3_limit(m_db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    const int rows = std::clamp(limit / int(columns.size()), 1, 64);
    QString many = head + row;
    for (int i = 1; i < rows; ++i) many += u',' + row;
    auto batch = std::make_unique<SqliteBatch>(m_db, one, head + row, many, rows, QString(), &m_batchStatements);
    batch->sent = &m_statementCount;
    return batch;
}
