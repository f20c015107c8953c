/*
 * Installs the two switch functions as live calls and leaves each procedure slot empty, hence
 * unavailable.
 */
#include "ProductChangeServer.h"

#include "services/ProductSwitches.h"

namespace savings::productchange {

Server Server::plain() {
    Server s;
    s.fiscalPlanOn = [] { return func_activa_logicplanfiscal(); };
    s.isTermSavings = [](const QString& product) { return fnc_esahorroaplazo(product); };
    return s;
}

}  // namespace savings::productchange
