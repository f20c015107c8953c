// Page 3: the options built for one installation each (the withdrawal commission, the
// disbursement window, partial withdrawals, the membership time, the minimum amount at
// disbursement), the IBAN consecutive, and client 0008's multi-quota group with the
// users who may lower its quota.
#include "ProductPage3Rules.h"

namespace {

const QStringList kPairs{"txtmonto1", "txtmonto2", "txtmonto3", "txtcuota1", "txtcuota2", "txtcuota3"};

}  // namespace

void ProductPage3Rules::optionRules() {
    // Client 0272: the commission starts again at 0 either way.
    onClick("chkcuticomret", [this] {
        s().set("txtnmtomaxcom", Value(Decimal()));
        s().setEditable("txtnmtomaxcom", s().ticked("chkcuticomret"));
    });
    onLeave("txtnmtomaxcom",
            [this] { return refuseNegative("txtnmtomaxcom", QStringLiteral("No se Permiten Valores en Negativo")); });

    // Client 0045: the window keeps its days and months when it is switched off; a start
    // month moves the end month with it.
    onClick("chkdesemb", [this] { s().setEditable({"spndiainic", "spndiafinal", "cmbmesinic"}, s().ticked("chkdesemb")); });
    onClick("cmbmesinic", [this] { s().set("cmbmesfinal", s().value("cmbmesinic")); });

    // Client 0462: no partial withdrawals, no destination.
    onClick("chkpermitretiropar", [this] { s().setEditable("cmbdeducdestino", !s().ticked("chkpermitretiropar")); });

    // Client 0435: the minimum days of membership.
    onClick("chkcontroltiempo", [this] { s().setShown("txtdiascontrol", s().ticked("chkcontroltiempo")); });
    onLeave("txtdiascontrol",
            [this] { return refuseNegative("txtdiascontrol", QStringLiteral("Sólo se Permiten Valores Positivos")); });

    // Client 0474: the minimum amount at disbursement and its exception.
    onClick("chkcontrminimo", [this] {
        const bool on = s().ticked("chkcontrminimo");
        if (!on) {
            s().tick("chkomitevalida", false);
            s().set("txtcontrmin", Value(Decimal()));
        }
        s().setEditable({"chkomitevalida", "txtcontrmin"}, on);
    });
    onLeave("txtcontrmin", [this] { return refuseNegative("txtcontrmin", QStringLiteral("No se Permiten valores en negativo")); });

    // A negative consecutive becomes 0, silently.
    onLeave("txtnconseiban", [this] {
        if (s().value("txtnconseiban").toInt() < 0) s().set("txtnconseiban", Value(qint64(0)));
        return true;
    });
}

void ProductPage3Rules::multiQuotaRules() {
    onClick("chkmulticuota", [this] {
        const bool on = s().ticked("chkmulticuota");
        s().setShown(kPairs, on);
        s().setShown({"lblpoliza", "lblcuota"}, on);
        s().setEditable("chkvalidusupoliza", on);
        if (on) return;
        s().tick("chkvalidusupoliza", false);
        s().setShown({"grdusuarios", "btnguardar"}, false);
    });
    for (const QString& box : kPairs) {
        const QByteArray name = box.toLatin1();
        onLeave(name.constData(), [this, box] {
            if (s().value(box).toDecimal() >= Decimal()) return true;
            say(QStringLiteral("Sólo se Permiten Valores Positivos"), QStringLiteral("Error:"), Icon::Exclamation);
            return false;
        });
    }
    onClick("chkvalidusupoliza", [this] { s().setShown({"grdusuarios", "btnguardar"}, s().ticked("chkvalidusupoliza")); });
}
