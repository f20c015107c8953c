#pragma once
// What it would take to cancel a loan at a date (met_proyeccancel, and met_proyeccancec of
// client 0306): the charges, default interest and current interest its payroll
// instalments still owe, the interest of the period, the charges of the period and the
// principal, with their total ("Monto Transacción").
//
// The payroll flag ("Considera planilla Tránsito") takes the instalments in transit as
// settled by the employer's deduction: only their amortisation comes off the balance.
// The principal is the loan's own balance (crprestamo.nsaldocred), in the loan's currency
// like the interest and the charges, whatever currency a panel shows. The figures are
// sums of the amounts as computed, never rounded again.
#include "ProjectionCharges.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace loans {

// The early-cancellation penalty procedure an installation may provide (not part of this
// system's catalogue): operation, total as text with four decimals, collection type "T";
// one row with cvalidapla and nmontoporc.
inline const QString kPenaltyProcedure = QStringLiteral("USP_SEL_CalculoPenalizaCobro_filter");

// prp_penalizacobro: client 0220 with the seven penalty columns of crcodline2.
bool penaltyApplies();

struct ProjectionInputs {
    QString memberId;
    QString operation;
    QDate date;                // D
    bool payrollFlag = false;  // P
    bool penalty = false;      // prp_penalizacobro
    QString ccuaetacob;        // prp_ccuaetacob (the interest of the period)
    QDate today;               // vpbdfechahoy; the server's date when null
};

// The form's six figures.
struct ProjectionFigures {
    Decimal cargos;            // "Cargos", the penalty included
    Decimal moratorios;        // "Intereses Moratorios"
    Decimal corrientes;        // "Intereses Corr Moratorios"
    Decimal periodo;           // "Intereses Período"
    Decimal amortizacion;      // "Amortización"
    Decimal total;             // "Monto Transacción"
};

// The row of curproyeccion.
struct ProjectionRow {
    QString cidasociad, cnombreaso, cnumoperac;
    Decimal nmtocargos, nmtointmor, nintercorr, nmtointper, nmtoamort;
    QDate dfechacanc;
    bool cplanilla = false;
};

struct ProjectionResult {
    std::optional<ProjectionFigures> figures;   // none when the projection stopped
    std::vector<ProjectionRow> curproyeccion;   // empty when it stopped
    std::vector<ProjectionCharge> charges;      // cur_cargos
};

ProjectionResult met_proyeccancel(Connection& c, const ProjectionInputs& in);
ProjectionResult met_proyeccancec(Connection& c, const ProjectionInputs& in);

// The row as a cursor (curproyeccion), for the print.
Cursor projectionCursor(const std::vector<ProjectionRow>& rows);

}  // namespace loans
