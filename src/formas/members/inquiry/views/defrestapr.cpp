/*
 * Sets up MemberRowsView for one product's statement: setup() gives the grid's layout and heading,
 * read gives the rows. Both receive one argument list.
 */
#include "defrestapr.h"

#include "ProductStatementRead.h"

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

MemberRowsView::Setup setup() {
    using K = CursorTableModel::Kind;
    // Names, titles and widths match by position, seven of each; the kinds are keyed by field name
    // instead.
    MemberRowsView::Setup v{
        s("defrestapr"), s("Estado de cuenta productos"), s("grdMovimientos"),
        {s("cnumdeducc"), s("dfechamovi"), s("ctipomovim"), s("nmontomovi"), s("nintermovi"), s("nmtocargos"),
         s("cstatusmov")},
        {s("Número"), s("Fecha"), s("Movimiento"), s("Monto"), s("Interés"), s("Cargos"), s("Estado")},
        {60, 85, 85, 110, 100, 100, 60},
        {{s("dfechamovi"), K::Date}, {s("nmontomovi"), K::Amount}, {s("nintermovi"), K::Amount},
         {s("nmtocargos"), K::Amount}},
        s("No se pudo leer el estado de cuenta del producto."),
        QSize(660, 320)};
    v.heading = [](const QStringList& a) {
        return a.value(0).trimmed() + s(" - ") + a.value(1).trimmed() + u' ' + a.value(2).trimmed();
    };
    return v;
}

// The description at index 2 serves the heading only; the statement is read by member and product
// code.
bool read(Connection& conn, const QStringList& a, Cursor* out) { return readProductStatement(conn, a.value(0), a.value(1), out); }
}  // namespace

defrestapr::defrestapr(QWidget* parent) : MemberRowsView(setup(), read, parent) {}

}  // namespace inquiry::views
