#include "AccruedInterestSchema.h"

namespace schema::credit {

std::vector<Step> accruedInterestSteps() {
    const QString table = QStringLiteral("crinterdia");
    // The operation is as wide as the loan's key; the cut-off is stored at midnight.
    return {
        ensureTable(table, {text(QStringLiteral("cnumoperac"), 20), timestamp(QStringLiteral("dfechacort")),
                            amount(QStringLiteral("nmtointere"), 18, 2)}),
        ensureIndex(QStringLiteral("crinterdia_corte"), table, {QStringLiteral("cnumoperac"), QStringLiteral("dfechacort")}),
    };
}

}  // namespace schema::credit
