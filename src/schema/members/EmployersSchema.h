#pragma once
// The employers, their payroll programs and the labour conditions (members area), and the
// general-parameters row with the two small lists that the member parameters offer
// (member-parameters area). The column metadata of the employer record is shared with
// the employer screen, which types every value it writes from it.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

namespace schema {

// asinttrab, every column in the order of the employer screen's column list: the 36 that
// every installation reads, then those some installations add (see the screen), then
// dfeincamfe, which no screen writes.
const std::vector<ColumnDef>& employerColumns();

// Members area: asinttrab, plformatos, asotrasins, ascondlabo, and the columns read here of
// tables that the member catalogues and other areas keep (astipoplan, ascondasoc,
// asformpago, intipclien); each table is created or grown, so the order in which the
// migrations of those areas run does not matter.
Migration employersMigration(int version);

// Member-parameters area: geparamgen with its one row, asdivision and ascondeleg.
Migration generalParametersMigration(int version);

}  // namespace schema
