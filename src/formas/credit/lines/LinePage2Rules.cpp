// The rules of page 2 "Parámetros Varios": the checks on leaving its boxes, the
// dependencies between its controls, and the thresholds that follow their bases.
#include "LinePage2.h"

namespace line::various {

namespace {

QString k(const char* name) { return QString::fromLatin1(name); }

const char* const kNotBelowZero = "Valor no puede ser menor a cero";
const char* const kNotZeroOrBelow = "Valor no puede ser menor o igual a cero";
const char* const kNotAboveHundred = "Valor no puede ser mayor a cien";

bool negative(const LineView&, const Decimal& v) { return v < Decimal(); }
bool zeroOrBelow(const LineView&, const Decimal& v) { return v <= Decimal(); }
// An empty minimum counts as 0 and equal terms pass: with a minimum of 30, a maximum of 30 is
// accepted and 20 is refused.
bool belowMinimumTerm(const LineView& view, const Decimal& v) { return v < numberIn(view, k("nplaminfin")); }
bool aboveMaximumTerm(const LineView& view, const Decimal& v) {
    const Decimal maximum = numberIn(view, k("nplamaxfin"));
    // A maximum of 0 means none has been entered yet and sets no limit. Without this test a
    // minimum of 30 would be refused until the maximum was filled in; with a maximum of 360, 400
    // is refused.
    return maximum > Decimal() && v > maximum;
}
// No exception for 0 here, unlike the maximum term: while the maximum loan is empty, an amount
// above 0 is refused.
bool aboveMaximumLoan(const LineView& view, const Decimal& v) { return v > numberIn(view, k("nmontomaxi")); }
bool percentageBasis(const LineView& view, const char* basis) {
    const QString b = view.text(k(basis));
    return b == u"P" || b == u"S";
}
// The limit of 100 holds only where the value is a percentage: under "S" 100 passes and 100.01 is
// refused, while under "F" 120 days pass.
bool refinancingAboveHundred(const LineView& view, const Decimal& v) {
    return percentageBasis(view, "cbasecance") && v > Decimal(100);
}
bool newCreditsAboveHundred(const LineView& view, const Decimal& v) {
    return percentageBasis(view, "cbascancre") && v > Decimal(100);
}
bool aboveHundred(const LineView&, const Decimal& v) { return v > Decimal(100); }
bool belowMinimumGuarantors(const LineView& view, const Decimal& v) { return v < numberIn(view, k("nfiadorlin")); }

using Icon = Dialogs::Icon;

}  // namespace

// Gives the leave checks one kind of number to compare, whether the view holds a number or text.
// An emptied box therefore reads as 0, which zeroOrBelow() refuses and negative() lets through.
Decimal numberIn(const LineView& view, const QString& field) {
    const Value v = view.value(field);
    if (v.isNull()) return {};
    if (v.isNumeric()) return v.toDecimal();
    // Commas go before parsing because the masks use them to group thousands: "1,250.50" is read
    // as 1250.50.
    return Decimal::parse(v.toString().trimmed().remove(u',')).value_or(Decimal());
}

// For a box with two rows the simpler check comes first, so its message is the one shown when both
// would refuse. The rows ending in Decimal() put 0 back and release the focus: 150 in "nporaumcnt"
// brings the message and then 0.
const std::vector<LeaveCheckRow>& leaveChecks() {
    static const std::vector<LeaveCheckRow> rows = {
        {"nplamaxfin", zeroOrBelow, kNotZeroOrBelow},
        {"nplamaxfin", belowMinimumTerm, "Valor no puede ser menor al plazo en días mínimo aceptado"},
        {"nplaminfin", negative, kNotBelowZero},
        {"nplaminfin", aboveMaximumTerm, "Valor no puede ser mayor al plazo en días máximo aceptado"},
        {"nretiroefe", negative, kNotBelowZero},
        {"nretiroefe", aboveMaximumLoan, "Valor no puede ser mayor al monto máximo a prestar"},
        {"nnumcreaut", zeroOrBelow, kNotZeroOrBelow},
        {"nnumsolaut", zeroOrBelow, kNotZeroOrBelow},
        {"nvigensoli", zeroOrBelow, "El Valor mínimo permitido es 1"},
        {"nconsecsol", negative, kNotBelowZero},
        {"nconsecope", negative, kNotBelowZero},
        {"nanucrrapi", negative, kNotBelowZero},
        {"nanucrnorm", negative, kNotBelowZero},
        {"nmesantigu", negative, kNotBelowZero},
        {"nmesesrein", negative, kNotBelowZero},
        {"naplicance", negative, kNotBelowZero},
        {"naplicance", refinancingAboveHundred, kNotAboveHundred},
        {"naplcancre", negative, kNotBelowZero},
        {"naplcancre", newCreditsAboveHundred, kNotAboveHundred},
        {"ndiaperdon", negative, "Valor no puede ser menor  a cero", Icon::Exclamation, "Mensaje del Sistema", Decimal()},
        {"ndiasenfac", zeroOrBelow, kNotZeroOrBelow, Icon::Exclamation, "Mensaje del Sistema", Decimal()},
        {"nporcenfac", zeroOrBelow, kNotZeroOrBelow, Icon::Exclamation, "Mensaje del Sistema", Decimal()},
        {"nplazenfac", zeroOrBelow, kNotZeroOrBelow, Icon::Exclamation, "Mensaje del Sistema", Decimal()},
        {"nporaumcnt", zeroOrBelow, "Valor no puede ser menor o igual a 0.00", Icon::Exclamation, "Mensaje del Sistema",
         Decimal()},
        {"nporaumcnt", aboveHundred, "Valor no puede ser mayor a 100.00", Icon::Exclamation, "Mensaje del Sistema",
         Decimal()},
        {"nfiadormax", belowMinimumGuarantors,
         "La cantidad máxima de fiadores no puede ser menor a la mínima, por favor reintente", Icon::Information,
         "Mensaje del sistema"},
        {"ndiasntins", negative, "No se permiten valor negativos", Icon::Stop, "Mensaje"},
        {"nperdiarev", zeroOrBelow, kNotZeroOrBelow},
    };
    return rows;
}

void addLeaveChecks(LineRules& rules, const std::vector<LeaveCheckRow>& table) {
    for (const LeaveCheckRow& row : table) {
        // The rule keeps the address of the row and reads it at every leave, so the table must
        // outlive the rules and must not change after this call. The tables of this page meet this
        // by being static and constant.
        const LeaveCheckRow* r = &row;
        rules.onLeave(r->box, [r](LineRuleRun& run) {
            // The value is read when the box is left, not when the rule is added, and so are the
            // other columns that a check compares it with.
            if (!r->refused(run.view(), numberIn(run.view(), run.driver()))) return;
            run.message(QString::fromUtf8(r->message), QString::fromUtf8(r->title), r->icon);
            if (r->resetTo) run.reset(*r->resetTo);
            else run.keepFocus();
        });
    }
}

QString thresholdColumn(Threshold which) { return which == Threshold::Refinancing ? k("naplicance") : k("naplcancre"); }
// Gives "naplicance_caption" or "naplcancre_caption": a key of the view for display only, not
// among the columns placed on the page.
QString captionKey(Threshold which) { return thresholdColumn(which) + QStringLiteral("_caption"); }
QString basisColumn(Threshold which) { return which == Threshold::Refinancing ? k("cbasecance") : k("cbascancre"); }

// The test is by exclusion, so "F" and a code not foreseen here both count as days. An empty basis
// does not, which leaves the threshold with the percentage mask.
bool daysBasis(const QString& basis) {
    const QString b = basis.trimmed();
    return !b.isEmpty() && b != u"P" && b != u"S";
}

// Depends on nothing but its arguments, so the set-up, the rules and mirror() can each call it and
// get the same words. For new credits and "F" it gives the mask "99999" and the caption for days;
// for "P", "999.99" and the caption for percentages.
ThresholdLook thresholdLook(Threshold which, const QString& basis) {
    const QString b = basis.trimmed();
    const bool days = daysBasis(b);
    ThresholdLook look;
    look.mask = days ? k("99999") : k("999.99");
    if (which == Threshold::Refinancing) {
        look.tip = QStringLiteral("Porcentaje requerido de cancelación de los créditos actuales de este tipo para refundirlos.");
        // Only the refinancing threshold has separate words for a basis not yet set; for new
        // credits an empty basis shares the percentage caption.
        if (b.isEmpty()) look.caption = QStringLiteral("Porcentaje cancelación aceptable de créditos vigentes para realizar refundiciones");
        else if (days) look.caption = QStringLiteral("Plazo en días aceptado de créditos vigentes para otorgar nuevas refundiciones.");
        else look.caption = QStringLiteral("Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevas refundiciones");
        return look;
    }
    if (days) {
        look.caption = QStringLiteral("Plazo en días aceptado de créditos vigentes para otorgar nuevos creditos.");
        look.tip = QStringLiteral("Cantidad días entre la fecha de formalización y la fecha de la solicitud de crédito, para "
                                  "permitir generar solicitudes");
    } else {
        look.caption = QStringLiteral("Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos");
        look.tip = QStringLiteral("Porcentaje requerido de cancelación de los créditos actuales de este tipo para solicitar "
                                  "nuevos créditos.");
    }
    return look;
}

namespace {

// The caption a threshold reads is kept in the view, so it is known without the screen.
void switchThreshold(LineRuleRun& run, Threshold which) {
    // The rule is driven by the basis column, so run.text() is the code just set. Only the caption
    // is stored; the mask and the tooltip are brought up to date by mirror().
    run.force(captionKey(which), thresholdLook(which, run.text()).caption);
}

// The guarantor controls that the maximum of guarantors opens and closes.
void maximumOfGuarantors(LineRuleRun& run) {
    // An empty maximum reads as 0 and takes the closing path below.
    if (numberIn(run.view(), run.driver()) > Decimal()) {
        // Only these four boxes open here. The counts, "cinclsolic" and "ctipfianza" stay as they
        // are, since their own boxes open them through opens(): a maximum of 3 frees "cvalfianza",
        // and ticking that frees "ncanfianza".
        for (const char* f : {"cvalfianza", "cvalfiacru", "ccanatrfia", "cnorefufia"}) run.unlock(k(f));
        return;
    }
    // With no guarantors allowed, the ticks and counts that depend on them are cleared as well as
    // locked, so no closed control keeps a value the user can no longer reach, apart from the tick
    // named below.
    for (const char* f : {"cvalfianza", "cinclsolic", "ccanatrfia", "cnorefufia"}) run.tick(k(f), false);
    run.force(k("ncanfianza"), qint64(0));
    run.force(k("ncanfiacru"), qint64(0));
    // "Validar Fianzas Cruzadas" keeps its tick, locked with the others.
    for (const char* f : {"cvalfianza", "cinclsolic", "ccanatrfia", "cnorefufia", "ncanfianza", "ncanfiacru", "ctipfianza",
                          "cvalfiacru"})
        run.lock(k(f));
}

// A box that opens its dependants while ticked; `zeroed` are set to 0 when it clears.
void opens(LineRules& rules, const char* box, std::initializer_list<const char*> dependants, bool zeroed) {
    // The names are copied into a vector because the array behind an initializer_list ends with
    // the call, while the rule runs later. The pointers themselves stay valid, as the callers pass
    // literals.
    const std::vector<const char*> list(dependants);
    rules.onChange(box, [list, zeroed](LineRuleRun& run) {
        const bool on = run.ticked();
        for (const char* f : list) {
            run.setLocked(k(f), !on);
            // Runs only on clearing, so ticking a box never overwrites what its dependants hold.
            if (!on && zeroed) run.force(k(f), Decimal());
        }
    });
}

}  // namespace

void addRules(LineRules& rules) {
    // Added before the other rules, so that on leaving "nfiadormax" the comparison with the
    // minimum comes ahead of maximumOfGuarantors().
    addLeaveChecks(rules, leaveChecks());

    // Requests numbered by the line or by the global counters: one excludes the other,
    // and the line's own number is editable only while the line numbers its requests.
    rules.onChange("cincresoli", [](LineRuleRun& run) {
        // Ticking this box clears "cusarparam" and opens the line's number; clearing it ticks
        // "cusarparam" and closes the number, so one of the two is always chosen after a click.
        run.tick(k("cusarparam"), !run.ticked());
        run.setLocked(k("nconsecsol"), !run.ticked());
    });
    rules.onChange("cusarparam", [](LineRuleRun& run) {
        run.tick(k("cincresoli"), !run.ticked());
        // The reverse condition of the rule above, because this box stands for the global
        // counters: ticked means that the line's own number is closed.
        run.setLocked(k("nconsecsol"), run.ticked());
    });
    // The request number taken as the operation number leaves no operation counter.
    rules.onChange("cusanumsol", [](LineRuleRun& run) { run.setLocked(k("nconsecope"), run.ticked()); });
    // Every click on refinancing clears the automatic refinancing, open only while
    // refinancing is allowed.
    rules.onChange("cpermirefu", [](LineRuleRun& run) {
        run.tick(k("crefunpend"), false);
        run.setLocked(k("crefunpend"), !run.ticked());
    });
    // The cash desk's authorisation and page 3's transit draft go together.
    rules.onChange("cautoricaj", [](LineRuleRun& run) { run.tick(k("ctransagir"), run.ticked()); });
    rules.onLeave("nfiadormax", maximumOfGuarantors);
    // The count of guarantees is kept when the box is cleared and is there again if it is ticked
    // anew. Only a maximum of guarantors of 0 resets it.
    opens(rules, "cvalfianza", {"ncanfianza", "cinclsolic", "ctipfianza"}, false);
    opens(rules, "cvalfiacru", {"ncanfiacru"}, true);
    opens(rules, "cligabenef", {"ccodbenlig"}, false);
    // All three are set to 0 on clearing. Once the box is ticked again, their leave checks refuse
    // 0 with a message but let the user move on.
    opens(rules, "centregfac", {"ndiasenfac", "nporcenfac", "nplazenfac"}, true);
    opens(rules, "ctasarevsi", {"nperdiarev"}, true);

    // The thresholds follow their bases, whoever sets them; days for new credits chosen by
    // the user start from 0.
    rules.onSet("cbasecance", [](LineRuleRun& run) { switchThreshold(run, Threshold::Refinancing); });
    rules.onSet("cbascancre", [](LineRuleRun& run) { switchThreshold(run, Threshold::NewCredits); });
    // Kept apart from the rule above, which also runs when the program sets the basis: resetting
    // the value there would wipe the stored days of a line being loaded.
    rules.onChange("cbascancre", [](LineRuleRun& run) {
        // A percentage must not be taken over as days: 80 under "P" becomes 0 on choosing "F", not
        // 80 days. Choosing "P" or "S" leaves the value as it is.
        if (daysBasis(run.text())) run.force(k("naplcancre"), Decimal());
    });

    addPenaltyRules(rules);
}

}  // namespace line::various
