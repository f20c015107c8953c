#pragma once
// What the cash-desk catalogue screens share: their fixed texts, the print of a listing
// through the print dialog, and the report of a failed statement (the engine's text
// after a line of ours; the statement goes to the error log, not to the clipboard).
#include "db/Cursor.h"
#include "services/Dialogs.h"

#include <QString>

class QWidget;

namespace cashdesk {

inline const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
inline const QString kMissingTitle = QStringLiteral("Falta Información");
inline const QString kNoMatch = QStringLiteral("Los datos no coinciden, Favor Verificar");
inline const QString kNoServer = QStringLiteral("No pudo establecer comunicación con el Servidor ");

// The reports menu of the cash-desk area ("Reportes").
inline constexpr const char* kMenuReportes = "1509000";

// A statement of `screen` failed: its text goes to the error log and the engine's text is
// shown under `title`, after our line `what`.
void showFailedStatement(const QString& screen, const QString& what, const QString& title,
                         Dialogs::Icon icon = Dialogs::Icon::Exclamation);

// Reads `sql` into the screen's cursor `cursorName` and opens the print dialog with the
// layout; false (nothing opened) when the read failed, or found nothing and `needRows`.
bool printListing(QWidget* screen, const QString& screenName, const QString& layout, const QString& cursorName,
                  const QString& sql, const Params& params, bool needRows);

// The member search of the cash-desk screens (BUSQUEDAS over asmaestras, titled "Buscar "
// and the plural word for members, in the initial order of fun_tipordbusq): the chosen
// member's id, or empty. `idHeading` heads the id column ("Código del ", "Identif. del ").
QString pickMember(QWidget* parent, const QString& idHeading);

// The listing of the extraordinary concepts in code order (cursor CurConcepto_0626,
// layout careconext), refused with "Los datos no coinciden, Favor Verificar".
void printConcepts(QWidget* screen, const QString& screenName);

}  // namespace cashdesk
