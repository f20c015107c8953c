#include "BenefitPaymentsSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> benefitPaymentSteps() {
    // One row per payment of a benefit: the member paid, the amount, its status ("A"
    // active, "U" annulled), the bank document that pays it (the request, then its
    // cheque) and the cheque's journal entry.
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodibenef"), 10),
        bigWhole(QStringLiteral("nconsecpag")),
        text(QStringLiteral("cidasociad"), 20),
        amount(QStringLiteral("mmontoapli"), 18, 2),
        text(QStringLiteral("cstatusben"), 1, QStringLiteral("A")),
        text(QStringLiteral("cctabancar"), 20),
        text(QStringLiteral("ctipodocum"), 3),
        bigWhole(QStringLiteral("nnumdocume")),
        text(QStringLiteral("ctipasient"), 3),
        text(QStringLiteral("cnumasient"), 10),
    };
    return {
        ensureTable(QStringLiteral("asbenehist"), columns, {QStringLiteral("ccodibenef"), QStringLiteral("nconsecpag")}),
        // The annulment of a bank document marks its payments.
        ensureIndex(QStringLiteral("asbenehist_documento"), QStringLiteral("asbenehist"),
                    {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")}),
    };
}

}  // namespace schema
