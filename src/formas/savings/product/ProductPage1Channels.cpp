// Page 1: the channels of a product's transactions (cash desks and drafts only), its
// overdraft and term with their amounts, "Rebajar como producto financiero" and its
// priority, and the special contracts' consecutive.
#include "ProductPage1Rules.h"

void ProductPage1Rules::channelRules() {
    // Cash desks need deposits or withdrawals (page 2); drafts only follow the box.
    onClick("chkutilcajas", [this] {
        if (s().ticked("chkutilcajas") && !s().ticked("chkegresos") && !s().ticked("chkingresos")) {
            s().tick("chkutilcajas", false);
            say(QStringLiteral("PARA ACTIVAR ESTE ITEM DEBE ESPECIFICAR SI ACEPTA INGRESOS O EGRESOS"),
                QStringLiteral("Mensaje de Validación"), Icon::Exclamation);
        }
        s().setShown("chksologiros", s().ticked("chkutilcajas"));
    });

    // The overdraft and the term each ask for their amount; an amount left at zero takes
    // its box back.
    struct Amount {
        const char* box;
        const char* amount;
        const char* negative;
    };
    static const Amount amounts[] = {
        {"chksobregira", "txtmtosobregiro", "Sólo se Permiten Valores Positivos"},
        {"chkutilplazo", "txtmtoplazomax", "No se Permiten Valores en Negativo"},
    };
    for (const Amount& a : amounts) {
        onClick(a.box, [this, a] {
            const bool on = s().ticked(a.box);
            if (!on) s().set(a.amount, Value(Decimal()));
            s().setShown(a.amount, on);
            s().setEditable(a.amount, on);
            if (on) s().focus(a.amount);
        });
        onLeave(a.amount, [this, a] {
            if (!refuseNegative(a.amount, QString::fromUtf8(a.negative))) return false;
            if (!s().value(a.amount).toDecimal().isZero()) return true;
            s().setShown(a.amount, false);
            s().setEditable(a.amount, false);
            s().tick(a.box, false);
            return true;
        });
    }

    // Ticking proposes priority 1; unticking leaves none, so an empty one is stored.
    onClick("chkcrebproex", [this] {
        const bool on = s().ticked("chkcrebproex");
        s().setEditable("cmbprrebexc", on);
        s().set("cmbprrebexc", on ? Value(QStringLiteral("1")) : Value());
    });

    onLeave("txtnconesp", [this] {
        if (s().value("txtnconesp").toInt() >= 0) return true;
        say(QStringLiteral("No se Permiten Valores en Negativo"), QStringLiteral("Error:"), Icon::Exclamation);
        return false;
    });
}
