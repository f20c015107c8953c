// The interlocks of the options of page 1 "Generales": choosing or ticking one locks,
// unlocks, clears or forces others, and a few combinations are refused at once.
//
// Which rules also run when the program sets their field (a line read, a new line's
// values, another rule): the revolving credit, the first instalment in advance when it
// goes unticked, the arrears formula's caption, the future-income credit and the
// escalating rate. The engine runs such a rule even when the value set is the one held,
// so a rule that clears another field whose rule would then undo its own effect clears it
// only when it is ticked (the rising instalment keeps the interest mode locked).
#include "LinePage1.h"

#include "schema/credit/LineColumns.h"

using schema::credit::LineEncoding;

namespace line {

namespace {

using Run = LineRuleRun;

QString k(const char* name) { return QString::fromLatin1(name); }

const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");
const QString kScreenCaption = QStringLiteral("Líneas de Crédito");

// A figure set to 0, as its column holds numbers (whole or with decimals).
void zero(Run& r, const char* field) {
    const auto* c = schema::credit::lineColumn(k(field));
    if (c && c->encoding == LineEncoding::Whole) r.force(k(field), qint64(0));
    else r.force(k(field), Decimal());
}

void clearLock(Run& r, const char* field) {
    r.clear(k(field));
    r.lock(k(field));
}

void clearUnlock(Run& r, const char* field) {
    r.clear(k(field));
    r.unlock(k(field));
}

// Cleared only when ticked, so its own program rule runs only for a real change.
void clearIfTicked(Run& r, const char* field) {
    if (r.ticked(k(field))) r.clear(k(field));
}

// The tick of the line as last read (none for a new line).
void storedTick(Run& r, const char* field) {
    const LineView* stored = r.env().stored;
    r.tick(k(field), stored && stored->ticked(k(field)));
}

bool modeIsCN(Run& r) { return r.text(k("cmodcalcin")) == u"CN"; }

// "Aplica tasa según producto" is open only under a revisable rate adjusting the
// instalment with a level instalment.
bool rateByProductOpen(Run& r) {
    return r.text(k("cajustarev")) == u"C" && modeIsCN(r) && r.ticked(k("ctasarevis"));
}

const char* const kRisingFigures[] = {"nfactincre", "nperincrem", "nporcdescu", "ndiasnocre"};

// A variable revision period leaves no fixed period.
void revisionPeriod(Run& r) {
    if (r.ticked(k("crevivaria"))) {
        zero(r, "nperiorevi");
        r.lock(k("nperiorevi"));
    } else {
        r.unlock(k("nperiorevi"));
    }
}

// The modality: quick credit takes its request settings, normal credit gets them back.
void modality(Run& r) {
    if (r.text(k("cmodalidad")) == u"R") {
        r.force(k("nvigensoli"), qint64(1));
        for (const char* f : {"nconsecsol", "cincresoli", "nnumsolaut"}) r.lock(k(f));
        clearLock(r, "cdevolinte");
        clearUnlock(r, "cvalcrefec");
        clearLock(r, "crevivaria");
        revisionPeriod(r);
        r.clear(k("cutitiquet"));
        r.clear(k("cusavarcan"));
        zero(r, "nusavarcan");
        return;
    }
    r.unlock(k("cdevolinte"));
    storedTick(r, "cdevolinte");
    for (const char* f : {"nconsecsol", "cincresoli", "nnumsolaut"}) r.unlock(k(f));
    clearLock(r, "cvalcrefec");
    if (r.ticked(k("ctasarevis"))) r.unlock(k("crevivaria"));
    else clearLock(r, "crevivaria");
}

// Fluctuating interest and a revisable rate exclude each other.
void fluctuating(Run& r) {
    if (r.ticked()) {
        clearLock(r, "ctasarevis");
        clearLock(r, "crevivaria");
        r.unlock(k("cajustarev"));
    } else {
        r.unlock(k("ctasarevis"));
        r.lock(k("cajustarev"));
    }
}

// The revisable rate: its period, its variable periodicity and the rate by product.
void revisable(Run& r) {
    const bool on = r.ticked();
    r.clear(k("ctasasegpr"));
    r.setLocked(k("ctasasegpr"), !rateByProductOpen(r));
    if (on) r.unlock(k("crevivaria"));
    else clearLock(r, "crevivaria");
    if (on) {
        clearLock(r, "cintereflu");
        r.unlock(k("nperiorevi"));
        r.force(k("ctasarefer"), k("P"));
        r.force(k("cbasecance"), k("P"));
        r.unlock(k("cajustarev"));
    } else {
        r.unlock(k("cintereflu"));
        zero(r, "nperiorevi");
        r.lock(k("nperiorevi"));
        r.lock(k("cajustarev"));
    }
}

// The adjustment of a rate change: the rate by product only when it adjusts the instalment.
void adjustment(Run& r) {
    r.clear(k("ctasasegpr"));
    r.setLocked(k("ctasasegpr"), !rateByProductOpen(r));
}

// The interest mode: no rate locks what needs one.
void interestMode(Run& r) {
    const char* const eight[] = {"cintereflu", "ctasarevis", "ccrerevolu", "ccanceinte",
                                 "cintfinmes", "cmodpriabo", "ccuotxadel", "cintecuota"};
    const QString mode = r.text();
    if (mode == u"ST") {
        for (const char* f : eight) {
            if (QLatin1String(f) == QLatin1String("ccrerevolu") || QLatin1String(f) == QLatin1String("ccuotxadel"))
                clearIfTicked(r, f);
            else
                r.clear(k(f));
            r.lock(k(f));
        }
        clearLock(r, "ctasasegpr");
        return;
    }
    for (const char* f : eight) r.unlock(k(f));
    if (mode == u"CN") r.setLocked(k("ctasasegpr"), !(r.text(k("cajustarev")) == u"C" && r.ticked(k("ctasarevis"))));
    else clearLock(r, "ctasasegpr");
}

// A rising instalment is a level instalment and not revolving. The revolving box is
// cleared before the mode is forced, so its rule cannot open the mode again.
void risingInstalment(Run& r) {
    if (r.ticked()) {
        clearIfTicked(r, "ccrerevolu");
        r.lock(k("ccrerevolu"));
        r.force(k("cmodcalcin"), k("CN"));
        r.lock(k("cmodcalcin"));
        for (const char* f : kRisingFigures) {
            zero(r, f);
            r.unlock(k(f));
        }
        clearUnlock(r, "ccuotaprog");
    } else {
        r.force(k("cmodcalcin"), k("CN"));
        r.unlock(k("cmodcalcin"));
        r.unlock(k("ccrerevolu"));
        for (const char* f : kRisingFigures) {
            zero(r, f);
            r.lock(k(f));
        }
        clearLock(r, "ccuotaprog");
    }
}

// Revolving credit, also for the program's sets.
void revolving(Run& r) {
    if (r.ticked()) {
        clearLock(r, "ccuotacrec");
        clearLock(r, "cenfovivie");
        r.force(k("cmodcalcin"), k("CN"));
        r.lock(k("cmodcalcin"));
        r.lock(k("cajustarev"));
        for (const char* f : kRisingFigures) {
            zero(r, f);
            r.lock(k(f));
        }
        r.show(k("cliquevant"));
    } else {
        r.hide(k("cliquevant"));
        for (const char* f : {"cenfovivie", "ccuotacrec", "cmodcalcin", "cajustarev"}) r.unlock(k(f));
    }
}

// A Quevanto line is revolving and validates its maximums per line.
void quevanto(Run& r) {
    if (!r.ticked() || r.ticked(k("ccrerevolu"))) return;
    r.tick(k("ccrerevolu"));
    r.force(k("cmaximosgc"), k("L"));
    r.message(QStringLiteral("Los parámetros: Maneja concepto de crédito revolutivo debe de estar Marcado \n"
                             "Validación de montos máximos es por:Línea"),
              QStringLiteral("Alerta"), Dialogs::Icon::None);
    if (!r.env().db) return;
    Cursor row;
    if (!r.env().db->exec(QStringLiteral("SELECT cutisolest FROM crparametr"), {}, &row) || row.isEmpty()) return;
    if (row.value(0, 0).toString().trimmed() != u"N") return;
    r.message(QStringLiteral("Parámetro de Crédito Glogal: 'Considera proyección de movimientos en tránsito para cálculo de "
                             "Disponible' debe de estar Marcado \n "),
              QStringLiteral("Alerta: Este parámetro es necesario"), Dialogs::Icon::None);
}

// Programmed disbursement: never on a revolving line; it disburses in zero.
void programmedDisbursement(Run& r) {
    const bool on = r.ticked(k("cdesemprog"));
    if (on && r.ticked(k("ccrerevolu"))) {
        r.tick(k("cdesemprog"), false);
        r.message(QStringLiteral("Los préstamos revolutivos no pueden utilizar este parámetro."), kScreenCaption,
                  Dialogs::Icon::Information);
        return;
    }
    if (on) {
        r.tick(k("cenfovivie"));
        r.clear(k("cincreprau"));
    }
    if (!r.view().locked(k("cdesemprog"))) {
        r.setLocked(k("cenfovivie"), on);
        r.setLocked(k("cincreprau"), on);
    }
}

// Zero disbursement: normal credit (but for client 0462), no refund of advance interest.
void zeroDisbursement(Run& r) {
    const bool isNew = r.env().mode == LineMode::New;
    if (r.ticked()) {
        if (!r.env().isClient("0462")) {
            r.force(k("cmodalidad"), k("N"));
            r.lock(k("cmodalidad"));
            modality(r);
        }
        if (isNew) {
            clearIfTicked(r, "ccrerevolu");
            r.lock(k("ccrerevolu"));
        }
        clearLock(r, "cdevolinte");
    } else {
        r.unlock(k("cdevolinte"));
        storedTick(r, "cdevolinte");
        r.unlock(k("cmodalidad"));
        if (isNew) r.unlock(k("ccrerevolu"));
    }
}

// Advance interest; `byUser` when the user changed it itself (the cut-off rules end here).
void advanceInterest(Run& r, bool byUser) {
    const bool on = r.ticked(k("ccanceinte"));
    r.setShown(k("cintsumres"), on);
    if (on) {
        r.clear(k("cintfecini"));
        clearLock(r, "cintevenci");
        clearUnlock(r, "cintfinmes");
        clearUnlock(r, "cmodpriabo");
    } else {
        r.unlock(k("cintevenci"));
        clearLock(r, "cintfinmes");
        clearLock(r, "cmodpriabo");
    }
    if (byUser) r.setLocked(k("cintfecini"), on);
}

// The employers' cut-off opens the advance interest.
void employersCutOff(Run& r) {
    const bool on = r.ticked(k("cusacortei"));
    if (r.text(k("cformapago")) == u"V") r.unlock(k("ccanceinte"));
    else r.setLocked(k("ccanceinte"), !on);
    r.setLocked(k("cintfinmes"), !on);
    r.setLocked(k("cmodpriabo"), !on);
    if (!on)
        for (const char* f : {"ccanceinte", "cintfinmes", "cmodpriabo"}) r.clear(k(f));
    advanceInterest(r, false);
}

// The payment form: the projection uses the employers' cut-off, the window does not.
void paymentForm(Run& r) {
    if (r.text() == u"P") {
        r.tick(k("cusacortei"));
        r.unlock(k("cusacortei"));
        clearUnlock(r, "csolointer");
    } else if (r.text() == u"V") {
        clearLock(r, "cusacortei");
        r.clear(k("cintfecini"));
        clearLock(r, "csolointer");
    }
    employersCutOff(r);
}

// Interest from the start date: only without advance interest, under the projection.
void interestFromStart(Run& r) {
    if (!r.ticked()) return;
    const QString title = QStringLiteral("Atención:");
    if (r.ticked(k("ccanceinte"))) {
        r.message(QStringLiteral("Para habilitar este parámetro es necesario que NO se Cancelen Intereses por Adelantado"), title,
                  Dialogs::Icon::Exclamation);
        r.tick(k("cintfecini"), false);
    } else if (r.text(k("cformapago")) != u"P") {
        r.message(QStringLiteral("Para habilitar este parámetro es necesario que la deducción sea por Proyección de Mov."), title,
                  Dialogs::Icon::Exclamation);
        r.tick(k("cintfecini"), false);
    }
}

// Interest at maturity: no advance interest; the payment day may be asked.
void interestAtMaturity(Run& r) {
    const bool on = r.ticked();
    for (const char* f : {"ccanceinte", "cintfinmes", "cmodpriabo", "cintsumres"}) {
        r.clear(k(f));
        r.setLocked(k(f), on);
    }
    r.setLocked(k("cfechaflex"), !on);
}

// The cut-off from the formalisation date opens the advance interest.
void formalisationCutOff(Run& r) {
    const bool on = r.ticked();
    for (const char* f : {"ccanceinte", "cintfinmes", "cmodpriabo"}) {
        r.setLocked(k(f), !on);
        if (!on) r.clear(k(f));
    }
    if (on)
        r.message(QStringLiteral("Este tipo cálculo para la fecha de corte aplica para frecuencia de pago mensual"), kSystemTitle,
                  Dialogs::Icon::Information);
    advanceInterest(r, false);
}

// The first instalment in advance opens the interest to the cut-off; the program's
// untick locks it.
void firstInstalmentInAdvance(Run& r) {
    if (r.byProgram()) {
        if (!r.ticked()) clearLock(r, "cintecuota");
        return;
    }
    if (r.ticked() && !r.view().locked(r.driver())) clearUnlock(r, "cintecuota");
    else clearLock(r, "cintecuota");
}

// The three boxes of the arrears formula stand for one code; the caption of the
// arrears rate follows it, also when a line is read.
struct FormulaBox {
    const char* key;
    const char* code;
};
const FormulaBox kFormulaBoxes[] = {{"chkcincreporc", "S"}, {"chkpuntos", "O"}, {"chkporcentasa", "P"}};

void arrearsFormula(Run& r) {
    const QString code = r.text();
    for (const FormulaBox& b : kFormulaBoxes) r.tick(k(b.key), code == QLatin1String(b.code));
    r.force(kArrearsRateLabel, arrearsRateCaption(code));
}

// Without decimals there is no rounding.
void decimals(Run& r) {
    if (r.ticked(k("cusadecima"))) {
        r.unlock(k("ctiporedon"));
    } else {
        r.lock(k("ctiporedon"));
        r.force(k("ctiporedon"), QString());
    }
}

// The rate by product excludes the rate by availability; client 0008 is reminded of
// the reference product.
void rateByProduct(Run& r) {
    if (r.ticked(k("ctasavaria"))) {
        r.message(QStringLiteral("Al marcar este parámetro se desmarcará el parámetro:  \n"
                                 "Tasa de Interés varia de acuerdo al disponible"),
                  kSystemTitle, Dialogs::Icon::Information);
        r.clear(k("ctasavaria"));
    }
    if (r.env().isClient("0008") && r.ticked())
        r.message(QStringLiteral("Estimado usuario, recuerde que al marcar este parámetro, debe definir el producto de "
                                 "referencia en el mantenimiento \nde \"Tipos de Tasa de Interés\" y asignar la línea de "
                                 "crédito a clientes con el producto correspondiente."),
                  kSystemTitle, Dialogs::Icon::Information);
}

// Future-income credit (client 0020): its expiry date.
void futureIncome(Run& r) {
    const QString date = k("dfechavenc");
    if (r.ticked()) {
        r.show(date);
        r.unlock(date);
        r.force(date, Value());
    } else {
        r.hide(date);
        r.lock(date);
    }
}

// The escalating rate (client 0035; every other installation never sees the period).
void escalatingRate(Run& r) {
    const QString period = k("cpertasaes");
    if (!r.env().isClient("0035")) {
        r.hide(period);
        return;
    }
    if (r.ticked()) {
        r.show(period);
        r.unlock(period);
    } else {
        r.hide(period);
        r.lock(period);
        zero(r, "cpertasaes");
    }
}

// Runs `rule` with `field` as its driver, as the user's change to the value held.
void runAs(LineView& view, const LineRuleEnv& env, const char* field, void (*rule)(Run&)) {
    Run run(view, env, k(field), false);
    rule(run);
}

}  // namespace

QString arrearsRateCaption(const QString& formula) {
    return formula.trimmed() == u"O" ? QStringLiteral("Puntos adicionales a la tasa actual para cálculo de mora:")
                                     : QStringLiteral("Tasa de interés anual para cálculo de mora:");
}

void applyModality(LineView& view, const LineRuleEnv& env) { runAs(view, env, "cmodalidad", modality); }
void applyRevisionPeriod(LineView& view, const LineRuleEnv& env) { runAs(view, env, "crevivaria", revisionPeriod); }
void applyProgrammedDisbursement(LineView& view, const LineRuleEnv& env) {
    runAs(view, env, "cdesemprog", programmedDisbursement);
}

void addPage1Rules(LineRules& rules) {
    rules.onChange("cmodalidad", modality);
    rules.onChange("cintereflu", fluctuating);
    rules.onChange("ctasarevis", revisable);
    rules.onChange("cajustarev", adjustment);
    rules.onChange("crevivaria", revisionPeriod);
    rules.onChange("cmodcalcin", interestMode);
    rules.onChange("ccuotacrec", risingInstalment);
    rules.onSet("ccrerevolu", revolving);
    rules.onChange("cliquevant", quevanto);
    rules.onChange("cdesemprog", programmedDisbursement);
    rules.onChange("cenfovivie", zeroDisbursement);
    rules.onChange("cformapago", paymentForm);
    rules.onChange("cusacortei", employersCutOff);
    rules.onChange("ccanceinte", [](Run& r) { advanceInterest(r, true); });
    // Whatever set it, the financing choice is shown exactly with the advance interest.
    rules.onSet("ccanceinte", [](Run& r) { r.setShown(k("cintsumres"), r.ticked()); });
    rules.onChange("cintfecini", interestFromStart);
    rules.onChange("cintevenci", interestAtMaturity);
    rules.onChange("cusafeform", formalisationCutOff);
    rules.onSet("ccuotxadel", firstInstalmentInAdvance);
    rules.onChange("cintecuota", [](Run& r) {
        if (r.ticked() && !r.ticked(k("ccuotxadel"))) r.tick(r.driver(), false);
    });
    rules.onChange("cmodiplazo", [](Run& r) {
        if (r.ticked()) r.clear(k("cvalnotdeb"));
    });
    rules.onChange("cvalnotdeb", [](Run& r) {
        if (r.ticked()) r.clear(k("cmodiplazo"));
    });
    for (const FormulaBox& b : kFormulaBoxes) {
        const QString code = k(b.code);
        rules.onChange(b.key, [code](Run& r) { r.force(k("cincreporc"), r.ticked() ? code : QString()); });
    }
    rules.onSet("cincreporc", arrearsFormula);
    rules.onChange("cusadecima", decimals);
    rules.onLeave("cusadecima", decimals);
    rules.onChange("ctasasegpr", rateByProduct);
    rules.onSet("ccreinfutu", futureIncome);
    rules.onSet("cutasaesca", escalatingRate);
}

}  // namespace line
