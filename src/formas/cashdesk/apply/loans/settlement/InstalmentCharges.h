#pragma once
// actualizar_plcargospc: what a loan payment does to the charge rows (plcargospc) of one
// payroll instalment, both ways.
//
// An existing instalment: the part of the payment given to its charges settles its
// pending rows in the settlement's one order (cut-off, then charge code, the order in
// which distribuir_cargos spreads the same part over cur_cargos), every row read visited
// once; the rows are changed in memory and written by the settlement in one statement.
// A new instalment: one row per period charge of cur_cargos, paid from what the charge
// spreading gave the charge and the earlier instalments did not take.
//
// Client 0295 capitalises every period charge visited (Usp_Gen_General_CapCargoPeriodo_Filter),
// client 0020 registers every charge applied (Usp_Ins_RegistroCargosAplicados_Filter).
#include "SettlementTypes.h"

#include "db/Cursor.h"
#include "services/loans/ProjectionCharges.h"

#include <vector>

class Connection;

namespace cashdesk::window {
struct NewInstalment;
}

namespace cashdesk::apply::loans::settlement {

// A charge row of an instalment, with the balance it had when it was read.
struct ChargeRow {
    QString cidasociad, cinstuasoc, ctipoplani;
    QDate dfechacort;
    QString ccodigocar, corigdeduc;
    Decimal nmtocargos, nsaldocarg, nultimpago;
    QString cnumoperac, ccodigener;
    Decimal balanceRead;
    bool visited = false;   // changed by this payment (written back by the settlement)
    // The charge's catalogue row (crcodcargo), read with the row; a code the catalogue
    // lacks has it empty, as chargeOf would add it.
    ::loans::ProjectionCharge definition;
};

// The loan's pending charge rows (balance above 0) of the member with their charges'
// catalogue rows, read once, ordered by cut-off and charge code. False with `mensaje` set
// to the server's text.
bool readLoanCharges(Connection& c, const QString& member, const QString& operation, std::vector<ChargeRow>* rows,
                     QString* mensaje);

// The rows of one instalment among the loan's (employer, payroll type and cut-off day).
std::vector<ChargeRow*> rowsOfInstalment(std::vector<ChargeRow>& rows, const QString& employer, const QString& payrollType,
                                         const QDate& cutoff);

// The rows as distribuir_cargos takes them.
std::vector<::loans::ChargeBalance> balancesOf(const std::vector<ChargeRow*>& rows);

// Flag false: `amount` (the instalment's charges paid, 0 allowed) over the instalment's
// pending rows. A charge missing from cur_cargos is added from the catalogue with the
// portion as its amount applied; every row's portion joins its charge's monto_dist.
// Amount 0 touches nothing; a positive amount with no row fails ("No existe el detalle
// de los cargos de la planilla que se debe aplicar.").
bool actualizar_plcargospc(Connection& c, const SettlementContext& ctx, const Decimal& amount, std::vector<ChargeRow*>& rows,
                           std::vector<::loans::ProjectionCharge>& cur_cargos, QString* mensaje);

// Flag true: the charge rows of a new instalment from cur_cargos (each charge whose
// amount of the period is not 0). Without prp_cvalidcarg the rows are appended to
// `inserts` (plcargospc's eleven columns) for the caller's one batch; with it each goes
// through USP_Gen_Cobros_IngreActuCargos_Filter at once.
bool actualizar_plcargospc(Connection& c, const SettlementContext& ctx, const window::NewInstalment& instalment,
                           std::vector<::loans::ProjectionCharge>& cur_cargos, std::vector<Params>* inserts,
                           QString* mensaje);

// plcargospc's columns in table order, for the batch of new rows.
QStringList chargeRowColumns();

// Writes back the visited rows in one UPDATE joining them as inline rows, each matched
// on the balance it was read with: a row changed or removed by another desk meanwhile
// fails.
bool writeChargeRows(Connection& c, const std::vector<ChargeRow>& rows, QString* mensaje);

}  // namespace cashdesk::apply::loans::settlement
