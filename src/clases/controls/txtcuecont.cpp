/*
 * Cuts the chart's mask to the box's length and rebuilds the typed account with that mask's
 * separators.
 */
#include "txtcuecont.h"

#include "core/Text.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

txtcuecont::txtcuecont(QWidget* parent) : txttexcarc(parent) {
    setMaxLength(kLength);
    applyChartMask();
}

void txtcuecont::applyChartMask() { setEntryMask(globals().vpbc_imputmasca.left(kLength)); }

QString txtcuecont::value() const {
    const QString typed = txttexcarc::value();
    // With no mask or no text there are no separators to rebuild.
    if (entryMask().isEmpty() || typed.isEmpty()) return typed;
    return text::rtrim(fun_actmascara(fun_elimascara(typed), entryMask()));
}
