#pragma once
// Four phases of one employer's payroll run, each inside the employer's transaction:
// verificaexiste clears what an earlier run of the same cut-off left untouched (before the
// interest, so that its items are not counted in transit), envioplanilla marks the items
// of excluded members as not sent and has each member's items written, actualizaprod adds
// the product items written to their instances' amounts in transit, and controlfases
// writes the cut-off header in state "TR". Each returns the run's flag; a failing one
// calls state.fail with the engine's text.
#include "PayrollRunState.h"

#include <functional>

class Connection;

namespace payroll::run {

class PayrollItemSteps;
class PayrollRunQuestions;

// verificaexiste: deletes the earlier run's untouched items of the cut-off (origin "T",
// status "T", nothing paid), only their charges, the summary and the header, and lowers
// the instances' amounts in transit by the product items deleted. Items already touched
// stay: their operations and instances go into state.keptOperations / keptInstances.
// With cgenerarpr "S" and cgenerarid "N", loan items of loans paid at the cash desk stay.
// The summary and the header of the cut-off go also when no item is left (the run writes
// them again). Client 0011 keeping the interest already calculated (prp_vlolskip) keeps
// every item.
bool verificaexiste(Connection& c, PayrollRunState& s, bool vlolskip, PayrollRunQuestions& q,
                    const std::function<void(const QString&)>& notice);

// envioplanilla: the employer's members of the payroll type; the items in transit or
// pending of excluded members marked "N"; the item steps for each member. `progress`
// answering false cancels.
bool envioplanilla(Connection& c, PayrollRunState& s, PayrollItemSteps& steps, PayrollRunQuestions& q,
                   const std::function<bool(int done, int total)>& progress);

// actualizaprod: every row of state.curupdprod raises its instance's nmtotransi and sets
// its dfecultenv, by one UPDATE ... FROM a staging table.
bool actualizaprod(Connection& c, PayrollRunState& s);

// controlfases: the cut-off header (PLPlaniApl) in state "TR".
bool controlfases(Connection& c, PayrollRunState& s, PayrollRunQuestions& q);

// Matches the payroll items (timestamps) of one day: "col >= ? AND col < ?".
Params dayOf(const QDate& d);

}  // namespace payroll::run
