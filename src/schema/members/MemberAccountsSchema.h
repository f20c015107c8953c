#pragma once
// A member's own rows: the bank accounts (asctasbanc) and the vehicles (asvehiasoc), and
// the list of banks for transfer files (babancostr, bank set-up) the accounts name. The
// column metadata is shared with the two screens, which type every value they write
// from it.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema {

// asctasbanc in insert order: the nine columns of every database, then the IBAN, the
// bank for transfer files and the IUC number, which older databases lack.
const std::vector<ColumnDef>& memberBankAccountColumns();
// asvehiasoc in insert order; member and plate are the key.
const std::vector<ColumnDef>& memberVehicleColumns();

// Members area: asctasbanc grown from the catalogues' stub into its whole record, the
// IBAN index of its uniqueness check, asvehiasoc, and babancostr (created or grown, as
// bank set-up may create it first).
std::vector<Step> memberAccountSteps();

}  // namespace schema
