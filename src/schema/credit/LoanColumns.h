#pragma once
// The loan record (crprestamo) column by column, as the payroll, the member inquiry, the
// cash desk and the liquidation read and keep it; the closing snapshot (crhprestam)
// carries every column too. Loans are created outside the payroll; every amount is
// NOT NULL with a default of 0, so a reader never meets an empty amount.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// Every column of the loan in table order: the columns of the first stub (cnumoperac,
// cidasociad, ccodmoneda, nsaldoactu, cestadoope; the last two are not the loan's own
// figures, the balance is nsaldocred), those the credit catalogues added (cfrecupago,
// cstatuscre, ccodigoges, ccodigolin), then the rest of the record.
const std::vector<ColumnDef>& loanColumns();

// The steps that grow crprestamo and crhprestam into the record, give the credit
// parameters the date of the last revolving-interest run (dUltIntRev) and lay down the
// loan's agreed deductions (crcuotadeu), administrative arrangements (crarregadm) and
// their payment plans (crplanarre).
std::vector<Step> loanRecordSteps();
// The loan's columns added after the record was laid down (on both tables).
std::vector<Step> loanColumnsAddedSteps();

}  // namespace schema::credit
