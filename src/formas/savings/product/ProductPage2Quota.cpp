// Page 2: the member's quota by amount or by percentage, which excludes the other and
// gives page 1's limits their captions (and, where percentages take decimals, their
// masks); the bounds of the quota boxes against page 1's limits; the admission fee; the
// percentage of the online channels (client 0156); the two other amounts of the group.
#include "ProductPage2Rules.h"

namespace {

// The multiple-quota controls are hidden as one group when the quota box is unticked; ticking it
// shows only chkmulticuota from this list.
const QStringList kMultiQuota{"chkmulticuota", "lblpoliza", "lblcuota", "txtmonto1", "txtmonto2",
                              "txtmonto3", "txtcuota1", "txtcuota2", "txtcuota3"};

}  // namespace

void ProductPage2Rules::limitMasks(bool decimals) {
    // The mask string is also parsed as the number passed along with it, so both forms are plain
    // digits without the thousands separators that the admission fee's mask has.
    const QString mask = decimals ? QStringLiteral("999999999.99") : QStringLiteral("999999999");
    for (const char* box : {"spnmtominimo", "spnmtomaximo"}) s().setMask(box, mask, Decimal::fromString(mask));
}

// Evaluated inside the click rule, so it follows the product code shown at that moment; both the
// client and the code have to match.
bool ProductPage2Rules::multiQuotaProduct() const { return client({"0008"}) && productCode() == QLatin1String("0013"); }

// Checks a quota box against page 1's limits. Only a negative value returns false, which keeps the
// focus; a value out of range is announced, replaced by a limit and accepted. A limit of zero
// counts as not set, so with both at zero any non-negative value passes.
bool ProductPage2Rules::bounds(const char* box, const BoundMessages& m) {
    const Decimal v = s().value(box).toDecimal();
    if (v < Decimal()) {
        say(QString::fromUtf8(m.negative), QString::fromUtf8(m.negativeTitle), Icon::Exclamation);
        return false;
    }
    const Decimal lo = s().value("spnmtominimo").toDecimal(), hi = s().value("spnmtomaximo").toDecimal();
    // The message comes first and the box is overwritten after it, so the user still sees the
    // typed value while reading why it changes.
    auto correct = [&](const char* text, const Decimal& to) {
        say(QString::fromUtf8(text), QString::fromUtf8(m.title), Icon::Stop);
        s().set(box, Value(to));
    };
    if (!lo.isZero() && !hi.isZero()) {
        // With both limits set, a value on either side goes to the maximum: with 100 and 500, both
        // 50 and 600 become 500. The limits themselves are accepted.
        if (v < lo || v > hi) correct(m.between, hi);
    } else if (!lo.isZero() && v < lo) {
        // With only a minimum the value rises to it: with 100, a typed 50 or an empty quota of 0
        // becomes 100. The member called above holds the text for a value that is too low.
        correct(m.above, lo);
    } else if (!hi.isZero() && v > hi) {
        correct(m.below, hi);
    }
    return true;
}

// Runs from the constructor, before attach receives the surface, so it only registers handlers;
// controls are read and written inside them, when they fire.
void ProductPage2Rules::quotaRules() {
    onClick("chkutilizacuota", [this] {
        const bool decimals = state().prp_cusdecimal;
        if (!s().ticked("chkutilizacuota")) {
            s().set("txtmtocuota", Value(Decimal()));
            s().setEditable("txtmtocuota", false);
            s().setShown("txtmtocuota", false);
            if (decimals) limitMasks(true);
            if (multiQuotaProduct()) s().setShown(kMultiQuota, false);
            return;
        }
        s().setCaption("spnmtominimo", QStringLiteral("Cuota mínima"));
        s().setCaption("spnmtomaximo", QStringLiteral("Cuota máxima"));
        s().setShown("txtmtocuota", true);
        s().setEditable("txtmtocuota", true);
        if (decimals) limitMasks(false);
        // A zero quota starts from the minimum: with a minimum of 2500 it becomes 2500, while a
        // quota already entered is kept and checked only on leaving its box.
        if (s().value("txtmtocuota").toDecimal().isZero()) s().set("txtmtocuota", Value(s().value("spnmtominimo").toDecimal()));
        s().focus("txtmtocuota");
        // Setting a tick from code does not run that box's click rule, so the percentage is
        // cleared and hidden here as well. The percentage rule does the same for the quota.
        s().tick("chkutilizaporcentaje", false);
        s().set("txtporcentaje", Value(Decimal()));
        s().setShown("txtporcentaje", false);
        if (multiQuotaProduct()) s().setShown("chkmulticuota", true);
        // Client 0287: the product of the savings by time percentage keeps its set-up there.
        if (state().prp_cahortiempo && productCode() == state().prp_ccodeductm)
            say(QStringLiteral("El ahorro posee parametrización en porcentaje por tiempos, por favor cambiar la misma "
                               "desde el formulario para hacer el cambio"),
                QStringLiteral("Mensaje"), Icon::Information);
    });

    onClick("chkutilizaporcentaje", [this] {
        const bool on = s().ticked("chkutilizaporcentaje");
        if (!on) {
            s().set("txtporcentaje", Value(Decimal()));
            s().setEditable("txtporcentaje", false);
            s().setShown("txtporcentaje", false);
        } else {
            s().setCaption("spnmtominimo", QStringLiteral("Porcentaje mínimo"));
            s().setCaption("spnmtomaximo", QStringLiteral("Porcentaje máximo"));
            s().setShown("txtporcentaje", true);
            s().setEditable("txtporcentaje", true);
            s().focus("txtporcentaje");
            s().tick("chkutilizacuota", false);
            s().set("txtmtocuota", Value(Decimal()));
            s().setShown("txtmtocuota", false);
        }
        // The tick itself chooses the mask: two decimals while the limits are percentages, whole
        // numbers once the box is off. This also covers the switch from quota to percentage, where
        // the quota's own rule does not run.
        if (state().prp_cusdecimal) limitMasks(on);
    });

    // These message sets are static because the leave handlers use them by reference long after
    // this method has returned.
    static const BoundMessages amount{"No se Permiten Valores en Negativo", "Mensaje del sistema",
                                      "LA CUOTA DEBE ESTAR ENTRE EL VALOR MINIMO Y MAXIMO PERMITIDOS",
                                      "LA CUOTA DEBE SER MAYOR AL VALOR MINIMO PERMITIDOS",
                                      "LA CUOTA DEBE SER MENOR AL VALOR MAXIMO PERMITIDOS", "Mensaje del sistema"};
    static const BoundMessages percentage{"No se permiten valores en negativo", "Mensaje del sistema",
                                          "El porcentaje definido debe estar entre el valor mínimo y máximo parametrizado.",
                                          "La cuota debe ser mayor al valor mínimo permitido.",
                                          "La cuota debe ser menor al valor máximo permitido.", "Mensaje de validación"};
    static const BoundMessages online{"No se Permiten Valores en Negativo", "Mensaje del sistema",
                                      "LA PORCENTAJE DEBE ESTAR ENTRE EL VALOR MINIMO Y MAXIMO PERMITIDOS",
                                      "LA CUOTA DEBE SER MAYOR AL VALOR MINIMO PERMITIDOS",
                                      "LA CUOTA DEBE SER MENOR AL VALOR MAXIMO PERMITIDOS", "Mensaje del sistema"};
    onLeave("txtmtocuota", [this] { return bounds("txtmtocuota", amount); });
    onLeave("txtnmaxporcen", [this] { return bounds("txtnmaxporcen", online); });
    onLeave("txtporcentaje", [this] {
        // The bounds come first because they can replace a zero. With a minimum of 5, a typed 0
        // becomes 5 and the box stays in use; with no minimum it remains 0 and, when
        // prp_cusaporcga is off, the percentage is hidden and unticked below.
        if (!bounds("txtporcentaje", percentage)) return false;
        if (!list().switches().prp_cusaporcga) {
            if (s().value("txtporcentaje").toDecimal().isZero()) {
                s().setShown("txtporcentaje", false);
                s().setEditable("txtporcentaje", false);
                s().tick("chkutilizaporcentaje", false);
            }
        } else if (!s().ticked("chkcporcegagl")) {
            // The box stays; without "Porcentaje para GL y GA" no percentage is written.
            s().tick("chkutilizaporcentaje", false);
            s().setLabelShown("txtporcentaje", false);
        }
        return true;
    });

    // Client 0156: the percentage of the online channels.
    onClick("chkcporcegagl", [this] {
        const bool on = s().ticked("chkcporcegagl");
        s().setEditable("txtnmaxporcen", on);
        if (!on) s().set("txtnmaxporcen", Value(Decimal()));
    });

    // The admission fee: an amount or a percentage (at most 100) with its movement type.
    onClick("chkcuotaadmision", [this] {
        const bool on = s().ticked("chkcuotaadmision");
        // The amount is zeroed before it is hidden; the fee's kind and its movement type are
        // hidden with their values untouched.
        if (!on) s().set("txtmtocuotaadmi", Value(Decimal()));
        s().setEditable("txtmtocuotaadmi", on);
        s().setShown({"opgcuotaadmi", "txtmtocuotaadmi", "cmbtipomovi"}, on);
    });
    onClick("opgcuotaadmi", [this] {
        // Button 2 is the percentage. Its mask still has room for 999.99, so the limit of 100 is
        // enforced when the box is left.
        s().setMask("txtmtocuotaadmi", s().button("opgcuotaadmi") == 2 ? QStringLiteral("999.99")
                                                                        : QStringLiteral("999,999,999.99"));
    });
    onLeave("txtmtocuotaadmi", [this] {
        if (!refuseNegative("txtmtocuotaadmi", QStringLiteral("No se Permiten Valores en Negativo"))) return false;
        // As a percentage, 150 is announced, becomes 100 and the focus may go; as an amount, 150
        // stays as typed.
        if (s().button("opgcuotaadmi") == 2 && s().value("txtmtocuotaadmi").toDecimal() > Decimal(100)) {
            say(QStringLiteral("UN PORCENTAJE NO PUEDE SER MAYOR A 100 !!!"), QStringLiteral("Error:"), Icon::Exclamation);
            s().set("txtmtocuotaadmi", Value(Decimal(100)));
        }
        return true;
    });

    onLeave("ncuotamini", [this] { return refuseNegative("ncuotamini", QStringLiteral("No se Permiten Valores en Negativo")); });
    // A salary percentage outside 0 to 100 becomes 0, silently.
    onLeave("nporccuota", [this] {
        const Decimal v = s().value("nporccuota").toDecimal();
        // Both ends are kept: 0 and 100 stay, while 100.01 and -5 become 0. The focus is never
        // held here, unlike in the boxes that refuse a negative.
        if (v < Decimal() || v > Decimal(100)) s().set("nporccuota", Value(Decimal()));
        return true;
    });
}
