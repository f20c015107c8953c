/*
 * Finds the first receipt line that goes to a product instance closed by the member's liquidation.
 * The member's status is read under lock before the lines are looked at, and the lines are queried
 * only when that status is "L". The result has three outcomes: `ok` false for a failed read,
 * `refusal` set for a closed line, or neither when the receipt may go on.
 */
#include "ClosedInstances.h"

#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "formas/cashdesk/lists/LiquidatedInstances.h"

namespace cashdesk::apply::products {

ClosedInstanceCheck closedInstanceLines(Connection& c, const QString& member,
                                        const std::vector<window::TransactionLine>& lines) {
    ClosedInstanceCheck out;
    bool anyProduct = false;
    for (const window::TransactionLine& l : lines) anyProduct = anyProduct || l.ctipotrans.trimmed() == u"Productos";
    // Without a product line or a member, nothing is read and no lock is taken.
    if (!anyProduct || member.trimmed().isEmpty()) return out;
    const auto failed = [&] {
        out.ok = false;
        out.error = c.lastError();
        return out;
    };
    Cursor row;
    // The lock clause names the alias m, so the two must change together.
    if (!c.exec(QStringLiteral("SELECT m.cestasocio FROM asmaestras m WHERE m.cidasociad = ?") +
                    rowclaim::forUpdateOf(c, QStringLiteral("m")),
                {member.trimmed()}, &row))
        return failed();
    // A member not found is treated as not liquidated.
    if (row.isEmpty() || row.value(0, 0).toString().trimmed() != u"L") return out;
    for (const window::TransactionLine& l : lines) {
        if (l.ctipotrans.trimmed() != u"Productos") continue;
        Cursor closed;
        // closedByLiquidation builds its condition on the alias i, which dededucaso must keep
        // here.
        if (!c.exec(QStringLiteral("SELECT c.cdesdeducc FROM dededucaso i JOIN decdeducci c ON c.ccoddeducc = i.ccoddeducc"
                                   " WHERE i.cidasociad = ? AND i.ccoddeducc = ? AND i.cnumdeducc = ? AND ") +
                        lists::closedByLiquidation(QStringLiteral("i")),
                    {member.trimmed(), l.cproductos.trimmed(), l.cdocumento.trimmed()}, &closed))
            return failed();
        // No row means this instance does not stop the receipt, so the next line is tried.
        if (closed.isEmpty()) continue;
        out.refusal = lists::closedByLiquidationMessage(member, l.cproductos, l.cdocumento, closed.value(0, 0).toString());
        return out;
    }
    return out;
}

}  // namespace cashdesk::apply::products
