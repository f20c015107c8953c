#pragma once
// Closing the cashier window, in this order: the desk is freed (also when no receipt was
// applied), the window-wide values go back to their first values, the work cursors that
// outlive a receipt are closed, and for clients 0044 and 0362 an invoice-discount payment
// that was prepared but not applied is undone. Freeing the desk is checked: when it fails
// the user is told that the desk stays taken, and the other steps still run.
#include <QString>

#include <functional>

class Connection;
struct Installation;

namespace cashdesk::window {

struct OpenDesk;
class ReceiptCapture;

// Whether the cashier may leave the window as the receipt stands: never while a line or a
// form of payment is being typed (the window's exit is disabled then), after a question
// while lines or forms of payment are captured and not applied, freely otherwise.
enum class Leaving { Refused, Ask, Free };
Leaving leavingWith(const ReceiptCapture& capture);
// The question asked before captured, unapplied lines are dropped (Yes and No, No first).
QString unappliedReceiptQuestion();
QString leavingTitle();

struct ClosingHooks {
    // Closes cur_calcperio and curParaNot when they are open.
    std::function<void()> closeCursors;
    // met_borrarpagofactura: undoes a prepared, unapplied invoice-discount payment.
    std::function<void()> met_borrarpagofactura;
};

// False when the desk could not be freed (already said to the user).
bool closeCashierWindow(Connection& c, OpenDesk& desk, const Installation& installation, const ClosingHooks& hooks);

}  // namespace cashdesk::window
