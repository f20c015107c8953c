#pragma once
// The external guarantor (crfiadexte): a guarantor of a loan who is not a member, named
// by a guarantee row whose ctipofiado is "E". No screen writes it.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> externalGuarantorSteps();

}  // namespace schema
