// The credit area: the loan (crprestamo) and the snapshot of every loan that the credit
// closing takes (crhprestam), as far as the accounting closings read them; then the credit
// catalogues with the records that name them (credit/CreditCatalogues.cpp). The credit
// screens add their own columns to these tables in later versions of the area.
#include "ColumnDef.h"
#include "SchemaAreas.h"
#include "credit/ChargeCollectionSchema.h"
#include "credit/CreditParamSchema.h"
#include "credit/CreditCatalogues.h"
#include "credit/CustodyAvailabilitySchema.h"
#include "credit/LineRangeSchema.h"
#include "credit/GuaranteeSchema.h"
#include "credit/LineSchema.h"
#include "credit/LoanColumns.h"
#include "credit/AccruedInterestSchema.h"
#include "credit/ChargeTierSchema.h"
#include "credit/AvailabilitySchema.h"
#include "credit/LoanTransactionDates.h"
#include "credit/LoanDetailSchema.h"
#include "credit/LoanTransactionRecord.h"

namespace schema {

namespace {
// The loan's columns; the snapshot carries them all and its closing date.
QString loanColumns() {
    return QStringLiteral(
        " cnumoperac VARCHAR(20) NOT NULL,"
        " cidasociad VARCHAR(20) NOT NULL DEFAULT '',"
        " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '001',"
        " nsaldoactu NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " cestadoope VARCHAR(1) NOT NULL DEFAULT 'A'");
}
}  // namespace

Area creditArea() {
    Area a;
    a.name = QStringLiteral("credit");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE crprestamo (") + loanColumns() + QStringLiteral(", PRIMARY KEY (cnumoperac))"),
        QStringLiteral("CREATE TABLE crhprestam (") + loanColumns() +
            QStringLiteral(", dpercierre TIMESTAMP NOT NULL, PRIMARY KEY (cnumoperac, dpercierre))"),
    }});
    // What the payroll types read and guard: the credit parameters' two day-base switches
    // (cDiasHabil: "S" the interest of 15- and 30-day periods on a 365-day base is
    // computed on effective days; cCuotas365: "S" the 365-day base applies in payment
    // tables; both only in some databases, which the readers probe for) and the loan's
    // payment frequency, a payroll-type code. The credit parameters screen grows the row.
    a.migrations.push_back({2, {
        ensureTable(QStringLiteral("crparametr"), {flag(QStringLiteral("cDiasHabil")), flag(QStringLiteral("cCuotas365"))}),
        addColumns(QStringLiteral("crprestamo"), {text(QStringLiteral("cfrecupago"), 2)}),
    }});
    a.migrations.push_back({3, credit::catalogueSteps()});
    // The charges and the collection-management actions (credit/ChargeCollectionSchema.cpp).
    a.migrations.push_back({4, credit::chargeCollectionSteps()});
    // The whole credit parameters record and its lookups (credit/CreditParamSchema.cpp).
    a.migrations.push_back({5, credit::creditParamSteps()});
    // The credit-line record and the tables that name a line (credit/LineSchema.cpp).
    a.migrations.push_back({6, credit::creditLineSteps()});
    // Global availability, custody locations and financial operations, the loan-request
    // report's catalogue and look-ups (credit/CustodyAvailabilitySchema.cpp).
    a.migrations.push_back({7, credit::custodyAvailabilitySteps()});
    // The rate ranges and time increments of a line, the rate history
    // (credit/LineRangeSchema.cpp).
    a.migrations.push_back({8, credit::lineRangeSteps()});
    // Custody entities in full, guarantee documents of loans and external guarantee
    // documents (credit/GuaranteeSchema.cpp).
    a.migrations.push_back({9, credit::guaranteeSteps()});
    // The whole loan record and its snapshot, the last revolving-interest date, the agreed
    // deductions and the administrative arrangements with their plans
    // (credit/LoanColumns.cpp).
    a.migrations.push_back({10, credit::loanRecordSteps()});
    // The accrued interest of a loan per payroll cut-off (credit/AccruedInterestSchema.cpp).
    a.migrations.push_back({11, credit::accruedInterestSteps()});
    // One installation's charge tiers by loan amount (credit/ChargeTierSchema.cpp).
    a.migrations.push_back({12, credit::chargeTierSteps()});
    // Client 0035's control switch of the loan, read by the payroll's loan items.
    a.migrations.push_back({13, credit::loanColumnsAddedSteps()});
    // What the member inquiry's credit detail reads of a loan (credit/LoanDetailSchema.cpp).
    a.migrations.push_back({14, credit::loanDetailSteps()});
    // What the member inquiry's availability and guarantor lists read
    // (credit/AvailabilitySchema.cpp).
    a.migrations.push_back({15, credit::inquiryAvailabilitySteps()});
    // The loan transaction's member, posting time and payroll dates
    // (credit/LoanTransactionDates.cpp).
    a.migrations.push_back({17, credit::loanTransactionDateSteps()});
    // The loans of a member, as the member inquiry and the desk read them.
    a.migrations.push_back({18, {ensureIndex(QStringLiteral("crprestamo_asociado"), QStringLiteral("crprestamo"),
                                             {QStringLiteral("cidasociad")})}});
    // The liquidation log of loans that kept a balance when their member was liquidated in
    // firm: the cash desk asks whether the member has any row.
    a.migrations.push_back({19, {ensureTable(QStringLiteral("crrecaxliq"),
                                             {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cnumoperac"), 10),
                                              timestamp(QStringLiteral("dfechaliqu"))},
                                             {QStringLiteral("cidasociad"), QStringLiteral("cnumoperac")})}});
    // The loan's collection manager, which the desk copies into the loan transaction, on
    // the loan and its snapshot (credit/LoanColumns.cpp).
    a.migrations.push_back({20, credit::loanColumnsAddedSteps()});
    // The loan transaction's whole record as the cash desk writes it and the charges of
    // a draft applied at the desk (credit/LoanTransactionRecord.cpp).
    a.migrations.push_back({21, credit::loanTransactionRecordSteps()});
    // The loan's pending accrued interest, which a receipt's payment lowers, on the loan
    // and its snapshot (credit/LoanColumns.cpp).
    a.migrations.push_back({22, credit::loanColumnsAddedSteps()});
    // The revision history's rate code after the revision, what a rate revision adjusts
    // and the liquidation's consecutive; the loan's rate code (credit/LoanColumns.cpp).
    {
        std::vector<Step> steps = credit::loanColumnsAddedSteps();
        steps.push_back(addColumns(QStringLiteral("crhrevpres"),
                                   {text(QStringLiteral("ccoditaint"), 4), text(QStringLiteral("cajustarev"), 1),
                                    nullable(text(QStringLiteral("cconsectut"), 10))}));
        a.migrations.push_back({23, steps});
    }
    return a;
}

}  // namespace schema
