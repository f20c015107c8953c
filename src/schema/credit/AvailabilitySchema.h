#pragma once
// The credit area's migration of what the member inquiry's availability and guarantor
// lists read: the payment-capacity settings of the credit parameters that a line with
// global availability takes, and the guarantors named on loan applications in study.
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

std::vector<Step> inquiryAvailabilitySteps();

}  // namespace schema::credit
