#pragma once
// What new and modify open on the credit-line screen, on the view-model: after the
// blanket unlock, the fields each step locks or unlocks again.
#include "LineRules.h"

namespace line {

// A new line: every field open, then the steps of a new line.
void openForNew(LineView& view, const LineRuleEnv& env);
// Modify: every field open but the code, then the steps of modify.
void openForModify(LineView& view, const LineRuleEnv& env);

}  // namespace line
