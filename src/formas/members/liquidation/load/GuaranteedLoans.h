#pragma once
// The loans the member being liquidated guarantees (met_traecreditofiados), and the
// member search of the liquidation screen (resigned members only).
#include "formas/members/liquidation/LiquidationContext.h"

#include "clases/search/BUSQUEDAS.h"

class Connection;

namespace members::liquidation {

// Fills curcrfiador01 with every loan in which the member stands as guarantor, whatever
// its status and balance, each with the number of guarantors of its operation. A failed
// read leaves the list empty (its statement goes to the error log); false then.
bool met_traecreditofiados(Connection& c, LiquidationContext& ctx);

// The member search: code and name of resigned members, the name without trailing blanks.
BusquedaSpec memberSearch(const QString& memberWord);

}  // namespace members::liquidation
