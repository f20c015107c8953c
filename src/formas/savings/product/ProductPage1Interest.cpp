// Page 1: whether and how a product earns interest. "Calcula intereses" opens or locks
// its companions (capitalisation, the zero-quota rule, "Aplica interés a:", the later
// date, the interest and expense accounts, the last-interest date); the surplus and
// "Es Póliza" exclude interest; capitalisation shows its type, and the type its
// frequency or cut-off day; the term saving sets on what interest is applied.
#include "ProductPage1Rules.h"

namespace {

const QStringList kInterestAccounts{"txtcuentaco2", "cmdbusca2", "txtctagast", "cmdbuscgas"};
const QStringList kCapitalisation{"cmbtipcapt", "cmbfrecuencia", "spndiacort"};

}  // namespace

void ProductPage1Rules::interestRules() {
    onClick("chkintereses", [this] {
        // Once interest has been calculated, an existing product keeps calculating it.
        if (!state().creating && !s().value("txtultcali").isNull()) {
            say(QStringLiteral("Considerando que ya se calcularon intereses del periodo no se permite dejar de "
                               "prescindir de esta opción. Para mayor asesoría de cómo  proceder consultar a "
                               "Tarvix Tecnología."),
                QStringLiteral("Mensaje de validación"), Icon::Information);
            s().tick("chkintereses", true);
            return;
        }
        const bool on = s().ticked("chkintereses");
        if (on) {
            s().setEditable({"chkcapitaliza", "chkcnocuonoin", "opgcuotaprincipal", "chkfecsup"}, true);
            s().setEditable(kInterestAccounts, state().prp_cmodctacon);
            s().tick("chkexcedente", false);
            if (client({"0362"})) s().setShown("chkcalcintva", true);
            s().setEditable("chkcremovcain", !s().ticked("chkahorroplazo"));
            if (state().creating && list().switches().prp_ahorroaplazos) s().setEditable("chkahorroplazo", true);
        } else {
            if (list().switches().prp_ahorroaplazos) s().setEditable("chkahorroplazo", false);
            s().tick("chkfecsup", false);
            interestOff();
            if (client({"0362"})) {
                s().tick("chkcalcintva", false);
                s().setShown("chkcalcintva", false);
            }
            s().setEditable("chkcremovcain", false);
        }
        // The last-interest date: editable only on an active product that calculates
        // interest, and empty otherwise.
        const bool date = on && s().button("opgactivo") == 1;
        s().setEditable("txtultcali", date);
        if (!date) s().set("txtultcali", Value());
        s().tick("chkinteres", on);
    });

    // Surplus and "Es Póliza" (client 0186) exclude interest.
    for (const char* mark : {"chkexcedente", "chkespoliza"}) {
        onClick(mark, [this, mark] {
            if (!s().ticked(mark)) return;
            s().tick("chkintereses", false);
            interestOff();
            s().setEditable("txtultcali", false);
            s().set("txtultcali", Value());
            s().tick("chkinteres", false);
        });
    }

    onClick("chkcapitaliza", [this] {
        if (s().ticked("chkcapitaliza")) {
            s().tick("chkintereses", true);   // the value only: interest's own rule does not run
            s().setShown("cmbtipcapt", true);
            s().focus("cmbtipcapt");
            return;
        }
        s().setShown("cmbtipcapt", false);
        s().set("cmbfrecuencia", Value());
        s().setShown("cmbfrecuencia", false);
        s().set("spndiacort", Value(qint64(0)));
        s().setShown("spndiacort", false);
    });

    // "Frecuencia  " asks for the frequency, "Día de Corte" for the day, "Al Cierre   "
    // for neither.
    onClick("cmbtipcapt", [this] {
        const QString type = s().value("cmbtipcapt").toString().trimmed();
        const bool frequency = type == QLatin1String("P"), day = type == QLatin1String("C");
        s().setShown("cmbfrecuencia", frequency);
        if (!frequency) s().set("cmbfrecuencia", Value());
        s().setShown("spndiacort", day);
        if (!day) s().set("spndiacort", Value(qint64(0)));
        if (frequency) s().focus("cmbfrecuencia");
        if (day) s().focus("spndiacort");
    });

    onClick("txtultcali", [] {
        say(QStringLiteral("Estimado usuario: es  importante indicar que al manipular la fecha de último cálculo de "
                           "intereses, puede llegar a provocar o generar inestabilidad en los resultados."),
            QStringLiteral("Advertencia"), Icon::Information);
    });

    // The term saving (a new product only): interest on the time, no automatic
    // summarised calculation, its minimum asked.
    onClick("chkahorroplazo", [this] {
        const bool on = s().ticked("chkahorroplazo");
        s().set("opgcuotaprincipal", Value(on ? 3 : 2));
        s().tick("chkasignadbs", !on);
        s().setEditable("chkasignadbs", !on);
        s().setEditable("chkcremovcain", !on);
        if (list().switches().prp_mostrarmontomin) {
            s().setShown("txtminimo", on);
            s().setEditable("txtminimo", on);
        }
    });
    onLeave("txtminimo", [this] { return refuseNegative("txtminimo", QStringLiteral("No se Permiten valores en negativo")); });

    // Client 0362: the variable rate per member asks for the review term.
    onClick("chkcalcintva", [this] { s().setShown("txtnplarevtsa", s().ticked("chkcalcintva")); });
    onLeave("txtnplarevtsa",
            [this] { return refuseNegative("txtnplarevtsa", QStringLiteral("No se Permiten Valores en Negativo")); });
}

// What interest going off does to its companions, whichever box took it off.
void ProductPage1Rules::interestOff() {
    s().setEditable("chkfecsup", false);
    for (const char* c : {"chkcapitaliza", "chkcnocuonoin"}) {
        s().tick(c, false);
        s().setEditable(c, false);
    }
    s().setShown(kCapitalisation, false);
    s().set("opgcuotaprincipal", Value(2));   // "Principal"
    s().setEditable("opgcuotaprincipal", false);
    s().setEditable(kInterestAccounts, false);
}
