#pragma once
// The listing of every credit line (CurCodLinea_0401) and the two layouts that print it:
// crrecodli2, the summary, and crrecodlin, the full one. The descriptions of the line's
// entry type, group and currency come from left joins, so a line whose entry type, group
// or currency is missing is still listed, with an empty description.
#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace line {

inline const QString kSummaryLayout = QStringLiteral("crrecodli2");
inline const QString kFullLayout = QStringLiteral("crrecodlin");
inline const QString kListingQuestion = QStringLiteral("Desea Imprimir el Reporte Resumido");
inline const QString kListingEmpty = QStringLiteral("Los datos no coinciden, Favor Verificar");

// The 47 columns of the line, then cdesasien, cdetaclasi and cdescmoned.
const QStringList& listingColumns();
bool readListing(Connection& c, Cursor* out);

}  // namespace line
