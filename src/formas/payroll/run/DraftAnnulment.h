#pragma once
// The annulment of an employer's drafts in transit before its payroll is generated
// (client 0020 only; every other installation never touches a draft).
//
// It runs inside the employer's transaction, which the payroll run has opened: the
// employer's live pending drafts (cmovianula "N", cstatustra "P", of members whose
// employer it is) are read once, and each draft is annulled under a savepoint of its own:
//   1. the draft becomes annulled (cmovianula "S"), by an update that names the state it
//      expects and must touch that one row, so a draft that a cashier applied or annulled
//      meanwhile is left to the cashier;
//   2. when the draft was paid from a member's bank transfer (cnumtransf), that transfer
//      (member, number and bank) gives back the draft's amount: its nmontoapli is lowered
//      by it and its status set "P", by an update that names an applied amount of at
//      least the draft's and must touch one row, so the applied amount never goes below 0.
// A draft whose step fails is rolled back to its savepoint (left as it was, its transfer
// too), reported with two messages and the next draft taken; the failing statement goes
// to the workstation's error log. Nothing of this fails the run, and a rollback of the
// employer's transaction gives back every draft and every transfer it annulled.
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QString>
#include <vector>

namespace payroll {

struct DraftAnnulmentResult {
    // False only when called outside a transaction (nothing read or written).
    bool ok = true;
    int annulled = 0;   // drafts annulled
    int failed = 0;     // drafts left as they were
    // What to show, in order, once the employer's transaction has ended: for each draft
    // left as it was, the reason under "Se produjo una inconsistencia anulando el giro en
    // tránsito", then "No pudo anular el giro en tránsito" under "Inconsistencia
    // ejecutando instrucción SQL", both with the exclamation icon.
    std::vector<Dialogs::Message> messages;
};

// `employer` is the employer's code (asinttrab.cinstasoc); `screen` names the screen in
// the error log.
DraftAnnulmentResult annulPendingDrafts(Connection& c, const QString& employer, const Installation& installation,
                                        const QString& screen = QStringLiteral("plcalcinte"));

}  // namespace payroll
