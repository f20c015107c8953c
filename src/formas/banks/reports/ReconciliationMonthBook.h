#pragma once
// The bank book of an account's reconciliation month (Libros, layout bafrlibcon): the
// account's documents created in that month of that year, annulments and requests left
// out, each with the text that says whether the bank's statement shows it with the same
// amount. Documents and statement lines of the month are read by one statement, the line
// found by type and number; a failed read gives nothing rather than a shorter book.
#include "db/Cursor.h"
#include "formas/banks/reconciliation/ReconciliationRules.h"

#include <QString>
#include <QStringList>

class Connection;
class Decimal;
class Value;

namespace monthbook {

// The comparison text of a document with the statement line found for it: `bankAmount`
// null when there is none; `equalisedWith` the number of the document the line was
// matched to by hand (0: none), with the line's type.
QString detail(const Decimal& bookAmount, const Value& bankAmount, qint64 equalisedWith, const QString& lineType);

// The columns of Libros.
const QStringList& bookColumns();

// Libros (ctipodocum, nnumdocume, cbenefbanc, dfechaapli, nmontomovi, detalle), in type
// and number order; false with the engine's text in *error when the read failed.
bool read(Connection& c, const QString& account, const reconciliation::Month& month, Cursor* out, QString* error);

}  // namespace monthbook
