#pragma once
// The server routines the statement formats of three clients call by name:
//
// FUN_COBROS_TraePlazoMensualCreditoAsoc_Filter (member, term, operation, closing date
// text or blank): one row, `NuevoPlazo`, the credit's term in months. The loan's days
// between instalments (`nfrecupago`: of crprestamo in the current period, of the closing
// snapshot crhprestam of that day in a history run) give its instalments a month: 4 for
// 7 days, 2 for 15, 1 for 30, so a weekly term of 48 is 12 months, the grouped statement
// multiplying the instalment by the same figure; any other length counts its days
// (term x days / 30, rounded up). A loan not found or without its days keeps the term.
//
// Fun_Sel_Estatus_Asociado_Key (member): one row, `cestatus`, "P" when the member has a
// loan with a balance that owes arrears (arrears amortisation, interest or insurance
// above 0), "A" otherwise.
//
// Usp_Sel_Cobros_CargaGrupMonExt_Filter ("S" or "N" for the local-currency option, the
// exchange-rate date as day/month/year text): one row, `cdescmonlo` the local currency's
// description (coparametr.cmonelocal in comoneda), `ctitmonloc` and `ctitmonext` the
// titles of the local-currency and the foreign-currency credit groups; with "S" the
// foreign title says the amounts are in the local currency at that date's rate.
//
// Each answers false with its reason when its arguments are missing or wrong, or its read
// fails.
class ServerCatalog;

namespace schema {

inline constexpr const char* kMonthlyTermFunction = "FUN_COBROS_TraePlazoMensualCreditoAsoc_Filter";
inline constexpr const char* kMemberStatusFunction = "Fun_Sel_Estatus_Asociado_Key";
inline constexpr const char* kForeignCreditGroupsProcedure = "Usp_Sel_Cobros_CargaGrupMonExt_Filter";

void registerStatementFormatRoutines(ServerCatalog& catalog);

}  // namespace schema
