#pragma once
// The projection of a member's liquidation as the main form's "Proyección liquidación"
// button runs it, without a widget: the request type copied, the notice of active
// fixed-term certificates, the refusals (nothing to process, products below the credits,
// a surplus without a pay-out), the pay-out kind 1 when nothing is ticked, the accounts
// check and the posting in projection mode. The screen shows the summary only after a
// projection that went through: after a failed step it stays on the main form, so a firm
// run can never start from partial lines.
#include "formas/members/liquidation/checks/LiquidationChecks.h"

#include "formas/members/liquidation/LiquidationStep.h"

#include <functional>
#include <optional>

namespace members::liquidation {

struct ProjectionRequest {
    bool anyOptionTicked = false;   // "Solicitud", "Producto", the debit note, "Cuenta Contable", "Cuenta Transitoria"
    QString requestType = QStringLiteral(" ");   // "C", "T" or a blank (PayoutPanel::requestTypeCode)
    // The main form's totals boxes.
    Decimal productsBox, chargesBox, creditsBox;
};

struct ProjectionOutcome {
    std::optional<CheckRefusal> certificateNotice;   // shown first; never stops the projection
    std::optional<CheckRefusal> refusal;             // the press ends here, nothing computed
    bool posted = false;                             // the posting ran in projection mode
    bool showSummary = false;                        // the main form hidden, the summary shown
};

class LiquidationProjection : LiquidationStep {
public:
    LiquidationProjection(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate);

    // The posting in projection mode (met_generaliquidacion or its twin); answers whether it went through.
    std::function<bool()> post;
    // met_verificacuentas; by default LiquidationChecks.
    std::function<int(CheckRefusal*)> verifyAccounts;
    // Shows the certificate notice at its moment, before the projection (none: kept in the outcome only).
    std::function<void(const CheckRefusal&)> show;

    ProjectionOutcome project(const ProjectionRequest& r);
    std::optional<CheckRefusal> certificates();
};

}  // namespace members::liquidation
