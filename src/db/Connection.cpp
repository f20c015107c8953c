#include "Connection.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "ValueChecks.h"

#include "core/Text.h"

#include <QRegularExpression>

#include <optional>

bool Connection::isPostgresSpec(const QString& spec) {
    return spec.startsWith(QLatin1String("postgresql://")) || spec.startsWith(QLatin1String("postgres://"));
}

std::unique_ptr<Connection> Connection::open(const QString& spec, QString* error) {
    if (isPostgresSpec(spec)) return PostgresConnection::open(spec, error);
    return SqliteConnection::open(spec, error);
}

// The statement in upper case with single blanks and no closing semicolon, so that
// "commit transaction;" is recognised as well.
static QString normalizedVerb(const QString& sql) {
    QString v = sql.simplified().toUpper();
    while (v.endsWith(u';')) v.chop(1);
    return v.trimmed();
}

bool Connection::exec(const QString& sql, const Params& params, Cursor* out) {
    m_lastStatement = sql;
    ++m_statementsSent;
    if (params.empty() && sql.size() < 32) {
        const QString verb = normalizedVerb(sql);
        if (verb == QLatin1String("BEGIN TRANSACTION") || verb == QLatin1String("BEGIN")) return begin();
        if (verb == QLatin1String("COMMIT TRANSACTION") || verb == QLatin1String("COMMIT")) return commit();
        if (verb == QLatin1String("ROLLBACK TRANSACTION") || verb == QLatin1String("ROLLBACK")) return rollback();
    }
    m_lastError.clear();
    m_lastErrorOurs = false;
    m_rowsAffected = 0;
    if (const QString refused = valuechecks::refusal(params, isSqlite()); !refused.isEmpty()) {
        setLastError(refused, true);
        if (out) out->clear();
        return false;
    }
    // The catalogue may change: widths are read again afterwards.
    if (!m_widths.isEmpty()) {
        const QStringView head = QStringView(sql).trimmed().left(6);
        if (head.compare(u"CREATE", Qt::CaseInsensitive) == 0 || head.left(5).compare(u"ALTER", Qt::CaseInsensitive) == 0 ||
            head.left(4).compare(u"DROP", Qt::CaseInsensitive) == 0)
            m_widths.clear();
    }
    return run(sql, params, out);
}

const Connection::ColumnWidths& Connection::columnWidths(const QString& table) {
    const QString key = table.trimmed().toLower();
    auto it = m_widths.constFind(key);
    if (it != m_widths.constEnd()) return it.value();
    // A look into the catalogue between the caller's statements leaves what they read of
    // the last one as it was.
    const QString error = m_lastError;
    const bool ours = m_lastErrorOurs;
    const int rows = m_rowsAffected;
    ColumnWidths widths;
    const bool ok = readColumnWidths(key, &widths);
    m_lastError = error;
    m_lastErrorOurs = ours;
    m_rowsAffected = rows;
    if (!ok) {
        static const ColumnWidths none;
        return none;
    }
    return m_widths.insert(key, widths).value();
}

const QHash<QString, int>& Connection::textWidths(const QString& table) { return columnWidths(table).text; }

const QHash<QString, Connection::NumericWidth>& Connection::numericWidths(const QString& table) {
    return columnWidths(table).numeric;
}

QString Connection::widthMessage(const QString& field, int width, qsizetype length) {
    return QStringLiteral("El campo %1 admite a lo sumo %2 caracteres y el texto tiene %3.")
        .arg(field).arg(width).arg(length);
}

namespace {
// True for a name of lower-case letters, digits and underscores only.
bool isPlainLowerName(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar ch : name) {
        const char16_t u = ch.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_')) return false;
    }
    return true;
}
}  // namespace

QString Connection::widthProblem(const QString& table, const std::vector<std::pair<QString, Value>>& values) {
    const ColumnWidths& widths = columnWidths(table);
    for (const auto& [column, v] : values) {
        if (v.isNull()) continue;
        // Callers name their columns in lower case without blanks nearly always: that name
        // serves as it is, without a copy per value.
        QString name = isPlainLowerName(column) ? column : column.trimmed().toLower();
        if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) name = name.mid(dot + 1);
        if (const auto numeric = widths.numeric.constFind(name); numeric != widths.numeric.constEnd()) {
            // PostgreSQL reads a text bound to a NUMERIC column as the number it holds.
            std::optional<Decimal> amount;
            if (v.isNumeric()) amount = v.toDecimal();
            else if (v.isText()) amount = Decimal::parse(v.textView());
            if (!amount) continue;
            const QString problem = valuechecks::amountProblem(name, numeric->precision, numeric->scale, *amount, isSqlite());
            if (!problem.isEmpty()) return problem;
            continue;
        }
        if (!v.isText()) continue;
        const int width = widths.text.value(name, 0);
        if (width <= 0) continue;
        // A text no longer than its width in UTF-16 units is no longer in characters.
        if (v.textView().size() <= width) continue;
        const qsizetype length = text::characterCount(v.toString());
        if (length > width) return widthMessage(name, width, length);
    }
    return QString();
}

bool Connection::execTolerant(const QString& sql, const Params& params, Cursor* out) {
    if (!inTransaction()) return exec(sql, params, out);
    const QString sp = QStringLiteral("vt_%1").arg(++m_savepointSerial);
    if (!savepoint(sp)) return false;
    bool ok = exec(sql, params, out);
    // The statement's own outcome, not the savepoint's, is what the caller reads.
    const QString err = m_lastError;
    const int rows = m_rowsAffected;
    if (ok) {
        releaseSavepoint(sp);
    } else {
        rollbackToSavepoint(sp);
        releaseSavepoint(sp);
    }
    m_lastError = err;
    m_rowsAffected = rows;
    return ok;
}

Value Connection::scalar(const QString& sql, const Params& params) {
    Cursor c;
    if (!exec(sql, params, &c) || c.isEmpty() || c.columnCount() == 0) return Value();
    return c.value(0, 0);
}

bool Connection::begin() {
    if (m_depth > 0) {
        if (!savepoint(QStringLiteral("vn_%1").arg(m_depth))) return false;
        ++m_depth;
        return true;
    }
    m_lastError.clear();
    if (!run(beginStatement(), {}, nullptr)) return false;
    m_depth = 1;
    return true;
}

bool Connection::commit() {
    if (m_depth <= 0) {
        m_lastError = QStringLiteral("COMMIT without an open transaction");
        return false;
    }
    if (m_depth > 1) {
        --m_depth;
        return releaseSavepoint(QStringLiteral("vn_%1").arg(m_depth));
    }
    m_lastError.clear();
    bool ok = run(QStringLiteral("COMMIT"), {}, nullptr);
    if (!ok) {
        // A failed commit leaves nothing half-done: roll back what the engine still holds
        // open (SQLite keeps the transaction, PostgreSQL has ended it) and report the failure.
        QString err = m_lastError;
        if (serverOpenTransactions() != 0) run(QStringLiteral("ROLLBACK"), {}, nullptr);
        m_lastError = err;
    }
    m_depth = 0;
    return ok;
}

bool Connection::rollback() {
    if (m_depth <= 0) {
        m_lastError = QStringLiteral("ROLLBACK without an open transaction");
        return false;
    }
    if (m_depth > 1) {
        --m_depth;
        const QString sp = QStringLiteral("vn_%1").arg(m_depth);
        bool ok = rollbackToSavepoint(sp);
        releaseSavepoint(sp);
        return ok;
    }
    const QString err = m_lastError;
    bool ok = run(QStringLiteral("ROLLBACK"), {}, nullptr);
    m_depth = 0;
    if (ok) m_lastError = err;  // keep the failure that caused the rollback
    return ok;
}

bool Connection::savepoint(const QString& name) {
    return run(QStringLiteral("SAVEPOINT ") + name, {}, nullptr);
}
bool Connection::releaseSavepoint(const QString& name) {
    return run(QStringLiteral("RELEASE SAVEPOINT ") + name, {}, nullptr);
}
bool Connection::rollbackToSavepoint(const QString& name) {
    return run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {}, nullptr);
}

bool Connection::columnExists(const QString& table, const QString& column) {
    return tableColumns(table).contains(column.toLower());
}

bool Connection::isSafeIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

bool Connection::insertRows(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                            QString* error) {
    if (rows.empty()) return true;
    auto batch = batchInsert(table, columns);
    bool ok = batch->addAll(rows);
    ok = batch->finish() && ok;
    if (!ok && error) *error = batch->error();
    return ok;
}

bool BatchInsert::admit(const Params& row) {
    if (!m_error.isEmpty()) return false;
    if (const QString refused = valuechecks::refusal(row, m_sqlite); !refused.isEmpty()) {
        m_error = refused;
        return false;
    }
    return true;
}

bool BatchInsert::add(const Params& row) { return admit(row) && addRow(row); }

bool BatchInsert::addAll(const std::vector<Params>& rows) {
    for (const Params& row : rows)
        if (!add(row)) return false;
    return true;
}

Transaction::Transaction(Connection& c) : m_c(c) { m_open = m_c.begin(); }

Transaction::~Transaction() {
    if (m_open) m_c.rollback();
}

bool Transaction::commit() {
    if (!m_open) return false;
    m_open = false;
    return m_c.commit();
}

void Transaction::rollback() {
    if (!m_open) return;
    m_open = false;
    m_c.rollback();
}
