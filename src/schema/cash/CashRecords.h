#pragma once
// The records of the cash-desk area described column by column, in table order: what the
// cash-desk screens read, default and type their values by (schema::toColumn), and the
// DDL of the area's second migration.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::cash {

// cadefcajas: the nineteen columns of the desk screen's list, the client and probed
// columns it appends (cutilmoned, ccodmoneda, cusefechas, cusefechpr), then the columns
// the sign-in and the cashier window keep (cocupacion "D" free, ccodigousu, dfeccierre).
const std::vector<ColumnDef>& deskColumns();
// camonecaja: a desk's currency with its limits, fund and accounts, in insert order.
const std::vector<ColumnDef>& deskCurrencyColumns();
// causuarios: a cash-desk user, in insert order; the password column holds a hash.
const std::vector<ColumnDef>& cashierColumns();
// caconcextr: an extraordinary cash concept, in the order its screen reads and inserts.
const std::vector<ColumnDef>& extraordinaryConceptColumns();
// caformapag: the forms of payment.
const std::vector<ColumnDef>& paymentFormColumns();
// caparametr: the one row of cash parameters, in the order of its screen's column list
// (the first migration's nidparamet and dproxcierr stand before them).
const std::vector<ColumnDef>& cashParameterColumns();
// cainstbanc: the banks whose documents the desks accept, in the order the screen writes.
const std::vector<ColumnDef>& deskBankColumns();
// caretiross and caautoreti: the persons authorised to withdraw for a member and their
// authorisations on the member's product instances.
const std::vector<ColumnDef>& authorisedPersonColumns();
const std::vector<ColumnDef>& withdrawalAuthorisationColumns();
// caperireti, caefectran, casistexte.
const std::vector<ColumnDef>& withdrawalPeriodColumns();
const std::vector<ColumnDef>& transitAccountColumns();
const std::vector<ColumnDef>& externalSystemColumns();
// catipoabon: the payment types of credit transactions (only read by the cash desk).
const std::vector<ColumnDef>& paymentTypeColumns();

// One pair table (item code, holder code) of the desk's and the cashier's assignments.
struct PairTable {
    const char* table;
    const char* first;   // the column that comes first in the table
    const char* second;
};
// causrxcaja, caprodxcaj, calinxcaja, cadeusuabo, caderconce, caderconex, cadertipmo,
// cainstxcaj.
const std::vector<PairTable>& assignmentTables();

// The steps of the area's second migration (CashSetupSchema.cpp).
std::vector<Step> cashSetupSteps();

// casaldocaj: one balance row per desk and currency; capagotran: a receipt's forms of
// payment in table order; separametr: the one row of invoice-discount parameters.
const std::vector<ColumnDef>& deskBalanceColumns();
const std::vector<ColumnDef>& receiptPaymentColumns();
const std::vector<ColumnDef>& discountParameterColumns();
// The steps of the area's third migration: the cashier window's records (CashWindowSchema.cpp).
std::vector<Step> cashWindowSteps();
// The fourth: the members' pending extraordinary charges (caextraxso).
std::vector<Step> pendingChargeSteps();

// The fifth migration: what the applying of a receipt writes (CashWindowSchema.cpp).
std::vector<Step> receiptApplySteps();
// The sixth: the desk's cards per bank and card kind (CashWindowSchema.cpp).
std::vector<Step> cardBankSteps();
// The seventh: the invoice-discount batches and their invoices, the retention log per
// invoice and the debit notes registered under a receipt of a desk.
std::vector<Step> invoiceDiscountSteps();
// The eighth: the payroll instalments prepared with a draft in transit (cagiroplan), the
// credit lines whose payments send a voucher by e-mail (caparlinot) and the credit line's
// modality the drafts list reads.
std::vector<Step> draftPlanSteps();

// The ninth: the deposit header's history (cahencadep) and the deposit lines (cadetadepo).
std::vector<Step> bankDepositSteps();

// The tenth: the savings alerts' opt-out list (asnocorreo) and the notices' outcomes
// (canotienvi).
std::vector<Step> noticeSteps();

// The thirteenth: the closing's period, user and cash count kept in the balance history
// (DeskClosingSchema.cpp).
std::vector<Step> deskClosingSteps();

// seregiscxp: a payable for a refund of discount commission, in insert order.
const std::vector<ColumnDef>& discountPayableColumns();
// The eleventh: the invoice-discount payment's payables, the discount documents and refund
// notes it stamps, and the retention liquidations with their lines.
std::vector<Step> invoiceDiscountPaymentSteps();
// The twelfth: the payment types of credits that the system handles by code (PaymentTypes.cpp).
std::vector<Step> paymentTypeSteps();

// The fourteenth: the moves of a desk's cash and documents (catraslado, one row per move,
// numbered by nidtrasla) to the in-transit account or to a dry desk, and the documents
// each move carries (catrasdocu, by the key of their form of payment).
std::vector<Step> deskMoveSteps();

}  // namespace schema::cash
