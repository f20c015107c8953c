#include "AvailabilitySchema.h"

#include "schema/ColumnDef.h"

namespace schema::credit {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

std::vector<Step> inquiryAvailabilitySteps() {
    return {
        // A global line computes the payment capacity with these instead of its own.
        addColumns(s("crparametr"), {flag(s("ccapacpago")), amount(s("nporccapag"), 11, 2)}),
        // One row per guarantor of a loan application.
        ensureTable(s("crgarfisol"), {text(s("cnumsolici"), 20), text(s("cidasociad"), 20)}, {s("cnumsolici"), s("cidasociad")}),
        ensureIndex(s("ix_crgarfisol_cidasociad"), s("crgarfisol"), {s("cidasociad")}),
    };
}

}  // namespace schema::credit
