// Page 1: a product accumulates quotas, is a policy, or neither. Only an accumulating
// product that is no policy keeps the options the options lock (met_desactiradios)
// names: moving into the policy or the neither state clears and locks them, moving back
// only unlocks them. The lock changes values and states only; it runs no click rule.
#include "ProductPage1Rules.h"

#include "ProductRadios.h"

void ProductPage1Rules::accumulationRules() {
    onClick("chkacumulacuota", [this] {
        const bool on = s().ticked("chkacumulacuota");
        if (on) {
            s().tick("chkpoliza", false);
            met_desactiradios(s(), 1);
            if (!s().ticked("chkintereses")) s().setEditable({"chkcapitaliza", "chkcnocuonoin"}, false);
            s().setEditable("chkegresos", true);
            s().setEditable("cutilfactu", false);
        } else {
            met_desactiradios(s(), 2);
            s().setEditable({"chkegresos", "cutilfactu"}, false);
            s().setEditable("chkingresos", true);
            s().tick("chkinteres", false);
        }
        // "Valida en liquidación" is the opposite of accumulating, in value and state.
        s().tick("chkvalidaliqui", !on);
        s().setEditable("chkvalidaliqui", !on);
    });

    onClick("chkpoliza", [this] {
        if (s().ticked("chkpoliza")) {
            s().tick("chkacumulacuota", false);
            s().setEditable("chkacumulacuota", false);
            met_desactiradios(s(), 2);
            s().setShown("txtmtopoliza", true);
            s().setEditable("txtmtopoliza", true);
            s().focus("txtmtopoliza");
            return;
        }
        s().set("txtmtopoliza", Value(Decimal()));
        s().setEditable("txtmtopoliza", false);
        s().setShown("txtmtopoliza", false);
        s().setEditable("chkacumulacuota", true);
        met_desactiradios(s(), 1);
        // Ticking the policy unticked accumulation: the options stay locked until the
        // user ticks "Acumula cuota".
        if (!s().ticked("chkacumulacuota")) met_desactiradios(s(), 2);
    });

    // A policy amount left at zero undoes the policy and unlocks the options, whether or
    // not the product accumulates.
    onLeave("txtmtopoliza", [this] {
        if (!refuseNegative("txtmtopoliza", QStringLiteral("No se Permiten Valores en Negativo"))) return false;
        if (!s().value("txtmtopoliza").toDecimal().isZero()) return true;
        s().setShown("txtmtopoliza", false);
        s().setEditable("txtmtopoliza", false);
        s().tick("chkpoliza", false);
        s().setEditable("chkacumulacuota", true);
        met_desactiradios(s(), 1);
        return true;
    });
}
