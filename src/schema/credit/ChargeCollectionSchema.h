#pragma once
// The credit area's migration of the charges and the collection-management actions.
#include "schema/Schema.h"

#include <QString>
#include <vector>

namespace schema::credit {

// The charges (crcodcargo) with the two side tables the charge screen counts by charge
// (crcargperi, crrangdese) and the credit lines' charges (crcarapxli); the actions
// (crcodgesti) with their charges and ranges, the credit lines' actions (crgestxlin) and
// the action a loan is under; the two credit parameters these screens read, with the
// parameters' one row. The templates folder is the company row's crutaplant of the
// members' products schema.
std::vector<Step> chargeCollectionSteps();

}  // namespace schema::credit
