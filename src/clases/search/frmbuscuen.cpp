/*
 * Specialises the base search for the chart of accounts. The constructor sets the fixed table,
 * columns and titles; init() adds what depends on the session and the caller's filter, then hands
 * over to the base, which calls searchValue() on each change of the text.
 */
#include "frmbuscuen.h"

#include "clases/controls/txttexcarc.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

frmbuscuen::frmbuscuen(QWidget* parent) : frmbusquesql(parent) {
    setObjectName(QStringLiteral("frmbuscuen"));
    prp_nombretabla = QStringLiteral("cocatalogo");
    prp_campostabla = QStringLiteral("ccuentacon, cdescripci");
    prp_llaveprinci = QStringLiteral("ccuentacon");
    prp_ordentablas = QStringLiteral("ccuentacon");
    prp_aliastablac = QStringLiteral("curbuscuen");
    prp_captionform = QStringLiteral("Búsqueda de Cuentas Contables");
    setGridColumns({QStringLiteral("N° Cuenta"), QStringLiteral("Descripción de la Cuenta")}, {120, 250});
}

bool frmbuscuen::init() {
    const GlobalState& g = globals();
    if (!hasOrderList())
        setOrderList({
            {QStringLiteral(" Número de Cuenta  "), QStringLiteral("ccuentacon"), g.vpbc_imputmasca, g.vpbn_lenmascara},
            {QStringLiteral(" Descripción de la Cuenta"), QStringLiteral("cdescripci"), QString(), 30},
        });
    // The filter is copied here, so a later change to it takes effect only after another init().
    vpbc_condictabl = filtro_cuenta;
    vpbc_condicparams = filtro_params;
    Connection* conn = dbOrNull();
    if (!conn || !conn->tableExists(QStringLiteral("cocatalogo"))) {
        Dialogs::current().message(QStringLiteral("No existe el catálogo de cuentas contables"), prp_captionform,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    return frmbusquesql::init();
}

// In number order with a mask, the mask is taken off the typed text and put back on, so both sides
// of the comparison carry separators. Other orders use the text as typed.
QString frmbuscuen::searchValue() const {
    const QString typed = Text1->value();
    const OrderChoice* c = currentChoice();
    if (typed.isEmpty() || !c || c->column != QLatin1String("ccuentacon") || c->mask.isEmpty()) return typed;
    return fun_actmascara(fun_elimascara(typed), c->mask);
}
