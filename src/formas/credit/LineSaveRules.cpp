/*
 * Answers with the default verdict: save allowed, no messages to show.
 */
#include "LineSaveRules.h"

namespace line {

SaveVerdict validateSave(const LineView&, const LineRuleEnv&) { return {}; }

}  // namespace line
