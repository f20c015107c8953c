#pragma once
// The shared database connection. One class above two engines: SQLite (the embedded
// default) and PostgreSQL (many workstations). Statements use '?' placeholders and every
// outside value is a bound parameter; no value is ever spliced into SQL text.
//
// Dialect notes that callers rely on:
//  - Bind QDate for DATE columns and QDateTime for TIMESTAMP columns. A QDate compared
//    with a TIMESTAMP column means midnight of that day on both engines.
//  - Text values are bound without trailing blanks (texts are stored that way). A text
//    holding NUL, an overflowed amount and, on SQLite, an amount beyond the exact range
//    are refused before the statement is sent (ValueChecks.h).
//  - NUMERIC(p,s) columns read back as Decimal rounded to s; SQL sums of them read back
//    as Decimal on both engines (SQLite's SUM/TOTAL are replaced by compensated sums so
//    that a sum of many amounts does not drift; see SqliteSum.h).
//  - SQLite keeps a time stamp as its shortest ISO text ("yyyy-MM-dd" at midnight,
//    "yyyy-MM-dd HH:mm:ss[.zzz]" otherwise), so a bound QDate compares as midnight with
//    every operator, as on PostgreSQL, and milliseconds survive.
//  - Unquoted identifiers: PostgreSQL folds them to lower case, SQLite ignores case;
//    cursor columns are always lower case.
#include "Cursor.h"
#include "Value.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <memory>

class BatchInsert;

// What a write sent ahead (Connection::sendAhead) must answer, and the message when it
// does not.
struct AheadCheck {
    int rows = -1;  // the rows the write must change; -1: any number
    // The message when the engine refuses the write (lastError() and lastStatement() hold
    // its text and statement while it is built); none: the engine's text.
    std::function<QString()> failed;
    // The message when the write changes another number of rows than `rows`.
    std::function<QString()> otherRows;
};

// A check whose message is `problem()`, built when the answer comes (the engine's text then
// in lastError()); `refused`, where given, hears it too, so that a caller running on learns
// of the first write that failed.
inline AheadCheck toldCheck(std::function<void(const QString&)> refused, std::function<QString()> problem) {
    AheadCheck check;
    check.failed = [refused = std::move(refused), problem = std::move(problem)] {
        const QString text = problem();
        if (refused) refused(text);
        return text;
    };
    return check;
}

class Connection {
public:
    enum class Engine { Sqlite, Postgres };

    // Opens a SQLite file path (created when missing) or a "postgresql://" / "postgres://"
    // URI. On failure returns null and puts the reason in *error.
    static std::unique_ptr<Connection> open(const QString& spec, QString* error);
    static bool isPostgresSpec(const QString& spec);

    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    virtual Engine engine() const = 0;
    bool isSqlite() const { return engine() == Engine::Sqlite; }
    bool isPostgres() const { return engine() == Engine::Postgres; }

    // Runs one statement. Rows, when the statement returns any and `out` is given, replace
    // the cursor's columns and rows (the first row becomes current). Returns false on
    // failure with the engine's message in lastError(). "BEGIN TRANSACTION",
    // "COMMIT TRANSACTION" and "ROLLBACK TRANSACTION" are mapped to begin/commit/rollback.
    bool exec(const QString& sql, ParamView params = {}, Cursor* out = nullptr);
    // A braced list of values, as callers write them row after row, bound where it stands.
    bool exec(const QString& sql, std::initializer_list<Value> params, Cursor* out = nullptr) {
        return exec(sql, ParamView(params.begin(), params.size()), out);
    }
    // Runs a statement whose failure the caller deliberately ignores. Inside a
    // transaction it runs under a savepoint so both engines end in the same state: on
    // PostgreSQL always (a failure there aborts the transaction; the savepoint, the
    // statement and its release travel in one round trip), on SQLite only when the
    // statement can write (a failing read leaves SQLite's transaction as it was).
    bool execTolerant(const QString& sql, ParamView params = {}, Cursor* out = nullptr);
    bool execTolerant(const QString& sql, std::initializer_list<Value> params, Cursor* out = nullptr) {
        return execTolerant(sql, ParamView(params.begin(), params.size()), out);
    }
    // Reads whose texts and values do not depend on one another's answers, each run as
    // execTolerant() runs it: its own outcome in `ok` and `error`, a failure of one costing
    // the others nothing, the answers in order. On PostgreSQL, outside a transaction and
    // with nothing held, they travel in one round trip; elsewhere one after another.
    // `needsRowsOf` names an earlier read whose rows this one is wanted for: when that one
    // failed or found none, this one is `skipped` (its cursor emptied, not sent where the
    // reads go one by one). lastError() holds the last failure's text afterwards.
    struct Statement {
        QString sql;
        Params params;
        Cursor* out = nullptr;
        int needsRowsOf = -1;
        bool ok = false;
        bool skipped = false;
        QString error;
        bool errorIsOurs = false;   // a refusal of this program's (see lastErrorIsOurs)
        int rows = 0;               // rowsAffected() of a write (execTogether)
    };
    void readTogether(std::vector<Statement>& reads);
    // Statements of a transaction, each run as exec() runs it, one after another until the
    // first failure: that one's `error`, the ones after it not run (`skipped`). Inside a
    // transaction on PostgreSQL they travel in one round trip, with the writes held (the
    // first failure aborts the transaction there, so the later ones change nothing);
    // elsewhere one by one. For a process that stops at its first failure and whose
    // statements do not need one another's answers. True when every one worked.
    bool execTogether(std::vector<Statement>& statements);
    // First column of the first row, or a null Value (also on failure: see lastError()).
    Value scalar(const QString& sql, ParamView params = {});
    Value scalar(const QString& sql, std::initializer_list<Value> params) {
        return scalar(sql, ParamView(params.begin(), params.size()));
    }

    // Rows the last statement inserted, updated or deleted (RETURNING included); 0 after
    // a query, DDL or a failure, on both engines.
    int rowsAffected() const { return m_rowsAffected; }
    // The engine's last error text, and the last statement sent (for the error log).
    QString lastError() const { return m_lastError; }
    QString lastStatement() const { return m_lastStatement; }
    // How many statements callers have sent through exec(), execTolerant() and scalar() on
    // this connection (transaction control included): what the tests and benchmarks count
    // to see that a load does not send one per row.
    qint64 statementsSent() const { return m_statementsSent; }
    void resetStatementCount() { m_statementsSent = 0; }
    // Every statement the engine was sent on this connection, whoever sent it: the
    // callers' ones, transaction control and savepoints, catalogue reads, and each INSERT
    // or COPY of a batch. What a benchmark counts per unit of work (differences of it).
    qint64 statementCount() const { return m_statementCount; }
    // The times this connection sent something to the server and waited for its answer
    // (one statement, a pipeline of them, each end of a COPY): what a benchmark counts per
    // unit of work on PostgreSQL. SQLite runs in the process and waits for none.
    qint64 roundTrips() const { return m_roundTrips; }
    // `ours`: the text is a message of this program's (a refused value, a width, a rule),
    // already in the user's words, rather than the engine's.
    void setLastError(const QString& e, bool ours = false) {
        m_lastError = e;
        m_lastErrorOurs = ours;
    }
    bool lastErrorIsOurs() const { return m_lastErrorOurs && !m_lastError.isEmpty(); }
    // The last failure came from the connection to the server, not from the data: the
    // connection was lost, or the server did not answer within the statement wait limit and
    // the statement was cancelled. Its message (ours, the engine's text after it) says so.
    // Outside a transaction the next statement opens the connection again; a transaction
    // that lost its connection fails to its end. Never on SQLite.
    virtual bool connectionLost() const { return false; }
    // The last commit() failed with no answer from the server after the COMMIT was sent:
    // whether the transaction was kept is unknown (the caller says so, and where to look).
    // Cleared when the next transaction begins.
    bool commitOutcomeUnknown() const { return m_commitUnknown; }

    // Transactions. begin() opens a write transaction (BEGIN IMMEDIATE on SQLite).
    // Nested begin() calls are savepoints, so a process can run inside a caller's
    // transaction with the same code.
    bool begin();
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }
    // Asks the engine itself whether a transaction is open: the count the launcher checks.
    // -1 when it cannot be read.
    virtual int serverOpenTransactions() = 0;
    // The server's clock (local time). Invalid on failure.
    virtual QDateTime serverNow() = 0;

    // A mark of the rows written to `table` in the open transaction, to compare with a later
    // one: two equal marks taken in one transaction that holds the write lock mean that no
    // row of the table was inserted, updated or deleted between them, by this connection or
    // another, so rows read after the first are still what a new read would find. Marks of
    // different transactions differ, and a rollback (to a savepoint too) or DDL makes every
    // later mark differ from the earlier ones. Unset where the engine cannot tell: PostgreSQL
    // (another workstation writes rows any time) and SQLite outside a write transaction.
    struct WriteMark {
        quint64 epoch = 0;
        quint64 rows = 0;
        bool operator==(const WriteMark&) const = default;
    };
    virtual std::optional<WriteMark> writeMark(const QString& table) const {
        Q_UNUSED(table);
        return std::nullopt;
    }

    // Savepoints by name (used by the guards and execTolerant).
    bool savepoint(const QString& name);
    bool releaseSavepoint(const QString& name);
    bool rollbackToSavepoint(const QString& name);

    // Metadata from the engine's own catalogue. The columns of a table that exists are
    // read once and kept like the widths below; a missing table is asked again each time.
    virtual QStringList tableColumns(const QString& table) = 0;  // lower case, empty if none
    bool tableExists(const QString& table) { return !tableColumns(table).isEmpty(); }
    bool columnExists(const QString& table, const QString& column);
    // True for a plain identifier ([A-Za-z_][A-Za-z0-9_]*), the only kind that may be
    // put into SQL text when it comes from a setting.
    static bool isSafeIdentifier(const QString& name);

    // Declared widths, in characters (code points, as PostgreSQL counts them), of the
    // table's bounded text columns (VARCHAR(n), CHAR(n)), by lower-case column name.
    // Read from the engine's catalogue once per table and kept until a DDL statement sent
    // through exec() may change them: one that plainly names its table (CREATE, ALTER or
    // DROP of one table or view) drops only that table's, an index's changes none, any
    // other drops every table's; so does the rollback of a transaction or savepoint that
    // ran DDL. What another connection changes is seen after this one's next such DDL.
    const QHash<QString, int>& textWidths(const QString& table);
    // Precision and scale of the table's NUMERIC(p,s) columns, by lower-case column name,
    // read and kept like the text widths.
    struct NumericWidth {
        int precision = 0;
        int scale = 0;
    };
    const QHash<QString, NumericWidth>& numericWidths(const QString& table);
    // Empty when every value fits its column of `table`; otherwise the message naming the
    // first column it does not fit, so that both engines refuse alike and before anything
    // is sent: a text wider than its column ("El campo cdetalleli admite ..."), an amount
    // (a number, or a text that reads as one) that does not fit its NUMERIC(p,s) once
    // rounded to s ("El campo nmontomovi admite a lo sumo ..."), and on SQLite an amount
    // beyond the exact range of its column's scale (valuechecks::amountProblem).
    QString widthProblem(const QString& table, const std::vector<std::pair<QString, Value>>& values);
    static QString widthMessage(const QString& field, int width, qsizetype length);

    // The fast path for large writes: multi-row inserts on SQLite, COPY on PostgreSQL.
    // One batch at a time on a connection: finish it before opening the next or sending
    // anything else (a COPY holds the PostgreSQL connection until it ends).
    virtual std::unique_ptr<BatchInsert> batchInsert(const QString& table, const QStringList& columns) = 0;
    // Every row through one batch; false with the batch's text on the first failure (run
    // it inside a transaction, which the caller then rolls back).
    bool insertRows(const QString& table, const QStringList& columns, const std::vector<Params>& rows, QString* error);

    // Writes sent ahead: an INSERT, or an UPDATE or DELETE whose changed rows are checked
    // against a number, whose answer the caller does not wait for. Inside a transaction on
    // PostgreSQL the write is held and travels with the next statement that needs an
    // answer (a read, a write sent the usual way, the commit), in the same round trip;
    // elsewhere it runs at once. When its answer tells a failure, that failure is the
    // transaction's: aheadFailure() holds the message its check gives, every later
    // statement of the transaction is refused with that message, and the commit rolls
    // back. A rollback drops the held writes unsent.
    using AheadCheck = ::AheadCheck;
    // False when the write is known to have failed already: at once (SQLite, outside a
    // transaction, a refused value) or by an earlier write sent ahead; aheadFailure() then
    // holds the message. True while its answer is still to come.
    bool sendAhead(const QString& sql, const Params& params, AheadCheck check = {});
    // Rows into `table` as insertRows() writes them, sent ahead like sendAhead() where the
    // engine writes them with one statement.
    bool insertRowsAhead(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                         AheadCheck check = {});
    // The failure of a write sent ahead in the current transaction, or in the last one
    // after it ended; empty when none. Cleared when the next transaction begins.
    const QString& aheadFailure() const { return m_aheadFailure; }
    // For the rest of the open transaction, statements the server keeps prepared run on
    // one plan made for any values instead of one planned for each run's values: for a
    // transaction whose statements all name their rows by key, where planning a run costs
    // more than the run. PostgreSQL 12 and later (sent with the next statement); SQLite
    // plans a statement once anyway.
    virtual void planForAnyValues() {}

protected:
    Connection() = default;
    struct ColumnWidths {
        QHash<QString, int> text;
        QHash<QString, NumericWidth> numeric;
    };
    // The widths for textWidths() and numericWidths(); false when the catalogue could not
    // be read.
    virtual bool readColumnWidths(const QString& table, ColumnWidths* widths) = 0;
    const ColumnWidths& columnWidths(const QString& table);
    // The kept columns of `table`, read with readTableShape() when not kept yet: what the
    // engines' tableColumns() answer. A width read keeps the columns it brings along.
    QStringList keptColumns(const QString& table);
    // The table's columns (lower case, in order; none when it does not exist) and widths
    // from one catalogue read; false when the catalogue could not be read. The default
    // reads only the widths, leaving the columns unknown.
    virtual bool readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths);
    // Keeps the columns a width read brought along (an engine reads both at once).
    void keepColumns(const QString& table, const QStringList& columns);
    // True when the engine can tell, before running it, that the statement changes nothing
    // (or does not compile): a failure of it leaves the transaction as it was.
    virtual bool changesNothing(const QString& sql);
    // Runs the statement under the named savepoint: the savepoint, the statement, and its
    // release when it worked. Sets m_lastError and m_rowsAffected from the statement; false
    // when the savepoint or the statement failed (`savepointFailed` tells which), the
    // savepoint then still open unless it failed itself.
    virtual bool runUnderSavepoint(const QString& savepoint, const QString& sql, ParamView params, Cursor* out,
                                   bool* savepointFailed);
    // Sends `reads` (none a transaction's control nor DDL, no transaction open) in one
    // round trip, each admitted with admitRead(); false, with nothing sent or counted, where
    // the engine cannot.
    virtual bool readInOneTrip(std::vector<Statement>&) { return false; }
    // Sends `statements` of the open transaction in one round trip, as execTogether()
    // describes; false, with nothing sent or counted, where the engine cannot.
    virtual bool execInOneTrip(std::vector<Statement>&) { return false; }
    // What exec() does before sending one of readTogether's reads: counted, and refused
    // (false, with its outcome set) where exec() would refuse it.
    bool admitRead(Statement& read);
    // After readTogether's reads were answered: the skipped ones emptied, lastError() set.
    void settleReads(std::vector<Statement>& reads);
    // Runs one statement on the engine; sets m_lastError and m_rowsAffected.
    virtual bool run(const QString& sql, ParamView params, Cursor* out) = 0;
    // The last statement was sent and no answer came for it (see connectionLost()).
    virtual bool answerLost() const { return false; }
    virtual QString beginStatement() const = 0;

    // Whether the engine holds a write sent ahead now (inside a transaction) rather than
    // run it at once; it then keeps it with queueAhead() and sends it before the next
    // statement, judging its answer with judgeAhead().
    virtual bool holdsAhead() const { return false; }
    virtual void queueAhead(const QString& sql, const Params& params, AheadCheck check);
    // Drops the held writes unsent (their transaction rolls back).
    virtual void dropAhead() {}
    // Where the engine writes `rows` rows with one INSERT statement (valuesInsert) rather
    // than its batch.
    virtual bool insertsByStatement(size_t rows, size_t columns) const;
    // The INSERT of `rows` into `table` as one statement, every value bound as the text
    // the batch would have written (so the column's own input reads it, as in a batch).
    // False with the reason in *error for a target that is not a plain name, a row of
    // another width or a date the text form cannot carry.
    static bool valuesInsert(const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                             QString* sql, Params* params, QString* error);
    // The layer's refusal of each row (ValueChecks.h), as a batch refuses them, then
    // valuesInsert.
    bool rowsStatement(const QString& table, const QStringList& columns, const std::vector<Params>& rows, QString* sql,
                       Params* params, QString* error);
    // After a failure of a write sent ahead: refuses `statement` with its message (false).
    bool refusedAfterAheadFailure(const QString& statement);
    // Judges a write sent ahead by its outcome (`ran`, with m_lastError and m_rowsAffected
    // as it left them): false, with its message kept in m_aheadFailure, when it failed or
    // changed another number of rows than its check names.
    bool judgeAhead(bool ran, const QString& sql, const AheadCheck& check);
    // A failure of a write sent ahead holds the rest of its transaction.
    bool heldByAheadFailure() const { return inTransaction() && !m_aheadFailure.isEmpty(); }

    QString m_lastError;
    bool m_lastErrorOurs = false;
    QString m_lastStatement;
    qint64 m_statementsSent = 0;
    qint64 m_statementCount = 0;
    qint64 m_roundTrips = 0;
    int m_rowsAffected = 0;
    int m_depth = 0;
    QHash<QString, ColumnWidths> m_widths;
    QHash<QString, QStringList> m_columns;
    QString m_aheadFailure;
    bool m_commitUnknown = false;

private:
    // What every caller's statement goes through before it is sent: the last outcome
    // cleared, the layer's refusal of a value, and the kept shapes a DDL changes. False
    // when the statement is refused.
    bool admitStatement(const QString& sql, ParamView params, Cursor* out);
    // Drops what a DDL statement may change of the kept columns and widths, and remembers
    // it for a rollback of the open transaction.
    void forgetShapesChangedBy(const QString& sql);
    void forgetTable(const QString& name);
    void forgetAllTables();
    // What DDL in the open transaction changed: dropped again when it rolls back (to a
    // savepoint included), since the catalogue then returns to what it was.
    QStringList m_ddlTables;
    bool m_ddlAllTables = false;
    void forgetRolledBackShapes();
};

// Rows appended with add() reach the table on finish(); a failure at any row makes
// finish() return false with the reason in error(). Run it inside a transaction.
// A row holding a value the layer refuses (see ValueChecks.h) fails like any other.
class BatchInsert {
public:
    virtual ~BatchInsert() = default;
    bool add(const Params& row);
    // Every row of `rows` as add() would take them one by one (the same checks, in the
    // same order, the same failure), but an engine may bind them straight from `rows`.
    virtual bool addAll(const std::vector<Params>& rows);
    virtual bool finish() = 0;
    QString error() const { return m_error; }
protected:
    explicit BatchInsert(bool sqlite) : m_sqlite(sqlite) {}
    virtual bool addRow(const Params& row) = 0;
    // The layer's refusal of a row (ValueChecks.h): false with it in m_error.
    bool admit(const Params& row);
    QString m_error;
private:
    bool m_sqlite;
};

// Scope guard: begins on construction, rolls back on destruction unless committed.
// Inside an open transaction it is a savepoint, released on commit.
class Transaction {
public:
    explicit Transaction(Connection& c);
    // Takes over the outermost transaction the connection holds already (one opened by a
    // row's claim): its commit and rollback end that transaction, with no savepoint of its
    // own. Where there is none, or it is nested already, it begins as the plain one does.
    struct Adopting {};
    Transaction(Connection& c, Adopting);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_open; }   // false when BEGIN itself failed
    bool commit();
    void rollback();
private:
    Connection& m_c;
    bool m_open = false;
};
