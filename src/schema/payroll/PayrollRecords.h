#pragma once
// The payroll's records column by column: the payroll item (plenvitran), the charges of
// an item (plcargospc, in the binding table order), the guarantors of a loan
// (crgarafidu), the payroll parameters row (plparametr) and the payroll's other tables.
// The run, the cash desk, the liquidation and the inquiries type their values by these
// definitions (schema::toColumn). Codes "without value" are stored as the empty text.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::payroll {

// plenvitran: the 43 columns of an item. Its identifying columns (employer, payroll
// type, cut-off, member, operation or product and instance) are not a unique key: a
// borrower's agreed deduction sits beside the loan item of the same operation and
// cut-off, and a guarantor's item carries the borrower's operation.
const std::vector<ColumnDef>& payrollItemColumns();
// plcargospc: the 11 columns in table order (rows are copied in without naming them).
const std::vector<ColumnDef>& itemChargeColumns();
// crgarafidu: the guarantor's five payroll columns first, then those the inquiry, the
// cash desk, the liquidation and the statements read.
const std::vector<ColumnDef>& guarantorColumns();
// plparametr: the one row of payroll-projection parameters.
const std::vector<ColumnDef>& payrollParameterColumns();
// cagirotran: the draft in transit as the cash desk prepares it and the payroll annuls it.
const std::vector<ColumnDef>& draftColumns();
// catransfer: a member's incoming bank transfer, in table order.
const std::vector<ColumnDef>& transferColumns();

// cahgirotra: an applied draft, the draft's 47 columns in the history's own order.
const std::vector<ColumnDef>& draftHistoryColumns();
// cagirocarg, caasientos and cadetasien: a draft's charges, its prepared entry headers
// and their lines; their history tables (cahgirocar, cahasiento, cahdetasie) have the
// same columns in the same order.
const std::vector<ColumnDef>& draftChargeColumns();
const std::vector<ColumnDef>& draftEntryColumns();
const std::vector<ColumnDef>& draftEntryLineColumns();

// casaldopla: an item backed up under the receipt that changed it (cllavereci), then the
// item's columns in the backup's own order (the item's alias is not kept).
const std::vector<ColumnDef>& itemBackupColumns();
// cacargospc: an item's charge backed up under the receipt, then plcargospc's 11 columns.
const std::vector<ColumnDef>& itemChargeBackupColumns();
// crtransdvg: the accrued interest a receipt or a liquidation collected on a loan.
const std::vector<ColumnDef>& accruedCollectedColumns();

// The payroll area's first migration: every record above and the tables beside them,
// with their keys and indexes, and what the payroll reads of other areas' records where
// a column is missing.
std::vector<Step> payrollRecordSteps();
// The second: a draft's charges and prepared entry, and the history of applied drafts.
std::vector<Step> draftHistorySteps();
// The third: the backups of the items and charges a receipt settles, and the accrued
// interest it collects.
std::vector<Step> settlementBackupSteps();

}  // namespace schema::payroll
