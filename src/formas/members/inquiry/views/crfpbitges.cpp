/*
 * Supplies the columns, texts and reader of the collection log, while MemberRowsView builds the
 * screen and loads the rows.
 */
#include "crfpbitges.h"

#include "MemberCollectionLogRead.h"

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

MemberRowsView::Setup setup() {
    // Headers and widths follow the order of the fields: cdetallege, "Detalle" and 330 are each
    // fifth. No heading function is given, so the default heading applies.
    return {s("crfpbitges"), s("G. Crédito"), s("grdGestiones"),
            {s("dfechacrea"), s("cnumoperac"), s("ccodigoges"), s("ccodtipacc"), s("cdetallege"), s("cidusuario")},
            {s("Fecha"), s("Operación"), s("Gestión"), s("Acción"), s("Detalle"), s("Usuario")},
            {90, 110, 60, 60, 330, 90},
            {{s("dfechacrea"), CursorTableModel::Kind::Date}},
            s("No se pudo leer la bitácora de gestiones del asociado."),
            QSize(780, 300)};
}
}  // namespace

crfpbitges::crfpbitges(QWidget* parent) : MemberRowsView(setup(), byMember(readMemberCollectionLog), parent) {}

}  // namespace inquiry::views
