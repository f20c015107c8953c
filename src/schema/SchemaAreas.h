#pragma once
// The areas of the schema, one file each. Add an area's function here and to the list
// in Schema.cpp; its server routines to registerServerRoutines.
#include "Schema.h"

#include <QDate>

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

// The accounting month and fiscal years a new installation starts with: the month of
// `workingDate`, in the fiscal year that holds it when that year closes in month
// `closingMonth` ("12" a calendar year), the budget in the same month and years.
struct FirstPeriod {
    QString cmesconact, ciniperiod, cfinperiod;
};
FirstPeriod firstPeriod(const QDate& workingDate, const QString& closingMonth);

// The chart of accounts, its preliminary copy and the records the chart reads: the
// previous chart, the tax-reconciliation switch and percentages, the cost directions.
Area chartArea();

// Banks, bank accounts, the accounts of each user and the sending formats.
Area banksArea();
void registerBankRoutines(ServerCatalog& catalog);

// The member record and the member catalogues (schema/members/).
Area membersArea();
// The members area's server procedures: who may see a confidential member.
void registerMemberRoutines(ServerCatalog& catalog);
// The resignation's procedures (members/ResignationRoutines.cpp).
void registerResignationRoutines(ServerCatalog& catalog);
void registerClosingRecordRoutines(ServerCatalog& catalog);
// The family report's beneficiary types and special beneficiaries (members/FamilyRoutines.cpp).
void registerFamilyRoutines(ServerCatalog& catalog);

// Accounting annexes: their headers, accounts and ranges.
Area annexesArea();

// Savings products, member product instances and their closing snapshots (as the
// accounting closings read them), and the product catalogue: movement types, allowed
// charges and movements, groups, charges, rate tiers, the products-area parameters row.
Area productsArea();
// The migration that grows the savings product record to its whole (savings/).
Migration productRecordMigration(int version);
// The products area's server procedures: the SINPE restriction of a product.
void registerProductRoutines(ServerCatalog& catalog);

// Loans and their closing snapshots (as the accounting closings read them), the credit
// parameters row as far as the payroll types read it; the credit catalogues and the
// records that name them.
Area creditArea();
// The credit area's server procedures: the column check of the credit-line screen.
void registerCreditRoutines(ServerCatalog& catalog);

// The cash-desk parameters row and the drafts in transit (as the closings read them);
// the cash-desk set-up from the second migration on (schema/cash/).
Area cashArea();

// Certificate parameters, movement types, certificates and coupons (as the closings read
// them).
Area certificatesArea();

// User-defined accounting periods and their years.
Area periodsArea();

// The member parameters row (asparamete).
Area memberParamsArea();

// The accounting area's server procedures: the base-salary log.
void registerAccountingRoutines(ServerCatalog& catalog);

// The budget as the accounting closings move it, its transactions and their document
// counter, and the recurring journal entries.
Area budgetArea();

// The payroll items and their charges, guarantors, the payroll parameters and the
// payroll's other tables (payroll/).
Area payrollArea();
// The payroll area's server routines: the count of a loan's payroll items.
void registerPayrollRoutines(ServerCatalog& catalog);

// What the account statement reads of the member record where it is missing: the
// member's statement columns, the sub-departments and the interest groups.
Area statementsArea();
void registerStatementsRoutines(ServerCatalog& catalog);

}  // namespace schema
