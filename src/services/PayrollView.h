#pragma once
// The view that an employer names for the payroll to consult (asinttrab.cesquemaco and
// cvistacone, client 0101). The names come from a row that users edit, so a reader never
// puts them into a statement as typed: both must be plain identifiers (letters, digits and
// "_"), the view must exist in the engine's catalogue (a schema on PostgreSQL, an
// attached database on SQLite; an empty schema is the connection's own), and the name
// handed back is the catalogue's own spelling, each part between double quotes.
#include <QString>
#include <optional>

class Connection;

// The quoted, qualified name of the view ("\"planillas\".\"v_deducciones\""), or nothing
// when a name is not plain, the view does not exist or the look-up failed (`why` says
// which, in Spanish, with the engine's text after a failure).
std::optional<QString> payrollViewName(Connection& c, const QString& schemaName, const QString& viewName,
                                       QString* why = nullptr);
