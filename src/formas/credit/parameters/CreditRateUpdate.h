#pragma once
// After a committed save of the credit parameters, the basic passive rate carried into
// the reference rate of every rate range of the credit lines (crtipotasa.ntasarefer):
// client 0233 at every save, through its database procedure when the database has it,
// and client 0094 only when both questions of the save were answered yes. Every other
// installation changes no range. It runs outside the save's transaction: the saved row
// stays whatever happens here, and a failure is told to the user.
#include "core/Decimal.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QString>

class Connection;

namespace creditparam {

struct RateUpdateOutcome {
    bool updated = false;      // the screen's statement changed the ranges
    QString message;           // shown when not empty
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Stop;
};

RateUpdateOutcome updateRates(Connection& c, const Installation& in, const Decimal& rate, bool prangos);

}  // namespace creditparam
