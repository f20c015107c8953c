#pragma once
// The areas of the schema, one file each. Add an area's function here and to the list
// in Schema.cpp; its server routines to registerServerRoutines.
#include "Schema.h"

class ServerCatalog;

namespace schema {

// Users, menu options and rights, audit log, counters, company row, currencies and
// exchange rates.
Area generalArea();
void registerGeneralRoutines(ServerCatalog& catalog);

// The accounting parameters row, the company row's columns, the base-salary log, the
// chart's closing snapshots, account ranges and currency denominations.
Area accountingArea();

// Entry types with their counters, entry headers, the three line tables and the
// cost-centre records.
Area entriesArea();

// The chart of accounts, its preliminary copy and the records the chart reads: the
// previous chart, the tax-reconciliation switch and percentages, the cost directions.
Area chartArea();

// Banks, bank accounts, the accounts of each user and the sending formats.
Area banksArea();

// The member record.
Area membersArea();

// Accounting annexes: their headers, accounts and ranges.
Area annexesArea();

}  // namespace schema
