#pragma once
// The steps of a loan line's posting that other processes provide, called by
// aplicar_creditos at their places: the settlement of the loan's payroll instalments and
// the new instalments, the loan's own update (with its journal lines) and its
// arrangements, the policy-charge payment of one installation, the member notices of
// drafts and the solidarity-fund split. Each answers true, or false with the reason in
// the context's `mensaje`.
//
// Every default refuses with a text of ours, so that a loan line is never posted by
// halves: the window joins the real processes when it builds the apply, and tests give
// fakes.
#include "LoanPostingContext.h"

#include <functional>

namespace cashdesk::apply::loans {

using LoanStep = std::function<bool(LoanPostingContext&)>;

struct LoanPostingSteps {
    LoanStep actualizar_planillas_cr;         // the instalments settled
    LoanStep crear_nuevas_planillas;          // the new instalments written
    LoanStep actualizar_prestamo;             // the loan updated, its journal lines gathered
    LoanStep actualizar_arreglo;              // the administrative arrangement paid
    LoanStep met_actualizarpagocargopoliza;   // client 0044: the policy charges paid
    LoanStep memberNotices;                   // prp_cusanotica "S": the draft's notices
    LoanStep solidarityFund;                  // client 0233: the interest's fund part
    // actualizar_prestamo writes the loan's in-transit totals the settlement left (with the
    // loan's own UPDATE where it can): the driver then does not write them before it.
    bool updateWritesTransitTotals = false;

    LoanPostingSteps();

    // The refusal of a step not joined.
    static QString notJoinedMessage(const QString& step);
};

}  // namespace cashdesk::apply::loans
