#pragma once
// Feature probes (answers from the engine's own catalogue and the server catalogue) and
// the client switch.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

// Columns come from the engine's own catalogue (case does not matter); procedures and
// functions from ServerCatalog. Any failure answers "N" / false.
QString fnc_existecampotabla(const QString& table, const QString& column);  // "S" / "N"
QString fnc_existeusp(const QString& procedure);                            // "S" / "N"
// Every kind of server function is looked up in the same list.
QString fnc_existefnc(const QString& function, const QString& kind = QStringLiteral("FN"));
// "S" when the column exists and the feature is on: for a one-character column, its value
// in the table's first row is "S"; for any other column, geactcampo switches it on.
QString fnc_activocampotabla(const QString& table, const QString& column);
// True when every column (or procedure) given exists; an empty second name is not asked.
bool fnc_existecampostabla(const QString& table, const QString& column1, const QString& column2 = {});
bool fnc_existenusps(const QString& procedure1, const QString& procedure2 = {});
bool fnc_existecampocursor(const Cursor& cursor, const QString& field);

// True when the installation's client code (velnor.pcodigocliente, or vpbc_codiclient
// when that is empty) begins with one of the codes: "0362" matches "036200", a code
// longer than the installation's ("99999999") matches none, an empty code never matches.
bool fnc_eselcliente(const QStringList& codes);
inline bool fnc_eselcliente(const QString& code) { return fnc_eselcliente(QStringList{code}); }
