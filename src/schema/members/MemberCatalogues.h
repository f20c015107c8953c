#pragma once
// The member catalogues of the members area and the tables their delete checks read.
#include "schema/Schema.h"

#include <vector>

namespace schema {

// The steps of the members area that create the small catalogues (civil states, payment
// forms, professions, member banks, the shared code table, relationships, delivery forms,
// account types, identity types, nationalities, payroll types, member conditions), the
// family members and beneficiaries, the stub of the members' bank accounts, the read-only
// lists of the tax authority's identity types and of the countries of origin, and the
// code columns of the member record that the delete checks read.
std::vector<Step> memberCatalogueSteps();

}  // namespace schema
