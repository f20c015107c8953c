#pragma once
// actualizar_planillas_cr: a loan line's four amounts (charges, arrears, interest,
// amortisation) applied to the loan's payroll instalments, oldest cut-off first, inside
// the receipt's transaction.
//
// The instalments (fnc_calcmora to the date) and their pending charge rows are read once
// per line and the pools are worked in memory; then, per loan, one INSERT ... SELECT backs
// the instalments of the cut-offs handled up into casaldopla and one their charges into
// cacargospc, and one UPDATE from a staging table writes the instalments and one the
// charge rows, each row matched on the status and balance it was read with: a row another
// desk settled meanwhile fails the receipt. So a loan of many instalments is settled in
// the statements of a loan of one. The procedures of the client variants run around those
// writes: the arrears payment before them, the others after, in instalment order.
#include "SettlementTypes.h"

#include "services/loans/ProjectionCharges.h"

#include <vector>

class Connection;

namespace cashdesk::apply::loans::settlement {

struct SettlementResult {
    Decimal accrued;         // accrued interest collected over the instalments
    int prpr_pendcancela = 0;// pending instalments settled in the descending-instalment mode, this line
    int handled = 0;         // instalments settled
};

// The texts of the consistency refusal.
QString inconsistentBalanceMessage();

// True when done (also for a loan without instalments); false with `mensaje` set.
// `cur_cargos` receives the charges paid per charge code (distribuir_cargos).
bool actualizar_planillas_cr(Connection& c, const SettlementContext& ctx, std::vector<::loans::ProjectionCharge>& cur_cargos,
                             SettlementResult* result, QString* mensaje);

// fnc_actugesti: the loan's collection management after a payment. No rule says what it
// changes, so it answers true and writes nothing.
bool fnc_actugesti(Connection& c, const QString& member, const QString& operation);

}  // namespace cashdesk::apply::loans::settlement
