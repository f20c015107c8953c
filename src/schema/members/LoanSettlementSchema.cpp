/*
 * Ensures two tables for loan settlement. croperades is keyed by the loan alone, so a loan
 * registered under one liquidation cannot be inserted again under another consecutive.
 */
#include "LoanSettlementSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

std::vector<Step> loanSettlementSteps() {
    return {
        ensureTable(s("croperades"), {text(s("cconsecliq"), 10), text(s("cnumoperac"), 20)}, {s("cnumoperac")}),
        ensureTable(s("crinctliqf"), {text(s("clineaorig"), 10), text(s("clineadest"), 10), nullable(timestamp(s("dfechainic"))),
                                      nullable(timestamp(s("dfechafina"))), amount(s("nincremtas"))}),
    };
}

}  // namespace schema
