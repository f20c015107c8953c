// Page 2: how the payroll projection treats the product, the member condition that
// alone is deducted and the product it is redistributed from. The origin list holds the
// products read when the screen opened, without the product shown: no product is its
// own origin.
#include "ProductPage2Rules.h"

void ProductPage2Rules::payrollRules() {
    onClick("chkgeneraplanilla", [this] {
        const bool on = s().ticked("chkgeneraplanilla");
        s().tick("chkplanilla", on);
        s().setEditable("chkplanilla", on);
        s().tick("chkgenerabloqueados", false);
        s().setEditable("chkgenerabloqueados", on);
    });
    // The limit keeps its value when the check is taken off: it is written either way.
    onClick("chkcvalidsald", [this] { s().setEditable("txtnmntmaxsal", s().ticked("chkcvalidsald")); });
    onLeave("txtnmntmaxsal",
            [this] { return refuseNegative("txtnmntmaxsal", QStringLiteral("No se Permiten Valores en Negativo")); });

    // The condition and the origin: shown with their check boxes; a hidden one keeps its
    // value, which the writing blanks.
    struct Choice {
        const char* box;
        const char* list;
    };
    for (const Choice c : {Choice{"chkmanejastatus", "cmbstatus"}, Choice{"chkcusadistri", "cmbredistri"}}) {
        onClick(c.box, [this, c] {
            const bool on = s().ticked(c.box);
            s().setShown(c.list, on);
            s().setEditable(c.list, on);
            if (on) s().focus(c.list);
        });
    }
}

void ProductPage2Rules::fillOrigins(const QString& own) {
    ProductListItems others;
    for (const auto& item : state().origins)
        if (item.second.trimmed() != own) others.push_back(item);
    const Value chosen = s().value("cmbredistri");
    s().setItems("cmbredistri", others);
    s().set("cmbredistri", chosen);
}
