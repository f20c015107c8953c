#include "ChargeCollectionSchema.h"

#include "ChargeColumns.h"
#include "CollectionColumns.h"
#include "CreditCatalogues.h"

namespace schema::credit {

std::vector<Step> chargeCollectionSteps() {
    const ColumnDef charge = text(kChargeKey, kChargeKeyWidth);
    const ColumnDef action = text(kActionKey, 4);
    std::vector<Step> s = {
        ensureTable(kChargeTable, chargeColumnDefs(), {kChargeKey}),
        // The charges that vary by period and number of credits, and the disbursement
        // ranges of a charge, as far as the charge screen counts them; their own
        // maintenances complete them.
        ensureTable(QStringLiteral("crcargperi"), {charge}),
        ensureTable(QStringLiteral("crrangdese"), {charge}),
        pairTable(QStringLiteral("crcarapxli"), charge),
        ensureTable(kActionTable, actionColumns(), {kActionKey}),
        ensureTable(kActionChargeTable, actionChargeColumns(), {kActionKey, kChargeKey}),
        ensureTable(kActionRangeTable, actionRangeColumns(), {kActionKey, QStringLiteral("cnumerador")}),
        pairTable(QStringLiteral("crgestxlin"), action),
        addColumns(QStringLiteral("crprestamo"), {action}),
        addColumns(QStringLiteral("crhprestam"), {action}),
        // The daily closing switch (the charge screen's daily interest) and "Utiliza
        // Gestiones de Cobro de Crédito por Línea"; the credit parameters screen
        // completes the row, which a new installation already has.
        addColumns(QStringLiteral("crparametr"), {flag(QStringLiteral("cfechaflex")), flag(QStringLiteral("cgestixlin"))}),
        QStringLiteral("INSERT INTO crparametr (cfechaflex, cgestixlin) SELECT 'N', 'N'"
                       " WHERE NOT EXISTS (SELECT 1 FROM crparametr)"),
    };
    const std::pair<const char*, QString> lookups[] = {
        {"crcargperi", kChargeKey}, {"crrangdese", kChargeKey}, {"crcarapxli", kChargeKey},
        {"crgestxlin", kActionKey}, {"crprestamo", kActionKey}, {"crcodgesti", QStringLiteral("nnumcuoatr")},
    };
    for (const auto& [table, column] : lookups) s.push_back(lookupIndex(QString::fromLatin1(table), column));
    return s;
}

}  // namespace schema::credit
