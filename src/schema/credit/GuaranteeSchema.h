#pragma once
// The credit area's migration of guarantee custody: the custody entities in full (name,
// internal or external keeper, the two ledger accounts and the entry type), the guarantee
// documents of loans (one per operation number and owner) and the external guarantee
// documents, which belong to a member or to an entity and name no loan.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include <vector>

namespace schema::credit {

// crcodcusto: code (key), name, "I"/"E", debit and credit accounts, entry type.
const std::vector<ColumnDef>& custodyEntityColumns();
// crgarantia: the 22 columns the guarantee-document screen reads and writes, in its order,
// then the six further columns other readers use (left to their defaults by the screen).
const std::vector<ColumnDef>& guaranteeDocumentColumns();
// The first 22 of guaranteeDocumentColumns() by name.
const QStringList& guaranteeDocumentScreenColumns();
// crgaraexte: document number (key), owner kind, entity, name or description, member,
// guarantee type, value, dates and the description in two parts.
const std::vector<ColumnDef>& externalDocumentColumns();

std::vector<Step> guaranteeSteps();

}  // namespace schema::credit
