#pragma once
// actualizar_arreglo: a credit line's amount applied to the current plan of the loan's
// administrative arrangement (crplanarre of the greatest crarregadm.cconsearre), oldest
// instalment first, inside the receipt's transaction; the loan leaves the arrangement
// (carregload "N") when no instalment is left unpaid.
//
// Each instalment is raised relative to its stored amount paid and only while that stays
// within its amount due, the count checked: a second desk that paid the same instalment
// meanwhile makes this line fail instead of paying it beyond its amount.
#include "core/Decimal.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk::apply::loanupdate {

struct ArrangementPayment {
    QString operation;          // the line's cdocumento
    QString carregload;         // the line's mark, "S" under an arrangement
    Decimal amount;             // nmontotran, the whole line
    QDate today;                // the working date
};

// True when applied or when the line is not under an arrangement; false with the reason
// in `mensaje`.
bool actualizar_arreglo(Connection& c, const ArrangementPayment& payment, QString* mensaje);

}  // namespace cashdesk::apply::loanupdate
