#pragma once
// The payments of members' benefits (asbenehist): created where benefits are paid,
// marked annulled when the bank document that paid them is annulled.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> benefitPaymentSteps();

}  // namespace schema
