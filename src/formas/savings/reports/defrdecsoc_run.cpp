// The controls of the products-per-member report screen, their wiring, and the print and
// graph buttons.
#include "defrdecsoc.h"

#include "DetailedMemberWorkbook.h"
#include "PortfolioWorkbook.h"
#include "SpecialProductsWorkbook.h"
#include "clases/ScreenHost.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/savings/ReportControls.h"
#include "reports/ReportVariables.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace savingsreports;
using savingscontrols::box;
using savingscontrols::list;
using savingscontrols::named;

namespace {
// The captions and messages in this screen carry accented letters, such as "Institución", so
// literals are decoded as UTF-8; the Latin-1 conversion used for the operators and grouping words
// would garble them.
QString s(const char* t) { return QString::fromUtf8(t); }

// Takes the bound value of the selected item, not the text on show, because the options carry
// keys. Trimming makes a key padded with blanks equal to the same key without them.
QString code(const cmbingrsql* c) { return c->value().toString().trimmed(); }
// Going through fromLocalFile keeps a path such as C:/temp/a.xlsx from being parsed as a URL whose
// scheme is "c".
bool openOnDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
}  // namespace

// Works in three passes: create the controls with their starting state, lay them out, then connect
// the signals. The connections come last so that setChecked and setCurrentIndex calls made while
// building trigger no handler on a half-built screen. The price is that a starting state which a
// handler would normally enforce has to be set by hand here.
void defrdecsoc::build() {
    QWidget* p = this;
    cmbccoddeducc = list(p, "cmbccoddeducc");
    cmbccodigrupo = list(p, "cmbccodigrupo");
    cmbinstituciones = list(p, "cmbinstituciones");
    cmbdivision = list(p, "cmbdivision");
    cmbdepartamento = list(p, "cmbdepartamento");
    cmbsubdepto = list(p, "cmbsubdepto");
    cmbcondicionlaboral = list(p, "cmbcondicionlaboral");
    cmbformapago = list(p, "cmbformapago");
    cmbcondafiliado = list(p, "cmbcondafiliado");
    cmbfrecuencia = list(p, "cmbfrecuencia");
    cmbestatus = list(p, "cmbestatus");
    Cmbgestion = list(p, "Cmbgestion");
    dPerCierre = list(p, "dPerCierre");
    cmbcopermonto = list(p, "cmbcopermonto");
    cmbcoperinter = list(p, "cmbcoperinter");
    cmbcopermoint = list(p, "cmbcopermoint");
    // Text and value are both the operator itself. options() reads these lists by their current
    // text, so a friendlier caption here would travel on as the operator.
    for (cmbingrsql* ops : {cmbcopermonto, cmbcoperinter, cmbcopermoint})
        for (const char* op : {">", ">=", "=", "<", "<="}) ops->addBoundItem(QString::fromLatin1(op), QString::fromLatin1(op));
    cmbgroupby = list(p, "cmbgroupby");
    // The member item's text is the installation's word, put at set-up.
    int value = 0;
    // The items get the values 1 to 4 in list order, and options() and graph() get the same number
    // as the current index plus one. Inserting or moving an item therefore changes the meaning of
    // the ones after it, and the Grouping enumeration must change with it.
    for (const char* g : {"", "PRODUCTO", "INSTITUCION", "DEPARTAMENTO"})
        cmbgroupby->addBoundItem(QString::fromLatin1(g), QString::number(++value));
    // Index 1 is PRODUCTO, which options() turns into grouping 2.
    cmbgroupby->setCurrentIndex(1);
    CmbOrdenRepo = list(p, "CmbOrdenRepo");
    // The bound values here are column names, and options() passes the chosen one on as
    // orderColumn; the screen starts on the third, cnombreaso.
    CmbOrdenRepo->addBoundItem(s(" ID."), s("cidasociad"));
    CmbOrdenRepo->addBoundItem(s(" NUMERO DE CEDULA"), s("ccedulasoc"));
    CmbOrdenRepo->addBoundItem(s(" NOMBRE DEL"), s("cnombreaso"));
    CmbOrdenRepo->setCurrentIndex(2);
    cboMonedas = named(new combomoneda(p), "cboMonedas", "Seleccione el tipo de moneda con el cual filtrar el reporte");

    chkcidasociad = box(p, "chkcidasociad", "Id. ");
    txtcidasociad = named(new txttexcarc(p), "txtcidasociad");
    txtcidasociad->setMaxLength(20);
    // The member box starts unticked, so its code field and search button start disabled; the
    // handler of its toggled signal is connected further down.
    txtcidasociad->setEnabled(false);
    txtcidasociad->setMaximumWidth(140);
    cmdBuscaSocio = named(new QPushButton(s("..."), p), "cmdBuscaSocio", "Buscar asociado");
    cmdBuscaSocio->setEnabled(false);
    cmdBuscaSocio->setMaximumWidth(32);
    txtcnombre = named(new QLineEdit(p), "txtcnombre");
    txtcnombre->setReadOnly(true);
    // Builds one filter row as a DateRange: the tick box, the two dates and an empty container.
    // The initializers follow the field order of the struct, so reordering the fields there would
    // swap the dates. The container gets its layout and its labels later, in the loop that fills
    // the grid.
    auto range = [&](const char* name, const char* text, const char* from, const char* to) {
        DateRange r{box(p, name, text), named(new txtfechas(p), from), named(new txtfechas(p), to), new QWidget(p)};
        r.from->setEnabled(false);
        r.to->setEnabled(false);
        return r;
    };
    m_joined = range("chkIngresoInst", "Fecha Ingreso a Institución", "dfechainga1", "dfechainga2");
    m_entered = range("chkIngresoEnt", "Fecha Ingreso a la Entidad", "dfechaingc1", "dfechaingc2");
    m_left = range("chkSalidaEnt", "Fecha Salida de la Entidad", "dfechasali1", "dfechasali2");
    m_maturity = range("chkvencimiento", "Fecha de vencimiento", "dfechavenc1", "dfechavenc2");
    // These four members point to the same boxes as the ranges, not to copies, so a state set
    // through one name is seen through the other. They exist for the code that addresses a box
    // without its dates.
    chkIngresoInst = m_joined.box;
    chkIngresoEnt = m_entered.box;
    chkSalidaEnt = m_left.box;
    chkvencimiento = m_maturity.box;
    // The box and the container are hidden separately because they are separate cells of the grid;
    // hiding the container takes both dates and their labels with it. options() still reads this
    // range while it is hidden, with maturityOn following the box.
    chkvencimiento->hide();
    m_maturity.pair->hide();
    chkBloqueado = box(p, "chkBloqueado", "Bloqueados");
    chkignora = box(p, "chkignora", "Ignorar Cuotas/P");
    // The handler that links this box to the two zero filters is not connected yet, so ticking it
    // here does not disable them. The two setEnabled(false) calls below bring them to the state
    // that the handler would have left.
    chkignora->setChecked(true);
    chkCuota = box(p, "chkCuota", "Cuota  = 0");
    chkCuota->setEnabled(false);
    chkPorcentaje = box(p, "chkPorcentaje", "Porcentaje = 0");
    chkPorcentaje->setEnabled(false);
    chkMonto = box(p, "chkMonto", "Monto");
    chkIntereses = box(p, "chkIntereses", "Intereses");
    chktodo = box(p, "chktodo", "Monto + interés");
    // A combo box selects its first item as soon as one is added, so the operator lists would
    // otherwise start on ">". Index -1 leaves them with no choice and an empty current text until
    // their box is ticked.
    for (cmbingrsql* ops : {cmbcopermonto, cmbcoperinter, cmbcopermoint, Cmbgestion, dPerCierre}) {
        ops->setEnabled(false);
        ops->setCurrentIndex(-1);
    }
    Check1 = box(p, "Check1", "Gestión de Cobro");
    chklHistorico = box(p, "chklHistorico", "Históricos");
    chkTodoLocal = box(p, "chkTodoLocal", "Todas las Monedas", "Imprimir todas las monedas, expresadas en la moneda local");
    txtntipocambi = savingscontrols::rateBox(p);
    txtntipocambi->setAlignment(Qt::AlignRight);
    lblctipocambi = named(new QLabel(s("Tipo cambio "), p), "lblctipocambi");
    chkCuotas = box(p, "chkCuotas", "# Cuotas", "Mostrar y filtrar por cantidad de cuotas");
    chkCuotas->setEnabled(false);
    txtcuotamin = named(new txttexcarc(p), "txtcuotamin", "Cantidad mínima de cuotas");
    txtcuotamax = named(new txttexcarc(p), "txtcuotamax", "Cantidad máxima de cuotas");
    // Both limits start at "0" and disabled, in step with chkCuotas, which starts disabled too.
    for (txttexcarc* t : {txtcuotamin, txtcuotamax}) {
        t->setEntryMask(s("99999"));
        t->setValue(s("0"));
        t->setEnabled(false);
    }
    // The three export controls come as one group from the shared helper and are kept under this
    // screen's own names. The path and the browse button start disabled.
    const savingscontrols::ExportControls exporting = savingscontrols::exportControls(p);
    chkExportarExcel = exporting.option;
    txtArchivo = exporting.path;
    txtArchivo->setEnabled(false);
    cmdBuscarDirectorio = exporting.browse;
    cmdBuscarDirectorio->setEnabled(false);
    cmdBuscarDirectorio->setMaximumWidth(32);
    Chkexcel2 = box(p, "Chkexcel2", "Formato especial");
    Chkexcel2->hide();
    chkfrmdetaso = box(p, "chkfrmdetaso", "Formato Información detallada de asociado",
                       "Genera el reporte con una estructura detallada de la información del asociado");
    chkcemailasoc = box(p, "chkcemailasoc", "Mostrar e-mail del Asociado",
                        "Agrega al reporte el email del asociado para el reporte agrupado por asociado");
    chkcemailasoc->setEnabled(false);
    chktasaint = box(p, "chktasaint", "Mostrar tasa de interés por asociado");
    chktasaint->hide();
    chkFormatEspecialProduc = box(p, "chkFormatEspecialProduc", "Formato especial de cartera de productos");
    chkFormatEspecialProduc->hide();
    Botonimpresora1 = named(new botonimpresora(p), "Botonimpresora1");
    Command1 = named(new QPushButton(s("Gráfico"), p), "Command1", "Generar Gráfico");
    auto* exit = named(new cmdsalirforma(p), "Cmdsalirforma1");

    // The filters in one frame, the product, formats, export and buttons beside it.
    auto* filters = new QGroupBox(s("Filtros"), p);
    auto* fg = new QGridLayout(filters);
    int row = 0;
    // The label uses the row as it stands and the control advances it, so the pair shares one line
    // and the next call starts on a new one. Controls span columns 1 to 3.
    auto labelled = [&](const QString& caption, QWidget* w) {
        fg->addWidget(new lbtetiquet(caption, filters), row, 0);
        fg->addWidget(w, row++, 1, 1, 3);
    };
    auto member = new QHBoxLayout;
    member->addWidget(txtcidasociad);
    member->addWidget(cmdBuscaSocio);
    member->addWidget(txtcnombre, 1);
    fg->addWidget(chkcidasociad, row, 0);
    fg->addLayout(member, row++, 1, 1, 3);
    labelled(s("Institución"), cmbinstituciones);
    // This caption is read from the globals once, at building time, so the global text must be set
    // before the screen is created.
    labelled(globals().vpbc_ctrabajo, cmbdivision);
    labelled(s("Departamento"), cmbdepartamento);
    labelled(s("Sub Departamento"), cmbsubdepto);
    labelled(s("Condición Laboral"), cmbcondicionlaboral);
    labelled(s("Frecuencia Pago"), cmbfrecuencia);
    labelled(s("Estado Actual"), cmbestatus);
    labelled(s("Forma de Pago"), cmbformapago);
    labelled(s("Condición Actual"), cmbcondafiliado);
    // Gives each container its layout. With zero margins the dates line up with the controls of
    // the other rows, and having them in one widget is what lets a whole range be hidden at once.
    for (const DateRange* r : {&m_joined, &m_entered, &m_left, &m_maturity}) {
        fg->addWidget(r->box, row, 0);
        auto* dates = new QHBoxLayout(r->pair);
        dates->setContentsMargins(0, 0, 0, 0);
        dates->addWidget(new lbtetiquet(s("Desde:"), r->pair));
        dates->addWidget(r->from);
        dates->addWidget(new lbtetiquet(s("A:"), r->pair));
        dates->addWidget(r->to);
        fg->addWidget(r->pair, row++, 1, 1, 3);
    }
    auto amounts = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkMonto, cmbcopermonto, chkIntereses, cmbcoperinter, chktodo,
                                                      cmbcopermoint, new QLabel(s("0"), filters)})
        amounts->addWidget(w);
    fg->addLayout(amounts, row++, 0, 1, 4);
    auto flags = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkBloqueado, chkignora, chkCuota, chkPorcentaje}) flags->addWidget(w);
    fg->addLayout(flags, row++, 0, 1, 4);
    fg->addWidget(Check1, row, 0);
    fg->addWidget(Cmbgestion, row++, 1, 1, 3);

    auto* side = new QGridLayout;
    int r = 0;
    // Same scheme as the labelled helper, for the right-hand column with its own row counter.
    // Where two widgets are placed without it, only the second one may advance r, as with the rate
    // label and the rate box below.
    auto put = [&](const QString& caption, QWidget* w) {
        side->addWidget(new lbtetiquet(caption, p), r, 0);
        side->addWidget(w, r++, 1, 1, 2);
    };
    put(s("Tipo de Producto"), cmbccoddeducc);
    put(s("Grupo de producto"), cmbccodigrupo);
    side->addWidget(chklHistorico, r++, 0);
    put(s("Fecha de cierre"), dPerCierre);
    put(s("Moneda"), cboMonedas);
    side->addWidget(chkTodoLocal, r++, 1);
    side->addWidget(lblctipocambi, r, 0);
    side->addWidget(txtntipocambi, r++, 1);
    put(s("Agrupar datos por:"), cmbgroupby);
    put(s("Ordenar por:"), CmbOrdenRepo);
    auto quotas = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkCuotas, new QLabel(s("Desde:"), p), txtcuotamin,
                                                      new QLabel(s("Hasta"), p), txtcuotamax})
        quotas->addWidget(w);
    side->addLayout(quotas, r++, 0, 1, 3);
    side->addWidget(chkExportarExcel, r++, 0, 1, 3);
    side->addWidget(txtArchivo, r, 0, 1, 2);
    side->addWidget(cmdBuscarDirectorio, r++, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{Chkexcel2, chkfrmdetaso, chkcemailasoc, chktasaint, chkFormatEspecialProduc})
        side->addWidget(w, r++, 0, 1, 3);
    // By now r is the first unused row. Giving it the stretch sends spare height below the last
    // control instead of spreading the rows apart.
    side->setRowStretch(r, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(filters, 3);
    body->addLayout(side, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Botonimpresora1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // The product and the product group run the same interlock, so that method has to work out the
    // state of both lists whichever of them changed.
    connect(cmbccoddeducc, &QComboBox::currentIndexChanged, this, [this] { productsInterlock(); });
    connect(cmbccodigrupo, &QComboBox::currentIndexChanged, this, [this] { productsInterlock(); });
    connect(chkcidasociad, &QCheckBox::toggled, this, [this] { memberToggled(); });
    connect(txtcidasociad, &QLineEdit::editingFinished, this, [this] { lookUpMember(); });
    connect(cmdBuscaSocio, &QPushButton::clicked, this, [this] { searchMember(); });
    for (const DateRange* d : {&m_joined, &m_entered, &m_left, &m_maturity}) {
        // The handler keeps its own copy of the range, since the loop variable is gone when the
        // box is toggled. The copy holds only pointers to widgets owned by the screen, so it stays
        // usable as long as the screen lives.
        const DateRange copy = *d;
        connect(d->box, &QCheckBox::toggled, this, [this, copy] { rangeToggled(copy); });
    }
    // Ignoring quotas and filtering on a zero quota or percentage exclude each other. Ticking this
    // box clears and disables both filters; unticking it enables them only if no member filter is
    // on, so with chkcidasociad ticked they remain disabled.
    connect(chkignora, &QCheckBox::toggled, this, [this](bool on) {
        for (checkboxqx* b : {chkCuota, chkPorcentaje}) {
            if (on) b->setChecked(false);
            b->setEnabled(!on && !chkcidasociad->isChecked());
        }
    });
    connect(chkMonto, &QCheckBox::toggled, this, [this] { comparisonToggled(chkMonto, cmbcopermonto); });
    connect(chkIntereses, &QCheckBox::toggled, this, [this] { comparisonToggled(chkIntereses, cmbcoperinter); });
    connect(chktodo, &QCheckBox::toggled, this, [this] { totalToggled(); });
    // The collection box goes through the same method as the amount comparisons, with its list of
    // actions in the place of the operators.
    connect(Check1, &QCheckBox::toggled, this, [this] { comparisonToggled(Check1, Cmbgestion); });
    connect(chklHistorico, &checkboxqx::userChanged, this, [this] { historyToggled(); });
    connect(dPerCierre, &cmbingrsql::userChanged, this, [this] { met_valimoneda(); });
    connect(cboMonedas, &cmbingrsql::userChanged, this, [this] { met_valimoneda(); });
    // This box has two handlers. The toggled signal also fires when code changes the box, so the
    // currency list is disabled or enabled however the change came about; the currency check hangs
    // on userChanged instead.
    connect(chkTodoLocal, &QCheckBox::toggled, this, [this](bool on) { cboMonedas->setEnabled(!on); });
    connect(chkTodoLocal, &checkboxqx::userChanged, this, [this] { met_valimoneda(); });
    connect(cmbgroupby, &QComboBox::currentIndexChanged, this, [this] { groupingChanged(); });
    connect(chkCuotas, &QCheckBox::toggled, this, [this](bool on) {
        txtcuotamin->setEnabled(on);
        txtcuotamax->setEnabled(on);
    });
    // Brings whatever was typed to a plain non-negative number when the field is left: "-5"
    // becomes 5, and a blank or unreadable text becomes 0, because toInt answers 0 when it fails.
    for (txttexcarc* t : {txtcuotamin, txtcuotamax})
        connect(t, &QLineEdit::editingFinished, this,
                [t] { t->setValue(QString::number(std::abs(t->value().trimmed().toInt()))); });
    connect(chkExportarExcel, &QCheckBox::toggled, this, [this] { exportToggled(); });
    connect(cmdBuscarDirectorio, &QPushButton::clicked, this, [this] { chooseFolder(); });
    // The special format and the rate box share one rule, which therefore runs when either of them
    // changes.
    connect(Chkexcel2, &QCheckBox::toggled, this, [this] { specialFormatRule(); });
    connect(chkfrmdetaso, &QCheckBox::toggled, this, [this] { detailedToggled(); });
    connect(chktasaint, &QCheckBox::toggled, this, [this] { specialFormatRule(); });
    connect(chkFormatEspecialProduc, &QCheckBox::toggled, this, [this] { portfolioToggled(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
    connect(Command1, &QPushButton::clicked, this, [this] { graph(); });
}

// Takes a snapshot of the controls without checking or changing anything. Values of filters that
// are switched off are copied too, and flags such as memberOn, collectionOn and maturityOn tell
// the reader whether to use them. run() and graph() both start from this snapshot, so a new filter
// added here reaches both.
ProductsPerMemberOptions defrdecsoc::options() const {
    ProductsPerMemberOptions o;
    o.product = code(cmbccoddeducc);
    o.productGroup = code(cmbccodigrupo);
    o.collectionOn = Check1->isChecked();
    o.collectionAction = code(Cmbgestion);
    o.memberOn = chkcidasociad->isChecked();
    o.memberId = txtcidasociad->value().trimmed();
    // Each comparison is a pair, the tick and the operator as text. With nothing selected in the
    // list the operator is empty.
    o.principalPlusInterest = {chktodo->isChecked(), cmbcopermoint->currentText()};
    o.principal = {chkMonto->isChecked(), cmbcopermonto->currentText()};
    o.interest = {chkIntereses->isChecked(), cmbcoperinter->currentText()};
    o.frozenOnly = chkBloqueado->isChecked();
    o.institution = code(cmbinstituciones);
    o.division = code(cmbdivision);
    o.department = code(cmbdepartamento);
    o.subDepartment = code(cmbsubdepto);
    o.laborCondition = code(cmbcondicionlaboral);
    o.payrollType = code(cmbfrecuencia);
    o.status = code(cmbestatus);
    o.paymentForm = code(cmbformapago);
    o.affiliateCondition = code(cmbcondafiliado);
    // These three ranges travel as dates alone, with no flag for their boxes, unlike the maturity
    // range below. What the date controls hold is what the run receives.
    o.joinedFrom = m_joined.from->date();
    o.joinedTo = m_joined.to->date();
    o.enteredCompanyFrom = m_entered.from->date();
    o.enteredCompanyTo = m_entered.to->date();
    o.leftFrom = m_left.from->date();
    o.leftTo = m_left.to->date();
    o.historic = chklHistorico->isChecked();
    // Without the historic tick the period is a null date, even if the closing list still has a
    // selection, so a leftover choice does not reach the run.
    o.period = o.historic ? dPerCierre->value().toDate() : QDate();
    o.allCurrencies = chkTodoLocal->isChecked();
    o.currency = code(cboMonedas);
    // The enumeration counts from 1 in the order in which build() adds the items: index 0 gives 1,
    // and PRODUCTO at index 1 gives 2.
    o.grouping = static_cast<Grouping>(cmbgroupby->currentIndex() + 1);
    o.orderColumn = code(CmbOrdenRepo);
    o.specialFormat = Chkexcel2->isChecked();
    o.detailedMember = chkfrmdetaso->isChecked();
    o.exportExcel = chkExportarExcel->isChecked();
    o.showEmail = chkcemailasoc->isChecked();
    o.maturityOn = chkvencimiento->isChecked();
    o.maturityFrom = m_maturity.from->date();
    o.maturityTo = m_maturity.to->date();
    o.lnombasoci = prp_lnombasoci;
    // The day comes from the program's global working date, not from the computer's clock.
    o.today = globals().vpbdfechahoy;
    o.user = globals().vpbc_codusuario;
    return o;
}

// The settings that the run takes apart from the filter options. The quota limits are read even
// when counting is off, with countQuotas as their flag, and a blank limit reads as 0.
RunSwitches defrdecsoc::switches() const {
    RunSwitches w;
    w.showRate = chktasaint->isChecked();
    w.countQuotas = chkCuotas->isChecked();
    w.minimumQuotas = txtcuotamin->value().trimmed().toInt();
    w.maximumQuotas = txtcuotamax->value().trimmed().toInt();
    w.ignoreQuotaFilters = chkignora->isChecked();
    w.percentZero = chkPorcentaje->isChecked();
    w.quotaZero = chkCuota->isChecked();
    w.specialPortfolio = chkFormatEspecialProduc->isChecked();
    // The path box holds the folder and the workbook's name.
    const QFileInfo typed(txtArchivo->text().trimmed());
    // For "/datos/cartera.v2.xlsx" the folder is "/datos" and the name "cartera.v2":
    // completeBaseName cuts only after the last dot, so the typed extension is dropped and earlier
    // dots are kept. A bare name without a folder gives ".".
    w.folder = typed.path();
    w.fileName = typed.completeBaseName();
    return w;
}

// Runs the report on a snapshot of the controls, then brings the screen in line with what the run
// answered, and shows the result last. The snapshot is not const because it is compared with the
// screen after the run.
void defrdecsoc::run() {
    ProductsPerMemberOptions o = options();
    const RunOutcome out = ProductsPerMemberRun(db(), m_in, Dialogs::current()).run(o, switches());
    // options() copied this box into specialFormat just before, so the two can differ only if one
    // of them changed during the run. The box then follows the options and is disabled.
    if (!o.specialFormat && Chkexcel2->isChecked()) {
        Chkexcel2->setChecked(false);
        Chkexcel2->setEnabled(false);
    }
    // Comes after the block above on purpose: when the statement allows the special format, the
    // box ends enabled even if it has just been disabled.
    if (out.statement.effects.specialFormatEnabled) Chkexcel2->setEnabled(true);
    // An empty heading leaves the previously published one in place. The same name is used again
    // in show() for the report's own variables.
    if (!out.statement.heading.isEmpty()) PublicVariables::set(s("vlcc_dfecharep"), out.statement.heading);
    if (out.statement.effects.showFileBox) {
        txtArchivo->show();
        cmdBuscarDirectorio->show();
    }
    show(out, o);
}

// Workbook outcomes return from inside the switch, while the ones that print leave it with break
// and go on to the layout below. Within this class the name hides QWidget::show(), so showing the
// screen itself needs a base-class pointer or a qualified call.
void defrdecsoc::show(const RunOutcome& out, const ProductsPerMemberOptions& o) {
    const WorkbookHeading heading{globals().vpbc_nomempresa, globals().vpbc_nomusuario, globals().vpbdfechahoy};
    // The milliseconds in the name give successive runs different files, so a new workbook does
    // not have to overwrite one still open in the spreadsheet program.
    const QString temp = QDir::temp().filePath(s("defrdecsoc_%1.xlsx").arg(QDateTime::currentMSecsSinceEpoch()));
    // Opens the workbook only when its writer reported success; a failure ends in a message
    // instead of an attempt to open a missing or partial file.
    auto written = [&](bool ok) {
        if (ok) openOnDesktop(temp);
        else Dialogs::current().message(s("No se pudo escribir la hoja electrónica."), s("Mensaje del sistema"),
                                        Dialogs::Icon::Exclamation);
    };
    switch (out.output) {
    case RunOutput::Nothing:
        return;
    case RunOutput::SpecialWorkbook:
        written(met_excel_especial(temp, out.rows, heading, o.principalPlusInterest.on));
        return;
    case RunOutput::DetailedWorkbook:
    case RunOutput::DetailedWorkbook0220: {
        // The kind of output is tested before the installation, so a DetailedWorkbook0220 outcome
        // gets the Balance0220 layout even where isClient would match; Standard is what remains.
        const DetailedVariant v = out.output == RunOutput::DetailedWorkbook0220 ? DetailedVariant::Balance0220
                                  : m_in.isClient({"0010"})                     ? DetailedVariant::Policy0010
                                                                                : DetailedVariant::Standard;
        written(writeDetailedMemberWorkbook(temp, out.rows, heading, v, o.showEmail));
        return;
    }
    case RunOutput::PortfolioWorkbooks:
    case RunOutput::PortfolioThenPrint:
        // The portfolio workbook is written for both outcomes, but only PortfolioWorkbooks stops
        // there. PortfolioThenPrint goes on to print the same rows, even if the workbook could not
        // be written.
        written(met_excelhabrilontesima(temp, met_reporteespecialhabrilontesima(db(), out.rows), heading));
        if (out.output == RunOutput::PortfolioWorkbooks) return;
        break;
    case RunOutput::Print:
        break;
    }
    // The layout reads its switches as text, so the flag becomes "S" or "N". The other values are
    // handed on as the run answered them.
    ReportVariables vars;
    vars.set(s("vlcc_dfecharep"), out.statement.heading);
    vars.set(s("vpbl_mostrar"), out.vpbl_mostrar ? s("S") : s("N"));
    vars.set(s("vlcc_tasa"), out.vlcc_tasa);
    vars.set(s("vlcc_codigov"), out.vlcc_codigov);
    vars.set(s("vlcc_lnombasoci"), out.vlcc_lnombasoci);
    // Named by the report, as the statements and cheques are by their document, whichever
    // of its layouts prints it.
    Prints_Reportes::Options named;
    named.documentName = s("Cartera de Productos por Asociado");
    // If no report object comes back nothing is shown, which is why the result is tested before
    // use.
    if (auto report = Prints_Reportes::create(out.statement.layout, kReportName, s("S"), out.rows, vars, named))
        report->show(this);
}

// Does not run the report: it builds the filter from the current options and hands it to the graph
// screen, which is opened with this screen as its parent.
void defrdecsoc::graph() {
    TransientNotice::show(Command1, s("Gráfico en ejecución, espere un momento"));
    const ProductsPerMemberOptions o = options();
    const ProductsFilter f = ProductsPerMemberQuery(db(), m_in, Dialogs::current()).getfiltro(o);
    // A historic graph carries the closing period as its day, any other the working date, as
    // day/month/year text: 31/12/2023.
    const QString day = (o.historic ? o.period : o.today).toString(s("dd/MM/yyyy"));
    // The graph screen takes the filter as the options' own conditions, never as text the
    // user typed.
    ScreenHost::instance().openOrSay(s("defrdecgrf1"), s("Generar Gráfico"),
                                     {code(cboMonedas), o.historic ? s("1") : s("0"), day,
                                      f.empty() ? s(" ") : f.conditions.join(s(" AND ")),
                                      QString::number(cmbgroupby->currentIndex() + 1)},
                                     this);
}
