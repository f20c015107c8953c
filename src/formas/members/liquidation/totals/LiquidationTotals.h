#pragma once
// The liquidation's totals and what they decide, as functions over the screen's context
// and pure rules, without a widget:
//   - met_calculacancelacion: the ticked products less their charges spread over the
//     member's credits in list order, each up to what it owes;
//   - the pay-out enabling rule: the options the labour condition allows while the
//     products less charges strictly exceed the credits, none otherwise;
//   - what setting the remainder does to the pay-out options (zero unticks and disables
//     them all; a negative remainder is shown as 0.00 except for client 0220; the
//     transit-account rule of 0220 and of an installation that liquidates against the
//     transit account; 0032 hides the account controls);
//   - client 0414's credits total with the resignation charges and its remainder.
#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/checks/LiquidationChecks.h"

#include "services/Installation.h"

#include <optional>

namespace members::liquidation {

// What a credit owes at liquidation (the amount the cancellation may take).
Decimal amountDue(const LiquidationLoan& loan, const Installation& in);

// Writes nmtocancel of every credit whose line has a priority (the others keep theirs and
// are not counted) and sets vpbn_totalcreditos. Sends nothing.
void met_calculacancelacion(LiquidationContext& ctx, const Installation& in);

// The remainder: (products − charges) − credits.
Decimal remainderOf(const LiquidationValues& v);

// The pay-out enabling rule with the totals as they stand.
PayoutOptions payoutEnabling(const LiquidationValues& v, const Installation& in);

// What setting the remainder box does.
struct RemainderEffect {
    Decimal shown;                 // the value the box shows (a negative one as 0.00, except for 0220)
    bool untickAll = true;         // the five options unticked, the bank-account list back to none
    bool disableAll = false;       // the six controls disabled too (a remainder of 0.00)
    bool hideRequestType = true;   // the request-type group hidden
    // The transit-account rule (0220, or liquidation against the transit account).
    bool transitRule = false;
    bool transitTicked = false;    // "Cuenta Transitoria" ticked and locked; "Producto", "Cuenta Contable", "Solicitud" disabled
    std::optional<bool> transitAccountShown;   // the transit-account box and its search shown or hidden
    bool transitAccountEditable = false;       // no account from the labour condition: the user enters it
    QString transitAccount;                    // the labour condition's account
    bool hideAccountControls = false;          // client 0032
};
// `labourConditionAccount` is the account of the member's labour condition (empty when
// it has none or could not be read); read only when the transit rule applies.
RemainderEffect remainderSet(const Decimal& value, const Installation& in, bool liquidatesAgainstTransit,
                             const QString& labourConditionAccount);

// Client 0414: the credits total (with the resignation charges while the select-all box is
// ticked and prp_marca holds) and the remainder, kept in vlcn_montocred and vlcn_montoso.
void totalsOf0414(LiquidationValues& v, const Decimal& resignationCharges, bool ticked, bool marked);

}  // namespace members::liquidation
