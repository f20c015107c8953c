#pragma once
// The writer of product movements (dehistosoc) that every process of the products area
// uses, inside the caller's transaction (it refuses to run outside one):
//   - write: one row with the columns the writer names, the others left null; amounts
//     are magnitudes, so a negative amount is refused before anything is written;
//   - markApplied: status "A" (and the journal entry, when one posts the rows) on the
//     rows a run wrote, found by member, product, instance and consecutive (and origin);
//   - repoint: the rows that point at one bank document (or hold a liquidation reference
//     in cnumasient) take another document, and its entry when it has one.
//
// The statement of a column list is built and checked once, when the writer is made, so
// a bulk run binds each row into the same prepared statement:
//
//   ProductMovementWriter w(conn, {"cidasociad", "ccoddeducc", "cnumdeducc", "nmontomovi", ...});
//   for (...) if (!w.write({member, product, number, amount, ...}, &message)) roll back
#include "ProductInstanceKey.h"

#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Connection;
namespace schema { struct ColumnDef; }

class ProductMovementWriter {
public:
    using Named = std::vector<std::pair<QString, Value>>;

    // The columns every movement names, and the amounts that are magnitudes.
    static const QStringList& requiredColumns();
    static const QStringList& magnitudeColumns();

    explicit ProductMovementWriter(Connection& c, const QStringList& columns = {});
    // False when the column list is unusable (an unknown or repeated column, a required
    // one missing); problem() says which.
    bool isReady() const { return m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }
    const QStringList& columns() const { return m_columns; }

    // One movement, its values in the order of columns().
    bool write(const Params& values, QString* message);
    // The same checks as write(), the row kept for flush(): a bulk run hands its rows over
    // at once (one COPY on PostgreSQL, one prepared insert on SQLite) instead of a
    // statement each. Nothing is in the table before flush().
    bool buffer(const Params& values, QString* message);
    // Writes the buffered rows in the order given, sent ahead (Connection::insertRowsAhead),
    // and empties the buffer; false with the failure's text when it is known at once (the
    // caller rolls back), otherwise a failure fails the caller's transaction later.
    bool flush(QString* message);
    size_t bufferedRows() const { return m_buffered.size(); }
    // One movement named column by column (a writer of a single row).
    static bool writeOne(Connection& c, const Named& values, QString* message);
    // writeOne sent ahead (Connection::sendAhead): false with the failure's text when it is
    // known at once, otherwise a failure fails the caller's transaction later.
    static bool writeOneAhead(Connection& c, const Named& values, QString* message);

    // One row a run wrote.
    struct Written {
        InstanceKey instance;
        qint64 nnumconsec = 0;
        QString corigmovim;   // empty: any origin
    };
    // Status "A" on each row, with the entry type and number when `entry` is given (the
    // bulk application of an amount sets the status alone). Each must match a row.
    bool markApplied(const std::vector<Written>& rows, const std::optional<std::pair<QString, QString>>& entry,
                     QString* message);

    struct BankDocument {
        QString cctabancar;
        QString ctipodocum;
        qint64 nnumdocume = 0;
    };
    // The rows that point at `from` take `to` (and the entry when given); the rows
    // changed, or -1 on failure.
    int repoint(const BankDocument& from, const BankDocument& to,
                const std::optional<std::pair<QString, QString>>& entry, QString* message);
    // The same for the rows whose cnumasient holds `reference` (a liquidation paid by
    // cheque waits for its cheque with "L-" and its number there).
    int repointReference(const QString& reference, const BankDocument& to,
                         const std::optional<std::pair<QString, QString>>& entry, QString* message);

    static QString outsideTransactionMessage();
    static QString negativeMessage(const QString& column);
    static QString notWrittenMessage(const Written& row);

private:
    bool ready(QString* message) const;
    // The row's values converted to their columns and checked (magnitudes, widths).
    bool bind(const Params& values, Params* bound, QString* message) const;
    int repointWhere(const QString& condition, const Params& conditionParams, const BankDocument& to,
                     const std::optional<std::pair<QString, QString>>& entry, QString* message);

    Connection& m_c;
    QStringList m_columns;
    std::vector<const schema::ColumnDef*> m_defs;
    QString m_insert;
    std::vector<Params> m_buffered;
    // Per column: the declared width of a text (0: unbounded) and whether it is a magnitude.
    mutable std::vector<int> m_widths;
    mutable std::vector<bool> m_magnitude;
    // Each numeric column's largest magnitude that fits (valuechecks::amountBound; none
    // where the column bounds none): an amount within it needs no message worked out.
    mutable std::vector<std::optional<Decimal>> m_amountBounds;
    QString m_problem;
};
