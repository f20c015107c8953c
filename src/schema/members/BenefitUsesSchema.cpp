#include "BenefitUsesSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

std::vector<Step> benefitUseSteps() {
    return {
        // A period of a benefit with the amount a member may use in it.
        ensureTable(s("asbeneperi"),
                    {text(s("ccodibenef"), 4), timestamp(s("diniperiod")), timestamp(s("dfinperiod")), amount(s("nmontobene"))}),
        ensureIndex(s("ix_asbeneperi_ccodibenef"), s("asbeneperi"), {s("ccodibenef"), s("diniperiod")}),
        // One use of a benefit by a member, charged to a loan, with its supplier.
        ensureTable(s("crmovibene"), {text(s("cnumoperac"), 20), timestamp(s("dfechamovi")), text(s("cnumrefere"), 10),
                                      amount(s("nmontoutil")), text(s("ccodprovee"), 10), text(s("ccodibenef"), 4),
                                      text(s("cidasociad"), 20)}),
        ensureIndex(s("ix_crmovibene_member"), s("crmovibene"), {s("cidasociad"), s("ccodibenef"), s("dfechamovi")}),
    };
}

}  // namespace schema
