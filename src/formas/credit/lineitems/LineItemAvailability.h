#pragma once
// Availability by product of a credit line, free of widgets: the line's products with the
// share of each product's balance that counts (crdispxlin), and the line's four salary
// and display settings kept on crcodlinea. The save writes the settings and replaces the
// product rows in one transaction; a line with global availability keeps its rows. The
// delete removes the product rows, never the line. Each writes its audit line once the
// transaction has committed.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>
#include <optional>

namespace credit::lineavailability {

// The work list's columns: product code, description, percentage.
QStringList listColumns();

// The products offered to a line (accumulating quota and counting for credit
// availability), in code order or in description order, as (cproductos, cdesdeducc).
bool readOffered(Connection& c, bool byDescription, Cursor* out);

// A line's product rows with the product's description, in code order.
bool readRows(Connection& c, const QString& line, Cursor* out);

// The save checks of a work list, its rows taken in code order: the message of the first
// row that fails; empty when every row passes. A row without a product fails too.
QString checkRows(const Cursor& rows);

struct LineSettings {
    Decimal salaryPercent;            // ndispxsala
    QString salaryBasis;              // clinsalbru: "B" gross, "N" net
    QString show;                     // cmuesdispo: "S" or "N"
    std::optional<Decimal> overdraft; // nsobregiro, written only when given
};

enum class SaveOutcome { Saved, SavedGlobal, Failed };

// Writes the line's settings and, when `products` is true, replaces its product rows by
// `rows` (unless the line has global availability), in one transaction; then the audit
// line "17" with `before` and `after`. On failure nothing stays written and `error` holds
// our line and the server's text.
SaveOutcome save(Connection& c, const QString& screen, const QString& line, const LineSettings& settings,
                 bool products, const Cursor& rows, const QString& before, const QString& after, QString* error);

// Deletes every product row of the line in one transaction, then the audit line "3".
bool deleteRows(Connection& c, const QString& screen, const QString& line, const QString& before, QString* error);

// The audit text of a line's settings and rows.
QString describe(const LineSettings& settings, const Cursor& rows);

}  // namespace credit::lineavailability
