/*
 * Defines the list of a member's loan terms as a Setup record and pairs it with its reader;
 * MemberRowsView does the rest.
 */
#include "crfpconcau.h"

#include "MemberLoanTermsRead.h"

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

MemberRowsView::Setup setup() {
    using K = CursorTableModel::Kind;
    // Ten fields, ten headers and ten widths match by position: nsaldoactu, "Saldo" and 110 are
    // each ninth. The kinds go by field name instead, and fields without one, such as ntasainter,
    // keep the default.
    return {s("crfpconcau"), s("Características"), s("grdCaracteristicas"),
            {s("cnumoperac"), s("ccodigolin"), s("dfechaform"), s("dfechavenc"), s("nmontoapro"), s("ntasainter"),
             s("nnumcuotas"), s("ncuotapres"), s("nsaldoactu"), s("cestadoope")},
            {s("Operación"), s("Línea"), s("Formalizado"), s("Vence"), s("Monto aprobado"), s("Tasa"), s("Cuotas"),
             s("Cuota"), s("Saldo"), s("Estado")},
            {100, 50, 90, 85, 125, 55, 55, 95, 110, 50},
            {{s("dfechaform"), K::Date}, {s("dfechavenc"), K::Date}, {s("nmontoapro"), K::Amount},
             {s("ncuotapres"), K::Amount}, {s("nsaldoactu"), K::Amount}},
            s("No se pudieron leer las características de los créditos del asociado."),
            QSize(880, 300)};
}
}  // namespace

crfpconcau::crfpconcau(QWidget* parent) : MemberRowsView(setup(), byMember(readMemberLoanTerms), parent) {}

}  // namespace inquiry::views
