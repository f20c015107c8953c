#pragma once
// The projected plan of what the member still owes on a loan (the credit detail's view
// 13, met_cuadragridpagos), without widgets: the loan read, the start date (the
// paid-up-to date on a line with flexible dates), the payroll items pending or in
// transit taken off the balance and the term, the generator chosen per client with its
// sixteen arguments, and client 0354's amortisation. The generators show their own
// messages; the steps before them answer theirs.
#include "core/Decimal.h"
#include "services/Installation.h"
#include "services/loans/PaymentPlanGenerators.h"

#include <QString>

class Connection;

namespace inquiry::detail {

struct ProjectedPlanInputs {
    QString operation, memberId;
    Decimal approvedShown;        // the approved amount of the detail's header
    bool cambfec = false;         // prp_cambfec
};

struct PlanProjection {
    int result = 0;               // -1 after a failed read of the credit line
    QString message;              // the message of the step that ended the load
    QString title;
    bool stop = false;            // stop icon, otherwise information
    QString line;                 // prp_ccodigolin
    QString flexible = QStringLiteral("N");   // prp_cfechaflex
    bool risingGenerator = false; // met_genplanpago3 rather than met_genplanpago2
    bool generated = false;       // the generator ran
    loans::ExistingLoanInputs arguments;
    loans::GeneratedPlan plan;    // built: curplanpago and its totals
};

PlanProjection met_cuadragridpagos(Connection& c, const Installation& in, const ProjectedPlanInputs& inputs);

}  // namespace inquiry::detail
