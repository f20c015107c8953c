/*
 * Carries what the engines share above their own run(). exec() maps the transaction texts onto
 * begin(), commit() and rollback(), and passes other statements through admitStatement() before
 * running them. Transactions nest by a depth count: depth 1 is the engine's transaction, deeper
 * levels are savepoints. Column lists and widths read from the catalogue are kept until a DDL
 * statement, or the rollback of one, makes them stale. A write sent ahead may fail after its call
 * has returned; the failure is kept in m_aheadFailure and stops later statements and the commit.
 */
#include "Connection.h"
#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "ColumnFit.h"
#include "StatementHead.h"
#include "ValueChecks.h"

#include "TextForms.h"
#include "core/Text.h"

#include <QRegularExpression>

#include <optional>

bool Connection::isPostgresSpec(const QString& spec) {
    return spec.startsWith(QLatin1String("postgresql://")) || spec.startsWith(QLatin1String("postgres://"));
}

// A spec without one of the two PostgreSQL prefixes goes to SQLite. The prefixes are matched in
// lower case only.
std::unique_ptr<Connection> Connection::open(const QString& spec, QString* error) {
    if (isPostgresSpec(spec)) return PostgresConnection::open(spec, error);
    return SqliteConnection::open(spec, error);
}

// The statement in upper case with single blanks and no closing semicolon, so that
// "commit transaction;" is recognised as well.
static QString normalizedVerb(const QString& sql) {
    QString v = sql.simplified().toUpper();
    while (v.endsWith(u';')) v.chop(1);
    // Taking the semicolon off can leave a blank behind: "COMMIT ;" is "COMMIT " at this point.
    return v.trimmed();
}

namespace {

enum class TransactionVerb { None, Begin, Commit, Rollback };

// The system's transaction texts, which exec() maps onto begin(), commit() and rollback().
TransactionVerb transactionVerb(const QString& sql, ParamView params) {
    // Spares long statements the normalising. The longest text recognised, "ROLLBACK TRANSACTION",
    // has 20 characters, which leaves room for some blanks and a semicolon; a statement with
    // parameters is not one of them.
    if (!params.empty() || sql.size() >= 32) return TransactionVerb::None;
    const QString verb = normalizedVerb(sql);
    if (verb == QLatin1String("BEGIN TRANSACTION") || verb == QLatin1String("BEGIN")) return TransactionVerb::Begin;
    if (verb == QLatin1String("COMMIT TRANSACTION") || verb == QLatin1String("COMMIT")) return TransactionVerb::Commit;
    if (verb == QLatin1String("ROLLBACK TRANSACTION") || verb == QLatin1String("ROLLBACK")) return TransactionVerb::Rollback;
    return TransactionVerb::None;
}

// True for a statement that may change the catalogue: CREATE, ALTER or DROP.
bool isDdl(const QString& sql) {
    const QStringView head = statementhead::afterBlanks(sql);
    return statementhead::startsWithWord(head, QLatin1StringView("CREATE")) ||
           statementhead::startsWithWord(head, QLatin1StringView("ALTER")) ||
           statementhead::startsWithWord(head, QLatin1StringView("DROP"));
}

// The words of a statement: keywords and plain names upper-cased (a dotted name is one
// word), anything else (a quoted name, a bracket, a comma) one character each. Comments
// are skipped.
struct Word {
    QString text;
    bool plain = false;  // a keyword or a plain (possibly dotted) name
};

std::vector<Word> statementWords(const QString& sql) {
    std::vector<Word> words;
    const qsizetype n = sql.size();
    auto identStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto identPart = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed takes the rest of the text with it.
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (identStart(c)) {
            qsizetype j = i;
            // A dot joins two names only when another name starts right after it: "s.t" is one
            // word, while "s." gives the word "S" and then a dot.
            while (j < n && identPart(sql[j])) {
                ++j;
                // schema.table
                if (j + 1 < n && sql[j] == u'.' && identStart(sql[j + 1])) ++j;
            }
            words.push_back({sql.mid(i, j - i).toUpper(), true});
            i = j;
            continue;
        }
        // A name that opens with a quote thus begins with a word that is not plain. ddlTarget()
        // answers Unknown for it, and all the kept tables are forgotten instead of one.
        words.push_back({QString(c), false});
        ++i;
    }
    return words;
}

// What a DDL statement may change of the kept column lists and widths.
struct DdlTarget {
    // Unknown is the default because it is the cautious answer: an empty `{}` returned by
    // ddlTarget() makes the connection forget every kept table.
    enum class Kind { NoTable, OneTable, Unknown } kind = Kind::Unknown;
    QString table;  // upper case, for OneTable
};

// Reads the statement by position: `at` moves past the verb and the optional words, and the word
// it then stands on is the name. "ALTER TABLE IF EXISTS ONLY s.t ADD c int" stops at "S.T" and
// gives OneTable. Whatever the steps do not recognise ends as Unknown, which costs new catalogue
// reads but leaves nothing stale.
DdlTarget ddlTarget(const QString& sql) {
    const std::vector<Word> w = statementWords(sql);
    size_t at = 0;
    auto is = [&w, &at](const char* word) { return at < w.size() && w[at].plain && w[at].text == QLatin1String(word); };
    // Goes round until a whole pass matches nothing, so the optional words may come in whatever
    // order and number.
    auto skip = [&](std::initializer_list<const char*> optional) {
        for (bool again = true; again;) {
            again = false;
            for (const char* word : optional)
                if (is(word)) { ++at; again = true; }
        }
    };
    // The name at `at`, when it is a plain one; Unknown otherwise.
    auto named = [&w, &at]() -> DdlTarget {
        if (at >= w.size() || !w[at].plain) return {};
        return {DdlTarget::Kind::OneTable, w[at].text};
    };
    if (is("CREATE")) {
        ++at;
        skip({"OR", "REPLACE", "TEMP", "TEMPORARY", "UNLOGGED", "GLOBAL", "LOCAL", "MATERIALIZED", "UNIQUE"});
        // An index changes no table's columns or widths.
        if (is("INDEX")) return {DdlTarget::Kind::NoTable, {}};
        // Views and sequences are handled as a table of that name; the creation of another kind of
        // object gives Unknown.
        if (!is("TABLE") && !is("VIEW") && !is("SEQUENCE")) return {};
        ++at;
        skip({"IF", "NOT", "EXISTS"});
        return named();
    }
    if (is("ALTER")) {
        ++at;
        if (!is("TABLE")) return {};
        ++at;
        skip({"IF", "EXISTS", "ONLY"});
        // A renamed table or column changes another name than the one given.
        for (const Word& word : w)
            if (word.plain && word.text == QLatin1String("RENAME")) return {};
        return named();
    }
    if (is("DROP")) {
        ++at;
        if (is("INDEX")) return {DdlTarget::Kind::NoTable, {}};
        if (!is("TABLE") && !is("VIEW") && !is("SEQUENCE")) return {};
        ++at;
        skip({"IF", "EXISTS"});
        // named() leaves `at` on the name, so the loop below looks at what follows it. "DROP TABLE
        // a;" gives A, while "DROP TABLE a, b" gives Unknown at the comma.
        DdlTarget target = named();
        // Several tables, or CASCADE dropping what depends on it: not one table.
        for (size_t k = at + 1; k < w.size(); ++k)
            if (w[k].text != QLatin1String(";")) return {};
        return target;
    }
    return {};
}

// The table part of "schema.table".
QStringView tablePart(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

}  // namespace

bool Connection::exec(const QString& sql, ParamView params, Cursor* out) {
    // A statement run row after row is one text: kept without touching its count of users.
    if (!statementhead::sameCopy(m_lastStatement, sql)) m_lastStatement = sql;
    ++m_statementsSent;
    // Transaction texts are sorted out before admitStatement(), so that a ROLLBACK still gets
    // through when a failed write ahead holds back the other statements.
    switch (transactionVerb(sql, params)) {
    case TransactionVerb::Begin: return begin();
    case TransactionVerb::Commit: return commit();
    case TransactionVerb::Rollback: return rollback();
    case TransactionVerb::None: break;
    }
    if (!admitStatement(sql, params, out)) return false;
    return run(sql, params, out);
}

// Starts a statement with a clean outcome, then lets it pass or refuses it without sending it. A
// refusal empties the cursor, so that the caller cannot take rows of an earlier statement for its
// answer, and its error is flagged as this program's own and not the engine's. Paths that call
// run() directly must do these checks themselves.
bool Connection::admitStatement(const QString& sql, ParamView params, Cursor* out) {
    m_lastError.clear();
    m_lastErrorOurs = false;
    m_rowsAffected = 0;
    if (heldByAheadFailure()) {
        setLastError(m_aheadFailure, true);
        if (out) out->clear();
        return false;
    }
    if (const QString refused = valuechecks::refusal(params, isSqlite()); !refused.isEmpty()) {
        setLastError(refused, true);
        if (out) out->clear();
        return false;
    }
    // The catalogue may change: what it changes is read again afterwards.
    if (isDdl(sql)) forgetShapesChangedBy(sql);
    return true;
}

void Connection::forgetShapesChangedBy(const QString& sql) {
    const DdlTarget target = ddlTarget(sql);
    switch (target.kind) {
    case DdlTarget::Kind::NoTable: return;
    case DdlTarget::Kind::OneTable:
        forgetTable(target.table);
        // Noted besides being forgotten: a shape read after the change and kept is right only
        // while the change stands. If the transaction is rolled back, forgetRolledBackShapes()
        // drops it once more.
        if (inTransaction() && !m_ddlTables.contains(target.table)) m_ddlTables << target.table;
        return;
    case DdlTarget::Kind::Unknown:
        forgetAllTables();
        if (inTransaction()) m_ddlAllTables = true;
        return;
    }
}

// Compares the table part alone and ignores case, so "S.T" from a statement drops the keys "t" and
// "other.t" as well. One dropped too many costs another read, while one left stale would give
// wrong widths.
void Connection::forgetTable(const QString& name) {
    const QStringView table = tablePart(name);
    auto matches = [table](const QString& key) { return tablePart(key).compare(table, Qt::CaseInsensitive) == 0; };
    for (auto it = m_widths.begin(); it != m_widths.end();) it = matches(it.key()) ? m_widths.erase(it) : std::next(it);
    for (auto it = m_columns.begin(); it != m_columns.end();) it = matches(it.key()) ? m_columns.erase(it) : std::next(it);
}

void Connection::forgetAllTables() {
    m_widths.clear();
    m_columns.clear();
}

void Connection::forgetRolledBackShapes() {
    // The notes are read here but not cleared. After a rollback to a savepoint the outer
    // transaction goes on and may itself be rolled back later, when the same shapes must be
    // dropped again; commit() and rollback() clear the notes when the outermost level ends.
    if (m_ddlAllTables) {
        forgetAllTables();
        return;
    }
    for (const QString& table : std::as_const(m_ddlTables)) forgetTable(table);
}

namespace {
// A look into the catalogue between the caller's statements leaves what they read of the
// last one as it was.
struct KeptOutcome {
    QString& error;
    bool& ours;
    int& rows;
    // Members are initialised in the order they are declared, so the references must stand above
    // the copies that read through them.
    const QString savedError = error;
    const bool savedOurs = ours;
    const int savedRows = rows;
    ~KeptOutcome() {
        error = savedError;
        ours = savedOurs;
        rows = savedRows;
    }
};
}  // namespace

// Looks the widths up by the trimmed lower-case name and reads the catalogue on a miss. A failed
// read gives an empty set that is not kept, so the next call tries again. The reference points
// into the kept hash: do not hold it over a call that reads another table's widths or forgets this
// one's.
const Connection::ColumnWidths& Connection::columnWidths(const QString& table) {
    const QString key = table.trimmed().toLower();
    auto it = m_widths.constFind(key);
    if (it != m_widths.constEnd()) return it.value();
    ColumnWidths widths;
    bool ok;
    {
        KeptOutcome kept{m_lastError, m_lastErrorOurs, m_rowsAffected};
        ok = readColumnWidths(key, &widths);
    }
    if (!ok) {
        static const ColumnWidths none;
        return none;
    }
    return m_widths.insert(key, widths).value();
}

QStringList Connection::keptColumns(const QString& table) {
    const QString key = table.trimmed().toLower();
    if (auto it = m_columns.constFind(key); it != m_columns.constEnd()) return it.value();
    QStringList columns;
    ColumnWidths widths;
    KeptOutcome kept{m_lastError, m_lastErrorOurs, m_rowsAffected};
    if (!readTableShape(key, &columns, &widths)) return {};
    // A missing table is not kept: another connection may create it. The widths read
    // with them are not kept either: a caller may hold another table's (see textWidths).
    if (!columns.isEmpty()) m_columns.insert(key, columns);
    return columns;
}

// Used where an engine has no version of its own: it fills the widths and leaves the columns
// empty, so keptColumns() returns an empty list and keeps nothing.
bool Connection::readTableShape(const QString& table, QStringList*, ColumnWidths* widths) {
    return readColumnWidths(table, widths);
}

// The name is the key as it stands, while keptColumns() looks for a trimmed lower-case one; it
// must be passed in that form to be found.
void Connection::keepColumns(const QString& table, const QStringList& columns) {
    if (!columns.isEmpty()) m_columns.insert(table, columns);
}

const QHash<QString, int>& Connection::textWidths(const QString& table) { return columnWidths(table).text; }

const QHash<QString, Connection::NumericWidth>& Connection::numericWidths(const QString& table) {
    return columnWidths(table).numeric;
}

QString Connection::widthMessage(const QString& field, int width, qsizetype length) {
    return QStringLiteral("El campo %1 admite a lo sumo %2 caracteres y el texto tiene %3.")
        .arg(field).arg(width).arg(length);
}

QString Connection::widthProblem(const QString& table, const std::vector<std::pair<QString, Value>>& values) {
    return columnfit::problem(*this, table, values);
}

// Runs a statement whose failure must not cost the open transaction. PostgreSQL refuses whatever
// follows an error until a rollback, whole or to a savepoint, so the statement gets a savepoint of
// its own. Outside a transaction, for a transaction text, or when changesNothing() answers true,
// plain exec() is enough.
bool Connection::execTolerant(const QString& sql, ParamView params, Cursor* out) {
    if (!inTransaction() || transactionVerb(sql, params) != TransactionVerb::None || changesNothing(sql))
        return exec(sql, params, out);
    m_lastStatement = sql;
    ++m_statementsSent;
    // Checked before the savepoint is made: a refused statement never reaches the engine and
    // leaves nothing to undo.
    if (!admitStatement(sql, params, out)) return false;
    // Open only while this one statement runs, so no other can share its name at this
    // depth: a name fixed per depth comes again, and SQLite keeps its SAVEPOINT and RELEASE
    // compiled instead of compiling a new name's each time.
    const QString sp = QStringLiteral("vt_%1").arg(m_depth);
    bool savepointFailed = false;
    const bool ok = runUnderSavepoint(sp, sql, params, out, &savepointFailed);
    // Without a savepoint there is nothing to go back to, and after a success it has been released
    // already.
    if (ok || savepointFailed) return ok;
    // The statement's own outcome, not the savepoint's, is what the caller reads.
    const QString err = m_lastError;
    const int rows = m_rowsAffected;
    rollbackToSavepoint(sp);
    // ROLLBACK TO undoes the work but leaves the savepoint standing, so it has to be released too.
    releaseSavepoint(sp);
    m_lastError = err;
    m_rowsAffected = rows;
    return ok;
}

// Makes several reads in one trip when it can, otherwise one after another with the same results.
// The trip is tried only outside a transaction, for two or more reads that each have a cursor, are
// neither transaction texts nor DDL, and depend at most on an earlier read. A negative needsRowsOf
// means no dependency.
void Connection::readTogether(std::vector<Statement>& reads) {
    bool together = reads.size() > 1 && !inTransaction();
    for (size_t i = 0; i < reads.size() && together; ++i) {
        const Statement& r = reads[i];
        together = r.out && transactionVerb(r.sql, r.params) == TransactionVerb::None && !isDdl(r.sql)
                   && r.needsRowsOf < int(i);
    }
    if (together && readInOneTrip(reads)) return settleReads(reads);
    for (size_t i = 0; i < reads.size(); ++i) {
        Statement& r = reads[i];
        r.ok = r.skipped = r.errorIsOurs = false;
        r.error.clear();
        // If read 3 has needsRowsOf 2 and read 2 failed, was skipped or found no rows, read 3 is
        // not sent at all. An index that is not an earlier one counts as no dependency.
        if (r.needsRowsOf >= 0 && r.needsRowsOf < int(i)) {
            const Statement& needed = reads[size_t(r.needsRowsOf)];
            if (!needed.ok || !needed.out || needed.out->isEmpty()) {
                r.skipped = true;
                continue;
            }
        }
        // Tolerant, so that inside a transaction one failed read does not stop those after it.
        r.ok = execTolerant(r.sql, r.params, r.out);
        if (!r.ok) {
            r.error = m_lastError;
            r.errorIsOurs = m_lastErrorOurs;
        }
    }
    settleReads(reads);
}

// Unlike readTogether(), it shares a trip only inside a transaction, and the first failure ends
// the series: the statements after it are not run. Transaction texts and DDL rule the trip out,
// since exec() has to handle each of them by itself.
bool Connection::execTogether(std::vector<Statement>& statements) {
    bool together = statements.size() > 1 && inTransaction();
    for (const Statement& st : statements)
        together = together && transactionVerb(st.sql, st.params) == TransactionVerb::None && !isDdl(st.sql);
    if (!together || !execInOneTrip(statements)) {
        bool failed = false;
        for (Statement& st : statements) {
            st.ok = st.errorIsOurs = false;
            // `failed` is still false for the statement that fails, which therefore keeps its own
            // error; those after it are marked as skipped.
            st.skipped = failed;
            st.error.clear();
            st.rows = 0;
            if (failed) {
                if (st.out) st.out->clear();
                continue;
            }
            st.ok = exec(st.sql, st.params, st.out);
            // Copied at once, because the next statement resets the connection's count.
            st.rows = m_rowsAffected;
            if (!st.ok) {
                st.error = m_lastError;
                st.errorIsOurs = m_lastErrorOurs;
                failed = true;
            }
        }
    }
    // The first failure is the connection's last error.
    for (const Statement& st : statements)
        if (!st.ok && !st.skipped) {
            setLastError(st.error, st.errorIsOurs);
            return false;
        }
    return true;
}

// Does for one read of a shared trip what exec() does before it runs a statement. A refusal is
// written into the read itself, since admitting the next read clears the connection's last error.
bool Connection::admitRead(Statement& read) {
    read.ok = read.skipped = read.errorIsOurs = false;
    read.error.clear();
    m_lastStatement = read.sql;
    ++m_statementsSent;
    if (admitStatement(read.sql, read.params, read.out)) return true;
    read.error = m_lastError;
    read.errorIsOurs = m_lastErrorOurs;
    return false;
}

// Brings the shared trip and the separate runs to one outcome. Going in order lets a skip pass
// down a chain: when read 0 has no rows, read 1 that needs it is skipped with ok false, and so
// read 2 that needs read 1 is skipped too. When several reads fail, the connection ends with the
// error of the last of them.
void Connection::settleReads(std::vector<Statement>& reads) {
    m_lastError.clear();
    m_lastErrorOurs = false;
    m_rowsAffected = 0;
    for (size_t i = 0; i < reads.size(); ++i) {
        Statement& r = reads[i];
        if (!r.skipped && r.needsRowsOf >= 0 && r.needsRowsOf < int(i)) {
            const Statement& needed = reads[size_t(r.needsRowsOf)];
            // Sent with the others: its answer is dropped as if it had not been.
            r.skipped = !needed.ok || !needed.out || needed.out->isEmpty();
            if (r.skipped) {
                r.ok = false;
                r.error.clear();
            }
        }
        if (r.skipped && r.out) r.out->clear();
        if (!r.ok && !r.skipped) setLastError(r.error, r.errorIsOurs);
    }
}

// The cautious answer: execTolerant() then uses a savepoint for whatever it runs inside a
// transaction, transaction texts aside.
bool Connection::changesNothing(const QString&) { return false; }

// On failure the savepoint is left open, and execTolerant() rolls back to it and releases it. On
// success it is released here, and the statement's error text and row count are put back
// afterwards, because RELEASE goes through run() like any statement and may change them.
bool Connection::runUnderSavepoint(const QString& savepoint, const QString& sql, ParamView params, Cursor* out,
                                   bool* savepointFailed) {
    if (!this->savepoint(savepoint)) {
        *savepointFailed = true;
        if (out) out->clear();
        return false;
    }
    if (!run(sql, params, out)) return false;
    const QString err = m_lastError;
    const int rows = m_rowsAffected;
    releaseSavepoint(savepoint);
    m_lastError = err;
    m_rowsAffected = rows;
    return true;
}

// A failed statement, an answer without rows and a stored NULL all give a null Value; only the
// last error tells the first from the others.
Value Connection::scalar(const QString& sql, ParamView params) {
    Cursor c;
    if (!exec(sql, params, &c) || c.isEmpty() || c.columnCount() == 0) return Value();
    return c.value(0, 0);
}

bool Connection::begin() {
    if (m_depth > 0) {
        // The name follows the depth. At depth 1 a nested begin() makes vn_1 and goes to depth 2;
        // the commit() or rollback() that ends it goes back to depth 1 first and so names vn_1
        // again.
        if (!savepoint(QStringLiteral("vn_%1").arg(m_depth))) return false;
        ++m_depth;
        return true;
    }
    m_lastError.clear();
    // Cleared by an outermost begin() alone. A nested one leaves it, or the outer transaction
    // could commit without the write it lost.
    m_aheadFailure.clear();
    m_commitUnknown = false;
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
        // Tested before the depth changes: this level stays open until a rollback() ends it.
        if (heldByAheadFailure()) {
            setLastError(m_aheadFailure, true);
            return false;
        }
        --m_depth;
        return releaseSavepoint(QStringLiteral("vn_%1").arg(m_depth));
    }
    if (heldByAheadFailure()) {
        // A write sent ahead failed: nothing of the transaction may land.
        rollback();
        // Set after rollback(), which writes the last error itself; the caller must read why the
        // commit was refused.
        setLastError(m_aheadFailure, true);
        return false;
    }
    m_lastError.clear();
    bool ok = run(QStringLiteral("COMMIT"), {}, nullptr);
    // The held writes went with the commit: one of them may have failed it. A commit sent
    // whose answer never came may have landed.
    if (!ok && !m_aheadFailure.isEmpty()) setLastError(m_aheadFailure, true);
    else if (!ok && answerLost()) m_commitUnknown = true;
    // Shapes kept during the transaction may describe changes that did not land. This has to come
    // before the notes it reads are cleared.
    if (!ok) forgetRolledBackShapes();
    m_ddlTables.clear();
    m_ddlAllTables = false;
    if (!ok) {
        // A failed commit leaves nothing half-done: roll back what the engine still holds
        // open (SQLite keeps the transaction, PostgreSQL has ended it) and report the failure.
        QString err = m_lastError;
        if (serverOpenTransactions() != 0) run(QStringLiteral("ROLLBACK"), {}, nullptr);
        m_lastError = err;
    }
    // Zero after a failure as well, so a rollback() called after a failed outermost commit finds
    // no open transaction and answers false.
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
        // Released because a rolled-back savepoint still exists, and the next nested begin() at
        // this depth uses its name again.
        releaseSavepoint(sp);
        return ok;
    }
    const QString err = m_lastError;
    // Writes still held belong to the transaction being undone, so they are dropped before the
    // ROLLBACK is run.
    dropAhead();
    bool ok = run(QStringLiteral("ROLLBACK"), {}, nullptr);
    m_depth = 0;
    forgetRolledBackShapes();
    m_ddlTables.clear();
    m_ddlAllTables = false;
    if (ok) m_lastError = err;  // keep the failure that caused the rollback
    return ok;
}

// The name goes into the SQL unquoted and unchecked. The names made here are a fixed prefix and a
// number.
bool Connection::savepoint(const QString& name) {
    return run(QStringLiteral("SAVEPOINT ") + name, {}, nullptr);
}
bool Connection::releaseSavepoint(const QString& name) {
    return run(QStringLiteral("RELEASE SAVEPOINT ") + name, {}, nullptr);
}
bool Connection::rollbackToSavepoint(const QString& name) {
    // What was held since the savepoint (its SAVEPOINT sent them) is undone with it.
    dropAhead();
    const bool ok = run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {}, nullptr);
    forgetRolledBackShapes();
    return ok;
}

// The column is lowered before it is looked for, so tableColumns() has to list lower-case names
// for a match.
bool Connection::columnExists(const QString& table, const QString& column) {
    return tableColumns(table).contains(column.toLower());
}

// Accepts an ASCII letter or underscore and up to 62 more letters, digits or underscores: 63 in
// all, as many as PostgreSQL keeps of a name. A dotted or quoted name is refused.
bool Connection::isSafeIdentifier(const QString& name) {
    // Anchored at the very end: a plain "$" also matches before a trailing newline.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,62}")));
    return re.match(name).hasMatch();
}

// Writes the rows with one INSERT or through the engine's batch, as insertsByStatement() decides
// from the numbers of rows and columns. The reason of a failure goes to `error` when given. No
// rows counts as success, unless an earlier write ahead has failed.
bool Connection::insertRows(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                            QString* error) {
    if (heldByAheadFailure()) {
        if (error) *error = m_aheadFailure;
        return false;
    }
    if (rows.empty()) return true;
    if (insertsByStatement(rows.size(), size_t(columns.size()))) {
        QString sql, why;
        Params params;
        bool ok = rowsStatement(table, columns, rows, &sql, &params, &why);
        if (ok) {
            m_lastError.clear();
            m_lastErrorOurs = false;
            m_rowsAffected = 0;
            ok = run(sql, params, nullptr);
            if (!ok) why = m_lastError;
        }
        if (!ok && error) *error = why;
        return ok;
    }
    auto batch = batchInsert(table, columns);
    bool ok = batch->addAll(rows);
    // finish() stands before the &&, so the batch is closed even after a row was refused, and the
    // earlier failure still decides the result.
    ok = batch->finish() && ok;
    if (!ok && error) *error = batch->error();
    return ok;
}

bool Connection::insertsByStatement(size_t, size_t) const { return false; }

// Two rows of two columns give "INSERT INTO t (a,b) VALUES (?,?),(?,?)" and four parameters, row
// after row, each a text or a null. Names cannot be bound as parameters, so the table and each
// column must pass isSafeIdentifier() before they enter the SQL. `*sql` is set only once all the
// rows are accepted; after a failure `*params` may be partly filled and must not be used.
bool Connection::valuesInsert(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                              QString* sql, Params* params, QString* error) {
    bool safe = isSafeIdentifier(table);
    for (const QString& c : columns) safe = safe && isSafeIdentifier(c);
    if (!safe) {
        *error = QStringLiteral("invalid batch target");
        return false;
    }
    const qsizetype width = columns.size();
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(u','));
    QString row = QStringLiteral("(?");
    for (qsizetype i = 1; i < width; ++i) row += QLatin1String(",?");
    row += u')';
    text.reserve(text.size() + qsizetype(rows.size()) * (row.size() + 1));
    params->clear();
    params->reserve(rows.size() * size_t(width));
    char buf[textforms::kStampSize > textforms::kDecimalSize ? textforms::kStampSize : textforms::kDecimalSize];
    for (size_t r = 0; r < rows.size(); ++r) {
        const Params& values = rows[r];
        if (qsizetype(values.size()) != width) {
            *error = QStringLiteral("row has %1 values, %2 expected").arg(values.size()).arg(width);
            return false;
        }
        if (r) text += u',';
        text += row;
        for (const Value& v : values) {
            switch (v.type()) {
            case Value::Type::Null:
            case Value::Type::Text: params->push_back(v); break;
            case Value::Type::Integer: params->push_back(QString::number(v.toInt())); break;
            case Value::Type::Decimal:
                params->push_back(QString::fromLatin1(buf, textforms::putDecimal(buf, v.toDecimal())));
                break;
            // Seventeen significant digits are enough for a double to be read back as the same
            // value.
            case Value::Type::Double: params->push_back(QString::number(v.toDouble(), 'g', 17)); break;
            case Value::Type::Date:
            case Value::Type::DateTime: {
                const int n = v.type() == Value::Type::Date ? textforms::putIsoDate(buf, v.toDate())
                                                            : textforms::putIsoStamp(buf, v.toDateTime());
                if (n == 0) {
                    *error = QStringLiteral("a date outside the years 1 to 9999");
                    return false;
                }
                params->push_back(QString::fromLatin1(buf, n));
                break;
            }
            }
        }
    }
    *sql = text;
    return true;
}

// Checks the values of all the rows before building the statement. insertRows() and
// insertRowsAhead() run the result without admitStatement(), so this is where its check of the
// values is made.
bool Connection::rowsStatement(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                               QString* sql, Params* params, QString* error) {
    for (const Params& row : rows) {
        *error = valuechecks::refusal(row, isSqlite());
        if (!error->isEmpty()) return false;
    }
    return valuesInsert(table, columns, rows, sql, params, error);
}

// Returns false in each case, so that a caller can return it directly. The statement held back
// becomes the last one, but the error shown is that of the earlier write.
bool Connection::refusedAfterAheadFailure(const QString& statement) {
    m_lastStatement = statement;
    m_rowsAffected = 0;
    setLastError(m_aheadFailure, true);
    return false;
}

// This version holds nothing: it runs the write at once, so a failure is already recorded in
// m_aheadFailure when it returns.
void Connection::queueAhead(const QString& sql, const Params& params, AheadCheck check) {
    judgeAhead(run(sql, params, nullptr), sql, check);
}

// Passes a write that ran and changed the expected number of rows; a negative check.rows accepts
// any number. With check.rows 1 and 0 rows changed, the engine reports success but the write
// counts as failed, and the transaction can no longer commit. The check's own message is preferred
// to the general one.
bool Connection::judgeAhead(bool ran, const QString& sql, const AheadCheck& check) {
    if (ran && (check.rows < 0 || m_rowsAffected == check.rows)) return true;
    m_lastStatement = sql;
    QString message;
    if (!ran) {
        if (check.failed) message = check.failed();
        else message = m_lastError;
        // An empty m_aheadFailure means that nothing failed, so a failure without a text must be
        // given one.
        if (message.isEmpty()) message = QStringLiteral("Error desconocido al ejecutar la sentencia.");
    } else {
        message = check.otherRows ? check.otherRows()
                                  : QStringLiteral("La sentencia cambió %1 filas y se esperaban %2.").arg(m_rowsAffected).arg(check.rows);
    }
    m_aheadFailure = message;
    setLastError(message, true);
    return false;
}

bool Connection::sendAhead(const QString& sql, const Params& params, AheadCheck check) {
    if (heldByAheadFailure()) return refusedAfterAheadFailure(sql);
    // What cannot be held is run by exec() and judged now. Transaction texts and DDL are among it,
    // since exec() changes the depth and the kept shapes for them.
    if (!holdsAhead() || transactionVerb(sql, params) != TransactionVerb::None || isDdl(sql))
        return judgeAhead(exec(sql, params), sql, check);
    m_lastStatement = sql;
    ++m_statementsSent;
    if (!admitStatement(sql, params, nullptr)) return judgeAhead(false, sql, check);
    queueAhead(sql, params, std::move(check));
    // True means accepted, not written: a failure found later comes out at a following statement
    // or at commit().
    return true;
}

bool Connection::insertRowsAhead(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                                 AheadCheck check) {
    const QString target = QStringLiteral("INSERT INTO ") + table;
    if (heldByAheadFailure()) return refusedAfterAheadFailure(target);
    if (rows.empty()) return true;
    if (holdsAhead() && insertsByStatement(rows.size(), size_t(columns.size()))) {
        QString sql, why;
        Params params;
        if (rowsStatement(table, columns, rows, &sql, &params, &why)) {
            m_lastStatement = sql;
            m_lastError.clear();
            m_lastErrorOurs = false;
            queueAhead(sql, params, std::move(check));
            return true;
        }
        // judgeAhead() falls back on m_lastError for its message, so the reason has to be there
        // before the call.
        m_lastError = why;
        return judgeAhead(false, target, check);
    }
    QString error;
    const bool ok = insertRows(table, columns, rows, &error);
    if (!ok) m_lastError = error;
    return judgeAhead(ok, target, check);
}

// Once m_error is set no further row is let in, so the batch does not go on past the row that
// broke it.
bool BatchInsert::admit(const Params& row) {
    if (!m_error.isEmpty()) return false;
    if (const QString refused = valuechecks::refusal(row, m_sqlite); !refused.isEmpty()) {
        m_error = refused;
        return false;
    }
    return true;
}

bool BatchInsert::add(const Params& row) { return admit(row) && addRow(row); }

// Stops at the first row that is not taken; those before it have already gone to addRow().
bool BatchInsert::addAll(const std::vector<Params>& rows) {
    for (const Params& row : rows)
        if (!add(row)) return false;
    return true;
}

// When begin() fails, m_open stays false: commit() answers false and the destructor leaves the
// connection alone.
Transaction::Transaction(Connection& c) : m_c(c) { m_open = m_c.begin(); }

// At depth 1 it takes over the transaction already open, and its commit() or destructor then ends
// that one. At depth 0, or 2 and more, it begins a level of its own.
Transaction::Transaction(Connection& c, Adopting) : m_c(c) {
    m_open = m_c.transactionDepth() == 1 || m_c.begin();
}

Transaction::~Transaction() {
    if (m_open) m_c.rollback();
}

bool Transaction::commit() {
    if (!m_open) return false;
    // Cleared before the attempt, so that neither a second call nor the destructor acts on the
    // connection again, whatever the commit answers.
    m_open = false;
    return m_c.commit();
}

void Transaction::rollback() {
    if (!m_open) return;
    m_open = false;
    m_c.rollback();
}
