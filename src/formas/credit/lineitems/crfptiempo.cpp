/*
 * Supplies the shared range screen with what is particular to crtiemincr: settings and fields go
 * in at construction, and the overrides then fill, open, check and collect the boxes. While
 * nothing is edited the line can be chosen and the boxes are closed; New and Modify swap the two.
 * On a save, met_validsalvar repeats the box checks and met_actusentsql hands over the column
 * values. The list kEditable keeps filling, opening and clearing on the same four boxes.
 */
#include "crfptiempo.h"

#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/LineRangeSchema.h"

namespace {

// For plain ASCII names only. Accented texts use QStringLiteral, because UTF-8 bytes read as
// Latin-1 would turn one accented letter into two characters.
QString s(const char* n) { return QString::fromLatin1(n); }

const QString kTitle = QStringLiteral("Mensaje del Sistema");
const QString kConsecutive = QStringLiteral("txtcconsecuti");
// The consecutive is left out on purpose: it comes from proposeConsecutive and stays closed during
// an edit.
const char* const kEditable[] = {"txtnperiomini", "txtnperiomaxi", "txtnporcincre", "txtnfacinccap"};

LineRangeScreen::Settings timeSettings() {
    LineRangeScreen::Settings st;
    // The order matters: table, consecutive column, lower bound, upper bound.
    st.table = {s("crtiemincr"), s("cconsecuti"), s("nperiomini"), s("nperiomaxi")};
    st.columns = schema::columnNames(schema::credit::timeIncrementColumns());
    st.description = QStringLiteral("Incremento por Tiempo");
    st.gender = s("M");
    st.linesCursor = s("CurLineas0407");
    st.lineColumns = {s("cdetalleli"), s("ccodigolin"), s("ctasarefer")};
    st.listCaption = QStringLiteral("Descripción");
    st.texts = crfptiempo::rangeTexts();
    st.search.prp_nombtabla = s("crtiemincr INNER JOIN crcodlinea ON crcodlinea.ccodigolin = crtiemincr.ccodigolin");
    // Names carry their table because ccodigolin exists on both sides of the join. Columns,
    // headings and widths match by position, six of each, so a new column needs an entry in all
    // three.
    st.search.prp_tiposbusq = s("crtiemincr.ccodigolin,crtiemincr.cconsecuti,crcodlinea.cdetalleli,crtiemincr.nperiomini,"
                                "crtiemincr.nperiomaxi,crtiemincr.nporcincre");
    st.search.prp_encabezados = QStringLiteral("Código Línea,Consec.,Línea,Rango Inicial,Rango Final,Incremento");
    st.search.prp_anchos = s("75,45,170,70,65,65");
    st.search.prp_campollave = s("cconsecuti");
    st.search.prp_titbusqueda = QStringLiteral("Búsqueda de incrementos por tiempo");
    st.printCursor = s("CurTiempo_0405");
    // The text has no filter on the line, so it reads the increments of every line, sorted by line
    // and then by consecutive.
    st.printSql = s("SELECT t.ccodigolin, t.nperiomini, t.nperiomaxi, t.nporcincre, t.cconsecuti, l.cdetalleli"
                    " FROM crtiemincr t INNER JOIN crcodlinea l ON l.ccodigolin = t.ccodigolin"
                    " ORDER BY t.ccodigolin, t.cconsecuti");
    st.layout = s("crretiempo");
    st.printRefusal = QStringLiteral("Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
    return st;
}

std::vector<Field> fields() {
    const auto amount = &LineRangeScreen::amountField;
    return {
        {kConsecutive, QStringLiteral("Consec.Tiempo"), FieldKind::Text, 4, {}, s("cconsecuti")},
        {s("lblrangos"), QStringLiteral("Rangos en Días"), FieldKind::Caption},
        amount("txtnperiomini", QStringLiteral("Inicial"), "9999", "nperiomini"),
        amount("txtnperiomaxi", QStringLiteral("Final"), "9999", "nperiomaxi"),
        amount("txtnporcincre", QStringLiteral("% incremento autorizado"), "999.99", "nporcincre"),
        amount("txtnfacinccap", QStringLiteral("Incremento capacidad de Pago"), "999.99", "nfacinccap"),
    };
}

}  // namespace

const credit::ranges::RangeTexts& crfptiempo::rangeTexts() {
    // Static, so the reference returned stays valid after the call and timeSettings can use it
    // before any screen exists.
    static const credit::ranges::RangeTexts t = {
        QStringLiteral("El valor del período inicial se contempla en el consecutivo "),
        QStringLiteral("El valor del período final se contempla en el consecutivo "),
        QStringLiteral("El valor del rango que se contempla en el consecutivo "),
        QStringLiteral(" se encuentra entre estos rangos "),
        QStringLiteral("El rango digitado se traslapa con el rango del consecutivo "),
        true,
    };
    return t;
}

crfptiempo::crfptiempo(QWidget* parent) : LineRangeScreen(timeSettings(), parent) {
    setObjectName(QStringLiteral("crfptiempo"));
    setWindowTitle(QStringLiteral("Incremento por Tiempo"));
    build({fields()});
    m_form.setColumns(&schema::credit::timeIncrementColumns());
    // The boxes are looked up by name, so these checks can be attached only after build.
    box("txtnperiomini")->setValid([this] { return leaveInitial(); });
    box("txtnperiomaxi")->setValid([this] { return leaveFinal(); });
    box("txtnporcincre")->setValid([this] { return leaveNotNegative("txtnporcincre"); });
    box("txtnfacinccap")->setValid([this] { return leaveNotNegative("txtnfacinccap"); });
}

txtdetalle* crfptiempo::box(const char* name) const { return m_form.get<txtdetalle>(s(name)); }

// The result is false in every case, so a check can end with "return refuse(...)". The focus is
// moved only for the save checks; the checks on leaving a box pass no widget.
bool crfptiempo::refuse(const QString& text, QWidget* focus) {
    Dialogs::current().message(text, kTitle, Dialogs::Icon::Exclamation);
    if (focus) setFocusTo(focus);
    return false;
}

// ---------------------------------------------------------------------------- leaving boxes

bool crfptiempo::leaveInitial() {
    if (box("txtnperiomini")->value() > Decimal()) return true;
    return refuse(QStringLiteral("Período no puede ser menor o igual a cero"));
}

bool crfptiempo::leaveFinal() {
    // Equal bounds pass: 30 to 30 is a range of one day, while 30 to 29 is refused. If the initial
    // value is raised later, leaveInitial does not look at this box; met_validsalvar compares the
    // two again.
    if (box("txtnperiomaxi")->value() >= box("txtnperiomini")->value()) return true;
    return refuse(QStringLiteral("Período no puede ser menor al período inicial"));
}

bool crfptiempo::leaveNotNegative(const char* name) {
    // Zero passes; only values below it are refused.
    if (!box(name)->value().isNegative()) return true;
    return refuse(QStringLiteral("Valor no puede ser menor a cero"));
}

// ---------------------------------------------------------------------------- callbacks

void crfptiempo::met_actuobjssql() {
    // Without a row for the line the boxes are blanked, so the values of the line shown before do
    // not stay on screen.
    if (showsLineRow()) {
        m_form.read(grp()->row());
    } else {
        m_form.get<txttexcarc>(kConsecutive)->setValue(QString());
        for (const char* name : kEditable) box(name)->setText(QString());
    }
}

void crfptiempo::openFields(bool open) {
    for (const char* name : kEditable) m_form.setFieldEnabled(s(name), open);
}

void crfptiempo::met_desactvobjs() {
    m_form.setFieldEnabled(kConsecutive, false);
    openFields(false);
    // The line may change only outside an edit, since met_actusentsql reads line() at the moment
    // of saving and would store the row under another line.
    setLineOpen(true);
}

void crfptiempo::met_actuobjsinc() {
    // Written into a closed box, but it is still saved: met_actusentsql takes cconsecuti from the
    // form with the typed values.
    m_form.get<txttexcarc>(kConsecutive)->setValue(proposeConsecutive());
    for (const char* name : kEditable) box(name)->clear();
    setLineOpen(false);
    openFields(true);
    setFocusTo(box("txtnperiomini"));
}

// The boxes keep the values of the row shown, and the consecutive stays as it is because it
// identifies that row within the line.
void crfptiempo::met_actuobjsmod() {
    setLineOpen(false);
    openFields(true);
    setFocusTo(box("txtnperiomini"));
}

bool crfptiempo::met_validsalvar() {
    const auto [a, b] = typedRange();
    // The checks of the boxes again: Enter saves from any box, even one not yet left.
    if (a <= Decimal()) return refuse(QStringLiteral("Período no puede ser menor o igual a cero"), box("txtnperiomini"));
    // Tested after the initial value, so 0 to 0 is reported as a bad initial period, and 30 to 20
    // lands here with the focus on the final one.
    if (b < a) return refuse(QStringLiteral("Período máximo no puede ser menor al período inicial"), box("txtnperiomaxi"));
    for (const char* name : {"txtnporcincre", "txtnfacinccap"})
        if (box(name)->value().isNegative()) return refuse(QStringLiteral("Valor no puede ser menor a cero"), box(name));
    return true;
}

bool crfptiempo::met_actusentsql(SaveStatement& st, MaintenanceAction a) {
    // A deletion has no column values to supply.
    if (a == MaintenanceAction::Delete) return true;
    // The line is not one of the fields built here, so its code is added by hand ahead of the
    // values read from the boxes.
    ColumnValues values = {{s("ccodigolin"), line()}};
    for (const auto& v : m_form.values({s("nperiomini"), s("nperiomaxi"), s("nporcincre"), s("cconsecuti"), s("nfacinccap")}))
        values.push_back(v);
    // Insert and update take the same list. On an update the line and consecutive are rewritten
    // with the values they had, as both are locked during the edit.
    if (a == MaintenanceAction::Insert) st.vpbc_insertabla = values;
    else st.vpbc_updattabla = values;
    return true;
}

std::pair<Decimal, Decimal> crfptiempo::typedRange() const {
    // Lower bound first; met_validsalvar unpacks the pair in this order.
    return {box("txtnperiomini")->value(), box("txtnperiomaxi")->value()};
}

QString crfptiempo::consecutiveShown() const { return m_form.get<txttexcarc>(kConsecutive)->value().trimmed(); }
