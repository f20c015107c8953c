/*
 * Ensures asbanctran and then its index by member and liquidation consecutive, the pair that leads
 * to a payment request. No key is declared, so the table itself does not limit a liquidation to
 * one row.
 */
#include "LiquidationEntrySchema.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> liquidationEntrySteps() {
    return {
        ensureTable(QStringLiteral("asbanctran"),
                    {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cconsecliq"), 10),
                     text(QStringLiteral("cctabancar"), 35), bigWhole(QStringLiteral("nnumdocume")),
                     text(QStringLiteral("ctipodocum"), 3)}),
        ensureIndex(QStringLiteral("asbanctran_asociado"), QStringLiteral("asbanctran"),
                    {QStringLiteral("cidasociad"), QStringLiteral("cconsecliq")}),
    };
}

}  // namespace schema
