#include "WindowClosing.h"

#include "formas/cashdesk/desk/DeskOccupation.h"
#include "formas/cashdesk/desk/DeskOpening.h"

#include "services/Installation.h"

namespace cashdesk::window {

bool closeCashierWindow(Connection& c, OpenDesk& desk, const Installation& installation, const ClosingHooks& hooks) {
    const bool freed = freeDeskOrSay(c, desk.codcaja);
    desk.values = WindowValues{};
    if (hooks.closeCursors) hooks.closeCursors();
    if (installation.isClient({"0044", "0362"}) && hooks.met_borrarpagofactura) hooks.met_borrarpagofactura();
    return freed;
}

}  // namespace cashdesk::window
