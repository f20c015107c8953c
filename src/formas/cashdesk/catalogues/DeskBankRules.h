#pragma once
// The checks of a bank accepted at the desks (cainstbanc): what leaving an amount box
// refuses or warns of, and the save's checks in their order. The save repeats the sign
// rules of the boxes (a maximum of 0 would make the desks refuse every document).
#include "core/Decimal.h"

#include <QString>

namespace cashdesk {

struct DeskBankLimits {
    Decimal maximum, minimum, change;
    qint64 days = 0;
};

enum class BankField { Maximum, Minimum, Change, Days };

struct BankCheck {
    QString message;   // empty: passed
    QString title;
    bool refused = false;   // false with a message: a warning, the focus may leave
    QString focus;
};

// Leaving one of the amount boxes or the days.
BankCheck checkBankField(const DeskBankLimits& l, BankField f);
// The save: code, name, the order of the amounts, then their signs.
BankCheck checkBankSave(const QString& code, const QString& name, const DeskBankLimits& l);

}  // namespace cashdesk
