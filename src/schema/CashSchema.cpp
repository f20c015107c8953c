// The cash-desk area, as far as the accounting closings read it: the one row of cash-desk
// parameters (caparametr) with the next day of the general closing, and the drafts in
// transit (cagirotran). From the second migration on, the cash-desk set-up's records
// (src/schema/cash/).
#include "SchemaAreas.h"
#include "cash/CashRecords.h"

namespace schema {

Area cashArea() {
    Area a;
    a.name = QStringLiteral("cash");
    a.migrations.push_back({1, {
        // Null, or a day of 1900: the general closing has never run.
        QStringLiteral("CREATE TABLE caparametr ("
                       " nidparamet INTEGER PRIMARY KEY,"
                       " dproxcierr TIMESTAMP)"),
        QStringLiteral("CREATE TABLE cagirotran ("
                       " nidgirotra {{ID}},"
                       " cmovianula VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " corigenmov VARCHAR(1) NOT NULL DEFAULT '',"
                       " corigdeduc VARCHAR(2) NOT NULL DEFAULT '',"
                       " ccodconcep VARCHAR(4) NOT NULL DEFAULT '',"
                       " nmontogiro NUMERIC(18,2) NOT NULL DEFAULT 0)"),
    }});
    a.migrations.push_back({2, cash::cashSetupSteps()});
    a.migrations.push_back({3, cash::cashWindowSteps()});
    a.migrations.push_back({4, cash::pendingChargeSteps()});
    a.migrations.push_back({5, cash::receiptApplySteps()});
    a.migrations.push_back({6, cash::cardBankSteps()});
    a.migrations.push_back({7, cash::invoiceDiscountSteps()});
    a.migrations.push_back({8, cash::draftPlanSteps()});
    a.migrations.push_back({9, cash::bankDepositSteps()});
    a.migrations.push_back({10, cash::noticeSteps()});
    a.migrations.push_back({11, cash::invoiceDiscountPaymentSteps()});
    a.migrations.push_back({12, cash::paymentTypeSteps()});
    a.migrations.push_back({13, cash::deskClosingSteps()});
    a.migrations.push_back({14, cash::deskMoveSteps()});
    return a;
}

}  // namespace schema
