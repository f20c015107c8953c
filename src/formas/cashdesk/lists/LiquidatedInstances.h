#pragma once
// The product instances a member's liquidation closed: those of a liquidated member
// (asmaestras.cestasocio "L") that the liquidation moved (a movement of origin "03" in
// dehistosoc). The liquidation paid them out and left each at the balance of that
// movement, so the desk offers them no more and refuses a line to one of them, also when
// the member was liquidated from another workstation after the window loaded him.
#include <QString>

class Connection;

namespace cashdesk::lists {

// The condition that the instance under `alias` (cidasociad, ccoddeducc, cnumdeducc) is
// one the liquidation closed; it takes no values.
QString closedByLiquidation(const QString& alias);

// What a line to such an instance is told: the member, the product and its name.
QString closedByLiquidationMessage(const QString& member, const QString& product, const QString& instance,
                                   const QString& name);

}  // namespace cashdesk::lists
