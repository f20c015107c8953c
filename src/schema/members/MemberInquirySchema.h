#pragma once
// The rows the member inquiry reads besides the member record: the liquidation motives
// (asmotivliq), the members' notes (dedenotaso), the resignation and liquidation records
// (ascopaliqu, with the columns the inquiry reads where the exit area has not made it
// yet), the credit restrictions (crrestricc), the NPS ratings (asasocinps), the
// indebtedness parameters (deparaende), the inquiry statistics (asesconpau) and the index
// by which the inquiry log reads the audit table.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> memberInquirySteps();

}  // namespace schema
