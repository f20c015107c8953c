#pragma once
// What closing a liquidated member's file writes besides the liquidation record: the
// backup of his loan payroll items (planuenvtr, the columns of plenvitran), the items
// liquidated (crcredliqu), the history copy of the member documents (fahdocumen), the
// member's insurance policies and their inclusion/exclusion log (depolizsoc,
// deincexcpo) and the certificate tables whose member id an identity change carries
// (ivbeninver, ivhistcert, ivliquidac), each with the few columns this system uses.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> closingRecordSteps();

}  // namespace schema
