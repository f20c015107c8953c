#pragma once
// The receipt's product lines against the member's liquidation, inside the receipt's
// transaction: the member's row is read with a lock first (FOR UPDATE on PostgreSQL; on
// SQLite the receipt's write transaction already keeps the liquidation's writes out), so a
// liquidation that ran after the window loaded the member is seen here, and one that starts
// while the receipt is open finds the member's row taken and is refused. A line to an
// instance the liquidation closed (lists/LiquidatedInstances.h) stops the receipt.
#include <QString>

#include <optional>
#include <vector>

class Connection;

namespace cashdesk::window {
struct TransactionLine;
}

namespace cashdesk::apply::products {

struct ClosedInstanceCheck {
    bool ok = true;                  // false: a read failed, the engine's text in `error`
    QString error;
    std::optional<QString> refusal;  // the first closed line's message
};

ClosedInstanceCheck closedInstanceLines(Connection& c, const QString& member,
                                        const std::vector<window::TransactionLine>& lines);

}  // namespace cashdesk::apply::products
