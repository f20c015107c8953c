/*
 * Drives the payment-plan form in two modes: the full simulation, which generates, shows and
 * prints a plan, and the quick calculator, which works out a single instalment or term as the
 * boxes change. Both use one set of fields built by buildControls(). In the full mode loadLine()
 * puts the credit line in a session cursor, process() checks the entries and fills the plan and
 * charges cursors and m_generated, and print() works from those. The print values are mirrored
 * into public variables, declared in the constructor, written before printing and released by
 * leave() and unload().
 */
#include "frmplanpago.h"

#include "PlanWorkbook.h"
#include "formas/members/inquiry/InquirySwitches.h"
#include "formas/members/inquiry/MemberHeader.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"
#include "services/SqlErrors.h"
#include "services/loans/CutoffDates.h"
#include "services/loans/DayExchangeRate.h"
#include "services/loans/QuickCalculator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two titles differ by one word: kSystemOf heads the refusals that come from processRefusal(),
// kSystem the other messages of this form.
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemOf = QStringLiteral("Mensaje de sistema");
const QString kNotPositive = QStringLiteral("El monto no puede ser menor o igual a cero");
// Keys of the session's cursors. Methods fetch the rows again by these names instead of passing
// them on, so a cursor filled in process() is the one the grids and print() read.
const QString kLineCursor = QStringLiteral("curlinplanpago");
const QString kPlanCursor = QStringLiteral("curplanpago");
const QString kChargesCursor = QStringLiteral("curcrcodcargo");

const QString kTermTip = QStringLiteral("Permite definir el plazo del crédito");
const QString kInstalmentTip = QStringLiteral("Permite definir la cuota del crédito");

// The names given here are the keys for every later get(), widget(), label() and setShown() call,
// and the button names are looked up with findChild(). Renaming one means changing those strings
// too, as the compiler cannot catch a mismatch.
std::vector<Field> planFields() {
    std::vector<Field> f;
    auto add = [&](Field x) { f.push_back(std::move(x)); };
    add({.name = "txtccodigolin", .caption = "Línea de Crédito:", .kind = FieldKind::Text, .length = 10,
         .buttonName = "Command2"});
    add({.name = "txtcdetalleli", .caption = "", .kind = FieldKind::Text, .length = 40, .sameRow = true});
    add({.name = "txtfecha", .caption = "Fecha:", .kind = FieldKind::Date});
    add({.name = "txtpergracia", .caption = "Período de gracia:", .kind = FieldKind::Amount, .mask = "99"});
    add({.name = "txtnmontcredi", .caption = "Monto:", .kind = FieldKind::Amount, .mask = "999,999,999.99"});
    // Two rate boxes share one caption because only one is meant to be seen: txtntasarefer belongs
    // to the simulation, txtTasaInteres to the quick calculator. loadLine() writes the same rate
    // into both.
    add({.name = "txtntasarefer", .caption = "Tasa anual de:", .kind = FieldKind::Amount, .mask = "99.999", .suffix = "%"});
    add({.name = "txtTasaInteres", .caption = "Tasa anual de:", .kind = FieldKind::Amount, .mask = "99.999", .suffix = "%"});
    add({.name = "txtnnumerdias", .caption = "Frecuencia pago:", .kind = FieldKind::Text, .length = 5});
    add({.name = "txtCNOMBTIPOP", .caption = "", .kind = FieldKind::Text, .length = 24, .sameRow = true,
         .buttonName = "Command3"});
    add({.name = "txtCTIPOPLANI", .caption = "", .kind = FieldKind::Text, .length = 4, .sameRow = true});
    add({.name = "optbase", .caption = "Base cálculo:", .kind = FieldKind::Option, .options = {"Plazo", "Cuota"}});
    // This box holds a term or an instalment according to optbase; applyOption() changes its label
    // and applyTermMask() its mask to match.
    add({.name = "txtcnumcuota", .caption = "Plazo:", .kind = FieldKind::Amount, .length = 20, .mask = "9999",
         .labelName = "lbtbase"});
    add({.name = "opgDiasAnno", .caption = "Días Año", .kind = FieldKind::Option, .options = {"360", "365"},
         .labelName = "lblDiasAnno"});
    add({.name = "Txtcuota", .caption = "Cuota:", .kind = FieldKind::Amount, .mask = "99,999,999.99", .labelName = "lbcuota"});
    add({.name = "txtnporcdescu", .caption = "Porcentaje de descuento sobre cuota creciente", .kind = FieldKind::Amount,
         .mask = "99.999999", .labelName = "lblnporcdescu"});
    add({.name = "chkcuotacrec", .caption = "Resumir por cambio de cuota", .kind = FieldKind::Check});
    add({.name = "chkInteresFechaInicio", .caption = "Interés desde Fecha Formalización", .kind = FieldKind::Check,
         .tip = "Construir la Tabla de Pagos cobrando Intereses desde el día de Hoy"});
    add({.name = "chkValida", .caption = "Validar plazos y montos establecidos en la Línea", .kind = FieldKind::Check,
         .tip = "Considera parametrización asignada en la línea de crédito referente al plazo y monto."});
    add({.name = "chkPlanExcel", .caption = "Generar reporte a Excel", .kind = FieldKind::Check});
    return f;
}

// The controls the quick calculator shows and those it hides.
const char* const kQuickShown[] = {"txtnmontcredi", "txtcnumcuota", "txtTasaInteres", "Txtcuota", "opgDiasAnno"};
// Hidden is not unused: quickRecalculation() still reads txtnporcdescu, which applyOption() sets
// to zero in this mode.
const char* const kQuickHidden[] = {"txtntasarefer", "chkcuotacrec", "txtnporcdescu", "chkInteresFechaInicio"};

}  // namespace

frmplanpago::frmplanpago(inquiry::PlanInquiry* inquiry) : frmformsimple(inquiry->widget()), m_inquiry(inquiry) {
    setObjectName(QStringLiteral("frmplanpago"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Cálculo Rápido de Cuota o Plazo"));
    buildControls();
    // The print values, created empty with the form.
    for (const QString& name : plans::printValueNames()) {
        // The starting type follows the name's prefix: "vpbd_" gives an empty date, "vpbc_" an
        // empty text, anything else the number 0. vpbc_frecuencia is the exception, a day count
        // such as 30 despite its text prefix.
        const bool date = name.startsWith(QLatin1String("vpbd_"));
        const bool text = name.startsWith(QLatin1String("vpbc_")) && name != QLatin1String("vpbc_frecuencia");
        PublicVariables::declare(name, date ? QVariant(QDate()) : text ? QVariant(QString()) : QVariant(0));
    }
    PublicVariables::set(QStringLiteral("vpbc_noopera"), QStringLiteral("1"));
}

frmplanpago::~frmplanpago() = default;

// Builds the form in its full-mode state. The panel has to come first, since the tips, validators
// and connections below look its boxes up by name. The date, grace, amount and term boxes start
// disabled until met_preparaplan() or showQuickCalculator() enables the ones it needs.
void frmplanpago::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Cuadrozoom1"));
    m_fields = new FieldPanel(panel, planFields(), 2);
    layout->addWidget(panel);
    auto* detail = m_fields->get<QLineEdit>(QStringLiteral("txtcdetalleli"));
    showReadOnly(detail);
    showReadOnly(m_fields->get<QLineEdit>(QStringLiteral("txtCNOMBTIPOP")));
    showReadOnly(m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias")));
    // The code stays out of sight but is still the stored choice: readPayrollType() takes its key
    // from this box.
    m_fields->setShown(QStringLiteral("txtCTIPOPLANI"), false);
    showReadOnly(m_fields->get<QLineEdit>(QStringLiteral("Txtcuota")));
    auto* lineButton = m_fields->container()->findChild<QPushButton*>(QStringLiteral("Command2"));
    lineButton->setToolTip(QStringLiteral("Presenta la lista de las líneas de crédito"));
    auto* typeButton = m_fields->container()->findChild<QPushButton*>(QStringLiteral("Command3"));
    typeButton->setToolTip(QStringLiteral("Presenta la lista de las frecuencias de pago"));
    // In the simulation the frequency comes from the member's payroll type, so the search button
    // stays off; showQuickCalculator() turns it on.
    typeButton->setEnabled(false);
    auto* option = m_fields->get<optiongroupqx>(QStringLiteral("optbase"));
    option->option(1)->setToolTip(kTermTip);
    option->option(2)->setToolTip(kInstalmentTip);
    // Both option groups get their first choice before their signals are connected, so these
    // initial values cannot trigger applyOption() or a recalculation.
    option->setValue(1);
    m_fields->get<optiongroupqx>(QStringLiteral("opgDiasAnno"))->setValue(1);
    m_fields->get<checkboxqx>(QStringLiteral("chkValida"))->setChecked(true);
    // When hidden the box is simply left unticked, and print() then passes false to planOutput().
    m_fields->setShown(QStringLiteral("chkPlanExcel"), Installation::current().isClient({"0336"}));
    // The first three return in showQuickCalculator(); the last two are shown by loadLine() when
    // the line has a rising instalment.
    for (const char* name : {"txtTasaInteres", "Txtcuota", "opgDiasAnno", "txtnporcdescu", "chkcuotacrec"})
        m_fields->setShown(QString::fromLatin1(name), false);
    for (const char* name : {"txtfecha", "txtpergracia", "txtnmontcredi", "txtcnumcuota"})
        m_fields->widget(QString::fromLatin1(name))->setEnabled(false);

    m_chargesTitle = new QLabel(QStringLiteral("Lista de Cargos para esta Línea"), this);
    m_chargesTitle->setObjectName(QStringLiteral("lblcargos"));
    m_charges = new CursorGrid(this);
    m_charges->setObjectName(QStringLiteral("grdcargos"));
    m_charges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_charges->setAlternatingRowColors(true);
    m_planTitle = new QLabel(QStringLiteral("Tabla de pagos"), this);
    m_planTitle->setObjectName(QStringLiteral("lblplan"));
    m_plan = new CursorGrid(this);
    m_plan->setObjectName(QStringLiteral("grdplan"));
    m_plan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_plan->setAlternatingRowColors(true);
    m_plan->horizontalHeader()->setSectionsMovable(false);
    layout->addWidget(m_chargesTitle);
    layout->addWidget(m_charges, 1);
    layout->addWidget(m_planTitle);
    layout->addWidget(m_plan, 2);

    m_totals = new QWidget(this);
    m_totals->setObjectName(QStringLiteral("totales"));
    auto* totals = new QHBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("Totales:"), m_totals));
    // process() finds these boxes by object name under m_totals, so the names must agree in both
    // places.
    for (const char* name : {"txttotalcuota", "txttotalprinc", "txttotalinte", "txttotalcargo"}) {
        auto* box = new txtdetalle(QStringLiteral("999,999,999.99"), m_totals);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        showReadOnly(box);
        box->setFocusPolicy(Qt::NoFocus);
        totals->addWidget(box);
    }
    totals->addStretch(1);
    layout->addWidget(m_totals);

    auto* buttons = new QHBoxLayout;
    auto* run = new botonprocesa(this);
    run->setObjectName(QStringLiteral("Botonprocesa1"));
    run->setToolTip(QStringLiteral("Ejecuta el calculo del plan de pagos"));
    run->setRightLevel(0);   // a simulation writes nothing
    auto* printer = new botonimpresora(this);
    printer->setObjectName(QStringLiteral("Botonimpresora1"));
    m_exit = new QPushButton(QStringLiteral("Salir"), this);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setToolTip(QStringLiteral("Salir"));
    // Kept as members because showQuickCalculator() hides both buttons and enablePrintForClient()
    // switches the print button.
    m_process = run;
    m_printButton = printer;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(printer);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    // The chain runs through the fields to the process button, then to print and exit. The later
    // setTabOrder() calls continue from the widget the previous one ended on, so their order
    // counts.
    m_fields->chainTabOrder(run);
    setTabOrder(run, printer);
    setTabOrder(printer, m_exit);

    connect(lineButton, &QPushButton::clicked, this, [this] { searchLine(); });
    connect(typeButton, &QPushButton::clicked, this, [this] { searchPayrollType(); });
    connect(run, &RightCheckedButton::allowedClick, this, [this] { process(); });
    connect(printer, &RightCheckedButton::allowedClick, this, [this] { print(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { leave(); });
    connect(option, &optiongroupqx::userChanged, this, [this] { applyOption(true); });
    connect(m_fields->get<optiongroupqx>(QStringLiteral("opgDiasAnno")), &optiongroupqx::userChanged, this,
            [this] { quickRecalculation(); });

    // The boxes' Valid rules.
    auto positive = [this](const char* name, bool recalculates) {
        auto* box = m_fields->get<txtdetalle>(QString::fromLatin1(name));
        // A value of zero or less is reported and replaced by 0, yet the validator returns true.
        // An entry of -5 therefore gives the message and leaves 0 in the box, and later steps must
        // still expect a zero.
        box->setValid([this, box, recalculates] {
            if (box->value() <= Decimal(0)) {
                Dialogs::current().message(kNotPositive, kSystem, Dialogs::Icon::Stop);
                box->setValue(Decimal());
            }
            // Runs after the correction, so the calculator sees the replaced value and not the
            // rejected one. Outside the quick mode the call returns at once.
            if (recalculates) quickRecalculation();
            return true;
        });
    };
    positive("txtnmontcredi", true);
    positive("txtTasaInteres", true);
    positive("txtcnumcuota", true);
    auto* grace = m_fields->get<txtdetalle>(QStringLiteral("txtpergracia"));
    // Unlike the other amounts, zero is accepted here, meaning no grace period; just negative
    // values are reset. The quick calculator does not use the grace period, so nothing is
    // recalculated.
    grace->setValid([grace] {
        if (grace->value() < Decimal(0)) {
            Dialogs::current().message(kNotPositive, kSystem, Dialogs::Icon::Stop);
            grace->setValue(Decimal());
        }
        return true;
    });
    auto* code = m_fields->get<txttexcarc>(QStringLiteral("txtccodigolin"));
    // A code typed and left is read as the search's choice would be; an empty box reads nothing.
    code->setValid([this, code] {
        if (!code->text().trimmed().isEmpty()) loadLine();
        return true;
    });
    // The term or instalment's mask follows the option when the box takes the focus.
    m_fields->widget(QStringLiteral("txtcnumcuota"))->installEventFilter(this);
    resize(780, 620);
}

// The mode is asked of the inquiry each time and not stored here, so both always agree.
bool frmplanpago::quick() const { return m_inquiry->quickInstalments(); }

// Read from the inquiry's header at each call, so the form follows whichever member the inquiry
// currently holds.
QString frmplanpago::memberId() const { return m_inquiry->header().id.trimmed(); }

// Binds both grids to the session cursors again and refreshes them. Call it after the cursors or
// m_summarised change: the heading of the first plan column depends on that flag.
void frmplanpago::layOutGrids() {
    m_charges->setSource(&session().cursor(kChargesCursor));
    m_charges->setColumns({QStringLiteral("ccodigocar"), QStringLiteral("cdetacargo"), QStringLiteral("caplisobre"),
                           QStringLiteral("ctipoperad"), QStringLiteral("caplicable"), QStringLiteral("nvalorporc"),
                           QStringLiteral("nmontocarg")},
                          {QStringLiteral("Código"), QStringLiteral("Detalle"), QStringLiteral("Aplica_sobre"),
                           QStringLiteral("Operador"), QStringLiteral("Sobre"), QStringLiteral("Porcentaje"), QStringLiteral("Valor")},
                          {60, 200, 95, 70, 60, 80, 110});
    m_charges->rows()->setKind(QStringLiteral("nvalorporc"), CursorTableModel::Kind::Amount, 2);
    m_charges->rows()->setKind(QStringLiteral("nmontocarg"), CursorTableModel::Kind::Amount, 2);
    m_plan->setSource(&session().cursor(kPlanCursor));
    m_plan->setColumns({QStringLiteral("nnumcuota"), QStringLiteral("dfechapago"), QStringLiteral("nmontocuot"),
                        QStringLiteral("nmontoprin"), QStringLiteral("nmontointe"), QStringLiteral("nmontosald"),
                        QStringLiteral("nmontocacu")},
                       {m_summarised ? QStringLiteral("Número") : QStringLiteral("Numero"), QStringLiteral("Fechas"),
                        QStringLiteral("Cuota"), QStringLiteral("Amortización"), QStringLiteral("Interés"), QStringLiteral("Saldo"),
                        QStringLiteral("Cargos")},
                       {60, 90, 110, 110, 110, 120, 100});
    m_plan->rows()->setKind(QStringLiteral("nnumcuota"), CursorTableModel::Kind::Integer);
    m_plan->rows()->setKind(QStringLiteral("dfechapago"), CursorTableModel::Kind::Date);
    for (const char* f : {"nmontocuot", "nmontoprin", "nmontointe", "nmontosald", "nmontocacu"})
        m_plan->rows()->setKind(QString::fromLatin1(f), CursorTableModel::Kind::Amount, 2);
    m_charges->refresh();
    m_plan->refresh();
}

// Resets the simulation for the inquiry's member and shows it. The payroll code must be in its box
// before readPayrollType() runs, because that method turns the code into days and a name.
void frmplanpago::met_preparaplan() {
    m_fields->get<QLineEdit>(QStringLiteral("txtccodigolin"))->clear();
    m_fields->get<QLineEdit>(QStringLiteral("txtcdetalleli"))->clear();
    auto* date = m_fields->get<txtfechas>(QStringLiteral("txtfecha"));
    date->setEnabled(true);
    date->setDate(globals().vpbdfechahoy);
    for (const char* name : {"txtpergracia", "txtnmontcredi", "txtcnumcuota"}) {
        auto* box = m_fields->get<txtdetalle>(QString::fromLatin1(name));
        box->setEnabled(true);
        box->setValue(Decimal());
    }
    m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->setText(QStringLiteral("0"));
    m_fields->get<QLineEdit>(QStringLiteral("txtCTIPOPLANI"))->clear();
    m_fields->label(QStringLiteral("txtcnumcuota"))->setText(QStringLiteral("Plazo:"));
    session().cursor(kPlanCursor).clear();
    session().cursor(kChargesCursor).clear();
    // Cleared before layOutGrids(), which reads it for the first heading.
    m_summarised = false;
    layOutGrids();
    // The member's payroll type.
    Cursor type;
    // Joining through astipoplan accepts just a code that exists in that table. If the query fails
    // or finds no row, the box keeps the empty text set above and readPayrollType() works with
    // that.
    if (db().exec(QStringLiteral("SELECT a.ctipoplani FROM astipoplan a JOIN asmaestras m ON m.ctipoplani = a.ctipoplani"
                                 " WHERE m.cidasociad = ?"),
                  {memberId()}, &type)
        && !type.isEmpty())
        m_fields->get<QLineEdit>(QStringLiteral("txtCTIPOPLANI"))->setText(type.value(0, 0).toString().trimmed());
    readPayrollType();
    enablePrintForClient();
    m_inquiry->group()->showMember(this);
    setFocusTo(m_fields->widget(QStringLiteral("txtccodigolin")));
}

// Turns the same form into the small calculator: boxes are swapped, and the grids, totals and the
// process and print buttons are hidden. Results then come from quickRecalculation() as entries are
// validated, not from a button.
void frmplanpago::showQuickCalculator() {
    for (const char* name : kQuickShown) {
        m_fields->setShown(QString::fromLatin1(name), true);
        m_fields->widget(QString::fromLatin1(name))->setEnabled(true);
    }
    for (const char* name : kQuickHidden) m_fields->setShown(QString::fromLatin1(name), false);
    m_fields->container()->findChild<QPushButton*>(QStringLiteral("Command3"))->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_process, m_printButton, m_charges, m_plan, m_chargesTitle, m_planTitle, m_totals})
        w->hide();
    // A starting frequency of 30 days, so a calculation is possible before any payroll type is
    // chosen; searchPayrollType() replaces it.
    m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->setText(QStringLiteral("30"));
    m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"))->setEnabled(true);
    m_fields->label(QStringLiteral("Txtcuota"))->setText(QStringLiteral("Cuota"));
    m_inquiry->stopValidatingInstalment();
    setStaysOnTop(true);
    // Shrinks the window now that the grids are hidden; the next line then sets a floor for the
    // height. With a size hint of 150 the height becomes 200 when colours are in use and 172 when
    // not, while a hint of 240 stays 240.
    adjustSize();
    resize(width(), qMax(sizeHint().height(), globals().velnor.prp_usacolores ? 200 : 172));
    show();
    raise();
    activateWindow();
    setFocusTo(m_fields->widget(QStringLiteral("txtnmontcredi")));
}

// Releases the whole list, including vpbn_cargocouta, which leave() keeps.
void frmplanpago::unload() {
    // The print values go with the screen.
    for (const QString& n : plans::printValueNames()) PublicVariables::release(n);
}

void frmplanpago::changeEvent(QEvent* e) {
    frmformsimple::changeEvent(e);
    // ActivationChange arrives both on gaining and on losing the focus; the second test keeps the
    // gain alone. The print permission is thus read again whenever the user comes back to this
    // window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) enablePrintForClient();
}

// Applies to one client; for the others the button's state is left untouched. For that client
// printing needs both a parameter row that was found and its cImpTabPag flag, so a failed read
// disables the button.
void frmplanpago::enablePrintForClient() {
    if (!Installation::current().isClient({"0210"})) return;
    MemberParameters p;
    const bool allowed = readMemberParameters(p, &db()) == ParameterRow::Found && p.cImpTabPag;
    m_printButton->setEnabled(allowed);
}

void frmplanpago::searchLine() {
    BusquedaSpec spec;
    spec.prp_nombtabla = QStringLiteral("crcodlinea");
    spec.prp_tiposbusq = QStringLiteral("ccodigolin,cdetalleli");
    spec.prp_encabezados = QStringLiteral("Código,Descripción de la Línea");
    spec.prp_anchos = QStringLiteral("195,300");
    spec.prp_campollave = QStringLiteral("ccodigolin");
    spec.prp_titbusqueda = QStringLiteral("Lineas de Crédito ");
    // Cancelling the search leaves the code in the box as it was.
    if (const std::optional<Value> key = BUSQUEDAS::pick(this, spec))
        m_fields->get<QLineEdit>(QStringLiteral("txtccodigolin"))->setText(key->toString().trimmed());
    // Accepted or not, the line now in the box is read again.
    loadLine();
    setFocusTo(m_fields->widget(QStringLiteral("txtfecha")));
}

// Reads the line whose code is in the box and spreads it over the form: description, both rates,
// the calculation option and the rising-instalment boxes. It also leaves the rows in the session
// for lineLimits() and print().
void frmplanpago::loadLine() {
    // Cleared before the query, so a failed read does not leave the previous line's rate on show.
    m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->setValue(Decimal());
    const QString code = m_fields->get<QLineEdit>(QStringLiteral("txtccodigolin"))->text().trimmed();
    Cursor& line = session().cursor(kLineCursor);
    Cursor rows;
    // A line without rates survives the LEFT JOIN with rate 0. One with several gives a row for
    // each, and the ordering makes row 0 the one with the lowest nrangoinic, which is the row used
    // below. Its rate is the sum of both parts: 8.5 and a margin of 2 give 10.5.
    if (!db().exec(QStringLiteral("SELECT COALESCE(t.ntasarefer, 0) + COALESCE(t.ntasamargi, 0) AS ntasarefer, l.*"
                                  " FROM crcodlinea l LEFT JOIN crtipotasa t ON t.ccodigolin = l.ccodigolin"
                                  " WHERE l.ccodigolin = ? ORDER BY t.nrangoinic, t.ccoditaint"),
                   {code}, &rows)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return;
    }
    // The rows were read into a local cursor, so the session's one is replaced only after the
    // query has succeeded.
    line = std::move(rows);
    line.first();
    // Set even if no row came back: the flag records that a lookup was made, not that the line
    // exists. process() finds out the latter through readPlanLine().
    m_lineLoaded = true;
    const bool any = !line.isEmpty();
    m_fields->get<QLineEdit>(QStringLiteral("txtcdetalleli"))->setText(any ? line.value(0, QStringLiteral("cdetalleli")).toString().trimmed()
                                                                            : QString());
    const Decimal rate = any ? line.value(0, QStringLiteral("ntasarefer")).toDecimal() : Decimal();
    m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->setValue(rate);
    m_fields->get<txtdetalle>(QStringLiteral("txtTasaInteres"))->setValue(rate);
    // An unknown code ends here, with the description emptied and both rates at 0.
    if (!any) return;
    auto* option = m_fields->get<optiongroupqx>(QStringLiteral("optbase"));
    // The value "CD" ties the line to calculation by term: option 1 is set and the group disabled,
    // so the user cannot pick the instalment.
    if (line.value(0, QStringLiteral("cmodcalcin")).toString().trimmed() == QLatin1String("CD")) {
        option->setValue(1);
        m_fields->label(QStringLiteral("txtcnumcuota"))->setText(QStringLiteral("Plazo:"));
        option->setEnabled(false);
    }
    auto* discount = m_fields->get<txtdetalle>(QStringLiteral("txtnporcdescu"));
    discount->setValue(line.value(0, QStringLiteral("nporcdescu")).toDecimal());
    // Two conditions are needed: the line is marked "S" and the inquiry validates instalments.
    // Hiding chkcuotacrec also switches off the summary, because process() ignores that box while
    // it is hidden.
    const bool rising = line.value(0, QStringLiteral("ccuotacrec")).toString().trimmed() == QLatin1String("S") && m_inquiry->validatesInstalment();
    m_fields->setShown(QStringLiteral("txtnporcdescu"), rising);
    m_fields->setShown(QStringLiteral("chkcuotacrec"), rising);
    discount->setEnabled(rising);
}

// Derives the days and the name from the hidden payroll code. No matching row gives "0" days and
// an empty name; a failed query shows the error and leaves both boxes as they were.
void frmplanpago::readPayrollType() {
    Cursor type;
    const QString code = m_fields->get<QLineEdit>(QStringLiteral("txtCTIPOPLANI"))->text().trimmed();
    if (!db().exec(QStringLiteral("SELECT nnumerdias, cnombtipop FROM astipoplan WHERE ctipoplani = ?"), {code}, &type)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return;
    }
    const bool any = !type.isEmpty();
    m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->setText(any ? QString::number(type.value(0, 0).toInt()) : QStringLiteral("0"));
    m_fields->get<QLineEdit>(QStringLiteral("txtCNOMBTIPOP"))->setText(any ? type.value(0, 1).toString().trimmed() : QString());
}

void frmplanpago::searchPayrollType() {
    BusquedaSpec spec;
    spec.prp_nombtabla = QStringLiteral("astipoplan");
    spec.prp_tiposbusq = QStringLiteral("ctipoplani,cnombtipop,nnumerdias");
    spec.prp_encabezados = QStringLiteral("Código,Descripción,Días ");
    spec.prp_anchos = QStringLiteral("100,225,170");
    spec.prp_campollave = QStringLiteral("ctipoplani");
    spec.prp_titbusqueda = QStringLiteral("Frecuencias de pago  ");
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // Cancelling changes nothing, in contrast with searchLine(), which reads its line again either
    // way.
    if (!key) return;
    m_fields->get<QLineEdit>(QStringLiteral("txtCTIPOPLANI"))->setText(key->toString().trimmed());
    readPayrollType();
    // The number of days is an input of the calculation, so the result has to be worked out again
    // with the new frequency.
    quickRecalculation();
    setFocusTo(m_fields->widget(QStringLiteral("txtcnumcuota")));
}

// Adapts the form to the chosen basis, where 1 means the user enters the term and 2 the
// instalment. The parameter only decides whether the focus moves to the entry box.
void frmplanpago::applyOption(bool fromUser) {
    const bool term = m_fields->get<optiongroupqx>(QStringLiteral("optbase"))->value() == 1;
    m_fields->label(QStringLiteral("txtcnumcuota"))->setText(term ? QStringLiteral("Plazo:") : QStringLiteral("Cuota:"));
    auto* result = m_fields->get<txtdetalle>(QStringLiteral("Txtcuota"));
    if (quick()) {
        // The result is the opposite of the entry: a term typed in yields "Cuota" with two
        // decimals, an instalment yields "Plazo" as a whole number.
        m_fields->label(QStringLiteral("Txtcuota"))->setText(term ? QStringLiteral("Cuota") : QStringLiteral("Plazo"));
        result->setEntryMask(term ? QStringLiteral("99,999,999.99") : QStringLiteral("99,999"));
        m_fields->get<txtdetalle>(QStringLiteral("txtnporcdescu"))->setValue(Decimal());
        result->setValue(Decimal());
    }
    applyTermMask();
    // The number must go because its meaning has changed: a term of 24 would otherwise be taken as
    // an instalment of 24.00.
    m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"))->setValue(Decimal());
    if (fromUser) setFocusTo(m_fields->widget(QStringLiteral("txtcnumcuota")));
}

// Chooses the entry mask: whole numbers for a term, with five digits in the quick mode and four in
// the simulation, and two decimals for an instalment.
void frmplanpago::applyTermMask() {
    const bool term = m_fields->get<optiongroupqx>(QStringLiteral("optbase"))->value() == 1;
    auto* box = m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"));
    const QString mask = term ? (quick() ? QStringLiteral("99999") : QStringLiteral("9999")) : QStringLiteral("999,999,999,999.99");
    // This runs each time the box takes the focus, so the mask is set only when it really differs.
    if (box->entryMask() != mask) box->setEntryMask(mask);
}

// Puts the right mask in place before the box handles the focus event. The event is then passed to
// the base class, whose answer decides whether it goes on to the box.
bool frmplanpago::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == m_fields->widget(QStringLiteral("txtcnumcuota"))) applyTermMask();
    return frmformsimple::eventFilter(watched, e);
}

// Gathers the boxes and shows the calculated instalment or term. It returns at once outside the
// quick mode, which lets the shared validators and searches call it without checking the mode.
void frmplanpago::quickRecalculation() {
    if (!quick()) return;
    loans::QuickInputs in;
    in.amount = m_fields->get<txtdetalle>(QStringLiteral("txtnmontcredi"))->value();
    in.annualRate = m_fields->get<txtdetalle>(QStringLiteral("txtTasaInteres"))->value();
    in.termOrInstalment = m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"))->value();
    in.instalment = m_fields->get<txtdetalle>(QStringLiteral("txtnporcdescu"))->value();
    in.optbase = m_fields->get<optiongroupqx>(QStringLiteral("optbase"))->value();
    in.variable = in.optbase == 1 ? 4 : 3;
    in.dayBaseOption = m_fields->get<optiongroupqx>(QStringLiteral("opgDiasAnno"))->value();
    in.days = m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->text().trimmed().toInt();
    in.line = m_fields->get<QLineEdit>(QStringLiteral("txtccodigolin"))->text().trimmed();
    // No result leaves the figure already in Txtcuota; there is no message here.
    if (const std::optional<Decimal> r = loans::met_calcularcuota(db(), in))
        m_fields->get<txtdetalle>(QStringLiteral("Txtcuota"))->setValue(*r);
}

// Reads the limits for processRefusal() from the loaded line. Row 0 is enough, since the join
// repeats the same line columns for each rate. With no row the default LineLimits goes back. The
// const_cast is there to reach session() from a const method, and the cursor is only read.
plans::LineLimits frmplanpago::lineLimits() const {
    const Cursor& line = const_cast<frmplanpago*>(this)->session().cursor(kLineCursor);
    plans::LineLimits l;
    if (line.isEmpty()) return l;
    l.nplaminfin = line.value(0, QStringLiteral("nplaminfin")).toInt();
    l.nplamaxfin = line.value(0, QStringLiteral("nplamaxfin")).toInt();
    l.nmontomini = line.value(0, QStringLiteral("nmontomini")).toDecimal();
    l.nmontomaxi = line.value(0, QStringLiteral("nmontomaxi")).toDecimal();
    return l;
}

// Generates the plan in a fixed order: confirmation, line loaded, entries checked, old plan
// cleared, generator chosen and run, then charges, plan and totals shown. Each early return leaves
// the later steps undone.
void frmplanpago::process() {
    if (!Dialogs::current().question(QStringLiteral("¿Realmente desea realizar el proceso?"), kSystem, Dialogs::YesNo, Dialogs::No))
        return;
    if (!m_lineLoaded) {
        Dialogs::current().message(
            QStringLiteral("No ha elegido el código de línea para generar la tabla de pagos, elijala y reintente."), kSystem,
            Dialogs::Icon::Information);
        return;
    }
    // The entries are collected once, and the generator's inputs below are copied from here, so
    // the plan is built from the same values that were checked.
    plans::ProcessValues v;
    v.memberId = memberId();
    v.line = m_fields->get<QLineEdit>(QStringLiteral("txtccodigolin"))->text().trimmed();
    v.days = m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->text().trimmed().toInt();
    v.amount = m_fields->get<txtdetalle>(QStringLiteral("txtnmontcredi"))->value();
    // The conversion to int drops decimals; the box's "99" mask takes whole numbers.
    v.grace = int(m_fields->get<txtdetalle>(QStringLiteral("txtpergracia"))->value().toDouble());
    v.termOrInstalment = m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"))->value();
    v.option = m_fields->get<optiongroupqx>(QStringLiteral("optbase"))->value();
    v.validateLine = m_fields->get<checkboxqx>(QStringLiteral("chkValida"))->isChecked();
    // An empty text means the entries are accepted; otherwise it is the message to show.
    const QString refusal = plans::processRefusal(v, lineLimits());
    if (!refusal.isEmpty()) {
        Dialogs::current().message(refusal, kSystemOf, Dialogs::Icon::Stop);
        return;
    }
    Cursor& plan = session().cursor(kPlanCursor);
    // Cleared after the checks, so a refused entry keeps the earlier plan. From here on a run that
    // fails leaves the cursor empty, and print() turns an empty plan away.
    plan.clear();

    // The generator's line data is read from the database by code; the session's line cursor
    // served just for the limits.
    const std::optional<loans::PlanLine> line = loans::readPlanLine(db(), v.line);
    if (!line) {
        Dialogs::current().message(QStringLiteral("No se pudo consultar los datos de la línea de crédito para realizar el proceso"),
                                   kSystem, Dialogs::Icon::Information);
        return;
    }
    loans::PlanScreenInputs in;
    in.memberId = v.memberId;
    in.line = v.line;
    in.date = m_fields->get<txtfechas>(QStringLiteral("txtfecha"))->date();
    in.amount = v.amount;
    in.grace = v.grace;
    in.termOrInstalment = v.termOrInstalment;
    in.kind = v.option;
    in.days = v.days;
    in.rateField = m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->value();
    in.interestFromStart = m_fields->get<checkboxqx>(QStringLiteral("chkInteresFechaInicio"))->isChecked();
    in.today = globals().vpbdfechahoy;

    // The generator by the installation and the member's employer.
    loans::PlanChoiceInputs choice;
    choice.cambfec = m_inquiry->inquirySwitches().prp_cambfec;
    choice.days = v.days;
    Cursor employer;
    // The LEFT JOIN keeps a member whose employer has no asinttrab row; cproysamen is then null,
    // does not equal "S" and counts as false. If the query fails or finds no member, the choice
    // goes ahead with its default values.
    if (db().exec(QStringLiteral("SELECT m.cinstuasoc, i.cproysamen FROM asmaestras m LEFT JOIN asinttrab i"
                                 " ON i.cinstuasoc = m.cinstuasoc WHERE m.cidasociad = ?"),
                  {v.memberId}, &employer)
        && !employer.isEmpty()) {
        choice.cproysamen = employer.value(0, 1).toString().trimmed() == QLatin1String("S");
        // The employer's own setting is looked up only when the inquiry's switch allows date
        // changes.
        if (choice.cambfec) choice.employerMayChange = loans::met_paramcambfec(db(), employer.value(0, 0).toString().trimmed());
    }
    const loans::PlanChoice chosen = loans::choosePlan(Installation::current().clientCode, choice);
    // The complete result is kept in m_generated, since print() needs the unsummarised plan, the
    // charges and the charge per instalment later on.
    m_generated = chosen.generator == loans::PlanGenerator::GenPlanPagoQuolt ? loans::met_genplanpagoquolt(db(), in, *line)
                                                                              : loans::met_genplanpago(db(), in, *line);
    // Reset before the early exit below, so that an unbuilt plan is laid out under the ordinary
    // heading.
    m_summarised = false;
    if (!m_generated.built) {
        layOutGrids();
        return;
    }
    // With no rate in the box, the one the generator used is shown: 0 in the box and a generated
    // 12.5 display 12.5. A rate above zero is left alone.
    if (in.rateField <= Decimal(0)) m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->setValue(m_generated.rate);
    PublicVariables::set(QStringLiteral("vpbn_cargocouta"), m_generated.chargePerInstalment.toDouble());
    Cursor& charges = session().cursor(kChargesCursor);
    // append() below gives its values by position, so the column order here and the order of that
    // list must stay the same.
    charges.reset({QStringLiteral("ccodigocar"), QStringLiteral("cdetacargo"), QStringLiteral("caplisobre"),
                   QStringLiteral("ctipoperad"), QStringLiteral("caplicable"), QStringLiteral("nvalorporc"),
                   QStringLiteral("nmontocarg")});
    for (const loans::PlanChargeRow& c : m_generated.charges)
        charges.append({c.ccodigocar, c.cdetacargo, c.caplisobre, c.ctipoperad, c.caplicable, c.nvalorporc, c.nmontocarg});
    charges.first();
    // A ticked box counts only if it is also shown. isVisibleTo(this) asks about the box within
    // the form, so the answer holds even while the form itself is hidden.
    const bool summarise = m_fields->get<checkboxqx>(QStringLiteral("chkcuotacrec"))->isChecked()
                           && m_fields->widget(QStringLiteral("chkcuotacrec"))->isVisibleTo(this);
    m_summarised = summarise;
    // Only the displayed cursor is summarised; m_generated.plan keeps every instalment.
    plan = loans::planCursor(summarise ? plans::summaryByInstalment(m_generated.plan) : m_generated.plan);
    plan.first();
    // The totals are those of the whole plan, summarised or not.
    const loans::PlanTotals& t = m_generated.totals;
    m_totals->findChild<txtdetalle*>(QStringLiteral("txttotalcuota"))->setValue(t.instalment);
    m_totals->findChild<txtdetalle*>(QStringLiteral("txttotalprinc"))->setValue(t.principal);
    m_totals->findChild<txtdetalle*>(QStringLiteral("txttotalinte"))->setValue(t.interest);
    m_totals->findChild<txtdetalle*>(QStringLiteral("txttotalcargo"))->setValue(t.charges);
    layOutGrids();
}

// Collects the values for the report or workbook. The boxes are read as they stand at printing
// time, while the charges come from the last generated plan. The result goes both into m_print and
// into the public variables.
void frmplanpago::setPrintValues() {
    plans::PlanPrintValues& v = m_print;
    // Starts from an empty set, so values that are filled conditionally, such as the charges text
    // or the due date, cannot remain from an earlier print.
    v = {};
    v.vpbd_fechafor = m_fields->get<txtfechas>(QStringLiteral("txtfecha"))->date();
    v.vpbn_inteanual = m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->value();
    v.vpbc_frecuencia = m_fields->get<QLineEdit>(QStringLiteral("txtnnumerdias"))->text().trimmed().toInt();
    v.vpbn_monpresta = m_fields->get<txtdetalle>(QStringLiteral("txtnmontcredi"))->value();
    // Holds whatever was entered, a term or an instalment according to optbase; the calculated
    // instalment goes into vpbn_cuotacal below.
    v.vpbn_cuotapag = m_fields->get<txtdetalle>(QStringLiteral("txtcnumcuota"))->value();
    v.vpbn_cargocouta = m_generated.chargePerInstalment;
    plans::addChargeSums(v, m_generated.charges);
    const QString name = m_inquiry->header().name.trimmed();
    v.vlcc_asociado = memberId() + QStringLiteral(" - ") + name;
    v.vlcc_centrotra = m_inquiry->divisionName();
    v.vpbn_lineacredigo = m_fields->get<QLineEdit>(QStringLiteral("txtcdetalleli"))->text().trimmed();
    const Cursor& plan = session().cursor(kPlanCursor);
    if (!plan.isEmpty()) {
        // The instalment comes from the first row and the final date from the last one, which for
        // 24 rows is row 23. The emptiness test is needed because rowCount() - 1 would be -1
        // otherwise.
        v.vpbn_cuotacal = plan.value(0, QStringLiteral("nmontocuot")).toDecimal();
        v.vpbd_fechaven78 = plan.value(plan.rowCount() - 1, QStringLiteral("dfechapago")).toDate();
    }
    if (Installation::current().isClient({"0111"})) v.vlcc_cargos = plans::chargesText(m_generated.charges);
    const ReportVariables vars = v.variables();
    for (const QString& n : plans::printValueNames()) {
        const Value x = vars.value(n);
        // Each value keeps its kind: dates and texts are stored as such, and the rest go through
        // Decimal to double, so decimal precision is reduced in the public variables but not in
        // m_print.
        PublicVariables::set(n, x.isDate() ? QVariant(x.toDate()) : x.isText() ? QVariant(x.toString()) : QVariant(x.toDecimal().toDouble()));
    }
}

// Prints the plan last generated, as a report or a workbook. It does not recalculate the
// instalments; entries changed since process() affect the print values but not the rows.
void frmplanpago::print() {
    Cursor& plan = session().cursor(kPlanCursor);
    if (plan.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No se ha generado la tabla de pagos para imprimir"), kSystem, Dialogs::Icon::Stop);
        return;
    }
    // Has to come before fillExchangeRate(), which takes the payment frequency from m_print.
    setPrintValues();
    // The exchange-rate column from the day's selling rate of the line's currency.
    const QString currency = session().cursor(kLineCursor).value(0, QStringLiteral("ccodmoneda")).toString().trimmed();
    loans::DayExchangeRate rates(db(), globals().vpbdfechahoy);
    const loans::DayRate rate = rates.met_tipocambio(currency);
    const Decimal devaluation = session().cursor(QStringLiteral("CurCRParametr")).value(0, QStringLiteral("ndevalmone")).toDecimal();
    // A copy, so the exchange rates are filled in for this print alone and m_generated stays as
    // generated; printing again starts from the same plan.
    loans::PaymentPlan shown = m_summarised ? plans::summaryByInstalment(m_generated.plan) : m_generated.plan;
    // If the day's rate could not be obtained, zero is passed instead of the selling rate and
    // printing goes on.
    plans::fillExchangeRate(shown, rate.failed() ? Decimal() : rate.selling, devaluation, m_print.vpbc_frecuencia);
    // The session's cursor is replaced too, because the report takes its rows from it, whereas the
    // workbook receives the plan itself.
    plan = loans::planCursor(shown);
    plan.first();
    m_plan->refresh();

    const plans::PlanOutput output = plans::planOutput(Installation::current(), rate.local,
                                                       m_fields->get<checkboxqx>(QStringLiteral("chkPlanExcel"))->isChecked());
    // Both windows are hidden before the output starts and shown again at the end, so an early
    // return added between the two points would leave them hidden.
    m_inquiry->widget()->hide();
    hide();
    if (output == plans::PlanOutput::Workbook) {
        plans::met_planpagoexcel(db(), m_print, shown, memberId(),
                                 [this](const QString& text) {
                                     // Empty progress texts are skipped, so they do not open a
                                     // blank notice.
                                     if (!text.isEmpty()) TransientNotice::show(m_printButton, text);
                                 });
    } else if (auto report = Prints_Reportes::create(plans::layoutName(output), objectName(), QStringLiteral("S"), plan,
                                                     m_print.variables())) {
        // Reached only when create() returned a report; without one the method simply goes on to
        // bring the windows back.
        report->show(this);
    }
    m_inquiry->widget()->show();
    m_inquiry->group()->showMember(this);
    activateWindow();
}

// Records the exit in the audit log, then drops the print values and the plan. The form is hidden,
// not destroyed, so whatever should not reappear has to be reset here or in met_preparaplan().
void frmplanpago::leave() {
    const GlobalState& g = globals();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kLeft, g.vpbcnomfor);
    for (const QString& n : plans::printValueNames())
        if (n != QLatin1String("vpbn_cargocouta")) PublicVariables::release(n);
    m_fields->get<txtdetalle>(QStringLiteral("txtntasarefer"))->setValue(Decimal());
    session().cursor(kPlanCursor).clear();
    m_plan->refresh();
    // The quick calculator takes its inquiry with it when it closes; the simulation hides itself
    // and leaves the inquiry open.
    if (quick()) {
        hide();
        m_inquiry->widget()->close();
        return;
    }
    hide();
}
