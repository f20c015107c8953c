/*
 * Describes the views of the credit detail in two tables, one with the grid columns and one with
 * caption, cursor name and result-set columns, and answers for a view by its number.
 * resultSetColumns names the columns a view's cursor has, fillResultSet copies a database answer
 * into a cursor under such names, and columnsOf describes the grid over it. A field shown in the
 * grid must therefore also be among the view's result-set columns. The switches of the
 * installation decide on the optional columns in both lists. Nothing is kept between calls.
 */
#include "DetailViews.h"

#include <QDateTime>

namespace inquiry::detail {

namespace {

using Kind = CursorTableModel::Kind;

// Which installations show a column.
enum class When { Always, SpecialCharges, MovementDates, Accrual, Receipt, Payer, Invoice, Observation };
// The grid's formats: text, "99/99/9999", date and time, "999,999,999.99", a rate
// "99.99", a whole number ("999", "9,999").
enum class Fmt { Text, Date, Stamp, Amount, Rate, Whole };

// One column of a view's grid. columnsOf keeps the order of the table, so the order of a view's
// rows is the order on screen, and a row put between two others moves the later columns to the
// right.
struct ColumnRow {
    // The view that owns the row. Views that borrow their columns have no rows of their own and
    // are led here by columnView.
    int view;
    // Tested against the view asked for and not the one in this row. Two rows with opposite
    // conditions can so share one place: "Recibo" and "Fiador", or the two columns headed
    // "Factura".
    When when;
    const char* header;
    // Name of the cursor column the grid reads. The same name must come out of resultSetColumns
    // whenever the column is shown.
    const char* field;
    // The kind of cell follows this value and not the field's name: dfeculabon and dfemovtran are
    // named like dates but shown as text.
    Fmt fmt;
    int width;
};

// The views 1 and 16 share the receipts' columns (16 shows the payer in column 2), the
// views 9 to 12 the payroll items' columns.
constexpr ColumnRow kColumns[] = {
    {Receipts, When::Always, "Fecha", "dfetransac2", Fmt::Date, 80},
    {Receipts, When::Receipt, "Recibo", "cnumrecibo", Fmt::Text, 100},
    {Receipts, When::Payer, "Fiador", "cnombreaso", Fmt::Text, 200},
    {Receipts, When::Always, "Tipo Abono", "cdetatipab", Fmt::Text, 150},
    {Receipts, When::Always, "Origen Mov.", "cdetaorimov", Fmt::Text, 120},
    {Receipts, When::Always, "Total Pagado", "nmontotran", Fmt::Amount, 100},
    {Receipts, When::Always, "Amortización", "namorprinc", Fmt::Amount, 100},
    {Receipts, When::Always, "Interes", "ninterescor", Fmt::Amount, 90},
    {Receipts, When::Always, "Mora", "ninteresmo", Fmt::Amount, 80},
    {Receipts, When::Always, "Cargos", "nmontotros", Fmt::Amount, 80},
    {Receipts, When::Always, "Saldo", "nsaldoactu", Fmt::Amount, 100},
    {Receipts, When::Always, "Tipo Asiento", "ctipasient", Fmt::Text, 100},
    {Receipts, When::Always, "Num. Asiento", "cnumasient", Fmt::Text, 100},
    {Receipts, When::Always, "Usuario", "ccodigousu", Fmt::Text, 80},
    {Receipts, When::Always, "Refinanc.", "cnumoprefu", Fmt::Text, 90},
    {Receipts, When::Invoice, "Factura", "cnumdocume", Fmt::Text, 100},
    {Receipts, When::Observation, "Factura", "cobserva01", Fmt::Text, 100},
    {Receipts, When::Always, "Fecha Pago Real", "dfepagreal", Fmt::Date, 115},
    {Receipts, When::SpecialCharges, "Otros cargos", "nmtocarges", Fmt::Amount, 100},
    {Receipts, When::MovementDates, "Fecha de Transacc.", "dfemovtran", Fmt::Text, 135},

    {Guarantees, When::Always, "Documento", "cnumedocum", Fmt::Text, 90},
    {Guarantees, When::Always, "Detalle", "cdetagaran", Fmt::Text, 160},
    {Guarantees, When::Always, "Fecha", "dfecdocume", Fmt::Date, 80},
    {Guarantees, When::Always, "Valor_Real", "nvalregara", Fmt::Amount, 100},
    {Guarantees, When::Always, "Valor_Estimado", "nvalprgara", Fmt::Amount, 110},
    {Guarantees, When::Always, "Fecha_Vence", "dfevecdocu", Fmt::Date, 80},
    {Guarantees, When::Always, "Tomo", "cnumertomo", Fmt::Text, 60},
    {Guarantees, When::Always, "Folio", "cnumefolio", Fmt::Text, 60},
    {Guarantees, When::Always, "Rollo", "cnumerollo", Fmt::Text, 60},
    {Guarantees, When::Always, "Finca", "cnumefinca", Fmt::Text, 70},
    {Guarantees, When::Always, "Finca Madre", "cfincmadre", Fmt::Text, 80},
    {Guarantees, When::Always, "Número de Lote", "cnumerlote", Fmt::Text, 110},
    {Guarantees, When::Always, "Grado de la Prenda", "ngradopren", Fmt::Amount, 135},
    {Guarantees, When::Always, "Provincia", "ccodprovin", Fmt::Text, 60},
    {Guarantees, When::Always, "Folio Real", "cfolioreal", Fmt::Text, 80},

    {Guarantors, When::Always, "Código", "cidasociad", Fmt::Text, 90},
    {Guarantors, When::Always, "Deducción", "cdeduccred", Fmt::Text, 80},
    {Guarantors, When::Always, "Interno", "cinterno", Fmt::Text, 65},
    {Guarantors, When::Always, "Tel_Casa", "cnumtelhab", Fmt::Text, 80},
    {Guarantors, When::Always, "Tel_Traba.", "cnumteltra", Fmt::Text, 85},
    {Guarantors, When::Always, "Monto", "ndeduccion", Fmt::Amount, 100},
    {Guarantors, When::Always, "Saldo", "nmontcubre", Fmt::Amount, 100},
    {Guarantors, When::Always, "Nombre", "cnombreaso", Fmt::Text, 240},
    {Guarantors, When::Always, "Estado", "cnombconda", Fmt::Text, 120},

    {Disbursements, When::Always, "Documento", "cnumdocume", Fmt::Text, 100},
    {Disbursements, When::Always, "Fecha_Entre.", "dfecdesemb", Fmt::Date, 100},
    {Disbursements, When::Always, "Monto", "nmontodese", Fmt::Amount, 110},
    {Disbursements, When::Always, "Saldo", "nsaldodese", Fmt::Amount, 110},
    {Disbursements, When::Always, "Entregado", "centregado", Fmt::Text, 70},

    {CollectionActions, When::Always, "Fecha", "dfegestcob2", Fmt::Date, 90},
    {CollectionActions, When::Always, "Código", "ccodigoges", Fmt::Text, 60},
    {CollectionActions, When::Always, "Detalle", "cdetagesti", Fmt::Text, 240},

    {Arrangements, When::Always, "Fecha Pago", "dfechapago", Fmt::Date, 90},
    {Arrangements, When::Always, "Arreglo", "nmontopago", Fmt::Amount, 100},
    {Arrangements, When::Always, "Pagado", "nmontocanc", Fmt::Amount, 100},
    {Arrangements, When::Always, "Fecha Cancela", "dfechacanc", Fmt::Date, 105},

    {RateRevisions, When::Always, "Revision", "dfecharevi02", Fmt::Date, 80},
    {RateRevisions, When::Always, "#Pagos", "npagosefec", Fmt::Amount, 70},
    {RateRevisions, When::Always, "Saldo", "nsaldocred", Fmt::Amount, 100},
    {RateRevisions, When::Always, "Tasa_Ant", "ntasainter", Fmt::Rate, 60},
    {RateRevisions, When::Always, "Tasa_Nue", "nnuevatasa", Fmt::Rate, 60},
    {RateRevisions, When::Always, "Periodo_Ant", "nnumcuotas", Fmt::Whole, 90},
    {RateRevisions, When::Always, "Periodo_Nue", "nnuevoperi", Fmt::Whole, 90},
    {RateRevisions, When::Always, "Cuota_Ant", "ncuotapres", Fmt::Amount, 100},
    {RateRevisions, When::Always, "Cuota_Nue", "nnuevacuot", Fmt::Amount, 100},
    {RateRevisions, When::Always, "Usuario", "ccodigousu", Fmt::Text, 90},

    {LineChanges, When::Always, "Cambio", "dfechamovi02", Fmt::Date, 80},
    {LineChanges, When::Always, "Línea_Ant", "clineaorig", Fmt::Text, 70},
    {LineChanges, When::Always, "Detalle", "cdetalleli01", Fmt::Text, 150},
    {LineChanges, When::Always, "Línea_Nue", "clineadest", Fmt::Text, 70},
    {LineChanges, When::Always, "Detalle", "cdetalleli02", Fmt::Text, 150},
    {LineChanges, When::Always, "Tasa_Ant", "ntasaorige", Fmt::Rate, 60},
    {LineChanges, When::Always, "Tasa_Nue", "ntasadesti", Fmt::Rate, 60},
    {LineChanges, When::Always, "Saldo", "nsaldocred", Fmt::Amount, 100},
    {LineChanges, When::Always, "Cuota_Ant", "ncuotorige", Fmt::Amount, 100},
    {LineChanges, When::Always, "Cuota_Nue", "ncuotdesti", Fmt::Amount, 100},
    {LineChanges, When::Always, "Plazo_A", "nnumcuorig", Fmt::Whole, 60},
    {LineChanges, When::Always, "Plazo_N", "nnumcuodes", Fmt::Whole, 60},

    {InTransit, When::Always, "Inicio", "dfecinicor", Fmt::Date, 80},
    {InTransit, When::Always, "Corte", "dfechacort", Fmt::Date, 80},
    {InTransit, When::Always, "Estatus", "cestatus", Fmt::Text, 90},
    {InTransit, When::Always, "Cuota", "ncuota", Fmt::Amount, 100},
    {InTransit, When::Always, "Interes", "nmtointere", Fmt::Amount, 90},
    {InTransit, When::Always, "Amortización", "nmtoamorti", Fmt::Amount, 100},
    {InTransit, When::Always, "Cargos", "nmtocargos", Fmt::Amount, 90},
    {InTransit, When::Always, "Mora", "nmtomorato", Fmt::Amount, 80},
    {InTransit, When::Always, "Real", "ncuotareal", Fmt::Amount, 100},
    {InTransit, When::Always, "Pagado", "ncuotapaga", Fmt::Amount, 100},
    {InTransit, When::Always, "Saldo", "nsaldoactu", Fmt::Amount, 110},
    {InTransit, When::Accrual, "Int Dev", "nintdeveng", Fmt::Amount, 90},
    {InTransit, When::SpecialCharges, "Otros cargos", "nmtocarges", Fmt::Amount, 100},

    {ProjectedPlan, When::Always, "Numero", "nnumcuota", Fmt::Whole, 60},
    {ProjectedPlan, When::Always, "Fechas", "dfechapago", Fmt::Date, 90},
    {ProjectedPlan, When::Always, "Cuota", "nmontocuot", Fmt::Amount, 110},
    {ProjectedPlan, When::Always, "Amortización", "nmontoprin", Fmt::Amount, 110},
    {ProjectedPlan, When::Always, "interés", "nmontointe", Fmt::Amount, 110},
    {ProjectedPlan, When::Always, "Saldo", "nmontosald", Fmt::Amount, 120},
    {ProjectedPlan, When::Always, "Cargos", "nmontocacu", Fmt::Amount, 100},

    {InstalmentChanges, When::Always, "Fecha", "dfecharevi", Fmt::Date, 80},
    {InstalmentChanges, When::Always, "Línea", "ccodigolin", Fmt::Text, 70},
    {InstalmentChanges, When::Always, "Pagos", "npagosefec", Fmt::Whole, 50},
    {InstalmentChanges, When::Always, "Saldo", "nsaldocred", Fmt::Amount, 100},
    {InstalmentChanges, When::Always, "Cuota", "ncuotapres", Fmt::Amount, 100},
    {InstalmentChanges, When::Always, "Nueva Cuota", "nnuevacuot", Fmt::Amount, 100},
    {InstalmentChanges, When::Always, "Plazo", "nnumcuotas", Fmt::Whole, 50},
    {InstalmentChanges, When::Always, "Nuevo Plazo", "nnuevoperi", Fmt::Whole, 90},
    {InstalmentChanges, When::Always, "Tasa", "ntasainter", Fmt::Rate, 60},
    {InstalmentChanges, When::Always, "Nueva Tasa", "nnuevatasa", Fmt::Rate, 85},
    {InstalmentChanges, When::Always, "Usuario", "usuario", Fmt::Text, 90},

    {Refinanced, When::Always, "Operación", "cnumoperac", Fmt::Text, 90},
    {Refinanced, When::Always, "Código", "ccodigolin", Fmt::Text, 60},
    {Refinanced, When::Always, "Línea de Crédito", "cdetalleli", Fmt::Text, 180},
    {Refinanced, When::Always, "Monto Aprobado", "princiapro", Fmt::Amount, 110},
    {Refinanced, When::Always, "Refinanciado", "nprincapro", Fmt::Amount, 110},
    {Refinanced, When::Always, "Saldo", "nsaldocred", Fmt::Amount, 110},
    {Refinanced, When::Always, "Ultimo Pago", "dfeculabon", Fmt::Text, 95},

    {Benefits, When::Always, "Operación", "cnumoperac", Fmt::Text, 90},
    {Benefits, When::Always, "Fecha", "dfechamovi", Fmt::Stamp, 140},
    {Benefits, When::Always, "Factura", "cnumrefere", Fmt::Text, 100},
    {Benefits, When::Always, "Monto", "nmontoutil", Fmt::Amount, 110},
    {Benefits, When::Always, "Proveedor", "ccompania", Fmt::Text, 220},
};

// What a view has besides its grid columns. The rows have no number of their own: view n is row n
// - 1, so a row added or moved in the middle gives every later view another caption and cursor.
struct ViewRow {
    const char* caption;
    // The views 1 and 16 name the same cursor, and so do 9 to 12, so the name alone does not tell
    // which view is meant.
    const char* cursor;
    // The result set's columns, blank-separated; empty where the columns depend on the
    // switches or on the answer.
    const char* columns;
};
// A list of columns that runs over two literals needs the blank at the start of the second, or the
// last name of one and the first of the next would join into one. A double blank would add a
// column without a name, because the split keeps empty parts.
constexpr ViewRow kViews[kViewCount] = {
    {"Movimientos aplicados", "curcrregitran01", ""},
    {"Garantías", "curcrgarantia02",
     "cnumedocum cdetagaran dfecdocume nvalregara nvalprgara dfevecdocu cnumertomo cnumefolio cnumerollo cnumefinca"
     " cfincmadre cnumerlote ngradopren ccodprovin cfolioreal dfecdocume2 dfevecdocu2"},
    {"Deducciones y fiadores", "curcrgarafidu01",
     "cidasociad cdeduccred ctipofiado cnumtelhab cnumteltra ndeduccion nmontcubre cnombreaso cnombconda cinterno"},
    {"Desembolsos de dinero", "curcrdesempro01", "cnumdocume dfecdesemb2 nmontodese nsaldodese ccheckdese dfecdesemb centregado"},
    {"Gestiones de cobro", "curcrgescopre01", "dfegestcob2 ccodigoges cdetagesti dfegestcob"},
    {"Arreglos administrativos", "curcrarregadm01", "dfechapago nmontopago nmontocanc dfechacanc"},
    {"Revisión de tasas", "curcrhrevpres01",
     "dfecharevi02 npagosefec nsaldocred ntasainter nnuevatasa nnumcuotas nnuevoperi ncuotapres nnuevacuot dfecharevi ccodigousu"},
    {"Cambios de línea", "curcrcambline01",
     "dfechamovi02 clineaorig cdetalleli01 clineadest cdetalleli02 ntasaorige ntasadesti nsaldocred ncuotorige ncuotdesti"
     " nnumcuorig nnumcuodes dfechamovi"},
    {"Proyecciones en tránsito", "curplenvitran01", ""},
    {"Proyecciones pendientes", "curplenvitran01", ""},
    {"Proyecciones aplicadas", "curplenvitran01", ""},
    {"Planillas de fiadores", "curplenvitran01", ""},
    {"Proyección de saldos", "curplanpago", ""},
    {"Cambio de cuotas", "curcrhrevpres",
     "dfecharevi ccodigolin npagosefec nsaldocred ncuotapres nnuevacuot nnumcuotas nnuevoperi ntasainter nnuevatasa usuario"},
    {"Cancelados por refinanciamiento", "curcrrefinac", "cnumoperac ccodigolin cdetalleli princiapro nprincapro nsaldocred dfeculabon"},
    {"Pagos realizados por fiadores", "curcrregitran01", ""},
    {"Consulta beneficio", "CurConsMoviBene", "cnumoperac dfechamovi cnumrefere nmontoutil ccompania"},
};

// The row of the table that holds a view's columns.
int columnView(int view) {
    if (view == GuarantorPayments) return Receipts;
    // The range test relies on the payroll views having consecutive numbers. A view numbered
    // between InTransit and GuarantorPayroll would get these columns too.
    if (view >= InTransit && view <= GuarantorPayroll) return InTransit;
    return view;
}

// Decides whether a conditional column appears. Receipt and Payer are exact opposites, and so are
// Invoice and Observation, so one of each pair is shown and the number of columns does not change
// with them.
bool shown(When w, int view, const ViewSwitches& s) {
    switch (w) {
    case When::Always: return true;
    case When::SpecialCharges: return s.specialCharges;
    case When::MovementDates: return s.movementDates;
    case When::Accrual: return s.accrual;
    case When::Receipt: return view != GuarantorPayments;
    case When::Payer: return view == GuarantorPayments;
    case When::Invoice: return !s.client0419;
    case When::Observation: return s.client0419;
    }
    // Every value of When returns inside the switch. Without a default label there, the compiler
    // can warn when a new value has no case.
    return false;
}

CursorTableModel::Column gridColumn(const ColumnRow& r) {
    CursorTableModel::Column c;
    c.field = QString::fromLatin1(r.field);
    c.header = QString::fromUtf8(r.header);
    c.width = r.width;
    switch (r.fmt) {
    case Fmt::Text: c.kind = Kind::Text; break;
    case Fmt::Date: c.kind = Kind::Date; break;
    case Fmt::Stamp: c.kind = Kind::DateTime; break;
    // Amounts and rates end in the same kind, so the Rate mark makes no difference to the cell.
    case Fmt::Amount:
    case Fmt::Rate: c.kind = Kind::Amount; break;
    case Fmt::Whole: c.kind = Kind::Integer; break;
    }
    return c;
}

// Has to be asked before kViews is indexed: view 0 would read before the table and a number above
// kViewCount past its end. The public functions answer such a number with an empty text or list.
bool valid(int view) { return view >= 1 && view <= kViewCount; }

}  // namespace

QString viewCaption(int view) { return valid(view) ? QString::fromUtf8(kViews[view - 1].caption) : QString(); }

QString viewCursor(int view) { return valid(view) ? QString::fromLatin1(kViews[view - 1].cursor) : QString(); }

// The columns of a view's cursor, which can be more than the grid shows: the guarantees carry
// dfecdocume2 and dfevecdocu2, for which the grid has no column.
QStringList resultSetColumns(int view, const ViewSwitches& s) {
    if (!valid(view)) return {};
    switch (columnView(view)) {
    case Receipts: {
        // cnumrecibo and cnombreaso are both here, as are cnumdocume and cobserva01, so the list
        // serves views 1 and 16 and either source of "Factura"; the grid picks among them.
        // nmtocarges is here even when its switch is off.
        QStringList c = QStringLiteral("dfetransac2 cnumrecibo nmontotran namorprinc ninterescor ninteresmo nmontotros"
                                       " nmonpoliza nsaldoactu dfetransac cdetatipab cdetaorimov ctipasient cnumasient"
                                       " ccodigousu cnombreaso cnumoprefu cobserva01 cnumdocume dfepagreal nmtocarges")
                            .split(u' ');
        // The one receipts column that is absent from the cursor when its switch is off; the grid
        // leaves it out under the same switch.
        if (s.movementDates) c << QStringLiteral("dfemovtran");
        return c;
    }
    case InTransit: {
        QStringList c = QStringLiteral("dfecinicor dfechacort cestatus ncuota nmtointere nmtoamorti nmtocargos nmtomorato"
                                       " ncuotareal ncuotapaga nsaldoactu")
                            .split(u' ');
        // nintdeveng is left out in one case only, special charges without accrual. With neither
        // switch on it is in the cursor although the grid does not show it; with accrual on it is
        // in both.
        if (!(s.specialCharges && !s.accrual)) c << QStringLiteral("nintdeveng");
        if (s.specialCharges) c << QStringLiteral("nmtocarges");
        return c;
    }
    // Takes the names from the grid's table, so here the cursor has exactly the grid's fields in
    // the same order, and a row added there for this view adds a column here as well.
    case ProjectedPlan: {
        QStringList c;
        for (const ColumnRow& r : kColumns)
            if (r.view == ProjectedPlan) c << QString::fromLatin1(r.field);
        return c;
    }
    // Reached only by views whose row in kViews has names. The rows with an empty text belong to
    // the cases above; splitting an empty text would give one column without a name.
    default: return QString::fromLatin1(kViews[view - 1].columns).split(u' ');
    }
}

// The grid's columns for a view under the given switches. View 1 has twenty rows in the table;
// with all switches off it shows sixteen, without "Fiador", the second "Factura", "Otros cargos"
// and "Fecha de Transacc.".
QList<CursorTableModel::Column> columnsOf(int view, const ViewSwitches& s) {
    QList<CursorTableModel::Column> out;
    if (!valid(view)) return out;
    const int source = columnView(view);
    // Rows are found by the view that owns them, but the condition gets the view asked for. For
    // view 16 the rows are those of view 1, and the number 16 is what puts "Fiador" in the place
    // of "Recibo".
    for (const ColumnRow& r : kColumns)
        if (r.view == source && shown(r.when, view, s)) out << gridColumn(r);
    return out;
}

// Copies an answer into target with the given columns, matched by name, so the order of the
// query's columns does not matter. target is reset before the answer's rows are read, so the two
// must be different cursors. Names in dateOnly have to be in lower case, as the lookup lowers only
// the column's name.
void fillResultSet(const Cursor& answer, const QStringList& columns, Cursor& target, const QSet<QString>& dateOnly) {
    // Where each column comes from: its own name, or the date-and-time column it is the
    // date of.
    struct Source {
        // Stays -1 when the answer has no such column; the cell then keeps its default value and
        // the column still exists in target.
        int index = -1;
        bool datePart = false;
    };
    std::vector<Source> sources;
    sources.reserve(size_t(columns.size()));
    for (const QString& name : columns) {
        Source src;
        src.index = answer.columnIndex(name);
        // A column the answer has under its own name wins over the suffix rule, so cdetalleli02 is
        // copied as it is when the query returns it.
        if (src.index >= 0) {
            src.datePart = dateOnly.contains(name.toLower());
        } else {
            // The longer suffix is tried first. For dfecharevi02 the cut of 2 gives dfecharevi;
            // dfetransac2 does not end in "02", so the cut of 1 gives dfetransac. The column found
            // then supplies its date without the time.
            for (const int cut : {2, 1}) {
                // A name no longer than the cut would leave nothing to look up.
                if (name.size() <= cut || !name.endsWith(cut == 2 ? QStringLiteral("02") : QStringLiteral("2"))) continue;
                const int base = answer.columnIndex(name.left(name.size() - cut));
                if (base < 0) continue;
                src = {base, true};
                break;
            }
        }
        sources.push_back(src);
    }
    target.reset(columns);
    for (int r = 0; r < answer.rowCount(); ++r) {
        // The row starts at full width with default values, so skipping a column without a source
        // does not shift those after it.
        Cursor::Row row(size_t(columns.size()));
        for (size_t c = 0; c < sources.size(); ++c) {
            if (sources[c].index < 0) continue;
            const Value v = answer.value(r, sources[c].index);
            // Only a date value is cut to its day. Text, numbers and nulls pass unchanged even in
            // a column marked as a date part.
            row[c] = sources[c].datePart && v.isDate() ? Value(v.toDate()) : v;
        }
        target.append(std::move(row));
    }
    // Appending is finished, so the cursor is put back on its first row for whoever reads it next.
    target.first();
}

}  // namespace inquiry::detail
