#pragma once
// Feature probes (answers from the engine's own catalogue and the server catalogue) and
// the client switch.
#include "db/Cursor.h"

#include <QString>
#include <QStringList>

QString fnc_existecampotabla(const QString& table, const QString& column);  // "S" / "N"
QString fnc_existeusp(const QString& procedure);                            // "S" / "N"
QString fnc_existefnc(const QString& function, const QString& kind = QStringLiteral("FN"));
// "S" when the column exists and its value in the table's first row is "S".
QString fnc_activocampotabla(const QString& table, const QString& column);
bool fnc_existecampostabla(const QString& table, const QString& column1, const QString& column2 = {});
bool fnc_existenusps(const QString& procedure1, const QString& procedure2 = {});
bool fnc_existecampocursor(const Cursor& cursor, const QString& field);

// True when the installation's client code begins with one of the codes
// ("0362" matches "036200").
bool fnc_eselcliente(const QStringList& codes);
inline bool fnc_eselcliente(const QString& code) { return fnc_eselcliente(QStringList{code}); }
