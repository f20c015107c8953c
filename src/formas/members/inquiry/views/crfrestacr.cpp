/*
 * Supplies MemberRowsView with the layout, heading and read of one loan's statement; the
 * constructor hands over setup() and read and adds nothing. Heading and read take the same
 * argument list, member first and operation second.
 */
#include "crfrestacr.h"

#include "LoanStatementRead.h"

namespace inquiry::views {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

MemberRowsView::Setup setup() {
    using K = CursorTableModel::Kind;
    // Names, titles and widths match by position, ten of each, so a column changes in all three;
    // the kinds go by field name.
    MemberRowsView::Setup v{
        s("crfrestacr"), s("Estado de cuenta créditos"), s("grdMovimientos"),
        {s("dfetransac"), s("cnumrecibo"), s("ccodconcep"), s("nmontotran"), s("namorprinc"), s("ninterescor"),
         s("ninteresmo"), s("nmontotros"), s("nsaldoactu"), s("cmovianula")},
        {s("Fecha"), s("Recibo"), s("Concepto"), s("Monto"), s("Principal"), s("Interés"), s("Int. moratorio"), s("Otros"),
         s("Saldo"), s("Anulado")},
        {85, 90, 70, 100, 100, 90, 110, 80, 105, 60},
        {{s("dfetransac"), K::Date}, {s("nmontotran"), K::Amount}, {s("namorprinc"), K::Amount},
         {s("ninterescor"), K::Amount}, {s("ninteresmo"), K::Amount}, {s("nmontotros"), K::Amount},
         {s("nsaldoactu"), K::Amount}},
        s("No se pudo leer el estado de cuenta del crédito."),
        QSize(940, 320)};
    // A missing argument gives an empty text, not an out-of-range access.
    v.heading = [](const QStringList& a) { return a.value(0).trimmed() + s(" - Operación ") + a.value(1).trimmed(); };
    return v;
}

bool read(Connection& conn, const QStringList& a, Cursor* out) { return readLoanStatement(conn, a.value(0), a.value(1), out); }
}  // namespace

crfrestacr::crfrestacr(QWidget* parent) : MemberRowsView(setup(), read, parent) {}

}  // namespace inquiry::views
