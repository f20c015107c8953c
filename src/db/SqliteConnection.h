#pragma once
#include "Connection.h"
#include "TextForms.h"

#include <QHash>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
class AheadReader;
struct sqlite3_stmt;

class SqliteConnection final : public Connection {
public:
    // The connections of the same file that make the reads sent ahead, each on a thread of
    // its own.
    static constexpr int kReadersAhead = 3;
    static std::unique_ptr<Connection> open(const QString& path, QString* error);
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::Sqlite; }
    int serverOpenTransactions() override;
    QDateTime serverNow() override;
    QStringList tableColumns(const QString& table) override;
    std::unique_ptr<BatchInsert> batchInsert(const QString& table, const QStringList& columns) override;
    std::optional<WriteMark> writeMark(const QString& table) const override;

    sqlite3* handle() const { return m_db; }
    // readAhead()'s reads (db/ReadsAhead.h), made by reading connections of the same file,
    // each on a thread of its own (AheadReader); after those not taken yet (`keepEarlier`),
    // or instead of them. None where that connection would not see what this one sees.
    void sendReadsAhead(const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier);
    // A database file, which another connection can read: an in-memory one takes no reads.
    bool takesReadsAhead() const;
    // Attaches another database file under a schema name (the parallel ledger).
    bool attach(const QString& path, const QString& schema);

    // Shared with the batch writer. Binds every parameter (their number must match);
    // SQLite copies texts, dates and stamps.
    static bool bindAll(sqlite3_stmt* st, ParamView params, QString* error);
    // The same without copies: texts, dates and stamps are written into `scratch` and bound
    // in place, so `scratch` must stay untouched until the statement has been stepped,
    // reset and its bindings cleared (sqlite3_clear_bindings).
    static bool bindAll(sqlite3_stmt* st, ParamView params, QString* error, std::vector<char>* scratch);
    static Value readColumn(sqlite3_stmt* st, int i);

protected:
    bool run(const QString& sql, ParamView params, Cursor* out) override;
    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool readColumnWidths(const QString& table, ColumnWidths* widths) override;
    bool readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths) override;
    bool changesNothing(const QString& sql) override;

private:
    explicit SqliteConnection(sqlite3* db);
    // The update hook: one row of `table` inserted, updated or deleted.
    static void rowWritten(void* self, int op, const char* database, const char* table, long long rowid);
    sqlite3_stmt* prepare(const QString& sql);
    // Name (lower case) and declared type (upper case) of each column, in table order.
    bool tableInfo(const QString& table, Cursor* out);
    bool onlyBlanksAfter(const char* tail) const;
    struct ResultShape;
    // The shape of a cached statement's results, worked out at its first run and taken
    // again until the engine compiles the statement anew.
    const ResultShape& resultShape(sqlite3_stmt* st, int ncol);
    // Whether another connection of the file sees what this one does: no transaction
    // open, no temporary object, no attached database.
    bool readsAlike();
    sqlite3* m_db = nullptr;
    std::unique_ptr<AheadReader> m_ahead;
    QHash<QString, sqlite3_stmt*> m_cache;
    // Savepoint statements, kept apart and a few at a time: the connection's own are named
    // by nesting depth and come again, but a caller may name its savepoints as it likes,
    // and many names would fill m_cache and push out the statements that come again.
    QHash<QString, sqlite3_stmt*> m_savepointCache;
    std::vector<char> m_scratch;  // bound texts of the statement being run
    // The statements prepare() gave last, by their texts: a statement run row after row, or
    // a few run in turn (a batch's item and charge INSERTs of thousands of characters), is
    // found by its text's own copy, without hashing it. Emptied whenever a cache is.
    struct Recent {
        QString sql;
        sqlite3_stmt* st = nullptr;
    };
    std::array<Recent, 4> m_recent;
    size_t m_nextRecent = 0;
    sqlite3_stmt* recentStatement(const QString& sql) const;
    void keepRecent(const QString& sql, sqlite3_stmt* st);
    std::unordered_map<sqlite3_stmt*, std::shared_ptr<ResultShape>> m_shapes;  // by statement of m_cache
    // The INSERTs of batches, kept from one batch to the next by their text: a receipt or a
    // run writes the same tables with the same columns batch after batch, and compiling the
    // statements again cost more than binding their rows. A batch takes its statements out
    // and puts them back when it ends.
    QHash<QString, sqlite3_stmt*> m_batchStatements;
    // The stamps read inside the current transaction; a statement outside one starts anew.
    textforms::IsoStampReader m_stamps;
    // The rows written by table (lower case) as the update hook counts them, and the epoch
    // that a new transaction, a rollback, DDL or rows written unseen by the hook (a DELETE
    // of a whole table, a table without rowid) moves on (writeMark).
    std::unordered_map<std::string, quint64> m_rowsWritten;
    std::string m_lastTableWritten;
    quint64* m_lastTableRows = nullptr;
    quint64 m_rowsHooked = 0;
    quint64 m_writeEpoch = 0;
};
