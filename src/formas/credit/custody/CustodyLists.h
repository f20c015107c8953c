#pragma once
// What the custody locations and the financial operations screens share: the custody
// entities as a list (detalle = code, separator and name) and the locations of one
// entity (detalle = code, two blanks and description), the entity's name shown beside
// its list, and the two-line message of a report with no data.
#include "clases/forms/CatalogueScreen.h"
#include "db/Cursor.h"

#include <QString>

class cmbingrsql;
class QLineEdit;

namespace credit::custody {

// Cur_Entidad: detalle, ccodcustod, cnomcustod of every entity in code order; false when
// the read fails.
bool readEntities(const QString& separator, Cursor* out);
// Cur_Ubicacion of the operations screen: detalle, ccodubicac, cdesubicac of the entity's
// locations in code order; false when the read fails.
bool readLocations(const QString& entity, Cursor* out);
// The chosen row's `column` (trimmed) into `box`; empty when nothing is chosen.
void showChosen(const cmbingrsql* list, const QString& column, QLineEdit* box);

// The settings both catalogues share: the table, its key padded with "0" to `keyWidth`,
// feminine description, the empty-code message, the own print through the print dialog
// and the search over the key and `descriptionColumn` (two columns, widths 150 and 345).
CatalogueSpec catalogueOf(const QString& screen, const QString& table, const QString& keyColumn, int keyWidth,
                          const QString& description, const std::vector<schema::ColumnDef>* columns,
                          const QString& descriptionColumn, const QString& headings, const QString& searchTitle);

QString noReportData();
inline const QString kReportTitle = QStringLiteral("Error al Generar Reporte");
inline const QString kValidating = QStringLiteral("Validando...");

}  // namespace credit::custody
