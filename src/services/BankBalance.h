#pragma once
// How bank documents move the balances of their account (bactasbanc): the book balance
// nsaldactu, the cheques issued and not yet delivered nsaldtran and the temporary
// investments nmontotran. The effects are a table of data (effectRules()); a document's
// moves are applied to the account with one relative UPDATE (the balance becomes itself
// plus the move), so documents saved at the same time on one account add up.
//
//   const auto moves = bankbalance::movesFor("CKS", bankbalance::Event::Save, {cformconti == "S"}, amount);
//   if (!bankbalance::apply(conn, account, moves, &error)) ... roll back
#include "core/Decimal.h"

#include <QString>
#include <vector>

class Connection;

namespace bankbalance {

enum class Event {
    Save,             // a new document is saved
    Change,           // a saved document's amount changes: the same effects, by the difference
    Annul,            // the document is annulled: its effect undone
    Deliver,          // a cheque is delivered to its payee
    Undeliver,        // a delivery is undone
    ContinuousPrint,  // a cheque of a continuous-form account is printed and applied
    Reprint,          // a printed cheque is sent back to printing (its print will raise the transit again)
    Renumber,         // a cheque replaced by a new one under the next number (the old one annulled)
};

// What the effect of a document depends on besides its type and the event.
struct Circumstances {
    bool continuousForm = false;   // the account prints its cheques on continuous forms (cformconti "S")
    bool delivered = false;        // the cheque was delivered (ctransitom "S")
    bool applied = false;          // the document's journal entry was written (status "A")
};

// A condition of a rule on one circumstance.
enum class Cond { Any, Yes, No };

// One row of the effect table: documents of `types` (blank-separated), on `event`,
// under the conditions, move each balance by the sign given (-1, 0, +1) times the
// amount. The rows that match a document add up.
struct EffectRule {
    const char* types;
    Event event;
    Cond continuousForm, delivered, applied;
    int actual, transit, investment;
};
const std::vector<EffectRule>& effectRules();

struct Effect {
    int actual = 0, transit = 0, investment = 0;
    bool operator==(const Effect&) const = default;
};
// The signs for a document type and event (a Change as its Save); all zero when no
// rule matches (a request, an investment note annulled, a deposit delivered).
Effect effectOf(const QString& type, Event event, const Circumstances& c);

struct Moves {
    Decimal actual, transit, investment;
    bool isZero() const { return actual.isZero() && transit.isZero() && investment.isZero(); }
};
Moves movesFor(const QString& type, Event event, const Circumstances& c, const Decimal& amount);

// Claims the account's row for the caller's transaction (a write that changes nothing):
// the first row every writer of an account's documents takes, before the documents, the
// entry type's counter and the balances (the lock order in docs/database.md), so that
// two of them wait for each other in turn. False when the statement failed (its text in
// c.lastError()) or the account does not exist (no error text).
bool claim(Connection& c, const QString& account);

// Moves the account's balances inside the caller's transaction: refuses outside one,
// and fails (the caller rolls back) when no account row was touched. Moves of zero
// change nothing and succeed.
bool apply(Connection& c, const QString& account, const Moves& moves, QString* error);

}  // namespace bankbalance
