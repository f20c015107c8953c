#pragma once
#include "Connection.h"

#include <functional>
#include <vector>

struct pg_conn;
typedef struct pg_conn PGconn;
struct pg_result;

class PostgresConnection final : public Connection {
public:
    static std::unique_ptr<Connection> open(const QString& uri, QString* error);
    ~PostgresConnection() override;

    Engine engine() const override { return Engine::Postgres; }
    int serverOpenTransactions() override;
    QDateTime serverNow() override;
    QStringList tableColumns(const QString& table) override;
    std::unique_ptr<BatchInsert> batchInsert(const QString& table, const QStringList& columns) override;

    PGconn* handle() const { return m_pg; }
    // "?" placeholders outside quotes and comments become $1, $2, ...
    static QByteArray toDollarPlaceholders(const QString& sql);

protected:
    bool run(const QString& sql, const Params& params, Cursor* out) override;
    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    bool readColumnWidths(const QString& table, ColumnWidths* widths) override;
    bool readTableShape(const QString& table, QStringList* columns, ColumnWidths* widths) override;
    bool runUnderSavepoint(const QString& savepoint, const QString& sql, const Params& params, Cursor* out,
                           bool* savepointFailed) override;

private:
    explicit PostgresConnection(PGconn* pg) : m_pg(pg) {}
    // Reads one statement's answer: its rows into `out`, rowsAffected, or the error.
    // Clears the result.
    bool takeResult(pg_result* r, Cursor* out);
    // Sends `queries` statements (`send`) and a sync in one round trip: their answers in
    // order (null where none came), for the caller to clear. False, with the reason in
    // m_lastError, when the connection failed under them.
    bool inPipeline(const std::function<bool()>& send, int queries, std::vector<pg_result*>* results);
    PGconn* m_pg = nullptr;
};
