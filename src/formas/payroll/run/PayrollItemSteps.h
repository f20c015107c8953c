#pragma once
// Where the payroll items are written: the steps of one employer's run that write the
// product and loan items of each member, the summary sent and the adjustments after a
// single-employer run. The run calls them inside the employer's transaction, in this
// order: beginMembers once, then for each member calculeproductos and calculecreditos,
// finishMembers once, then (after the products in transit) genera_plenviados, and
// adjustSingleEmployer when only one employer was chosen. Each answers false after
// calling state.fail(...) with its message; the run then rolls the employer back.
//
// The default does nothing and succeeds, so the run clears, calculates interest, marks
// and writes its header without items until the item steps plug in by deriving from it.
// A step writes product items into state.curupdprod (one row per item, productItemColumns)
// so that the run adds them to the instances' amounts in transit; it leaves out the
// operations and instances of state.keptOperations and state.keptInstances.
#include "PayrollRunState.h"

class Connection;

namespace payroll::run {

class PayrollRunQuestions;

class PayrollItemSteps {
public:
    virtual ~PayrollItemSteps() = default;
    // The employer's members (ASMaestras: ccondlabor, ccondasoci, cidasociad), for the
    // few grouped reads the item steps keep in maps for the whole employer.
    virtual bool beginMembers(Connection&, PayrollRunState&, const Cursor& /*members*/) { return true; }
    // The product items, then the loan items, of the current member of `members`.
    virtual bool calculeproductos(Connection&, PayrollRunState&, const Cursor& /*members*/) { return true; }
    virtual bool calculecreditos(Connection&, PayrollRunState&, const Cursor& /*members*/) { return true; }
    // After the last member: writes what was buffered.
    virtual bool finishMembers(Connection&, PayrollRunState&) { return true; }
    // The summary sent; the cut-off as yyyyMMdd.
    virtual bool genera_plenviados(Connection&, PayrollRunState&, const QString& /*cutOffDigits*/) { return true; }
    // The adjustments after the run of a single employer, before its new date is stored.
    virtual bool adjustSingleEmployer(Connection&, PayrollRunState&, PayrollRunQuestions&) { return true; }
};

}  // namespace payroll::run
