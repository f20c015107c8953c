/*
 * Builds the screen that assigns movement types from detipmovim to a product and keeps them in
 * dederemovi. movementRights() gives the base class its tables, captions and printout, and the
 * constructor names the source of the offered types. The filter on that source is not fixed there:
 * met_actudetalle() rebuilds it from the product's row whenever the detail is refreshed.
 */
#include "defpdermov.h"

#include "clases/maintenance/cmgmantedetalle.h"

namespace {

ProductRightsSpec movementRights() {
    ProductRightsSpec s;
    s.screen = QStringLiteral("defpdermov");
    s.caption = QStringLiteral("Derecho de Movimientos");
    s.detailTable = QStringLiteral("dederemovi");
    s.itemColumn = QStringLiteral("ccodmovimi");
    // The last two columns are flags that met_actudetalle() reads by name from the group's row.
    s.masterColumns = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("caceegreso"),
                       QStringLiteral("caceingres")};
    s.descritabla = QStringLiteral("Derecho de Movimientos");
    s.captions = {QStringLiteral("Código del Producto"), QStringLiteral("Descripción del Producto"),
                  QStringLiteral("Movimientos a seleccionar"), QStringLiteral("Movimientos seleccionados")};
    s.printLayout = QStringLiteral("deredermov");
    s.printItems = QStringLiteral("detipmovim");
    s.printItemDescription = QStringLiteral("cdescripci");
    return s;
}

}  // namespace

defpdermov::defpdermov(QWidget* parent) : ProductRightsScreen(movementRights(), parent) {
    prp_tablaorigen = QStringLiteral("detipmovim");
    prp_campoorigen = {QStringLiteral("ccodmovimi"), QStringLiteral("cnombretip")};
    prp_ordenorigen = QStringLiteral("detipmovim.ccodmovimi");
}

// The condition has to be set before the base method runs at the end.
void defpdermov::met_actudetalle() {
    const Cursor& row = group()->row();
    // With no current row both flags are false, so the condition becomes "1 = 0" and matches no
    // type.
    const bool withdrawals = !row.eof() && row.value(QStringLiteral("caceegreso")).toString().trimmed() == QLatin1String("S");
    const bool deposits = !row.eof() && row.value(QStringLiteral("caceingres")).toString().trimmed() == QLatin1String("S");
    if (withdrawals && deposits)
        prp_condicionorigen = {QStringLiteral("coperadora IN (?, ?)"), {QStringLiteral("-"), QStringLiteral("+")}};
    else if (withdrawals || deposits)
        prp_condicionorigen = {QStringLiteral("coperadora = ?"), {withdrawals ? QStringLiteral("-") : QStringLiteral("+")}};
    else
        prp_condicionorigen = {QStringLiteral("1 = 0"), {}};
    frmderechos::met_actudetalle();
}
