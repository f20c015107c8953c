#pragma once
// Reading a credit charge into the charge screen's view-model and writing it back, with
// no widget: met_actuobjssql's values and met_actusentsql's statement.
//
// Reading: the code and texts trimmed; the operator plus for "+" (and for "~", which an
// older database of the alternative engine may hold), minus for anything else; the
// method "Porcentaje" for "P", else "Monto"; capitalisation and "Utiliza numerador" "S"
// for "S", else "N"; the period base by its letter, none for any other value; each box
// ticked for "S"; the dates' date part; a null deferral as 0 and a null deferral account
// as empty; the optional columns only when the column list has them.
//
// Writing: the code trimmed and left-filled with "0" to four; the operator "+" or "-";
// cmodicargo "S" when ticked or the period base is "Fijo"; the period base only for the
// base "Periodo"; nmontomini only for the bases "A" and "S" (and "D" for client 0071),
// else 0; the numbers at their columns' decimals; texts trimmed; a new row's dates both
// the working date, a change's modification date the working date and its creation date
// as shown (the working date when the row had none). The update assigns every listed
// column but the code.
#include "ChargeColumnList.h"
#include "ChargeForm.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "db/Cursor.h"

#include <QDate>

namespace charge {

// "7" gives "0007"; an empty text gives "0000".
QString paddedCode(const QString& typed);

void readRow(const Cursor& row, const ChargeColumnList& list, ChargeForm& form);

// The value written into one listed column.
Value written(const QString& column, const ChargeForm& form, const ChargeColumnList& list, MaintenanceAction action,
              const QDate& workingDate);
SaveStatement statement(const ChargeForm& form, const ChargeColumnList& list, MaintenanceAction action,
                        const QDate& workingDate);

// Whether the minimum box belongs to a base (shown and written).
bool minimumApplies(const QString& base, const ChargeColumnList& list);

}  // namespace charge
