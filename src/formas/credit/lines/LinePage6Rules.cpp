// The rules of page 6: global availability against availability per product, the payment
// capacity, the check boxes that open a value, the rate by availability against the rate
// by product, the payment day asked from the user, and the checks on leaving its boxes.
#include "LineChecks.h"
#include "LineNewModify.h"
#include "LinePage6.h"
#include "LineRecord.h"

#include "services/SqlErrors.h"

namespace line {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Text that does not parse counts as 0. A check for "below zero" therefore lets it pass, while
// nmontomaxi, which must be above zero, refuses it.
Decimal numberOf(const Value& v) {
    if (v.isNumeric()) return v.toDecimal();
    return Decimal::parse(v.toString().trimmed()).value_or(Decimal());
}

// The upper bound of the percentages. It is compared with "greater than", so 100 itself is
// accepted.
const Decimal kHundred = Decimal(100);

// The page-1 options that a payment day asked from the user locks.
QStringList paymentDayFields() {
    // Taken from the conditions themselves, so the options that are checked are also the ones that
    // are locked and reopened. A condition added to the table is covered in all three places.
    QStringList out;
    for (const PaymentDayCondition& c : paymentDayConditions()) out << c.field;
    return out;
}

// Global availability: a line has it or availability per product, never both.
void globalAvailability(LineRuleRun& r) {
    const QString seniority = s("cantiasoci"), partial = s("cdispfiado");
    // The state of the two dependent options while the line is not global: cantiasoci cleared and
    // locked, cdispfiado open but cleared. It is shared by a plain untick and by a tick that is
    // turned down.
    auto unticked = [&] {
        r.tick(seniority, false);
        r.lock(seniority);
        r.unlock(partial);
        r.tick(partial, false);
    };
    if (!r.ticked()) {
        unticked();
        return;
    }
    r.unlock(seniority);
    // Three outcomes: false when the line has no rows in crdispxlin, true when it has, and empty
    // when the read failed. It starts as false, so without a connection the tick is accepted
    // unchecked.
    std::optional<bool> perProduct = false;
    if (r.env().db) perProduct = lineHasRows(*r.env().db, s("crdispxlin"), r.text(s("ccodigolin")));
    if (!perProduct || *perProduct) {
        // A failed read cannot tell: the line is not left global and per product at once.
        if (perProduct) r.message(kPerProductAvailability, kGlobalAvailabilityTitle, Dialogs::Icon::Information);
        else r.message(sqlErrorMessage(*r.env().db), kGlobalAvailabilityTitle, Dialogs::Icon::Stop);
        // The tick is taken back, and the dependents must go back with it, because cantiasoci was
        // already unlocked above.
        r.tick(r.driver(), false);
        unticked();
        return;
    }
    r.lock(partial);
    r.tick(partial, false);
}

// The minimum goes back to 0 on a tick as well as on an untick, so it has to be entered anew after
// each change. The percentage is zeroed only on an untick.
void paymentCapacity(LineRuleRun& r) {
    const QString percentage = s("nporccapag"), minimum = s("ncapacmini");
    r.force(minimum, Decimal());
    r.setLocked(minimum, !r.ticked());
    r.setLocked(percentage, !r.ticked());
    // The locks are set first, so the percentage is already open when it receives the focus.
    if (r.ticked()) r.focus(percentage);
    else r.force(percentage, Decimal());
}

// A check box that opens its value: unticked the value is 0 and locked; ticked it opens
// and takes the focus.
void opensValue(LineRuleRun& r, const QString& field, const Value& zero) {
    // The caller passes the zero in the kind its field holds, a Decimal for amounts and
    // percentages or a whole number for nvalcancuo.
    if (r.ticked()) {
        r.unlock(field);
        r.focus(field);
    } else {
        r.force(field, zero);
        r.lock(field);
    }
}

void paymentDay(LineRuleRun& r) {
    if (r.ticked()) {
        // The first condition that fails is reported and ends the rule, before anything is locked.
        // The user meets the problems one at a time, in table order.
        for (const PaymentDayCondition& c : paymentDayConditions()) {
            // A numeric refused value marks a check box, and any other a code compared as text.
            // cintevenci refuses 0: unticked gives false == false, so it is refused. ccanceinte
            // refuses 1: ticked gives true == true, also refused. cformapago is refused when its
            // text is exactly "P".
            const bool refused = c.refused.isNumeric() ? r.ticked(c.field) == (c.refused.toInt() == 1)
                                                       : r.text(c.field) == c.refused.toString();
            if (!refused) continue;
            r.message(c.message, kScreenCaption, Dialogs::Icon::Information);
            r.focus(r.driver());
            return;
        }
        // Once accepted, the options are locked so that none can be changed to a refused value
        // while the payment day is asked.
        for (const QString& f : paymentDayFields()) r.lock(f);
        return;
    }
    // The option stays while the line has requests or loans (or they cannot be read).
    if (r.env().db) {
        const CheckResult use = canClearOption(*r.env().db, r.text(s("ccodigolin")));
        if (!use.allowed()) {
            r.message(use.outcome == CheckOutcome::Refused ? use.message : sqlErrorMessage(*r.env().db), kSystemTitle,
                      use.outcome == CheckOutcome::Refused ? Dialogs::Icon::Exclamation : Dialogs::Icon::Stop);
            // The box is ticked again and the rule ends before the reopening below, so the page-1
            // options stay locked as they were.
            r.tick(r.driver());
            r.focus(r.driver());
            return;
        }
    }
    // Reached when the option may be cleared, or when there is no connection to ask.
    reopen(r.view(), r.env(), paymentDayFields());
}

}  // namespace

// The type of the refused value chooses the comparison in paymentDay, so a check box needs a
// qint64 of 0 or 1 and a coded field needs text. The order of the entries decides which message
// comes first.
const std::vector<PaymentDayCondition>& paymentDayConditions() {
    static const std::vector<PaymentDayCondition> t = {
        {s("cintevenci"), qint64(0),
         s("Parámetros Generales: La opción de: Cobrar Interes al Vencimiento DEBE de estar Marcado")},
        {s("cformapago"), s("P"),
         s("Parámetros Generales: La opción de: Aplicar deducciones por : proyección NO debe estar marcada")},
        {s("ccanceinte"), qint64(1),
         s("Parámetros Generales: La opción de: Acepta cancelar intereses por adelantado NO debe estar marcada")},
        {s("cbloqinter"), qint64(1),
         s("Parámetros Generales: La opción de: Bloquea Interés Ganado No Cobrado NO debe de estar marcada")},
        {s("cintfecini"), qint64(1),
         s("Parámetros Generales: La opción de: Intereses por Fecha de Inicio NO debe de estar marcada")},
        {s("cmodpriabo"), qint64(1),
         s("Parámetros Generales: La opción de: Únicamente cobrar intereses por adelantado (la cuota no tendrá interés). "
           "NO debe de estar marcada")},
        {s("cintfinmes"), qint64(1),
         s("Parámetros Generales: La opción de: Interés por adelantado hasta fin de mes. NO debe de estar marcada")},
        {s("ccuotxadel"), qint64(1),
         s("Parámetros Generales: La opción de: Primera cuota por adelantado. NO debe de estar marcada")},
        {s("cintecuota"), qint64(1),
         s("Parámetros Generales: La opción de: Interés por días faltantes hasta corte. NO debe de estar marcada")},
        {s("cusafeform"), qint64(1),
         s("Parámetros Generales: La opción de: Cálcular fecha de corte basada en fecha de formalización. NO debe de "
           "estar marcada")},
    };
    return t;
}

const std::vector<Page6ValueCheck>& page6ValueChecks() {
    using Icon = Dialogs::Icon;
    // The lambdas below copy this zero, and must do so: they live on in the static table after
    // this function has returned.
    const Decimal zero;
    auto below0 = [zero](const Decimal& v, const LineView&) { return v < zero; };
    // Checks the value only while its check box is ticked. The box's name is copied into a QString
    // once, when the condition is made.
    auto below0While = [zero](const char* box) {
        return [zero, k = s(box)](const Decimal& v, const LineView& view) { return view.ticked(k) && v < zero; };
    };
    static const std::vector<Page6ValueCheck> t = {
        {s("nmontomini"), below0, s("Valor no puede ser menor a cero"), Icon::Exclamation},
        {s("nmontomini"),
         [zero](const Decimal& v, const LineView& view) {
             // A maximum of 0 means there is no limit to compare with. With a maximum of 1,000 a
             // minimum of 1,500 is refused and one of 1,000 passes, as equal amounts are allowed.
             const Decimal most = numberOf(view.value(s("nmontomaxi")));
             return most > zero && v > most;
         },
         s("Monto debe ser menor al monto máximo"), Icon::Exclamation},
        {s("nmontomaxi"), [zero](const Decimal& v, const LineView&) { return v <= zero; },
         s("Valor no puede ser menor o igual a cero"), Icon::Exclamation},
        {s("nmontomaxi"),
         [zero](const Decimal& v, const LineView& view) {
             // The mirror of the check on nmontomini, needed because either box may be changed
             // last. With a minimum of 500 a maximum of 400 is refused and 500 passes; with a
             // minimum of 0 this check refuses nothing.
             const Decimal least = numberOf(view.value(s("nmontomini")));
             return least > zero && v < least;
         },
         s("Monto debe ser mayor al monto mínimo"), Icon::Exclamation},
        {s("nporccapag"), below0, s("Valor no puede ser menor "), Icon::Exclamation},
        {s("ncapacmini"), below0, s("El monto mínimo no puede ser menor a cero."), Icon::Information},
        {s("ncappagfia"), below0, s("Valor no puede ser menor a cero"), Icon::Exclamation},
        {s("ntiempofia"), below0, s("Valor no puede ser menor a cero"), Icon::Exclamation},
        {s("nvecescapa"), below0While("cnvecescap"), s("Valor no puede ser menor a 0 "), Icon::Exclamation},
        {s("nvecescapf"), below0While("cnvecescaf"), s("Valor no puede ser menor a 0 "), Icon::Exclamation},
        {s("nvalcancuo"), below0While("cvalcancuo"), s("Valor no puede ser menor a 0 "), Icon::Exclamation},
        {s("nporceccss"), below0, s("Valor no puede ser menor a cero"), Icon::Exclamation},
        {s("nporceccss"), [](const Decimal& v, const LineView&) { return v > kHundred; }, s("Valor no puede ser mayor a cien"),
         Icon::Exclamation},
        {s("ncuotamini"), below0, s("El monto mínimo de la cuota no puede ser menor a cero"), Icon::Information},
    };
    return t;
}

void page6Rules(LineRules& rules) {
    rules.onChange("cdiscreglo", globalAvailability);
    rules.onChange("ccapacpago", paymentCapacity);
    rules.onChange("cnvecescap", [](LineRuleRun& r) { opensValue(r, s("nvecescapa"), Decimal()); });
    rules.onChange("cnvecescaf", [](LineRuleRun& r) { opensValue(r, s("nvecescapf"), Decimal()); });
    // The zero is a whole number here, unlike the Decimal of the neighbouring rules.
    rules.onChange("cvalcancuo", [](LineRuleRun& r) { opensValue(r, s("nvalcancuo"), qint64(0)); });
    rules.onChange("ccapacfiad", [](LineRuleRun& r) { opensValue(r, s("ncappagfia"), Decimal()); });
    // The chosen product stays either way; the save asks for one while the box is ticked.
    rules.onChange("cajustacuo", [](LineRuleRun& r) { r.setLocked(s("ccoddeducc"), !r.ticked()); });
    // The rate by availability and the rate by product exclude each other.
    rules.onChange("ctasavaria", [](LineRuleRun& r) {
        if (!r.ticked(s("ctasasegpr"))) return;
        r.message(kRateByProductCleared, kValueTitle, Dialogs::Icon::Information);
        r.tick(s("ctasasegpr"), false);
    });
    rules.onChange("cfechaflex", paymentDay);

    // Each check becomes a leave rule of its own and is copied into it, so the rule does not
    // depend on the table. Two checks on the same box, as for nmontomini, are registered in table
    // order.
    for (const Page6ValueCheck& c : page6ValueChecks()) {
        rules.add({c.field, LineEvent::Leave, false, [c](LineRuleRun& r) {
                       if (!c.refused(numberOf(r.value()), r.view())) return;
                       // The icon also selects the title: the checks with the Information icon,
                       // ncapacmini and ncuotamini, appear under "Mantenimiento de líneas", the
                       // others under "Mensaje del Sistema".
                       r.message(c.message, c.icon == Dialogs::Icon::Information ? kInstalmentTitle : kValueTitle, c.icon);
                       // The refused value is left in the box for the user to correct, unlike in
                       // the rules below, which replace it.
                       r.keepFocus();
                   }});
    }
    // Corrected without a message.
    rules.onLeave("ncuotamaxi", [](LineRuleRun& r) {
        if (numberOf(r.value()) < Decimal()) r.reset(Decimal());
    });
    // A percentage outside 0 to 100 goes back to 0 and is not cut to the nearest bound: 120
    // becomes 0, not 100, while 100 stays.
    for (const char* percentage : {"nporcfiado", "nporcsalar"})
        rules.onLeave(percentage, [](LineRuleRun& r) {
            const Decimal v = numberOf(r.value());
            if (v < Decimal() || v > kHundred) r.reset(Decimal());
        });
}

}  // namespace line
