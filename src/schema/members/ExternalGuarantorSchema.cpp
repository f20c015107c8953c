/*
 * Supplies one step for crfiadexte, keyed by cidasociad, so an id can carry only one name.
 */
#include "ExternalGuarantorSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> externalGuarantorSteps() {
    return {ensureTable(QStringLiteral("crfiadexte"),
                        {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cnombreaso"), 60)},
                        {QStringLiteral("cidasociad")})};
}

}  // namespace schema
