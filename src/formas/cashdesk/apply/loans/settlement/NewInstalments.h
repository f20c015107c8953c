#pragma once
// crear_nuevas_planillas: the payroll instalments a loan line pays in advance, prepared
// by the capture in cur_plenvitran_nuevo, inserted into plenvitran in one batch with
// their charge rows, inside the receipt's transaction.
#include "SettlementTypes.h"

#include "formas/cashdesk/capture/CaptureRecords.h"
#include "services/loans/ProjectionCharges.h"

#include <vector>

class Connection;

namespace cashdesk::apply::loans::settlement {

// fun_cenviaplani: whether the loan is sent to payroll, decided from its own instalments:
// the newest one (by cut-off) says so in cenviaplan; a loan without instalments is sent,
// as the instalments the window computes are. False also when the read fails.
bool fun_cenviaplani(Connection& c, const QString& operation);

// Inserts the rows of the line's operation (others are left for their own lines), in
// cursor order; each row's charges paid (totalcargo) are spread over the period's charges
// of cur_cargos and written as its charge rows. True also when no row is the line's;
// false with `mensaje` set.
bool crear_nuevas_planillas(Connection& c, const SettlementContext& ctx, const std::vector<window::NewInstalment>& cursor,
                            std::vector<::loans::ProjectionCharge>& cur_cargos, QString* mensaje);

}  // namespace cashdesk::apply::loans::settlement
