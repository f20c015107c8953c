/*
 * Computes how the ticks of a labour condition act on each other, without touching a widget.
 * afterTick and forModify work on a copy of the ticks and return it with flags for what must be
 * emptied. enabledWhileEditing looks at ticks alone, so it belongs after those rules have been
 * applied.
 */
#include "LabourConditionRules.h"

namespace labour {

bool& Ticks::operator[](Tick t) {
    switch (t) {
    case Tick::Entry: return entry;
    case Tick::Leaving: return leaving;
    case Tick::Custody: return custody;
    case Tick::Request: return request;
    case Tick::Transfer: return transfer;
    case Tick::Product: return product;
    case Tick::LedgerAccount: return ledgerAccount;
    case Tick::EmployerDate: return employerDate;
    case Tick::EntityDate: return entityDate;
    case Tick::ChangeAccount: return changeAccount;
    case Tick::Destination: return destination;
    case Tick::Origin: return origin;
    }
    // Only a value outside the enumeration gets here; the reference still has to bind to
    // something.
    return entry;
}

namespace {

// "Sale de la Entidad" changed to `leaving`.
void leavingRule(Effects& e, bool leaving) {
    Ticks& t = e.ticks;
    t.leaving = leaving;
    if (leaving) {
        // Turning leaving on clears entry and nothing else.
        t.entry = false;
        return;
    }
    // Back to an entry condition: the leaving settings go.
    t.entry = true;
    t.custody = t.request = t.transfer = t.product = t.ledgerAccount = false;
    t.employerDate = t.entityDate = t.changeAccount = false;
    t.destination = t.origin = false;
    e.emptyAccount = e.emptyDestination = e.emptyOrigin = true;
}

// "Entra a la Entidad" changed to `entry`: the other one takes the opposite state and
// the leaving rule runs.
void entryRule(Effects& e, bool entry) {
    e.ticks.entry = entry;
    leavingRule(e, !entry);
}

}  // namespace

Effects afterTick(Ticks ticks, Tick which, bool on) {
    Effects e{ticks};
    Ticks& t = e.ticks;
    t[which] = on;
    switch (which) {
    case Tick::Entry: entryRule(e, on); break;
    case Tick::Leaving: leavingRule(e, on); break;
    case Tick::Custody:
        if (on) {
            // Custody rules out the employer date, but the entity date is only pre-ticked and
            // stays open.
            t.employerDate = false;
            t.entityDate = true;
        }
        break;
    // Follows in both directions; while the employer date is ticked, the entity date is closed to
    // the user.
    case Tick::EmployerDate: t.entityDate = on; break;
    case Tick::LedgerAccount:
        // Ticking and unticking both drop the account and its permission.
        t.changeAccount = false;
        e.emptyAccount = true;
        break;
    case Tick::Destination: e.emptyDestination = !on; break;
    case Tick::Origin: e.emptyOrigin = !on; break;
    default: break;
    }
    return e;
}

Effects forModify(Ticks stored) {
    Effects e{stored};
    // With both ticks stored, leaving wins; with neither, entry does.
    leavingRule(e, stored.leaving);
    entryRule(e, e.ticks.entry);
    return e;
}

Enabled enabledWhileEditing(const Ticks& t) {
    Enabled e;
    e.custody = e.surplus = e.employerFlags = t.leaving;
    e.employerDate = t.leaving && !t.custody;
    e.entityDate = t.leaving && !t.employerDate;
    e.changeAccount = e.account = t.leaving && t.ledgerAccount;
    e.destinationList = t.leaving && t.destination;
    e.originList = t.leaving && t.origin;
    return e;
}

QString surplusLetters(const Ticks& t) {
    QString s;
    // Request and ledger account ticked give "CT".
    if (t.request) s += u'C';
    if (t.transfer) s += u'N';
    if (t.product) s += u'P';
    if (t.ledgerAccount) s += u'T';
    return s;
}

void setSurplusFrom(Ticks& t, const QString& letters) {
    // Order does not matter: "TC" sets the same two ticks as "CT".
    const QString first = letters.left(4);
    t.request = first.contains(u'C');
    t.transfer = first.contains(u'N');
    t.product = first.contains(u'P');
    t.ledgerAccount = first.contains(u'T');
}

}  // namespace labour
