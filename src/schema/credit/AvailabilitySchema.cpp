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
    };
}

}  // namespace schema::credit
