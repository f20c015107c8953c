#pragma once
// What a member's exit needs of the members area: the whole resignation and liquidation
// record ascopaliqu, keyed by member, kind ("RE" / "LF") and consecutive, since the two
// kinds are numbered apart; the exit columns of the member; the history copy of the
// member master ashmaestra; the policy products asprodliq; the single row of letter
// settings aspacartas; the geographic zones geografia; the frozen availability crcongedis;
// and the members' shares asacciones.
#include "schema/Schema.h"

#include <vector>

namespace schema {

std::vector<Step> resignationSteps();
// The one reason of leaving a database without any starts with (asmotivliq keeps the
// reasons and no screen of this system writes it), so a member can resign from the
// start; a database that has reasons keeps them as they are.
std::vector<Step> firstResignationReasonSteps();
// Creates ashmaestra with every column the member master has at that moment, plus its
// closing date dfeccierre, or adds to it the master's columns it lacks. A migration that
// gives asmaestras a column runs this step after it.
Step memberHistoryCopyStep();

}  // namespace schema
