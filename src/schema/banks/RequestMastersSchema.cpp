// The records of other applications that a payment request's beneficiary may be linked
// to, as far as the request screen reads them: the employees' bank accounts and the
// discount clients with their bank. Only the columns the request's transfer check reads;
// the applications that own them keep the rest.
#include "BankRecords.h"

namespace schema {

std::vector<Step> requestMasterSteps() {
    return {
        // An employee's bank accounts: the bank is a member-bank code (asinstbanc.ccodbanca).
        ensureTable(QStringLiteral("rhctasbanc"),
                    {text(QStringLiteral("ccodperson"), 20), text(QStringLiteral("ccodibanca"), 4),
                     flag(QStringLiteral("ccuentadef"))}),
        ensureIndex(QStringLiteral("rhctasbanc_persona"), QStringLiteral("rhctasbanc"), {QStringLiteral("ccodperson")}),
        // A discount client and its bank, a member-bank code.
        ensureTable(QStringLiteral("seproveedo"), {text(QStringLiteral("ccodprovee"), 20), text(QStringLiteral("ccodibanca"), 4)},
                    {QStringLiteral("ccodprovee")}),
    };
}

}  // namespace schema
