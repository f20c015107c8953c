#pragma once
// The records of a new instalment chosen at the desk, written before the loan takes it:
// an entry "Cambio de Cuota" in the loan's collection-management log (crbitsegge) and a
// "CC" row of the loan's revision history (crhrevpres), both inside the receipt's
// transaction.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk::apply::loanupdate {

struct InstalmentChange {
    QString member, operation;
    Decimal amortizaci;         // the line's principal
    Decimal newInstalment;      // the line's ncuotapres
    QString user;               // the signed-in user
    QDate today;                // the working date
};

// True when both were written; false with the reason in `mensaje`. The log's consecutive
// is claimed under the table's unique key: one taken meanwhile by another desk makes the
// next free one be read again.
bool registrar_cambio_cuota(Connection& c, const InstalmentChange& change, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
