/*
 * Checks product movements and writes them to dehistosoc, and later updates rows already stored
 * there. A writer is built for one column list; bind checks each row of values against it, after
 * which write sends the row at once, while buffer holds it until flush. markApplied and the
 * repoint methods need no column list, as they find stored rows by key, bank document or
 * reference. Each statement is sent only after ready has confirmed the caller's transaction, and
 * nothing here commits or rolls back.
 */
#include "ProductMovementWriter.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "db/ValueChecks.h"
#include "schema/savings/MemberProductRecords.h"

namespace {

const QString kTable = QStringLiteral("dehistosoc");

}  // namespace

// These names are compared, case included, with the names as the movement's record spells them, so
// a new entry must use that exact spelling.
const QStringList& ProductMovementWriter::requiredColumns() {
    static const QStringList c = {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"),
                                  QStringLiteral("nnumconsec"), QStringLiteral("dfechamovi"), QStringLiteral("ctipomovim")};
    return c;
}

// Amounts stored without a sign: bind refuses a negative value in these columns, and other numeric
// columns may hold one. The spelling must match the record's here too.
const QStringList& ProductMovementWriter::magnitudeColumns() {
    static const QStringList c = {QStringLiteral("nmontomovi"), QStringLiteral("nintermovi"), QStringLiteral("nmtocargos"),
                                  QStringLiteral("ncuoadmisi"), QStringLiteral("ncomisinte")};
    return c;
}

QString ProductMovementWriter::outsideTransactionMessage() {
    return QStringLiteral("Los movimientos de los productos solo se pueden grabar dentro de una transacción.");
}

QString ProductMovementWriter::negativeMessage(const QString& column) {
    return QStringLiteral("El monto %1 del movimiento no puede ser negativo.").arg(column);
}

QString ProductMovementWriter::notWrittenMessage(const Written& row) {
    return QStringLiteral("No se encontró el movimiento %1 del producto %2 del asociado %3")
        .arg(QString::number(row.nnumconsec), row.instance.shown(), row.instance.cidasociad.trimmed());
}

namespace {

// The columns a writer was given, resolved against the movement's record: their names as
// the record spells them, their definitions, the INSERT and the problem found, if any.
struct ResolvedColumns {
    // The list exactly as the caller passed it, used as the cache key; the same columns in another
    // order are resolved separately, since the order decides the INSERT.
    QStringList given;
    QStringList columns;
    // Parallel to `columns`: entry i defines column i and receives value i of each row.
    std::vector<const schema::ColumnDef*> defs;
    QString insert;
    QString problem;
};

// Stops at the first problem and returns with `insert` still empty, so only a list that passes
// every check has a statement.
ResolvedColumns resolve(const QStringList& given) {
    ResolvedColumns out;
    out.given = given;
    const auto& record = schema::memberproducts::movementRecord();
    for (const QString& name : given) {
        const schema::ColumnDef* def = schema::findColumn(record, name.trimmed());
        if (!def) {
            out.problem = QStringLiteral("El movimiento de productos no tiene el campo %1").arg(name);
            return out;
        }
        // Duplicates are looked for under the record's spelling, so "nmontomovi" and "nmontomovi "
        // count as the same column.
        if (out.columns.contains(def->name)) {
            out.problem = QStringLiteral("El campo %1 del movimiento se indicó dos veces").arg(def->name);
            return out;
        }
        out.columns << def->name;
        out.defs.push_back(def);
    }
    for (const QString& r : ProductMovementWriter::requiredColumns())
        if (!out.columns.contains(r)) {
            out.problem = QStringLiteral("El movimiento de productos requiere el campo %1").arg(r);
            return out;
        }
    QStringList marks;
    // One placeholder per column, so two columns give VALUES (?, ?) and the bound values must keep
    // the column order.
    for (int i = 0; i < out.columns.size(); ++i) marks << QStringLiteral("?");
    out.insert = QStringLiteral("INSERT INTO dehistosoc (%1) VALUES (%2)")
                     .arg(out.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return out;
}

// Writers are made per receipt with the same few column lists: each list is resolved once
// per thread (the record's definitions live as long as the program).
const ResolvedColumns& resolved(const QStringList& given) {
    // The reference returned points into this vector and holds only until the next call on the
    // same thread, which may clear or reallocate it; the constructor therefore copies what it
    // needs.
    thread_local std::vector<ResolvedColumns> kept;
    for (const ResolvedColumns& r : kept)
        if (r.given == given) return r;
    // Dropping everything at 16 lists bounds the memory; a dropped list is simply resolved again
    // when next asked for.
    if (kept.size() >= 16) kept.clear();
    kept.push_back(resolve(given));
    return kept.back();
}

}  // namespace

// A bad column list raises nothing here: its problem is kept and reported by the first bind, so
// callers learn of it when they write or buffer a row.
ProductMovementWriter::ProductMovementWriter(Connection& c, const QStringList& columns) : m_c(c) {
    const ResolvedColumns& r = resolved(columns);
    m_columns = r.columns;
    m_defs = r.defs;
    m_insert = r.insert;
    m_problem = r.problem;
}

bool ProductMovementWriter::ready(QString* message) const {
    if (!m_c.inTransaction()) {
        if (message) *message = outsideTransactionMessage();
        return false;
    }
    return true;
}

// Converts and checks one row without sending it. The checks run from the column list to the
// transaction, the value count and then each value, stopping at the first failure. On false
// `bound` may hold part of the row and must not be used.
bool ProductMovementWriter::bind(const Params& values, Params* bound, QString* message) const {
    if (!isReady()) {
        if (message) *message = m_problem;
        return false;
    }
    if (!ready(message)) return false;
    if (values.size() != m_defs.size()) {
        if (message) *message = QStringLiteral("El movimiento de productos trae %1 valores para %2 campos")
                                    .arg(values.size()).arg(m_defs.size());
        return false;
    }
    // An empty m_widths marks the limits as not yet loaded. The three vectors are filled together,
    // one entry per column, and must stay parallel to m_defs.
    if (m_widths.empty()) {
        // The table's declared widths, read once per writer (a run binds many rows).
        const QHash<QString, int>& widths = m_c.textWidths(kTable);
        m_widths.reserve(m_defs.size());
        m_magnitude.reserve(m_defs.size());
        m_amountBounds.reserve(m_defs.size());
        for (const schema::ColumnDef* def : m_defs) {
            // Width 0 means that no length is checked, either because the column is not text or
            // because the table declares no width for it.
            m_widths.push_back(def->isText() ? widths.value(def->name.toLower(), 0) : 0);
            m_magnitude.push_back(magnitudeColumns().contains(def->name));
            m_amountBounds.push_back(def->kind == schema::ColumnKind::Numeric
                                         ? valuechecks::amountBound(def->width, def->scale, m_c.isSqlite())
                                         : std::nullopt);
        }
    }
    bound->clear();
    bound->reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const schema::ColumnDef& def = *m_defs[i];
        // Conversion comes first so that the checks below judge the value that will be stored, not
        // the one passed in.
        Value v = schema::toColumn(def, values[i]);
        if (m_magnitude[i] && v.toDecimal().isNegative()) {
            if (message) *message = negativeMessage(def.name);
            return false;
        }
        // This comparison is only a quick filter: amountProblem makes the decision, and when it
        // returns an empty text the row goes on.
        if (const std::optional<Decimal>& amountBound = m_amountBounds[i];
            def.kind == schema::ColumnKind::Numeric && v.type() == Value::Type::Decimal &&
            (v.toDecimal().isOverflow() || (amountBound && v.toDecimal().abs() > *amountBound))) {
            const QString problem = valuechecks::amountProblem(def.name.toLower(), def.width, def.scale, v.toDecimal(),
                                                               m_c.isSqlite());
            if (!problem.isEmpty()) {
                if (message) *message = problem;
                return false;
            }
        }
        // A text no longer than its width in UTF-16 units is no longer in characters.
        if (const int width = m_widths[i]; width > 0 && v.isText() && v.textView().size() > width) {
            // Characters are counted only when the UTF-16 size exceeds the width. With width 5,
            // four letters and one emoji take 6 units but count as 5 characters, so they pass.
            const qsizetype length = text::characterCount(v.toString());
            if (length > width) {
                if (message) *message = Connection::widthMessage(def.name.toLower(), width, length);
                return false;
            }
        }
        bound->push_back(std::move(v));
    }
    return true;
}

bool ProductMovementWriter::write(const Params& values, QString* message) {
    Params bound;
    if (!bind(values, &bound, message)) return false;
    if (m_c.exec(m_insert, bound)) return true;
    if (message) *message = m_c.lastError();
    return false;
}

// Rows are checked as they arrive, so a bad one is refused here and not at flush; the rows
// buffered earlier stay in place.
bool ProductMovementWriter::buffer(const Params& values, QString* message) {
    Params bound;
    if (!bind(values, &bound, message)) return false;
    m_buffered.push_back(std::move(bound));
    return true;
}

// With nothing buffered this succeeds even outside a transaction. A refusal by ready keeps the
// rows for a later call.
bool ProductMovementWriter::flush(QString* message) {
    if (m_buffered.empty()) return true;
    if (!ready(message)) return false;
    // Sent ahead: nothing reads the movements back within the caller's transaction.
    const bool ok = m_c.insertRowsAhead(kTable, m_columns, m_buffered);
    if (!ok && message) *message = m_c.aheadFailure();
    // The buffer is emptied whether or not the rows were accepted, so after a failure a second
    // flush has nothing to send and returns true; the caller must act on the first false.
    m_buffered.clear();
    return ok;
}

namespace {
// A movement given as column and value pairs: the columns and the values in their order.
void split(const ProductMovementWriter::Named& values, QStringList* columns, Params* params) {
    // Columns and values are appended in the same pass, which keeps value i with column i as bind
    // requires.
    for (const auto& [column, value] : values) {
        *columns << column;
        params->push_back(value);
    }
}
}  // namespace

bool ProductMovementWriter::writeOne(Connection& c, const Named& values, QString* message) {
    QStringList columns;
    Params params;
    split(values, &columns, &params);
    ProductMovementWriter w(c, columns);
    return w.write(params, message);
}

// Makes the same checks as writeOne but hands the statement to sendAhead, so its failure text
// comes from aheadFailure and not from lastError.
bool ProductMovementWriter::writeOneAhead(Connection& c, const Named& values, QString* message) {
    QStringList columns;
    Params params;
    split(values, &columns, &params);
    ProductMovementWriter w(c, columns);
    Params bound;
    if (!w.bind(params, &bound, message)) return false;
    if (c.sendAhead(w.m_insert, bound)) return true;
    if (message) *message = c.aheadFailure();
    return false;
}

// Updates row by row and stops at the first failure. Rows before it are already changed within the
// transaction, so the caller has to roll back to undo them. Without `entry` the accounting entry
// columns keep their values.
bool ProductMovementWriter::markApplied(const std::vector<Written>& rows,
                                        const std::optional<std::pair<QString, QString>>& entry, QString* message) {
    if (!ready(message)) return false;
    QString set = QStringLiteral("UPDATE dehistosoc SET cstatusmov = 'A'");
    if (entry) set += QStringLiteral(", ctipasient = ?, cnumasient = ?");
    set += QStringLiteral(" WHERE cidasociad = ? AND ccoddeducc = ? AND cnumdeducc = ? AND nnumconsec = ?");
    for (const Written& w : rows) {
        const InstanceKey k = w.instance.trimmed();
        Params p;
        if (entry) p = {entry->first.trimmed(), entry->second.trimmed()};
        // The key follows the entry's two values because the SET placeholders come before those of
        // the WHERE.
        p.insert(p.end(), {k.cidasociad, k.ccoddeducc, k.cnumdeducc, w.nnumconsec});
        QString sql = set;
        // The origin narrows the key only when the row carries one, so the statement is completed
        // per row from the common text.
        if (!w.corigmovim.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND corigmovim = ?");
            p.push_back(w.corigmovim.trimmed());
        }
        if (!m_c.exec(sql, p)) {
            if (message) *message = m_c.lastError();
            return false;
        }
        // An UPDATE that matches nothing is no error to the engine, so the row count is what
        // reveals a missing movement.
        if (m_c.rowsAffected() == 0) {
            if (message) *message = notWrittenMessage(w);
            return false;
        }
    }
    return true;
}

// Returns the number of rows moved to the new document, where 0 means that none matched, or -1 on
// failure. `condition` is joined to the SQL as it stands, so it must be fixed text with a ? for
// each value in `conditionParams`.
int ProductMovementWriter::repointWhere(const QString& condition, const Params& conditionParams, const BankDocument& to,
                                        const std::optional<std::pair<QString, QString>>& entry, QString* message) {
    if (!ready(message)) return -1;
    QString sql = QStringLiteral("UPDATE dehistosoc SET cctabancar = ?, ctipodocum = ?, nnumdocume = ?");
    Params p{to.cctabancar.trimmed(), to.ctipodocum.trimmed(), to.nnumdocume};
    if (entry) {
        sql += QStringLiteral(", ctipasient = ?, cnumasient = ?");
        p.insert(p.end(), {entry->first.trimmed(), entry->second.trimmed()});
    }
    sql += QStringLiteral(" WHERE ") + condition;
    // The condition's values are bound last: with an entry, the three of the document and the two
    // of the entry come before them.
    p.insert(p.end(), conditionParams.begin(), conditionParams.end());
    if (!m_c.exec(sql, p)) {
        if (message) *message = m_c.lastError();
        return -1;
    }
    return m_c.rowsAffected();
}

// Selects by the old document and overwrites those same three columns, so a second call with the
// same `from` finds none of the moved rows unless `to` equals it.
int ProductMovementWriter::repoint(const BankDocument& from, const BankDocument& to,
                                   const std::optional<std::pair<QString, QString>>& entry, QString* message) {
    return repointWhere(QStringLiteral("cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                        {from.cctabancar.trimmed(), from.ctipodocum.trimmed(), from.nnumdocume}, to, entry, message);
}

// Finds the rows by the reference held in cnumasient. When `entry` is given that column is
// overwritten too: rows found under "R15" with entry number "000123" hold "000123" afterwards and
// no longer answer to "R15". Without an entry they keep the reference.
int ProductMovementWriter::repointReference(const QString& reference, const BankDocument& to,
                                            const std::optional<std::pair<QString, QString>>& entry, QString* message) {
    return repointWhere(QStringLiteral("cnumasient = ?"), {reference.trimmed()}, to, entry, message);
}
