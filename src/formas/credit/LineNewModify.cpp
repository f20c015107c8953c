/*
 * Unlocks the whole view first; modify then locks ccodigolin again, in that order.
 */
#include "LineNewModify.h"

namespace line {

void openForNew(LineView& view, const LineRuleEnv&) { view.lockAll(false); }

void openForModify(LineView& view, const LineRuleEnv&) {
    view.lockAll(false);
    view.setLocked(QStringLiteral("ccodigolin"), true);
}

}  // namespace line
