#pragma once
// The breakdown of a cancellation projection's charges by charge code: an amount of
// charges is spread over the loan's charges and each share accumulated in the charge
// work set cur_cargos (met_distribuir_cargos_proy, and met_distibuir_cargos of client
// 0306).
//
// The payroll form spreads the amount over the pending charge detail (plcargospc) of one
// payroll instalment, row by row and in further passes while some is left; a charge the
// work set lacks is added from the catalogue. The work-set form spreads it over the work
// set by the charges' amounts of the period. Client 0306 writes the missing charge detail
// of the loan's payroll items first (code "0001"), in one statement and a transaction of
// its own, so it is there whole or not at all.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace loans {

// A row of cur_cargos.
struct ProjectionCharge {
    QString ccodigolin, ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable;
    Decimal nvalorporc;
    QString ccuentacon, ccapitaliz;
    Decimal nmontocarg;
    QString ccuotsobre;
    Decimal monto_cargo;    // the charge's amount of the period
    Decimal monto_aplica;   // the share assigned to it
    Decimal monto_dist;     // always 0
};
// cur_cargos from the charges of the period (fun_cargosperiodo's cur_cargosperi).
std::vector<ProjectionCharge> projectionChargesOf(const Cursor& cargosperi);

// A payroll instalment of the loan as fnc_calcmora builds it (cur_planillas).
struct PayrollInstalment {
    QString cidasociad, cinstuasoc, ctipoplani;
    QDate dfecinicor, dfechacort;
    QString cstatuspla;   // upper case
    Decimal nmtocargos, nmtomorato, nmtointere, nmtoamorti;
};
std::vector<PayrollInstalment> instalmentsOf(const Cursor& calcmora);

enum class DistributionForm { Payroll, WorkSet };

// The loan and the instalment a distribution works on.
struct DistributionContext {
    QString operation;
    QString line;                                   // the loan's credit line
    const std::vector<PayrollInstalment>* instalments = nullptr;   // cur_planillas
    size_t current = 0;                             // the instalment distributed
    // Where a failure's reason goes instead of a message box (the cashier window's
    // posting, inside the apply's transaction): null shows the message.
    QString* failure = nullptr;
};

// Both answer true when done or when there is nothing to do, false (after the message)
// when the projection must stop.
bool met_distribuir_cargos_proy(Connection& c, const Decimal& amount, DistributionForm form, const DistributionContext& ctx,
                                std::vector<ProjectionCharge>& charges);
bool met_distibuir_cargos(Connection& c, const Decimal& amount, DistributionForm form, const DistributionContext& ctx,
                          std::vector<ProjectionCharge>& charges);

// The work-set row of a charge code, added from the catalogue (crcodcargo) with the
// loan's credit line and no amounts when missing; null when the catalogue cannot be read.
// `known`: the code's catalogue row as the caller read it with its charge rows (its
// description, rules and account; a code the catalogue lacks with them empty), taken
// instead of reading the catalogue.
ProjectionCharge* chargeOf(Connection& c, const QString& code, const QString& line, std::vector<ProjectionCharge>& charges,
                           const ProjectionCharge* known = nullptr);

// A pending charge row of a payroll instalment (plcargospc), as a caller read it.
struct ChargeBalance {
    QString ccodigocar;
    Decimal nsaldocarg;
    const ProjectionCharge* definition = nullptr;   // its catalogue row, when read with it (chargeOf's `known`)
};
// The payroll form over charge rows the caller read already, in the caller's order (rows
// without a pending balance are passed over): true when done or the amount is not above
// 0; false when no row is pending or the catalogue cannot be read. The readers of this
// form order the rows by charge code.
bool distributeOverDetail(Connection& c, const Decimal& amount, const std::vector<ChargeBalance>& detail,
                          const DistributionContext& ctx, std::vector<ProjectionCharge>& charges);

// Client 0306's missing charge detail: one row (code "0001", origin "CR", the item's
// charges pending) per payroll item of the member and operation with charges above 0
// whose operation, payroll type and cut-off have no detail yet, items of every status;
// items sharing those three (and member and employer) give one row with their charges
// summed. False, with nothing written, when the statement fails.
bool insertMissingChargeDetail(Connection& c, const QString& memberId, const QString& operation);

// The work set as a cursor, for a grid.
Cursor projectionChargesCursor(const std::vector<ProjectionCharge>& charges);

}  // namespace loans
