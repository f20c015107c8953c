#pragma once
// The records of the credit catalogues, as column metadata: the DDL of the credit area's
// catalogue migration and the typing of the screens that maintain them come from here.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// Credit transaction concepts (crconcepto, key ccodconcep).
const std::vector<ColumnDef>& conceptColumns();
// Guarantee types (crcodgaran, key ccodigogar).
const std::vector<ColumnDef>& guaranteeTypeColumns();
// Credit levels, the groups of analysts (crcodorgan, key ccodigorga).
const std::vector<ColumnDef>& levelColumns();
// Requirements (crcodrequi, key ccodigoreq), the two client columns included.
const std::vector<ColumnDef>& requirementColumns();
// Sources of funds (crfuenrecu, key ccodifuent) with the twelve assigned and twelve used
// amounts of the calendar months.
const std::vector<ColumnDef>& fundSourceColumns();
// Credit statuses (crstatcred, key cstatuscre).
const std::vector<ColumnDef>& statusColumns();
// Credit-line groups (crclasilin, key ccodiclasi).
const std::vector<ColumnDef>& lineGroupColumns();
// Loan requests (crsolicred) and their history copy (crhsolicre), as the screens read them.
const std::vector<ColumnDef>& loanRequestColumns();

// A record that names a catalogue item by credit line (ccodigolin and the item), as a
// stub of the columns the delete rules read; its own area completes it.
Step pairTable(const QString& table, const ColumnDef& item);
// The index of a look-up by one column, named ix_<table>_<column>.
Step lookupIndex(const QString& table, const QString& column);

// The steps of the catalogue migration: the catalogues, the records that name them (as far
// as the catalogues' delete rules read them) and the indexes of those look-ups.
std::vector<Step> catalogueSteps();

}  // namespace schema::credit
