#pragma once
// The credit area's migration of global availability, custody locations, financial
// operations in custody and the report of loan requests: the product's percentage of
// global availability, the salary settings of the credit parameters, the custody entities,
// their locations and the operations kept there, the category catalogue the requests
// name, and the look-ups of the loan-request report on the history table.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// crcodubica: location code (key), description, custody entity.
const std::vector<ColumnDef>& locationColumns();
// cropefinan: operation number (key), custody entity, location, amount, description.
const std::vector<ColumnDef>& financialOperationColumns();

std::vector<Step> custodyAvailabilitySteps();

}  // namespace schema::credit
