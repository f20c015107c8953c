#pragma once
// A connection that forwards every statement to a real one and lets a test choose what
// the engine answers: the count of open transactions, its clock, and a failure for the
// statements that match `failing` (after the first `passFirst` of them), with an engine's
// text.
#include "db/Connection.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

class ForwardingConnection final : public Connection {
public:
    explicit ForwardingConnection(Connection& real) : m_real(real) {}

    std::optional<int> openTransactions;    // the real count when not set
    bool clockFails = false;
    int clockReads = 0;                     // serverNow() calls
    QRegularExpression failing;             // none when the pattern is empty
    int passFirst = 0;                      // matching statements let through before the failures start
    // Batches (insertRows) into tables matching this fail at their end, with an engine's text.
    QRegularExpression failingBatch;
    // Batches that name this column fail the same way (empty: none).
    QString failingBatchColumn;
    // The commit reaches the server and lands, but its answer is lost (the connection
    // dropped right after it): the caller sees a failure.
    bool loseCommitAnswer = false;
    // Called after each statement the real connection ran well, with its text.
    std::function<void(const QString& sql)> afterStatement;

    Engine engine() const override { return m_real.engine(); }
    bool connectionLost() const override { return loseCommitAnswer ? m_answerLost : m_real.connectionLost(); }
    int serverOpenTransactions() override { return openTransactions ? *openTransactions : m_real.serverOpenTransactions(); }
    QDateTime serverNow() override {
        ++clockReads;
        if (clockFails) {
            m_lastError = QStringLiteral("clock unavailable");
            return {};
        }
        return m_real.serverNow();
    }
    QStringList tableColumns(const QString& table) override { return m_real.tableColumns(table); }
    std::optional<WriteMark> writeMark(const QString& table) const override { return m_real.writeMark(table); }
    std::unique_ptr<BatchInsert> batchInsert(const QString& table, const QStringList& columns) override {
        if ((!failingBatch.pattern().isEmpty() && failingBatch.match(table).hasMatch()) ||
            (!failingBatchColumn.isEmpty() && columns.contains(failingBatchColumn)))
            return std::make_unique<FailingBatch>(isSqlite());
        return m_real.batchInsert(table, columns);
    }

protected:
    bool run(const QString& sql, ParamView params, Cursor* out) override {
        m_answerLost = false;
        if (!failing.pattern().isEmpty() && failing.match(sql).hasMatch() && passFirst-- <= 0) {
            m_lastError = QStringLiteral("no such table: simulated");
            m_rowsAffected = 0;
            return false;
        }
        const bool ok = m_real.exec(sql, params, out);
        m_lastError = m_real.lastError();
        m_rowsAffected = m_real.rowsAffected();
        if (ok && afterStatement) afterStatement(sql);
        if (ok && loseCommitAnswer && sql == QLatin1String("COMMIT")) {
            m_lastError = QStringLiteral("server closed the connection unexpectedly");
            m_answerLost = true;
            return false;
        }
        // The real connection's commit whose answer was lost is one here too.
        m_answerLost = !ok && sql == QLatin1String("COMMIT") && m_real.commitOutcomeUnknown();
        return ok;
    }
    bool answerLost() const override { return m_answerLost; }
    bool m_answerLost = false;
    QString beginStatement() const override { return QStringLiteral("BEGIN TRANSACTION"); }
    bool readColumnWidths(const QString& table, ColumnWidths* widths) override {
        widths->text = m_real.textWidths(table);
        widths->numeric = m_real.numericWidths(table);
        return true;
    }

private:
    class FailingBatch final : public BatchInsert {
    public:
        explicit FailingBatch(bool sqlite) : BatchInsert(sqlite) {}
        bool finish() override {
            m_error = QStringLiteral("no such table: simulated");
            return false;
        }
    protected:
        bool addRow(const Params&) override { return true; }
    };
    Connection& m_real;
};
