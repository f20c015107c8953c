/*
 * Describes the certificates list as a Setup record and leaves layout, reading and errors to
 * MemberRowsView.
 */
#include "asfpconcdp.h"

#include "MemberCertificatesRead.h"

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

MemberRowsView::Setup setup() {
    using K = CursorTableModel::Kind;
    // Fields, headers and widths match by position, so a new column needs an entry in the three
    // lists: ccodmoneda, "Moneda" and 60 are all second.
    return {s("asfpconcdp"), s("CDPS"), s("grdCertificados"),
            {s("cnuminvers"), s("ccodmoneda"), s("cestinvers"), s("dfechinver"), s("dfechvenci"), s("nmontoinve"),
             s("ntasainter")},
            {s("Certificado"), s("Moneda"), s("Estado"), s("Emisión"), s("Vencimiento"), s("Monto"), s("Tasa")},
            {110, 60, 55, 90, 90, 110, 70},
            {{s("dfechinver"), K::Date}, {s("dfechvenci"), K::Date}, {s("nmontoinve"), K::Amount}},
            s("No se pudieron leer los certificados del asociado."),
            QSize(660, 300)};
}
}  // namespace

asfpconcdp::asfpconcdp(QWidget* parent) : MemberRowsView(setup(), byMember(readMemberCertificates), parent) {}

}  // namespace inquiry::views
