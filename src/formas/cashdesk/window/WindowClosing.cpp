/*
 * Decides whether the cashier may leave with the receipt as it stands, and runs the closing steps
 * once the window does close.
 */
#include "WindowClosing.h"

#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "formas/cashdesk/desk/DeskOccupation.h"
#include "formas/cashdesk/desk/DeskOpening.h"

#include "services/Installation.h"

namespace cashdesk::window {

Leaving leavingWith(const ReceiptCapture& capture) {
    // Typing in progress is tested first, so a half-typed line refuses the exit even when other
    // lines are already captured.
    if (capture.editando_transaccion || capture.editando_formapago) return Leaving::Refused;
    if (!capture.cur_catransacc.empty() || !capture.cur_formapago.empty()) return Leaving::Ask;
    return Leaving::Free;
}

QString unappliedReceiptQuestion() {
    return QString::fromUtf8("El recibo tiene transacciones capturadas que no se han aplicado.\n"
                             "¿Desea salir de la caja y descartarlas?");
}

QString leavingTitle() { return QString::fromUtf8("Salir de la caja"); }

bool closeCashierWindow(Connection& c, OpenDesk& desk, const Installation& installation, const ClosingHooks& hooks) {
    const bool freed = freeDeskOrSay(c, desk.codcaja);
    desk.values = WindowValues{};
    // Either hook may be unset; calling an empty std::function would throw and cut the remaining
    // steps short.
    if (hooks.closeCursors) hooks.closeCursors();
    if (installation.isClient({"0044", "0362"}) && hooks.met_borrarpagofactura) hooks.met_borrarpagofactura();
    return freed;
}

}  // namespace cashdesk::window
