#pragma once
// The texts of a statement run that more than one step shows.
#include <QString>

namespace statements {

// A selection that failed or, for the gathered formats, found no member.
inline QString noDataMessage() { return QStringLiteral("No se han podido seleccionar datos para esta consulta"); }
inline QString systemTitle() { return QStringLiteral("Mensaje del Sistema"); }

}  // namespace statements
