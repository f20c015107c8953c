#pragma once
// What the two guarantee-document screens share: the installation's word for member with
// the blanks around it, the guarantee types as a list (detalle = code, two blanks and
// description), a member's name by id, the print of the guarantee documents of loans
// (crgarantia, layout crredocume, which both screens print) and their save messages.
#include "db/Cursor.h"

#include <QString>

class QWidget;
class DataSession;

namespace credit::guarantee {

// " Asociado " (or the installation's word), for captions that insert it.
QString memberWord();

// detalle, ccodigogar of every guarantee type; false when the read fails.
bool readGuaranteeTypes(Cursor* out);
// The custody entities the same way: detalle (code, two blanks, name), ccodcustod.
bool readCustodyEntities(Cursor* out);

// The member's `column` (cnombreaso or cnombrecom), trimmed: 1 found, 0 no such member,
// -1 the read failed (nothing shown).
int memberName(const QString& id, const QString& column, QString* name);

// Every guarantee document of a loan into the cursor `cursorName` of `session`, printed
// through the print dialog under `screen`; the two-line message when there is none or the
// read fails.
void printLoanDocuments(const QString& screen, DataSession& session, QWidget* parent);

// `text` trimmed and filled with "0" on the left to `width` (an empty text too).
QString zeroFilled(const QString& text, int width);

inline const QString kValidating = QStringLiteral("Validando");
inline const QString kDocumentDateEmpty = QStringLiteral("La Fecha del Documento no puede quedar Vacía");

}  // namespace credit::guarantee
