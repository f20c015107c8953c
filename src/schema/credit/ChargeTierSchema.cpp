#include "ChargeTierSchema.h"

namespace schema::credit {

std::vector<Step> chargeTierSteps() {
    const QString table = QStringLiteral("crcargoesc");
    return {
        ensureTable(table, {text(QStringLiteral("ccodigocar"), 4), amount(QStringLiteral("nporcentaj"), 11, 6),
                            amount(QStringLiteral("nmontoinic"), 18, 2), amount(QStringLiteral("nmontofini"), 18, 2)}),
        ensureIndex(QStringLiteral("crcargoesc_cargo"), table, {QStringLiteral("ccodigocar"), QStringLiteral("nmontoinic")}),
    };
}

}  // namespace schema::credit
