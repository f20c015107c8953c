#pragma once
// What the credit catalogue screens share: their fixed texts, the two date boxes of a
// catalogue row, the failure of a look-up the screens show themselves, existence and
// account look-ups, and the account mask of the accounting parameters.
#include "clases/forms/CatalogueScreen.h"
#include "schema/ColumnDef.h"
#include "services/Dialogs.h"

#include <QString>

class QLineEdit;

namespace credit {

inline const QString kSystemTitle = QStringLiteral("Mensaje del sistema");
inline const QString kMissingTitle = QStringLiteral("Falta Información");
inline const QString kCannotDelete = QStringLiteral("No se puede borrar el registro");
inline const QString kNoMatch = QStringLiteral("Los datos no coinciden, Favor Verificar");
inline const QString kWrongReportData =
    QStringLiteral("Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");

// A credit catalogue of `table` keyed by `keyColumn`, padded with "0" to `keyWidth`
// (leaving the code box only pads it: an empty box reads as zeros), with the record's
// description and column metadata.
CatalogueSpec catalogueSpec(const QString& screen, const QString& table, const QString& keyColumn, int keyWidth,
                            const QString& descritabla, const std::vector<schema::ColumnDef>* columns);
// The search of a catalogue: BUSQUEDAS over the code and `descriptionColumn`, two columns.
BusquedaSpec codeSearch(const CatalogueSpec& s, const QString& descriptionColumn, const QString& headings,
                        const QString& widths, const QString& title);

// An option group of two buttons bound to an "S"/"N" column: the first button writes "S",
// the second "N", and any stored value but "S" shows the second.
Field yesNoOption(const QString& name, const QString& caption, const QString& column,
                  const QStringList& captions = {QStringLiteral("Sí"), QStringLiteral("No")});

// The creation and modification date boxes (never editable), bound to dfechacrea and
// dfechamodi.
Field createdField();
Field modifiedField(const QString& caption = QStringLiteral("Fecha de modificación"));
// Their names, for CatalogueSpec::lockedFields.
QStringList dateFieldNames();
// The stamps of CatalogueSpec on dfechacrea and dfechamodi.
void stampDates(CatalogueSpec& s);

// A look-up the screen makes itself failed: the server's error text, after a first line
// of ours, under `title`; the failing statement goes to the clipboard.
void showFailedLookup(const QString& title, Dialogs::Icon icon = Dialogs::Icon::Stop);

// Whether a row of `table` has `column` equal to `value`: 1 yes, 0 no, -1 the read failed
// (nothing shown). Table and column come from code.
int rowExists(const QString& table, const QString& column, const Value& value);

// The description of the chart account `account` (compared trimmed), of a posting
// account only when `postingOnly`; empty when there is none or the read fails.
QString accountDescription(const QString& account, bool postingOnly);

// A code box that takes up to `width` digits and nothing else (a mask would leave the
// cursor after its blanks when the box is given the focus empty).
void digitsOnly(QLineEdit* box, int width);

// The account mask of the accounting parameters (coparametr.cmascaraco); false when it
// cannot be read (the caller shows its message).
bool readAccountMask(QString* mask);

}  // namespace credit
