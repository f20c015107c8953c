// The controls of the product movements report screen, their rules, and the print button.
#include "defrmovimi.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/savings/ReportControls.h"
#include "clases/print/param_impresion.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace savingsmovements;
using savingscontrols::box;
using savingscontrols::list;
using savingscontrols::named;

namespace {
// The captions here hold accented letters, so literals are read as UTF-8; a Latin-1 reading would
// garble "Institución" or "Históricos".
QString s(const char* t) { return QString::fromUtf8(t); }

// Reads the code and the visible text of the current entry at the moment of the call, so the pair
// stays consistent even if the list is refilled afterwards.
Choice choiceOf(const cmbingrsql* c) { return {c->value().toString(), c->currentText()}; }
}  // namespace

// Creates the controls first and arranges them afterwards, because the layouts need finished
// pointers. It must run before wire(), which uses the same pointers. Nothing is connected to this
// form's handlers here, so the initial values set below trigger none of its rules.
void defrmovimi::build() {
    // The form is passed as parent of the controls, so Qt destroys them with it and the raw
    // pointers kept as members are never deleted by hand.
    QWidget* p = this;
    cmbInstitucion = list(p, "cmbInstitucion");
    CmbTipoPlanilla = list(p, "CmbTipoPlanilla");
    cmbdeducc = list(p, "cmbdeducc");
    cmbtipmov = list(p, "cmbtipmov");
    cmb_excep_tipos = list(p, "cmb_excep_tipos");
    cmborigen = list(p, "cmborigen");
    cmb_excep_orig = list(p, "cmb_excep_orig");
    Cmbsucursal = list(p, "Cmbsucursal");
    CmbCondLaboral = named(list(p, "CmbCondLaboral"), "CmbCondLaboral", "Código de Condición Laboral");
    cmb_usuarios = list(p, "cmb_usuarios");
    dPerCierre = list(p, "dPerCierre");
    cmborden = list(p, "cmborden");
    cboMonedas = named(new combomoneda(p), "cboMonedas", "Seleccionar una moneda con la cual filtrar el reporte");
    TxtIDAsoci = named(new txttexcarc(p), "TxtIDAsoci");
    TxtIDAsoci->setMaxLength(20);
    TxtIDAsoci->setMinimumWidth(100);
    TxtIDAsoci->setMaximumWidth(120);
    txtNombreaso = named(new QLineEdit(p), "txtNombreaso");
    txtNombreaso->setReadOnly(true);
    txtNombreaso->setMinimumWidth(200);
    cmdbusqueda = named(new QPushButton(s("..."), p), "cmdbusqueda", "Buscar asociado");
    cmdbusqueda->setMaximumWidth(32);
    txtfechaini = named(new txtfechas(p), "txtfechaini");
    txtfechafin = named(new txtfechas(p), "txtfechafin");
    opgreporte = named(new optiongroupqx(p, Qt::Horizontal), "opgreporte");
    opgreporte->addOption(s("Detallado"));
    opgreporte->addOption(s("Resumido"));
    // Options count from 1 in the order they are added: 1 is Detallado and 2 is Resumido.
    // options() and reportKindChosen() compare with these numbers, so inserting an option before
    // them would change what is run.
    opgreporte->setValue(1);
    opgOrden = named(new optiongroupqx(p, Qt::Horizontal), "opgOrden");
    opgOrden->addOption(s("Ascendente"));
    opgOrden->addOption(s("Descendente"));
    // The same numbering applies: 1 is ascending, and options() sets descending only for 2.
    opgOrden->setValue(1);
    chkTodoLocal = box(p, "chkTodoLocal", "Todo en Local", "Expresar la moneda extranjera como local según tipo de cambio del día");
    txtntipocambi = savingscontrols::rateBox(p);
    txtntipocambi->setMaximumWidth(90);
    Check3 = box(p, "Check3", "Solo movimientos no aplicados contablemente");
    chktipocambio = box(p, "chktipocambio", "Mostrar Tipo de Cambio", "Mostrar tipo de cambio de la transacción.");
    chkSaldos = box(p, "chkSaldos", "Emitir reporte con saldos.");
    chk_columnas = box(p, "chk_columnas", "Emitir nuevas columnas en el reporte",
                       "Muestra la columna de fecha de inicio del producto y la fecha de liquidación del asociado, cuando "
                       "están marcadas las opciones de reporte detallado y emitir reporte con saldos.");
    // Starts hidden because it depends on other choices; showNewColumnsBox() decides when it is
    // offered.
    chk_columnas->hide();
    chkreplanilla = box(p, "chkreplanilla", "Reporte de planillas");
    chkreplanilla->hide();
    chklHistorico = box(p, "chklHistorico", "Históricos");
    chklHistorico->hide();
    const savingscontrols::ExportControls exporting = savingscontrols::exportControls(p);
    chkExportarExcel = exporting.option;
    txtArchivo = exporting.path;
    cmdBuscarDirectorio = exporting.browse;
    lblArchivo = new QLabel(s("Ruta y Nombre:"), p);
    for (QWidget* w : std::initializer_list<QWidget*>{lblArchivo, txtArchivo, cmdBuscarDirectorio}) w->hide();
    Botonimpresora1 = named(new botonimpresora(p), "Botonimpresora1");
    auto* exit = named(new cmdsalirforma(p), "Cmdsalirforma1");

    auto* filters = new QGroupBox(p);
    auto* g = new QGridLayout(filters);
    int row = 0;
    // Places a label and its control on one grid row. The counter is held by reference and
    // advances only in the second call, so both land on the same row and the member and date
    // lines, added by hand, continue from the same counter.
    auto put = [&](QWidget* label, QWidget* w, int span = 2) {
        g->addWidget(label, row, 0);
        g->addWidget(w, row++, 1, 1, span);
    };
    auto* member = new QHBoxLayout;
    member->addWidget(TxtIDAsoci);
    member->addWidget(cmdbusqueda);
    member->addWidget(txtNombreaso, 1);
    auto* memberLabel = new lbtasociado(p);
    memberLabel->setNumtitulo(3);
    g->addWidget(memberLabel, row, 0);
    g->addLayout(member, row++, 1, 1, 2);
    put(new lbtetiquet(s("Institución:"), p), cmbInstitucion);
    put(new lbtetiquet(s("Tipo de Deducción:"), p), CmbTipoPlanilla);
    put(new lbtetiquet(s("Cód. Producto"), p), cmbdeducc);
    put(new lbtetiquet(s("Tipo Movimiento:"), p), cmbtipmov);
    lblExcepTipos = new lbtetiquet(s("Excepción:"), p);
    put(lblExcepTipos, cmb_excep_tipos);
    put(new lbtetiquet(s("Origen Movimiento:"), p), cmborigen);
    lblExcepOrig = new lbtetiquet(s("Excepción:"), p);
    put(lblExcepOrig, cmb_excep_orig);
    put(new lbtetiquet(s("Sucursal"), p), Cmbsucursal);
    put(new lbtetiquet(s("Condición Laboral:"), p), CmbCondLaboral);
    put(new lbtetiquet(s("Usuario:"), p), cmb_usuarios);
    put(new lbtetiquet(s("Moneda:"), p), cboMonedas);
    auto* dates = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(s("Del"), p), txtfechaini, new QLabel(s("A"), p), txtfechafin})
        dates->addWidget(w);
    dates->addStretch(1);
    g->addWidget(new lbtetiquet(s("Fecha:"), p), row, 0);
    g->addLayout(dates, row++, 1, 1, 2);

    auto* side = new QGridLayout;
    int r = 0;
    auto* kind = new QGroupBox(s("Tipo Reporte"), p);
    (new QVBoxLayout(kind))->addWidget(opgreporte);
    side->addWidget(kind, r++, 0, 1, 2);
    auto* direction = new QGroupBox(s("Ordenar"), p);
    (new QVBoxLayout(direction))->addWidget(opgOrden);
    side->addWidget(direction, r++, 0, 1, 2);
    lblOrden = new QLabel(s("Ordenar por:"), p);
    side->addWidget(lblOrden, r, 0);
    side->addWidget(cmborden, r++, 1);
    side->addWidget(chkTodoLocal, r++, 0, 1, 2);
    lblTipoCambio = new QLabel(s("Tipo cambio "), p);
    side->addWidget(lblTipoCambio, r, 0);
    side->addWidget(txtntipocambi, r++, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Check3, chktipocambio, chkSaldos, chk_columnas, chkreplanilla,
                                                      chklHistorico})
        side->addWidget(w, r++, 0, 1, 2);
    lblCierre = new QLabel(s("Fecha de cierre"), p);
    lblCierre->hide();
    dPerCierre->hide();
    // The cut-off list stays hidden and disabled until historyToggled() fills it and turns it on.
    dPerCierre->setEnabled(false);
    side->addWidget(lblCierre, r, 0);
    side->addWidget(dPerCierre, r++, 1);
    side->addWidget(chkExportarExcel, r++, 0, 1, 2);
    side->addWidget(lblArchivo, r++, 0, 1, 2);
    auto* path = new QHBoxLayout;
    path->addWidget(txtArchivo, 1);
    path->addWidget(cmdBuscarDirectorio);
    side->addLayout(path, r++, 0, 1, 2);
    // After the last increment r is the first unused row; giving it all the stretch keeps the
    // controls packed at the top of the column.
    side->setRowStretch(r, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(filters, 3);
    body->addLayout(side, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Botonimpresora1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
}

// Some rules hang on Qt's currentIndexChanged, which also fires when code moves the index, so the
// exception lists and the user flag follow selections made by the program. Where code sets a value
// whose rule hangs on userChanged, the rule is called explicitly, as payrollToggled() does with
// reportKindChosen().
void defrmovimi::wire() {
    connect(TxtIDAsoci, &QLineEdit::editingFinished, this, [this] { lookUpMember(); });
    connect(cmdbusqueda, &QPushButton::clicked, this, [this] { searchMember(); });
    connect(cmbInstitucion, &cmbingrsql::userChanged, this, [this] { employerChosen(); });
    connect(cmbtipmov, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    connect(cmborigen, &QComboBox::currentIndexChanged, this, [this] { originChanged(); });
    // A code that is blank or only spaces counts as no user chosen; options() passes this flag
    // beside the user itself.
    connect(cmb_usuarios, &QComboBox::currentIndexChanged, this,
            [this] { prp_usuari = !cmb_usuarios->value().toString().trimmed().isEmpty(); });
    // Counterpart of balancesToggled(), which moves the branch list to its last entry: picking a
    // branch with a non-blank code gives up the balances.
    connect(Cmbsucursal, &cmbingrsql::userChanged, this, [this] {
        if (!Cmbsucursal->value().toString().trimmed().isEmpty()) chkSaldos->setChecked(false);
    });
    // Balances go with the third order entry, index 2, the one balancesToggled() selects. The test
    // is by position, so changing the sequence of the order list means changing this number in
    // three places.
    connect(cmborden, &cmbingrsql::userChanged, this, [this] {
        if (cmborden->currentIndex() != 2) chkSaldos->setChecked(false);
    });
    connect(opgreporte, &optiongroupqx::userChanged, this, [this] { reportKindChosen(); });
    connect(chkSaldos, &checkboxqx::userChanged, this, [this] { balancesToggled(); });
    connect(chk_columnas, &checkboxqx::userChanged, this, [this] { newColumnsToggled(); });
    connect(chkTodoLocal, &checkboxqx::userChanged, this, [this] { allLocalClicked(); });
    connect(cboMonedas, &cmbingrsql::userChanged, this, [this] { met_gettipocambio(); });
    connect(chkExportarExcel, &checkboxqx::userChanged, this, [this] { exportToggled(); });
    connect(cmdBuscarDirectorio, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(chkreplanilla, &checkboxqx::userChanged, this, [this] { payrollToggled(); });
    connect(chklHistorico, &checkboxqx::userChanged, this, [this] { historyToggled(); });
    connect(dPerCierre, &cmbingrsql::userChanged, this, [this] { met_gettipocambio(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
}

// The payroll types are reloaded for the new employer, and the member is emptied so that one
// picked under the previous employer does not stay in the filter. The lookup then runs on the
// empty id, just as it does when the box is edited by hand.
void defrmovimi::employerChosen() {
    loadPayrollTypes();
    TxtIDAsoci->setValue(QString());
    lookUpMember();
}

// An exception has a meaning only when all types are asked for, which is a blank code or one
// starting with ZZZ. For a specific type the exception list is hidden and put back to "0000",
// because options() reads it even while hidden and an old exception would still be passed on.
void defrmovimi::typeChanged() {
    const QString type = cmbtipmov->value().toString().trimmed();
    const bool all = type.isEmpty() || type.startsWith(s("ZZZ"));
    cmb_excep_tipos->setVisible(all);
    lblExcepTipos->setVisible(all);
    if (!all) cmb_excep_tipos->setValue(s("0000"));
}

// Same rule for origins, with other codes: "00" or a null value means all, and "00" is also the
// neutral exception restored when one origin is chosen.
void defrmovimi::originChanged() {
    const bool all = cmborigen->value().toString().trimmed() == u"00" || cmborigen->value().isNull();
    cmb_excep_orig->setVisible(all);
    lblExcepOrig->setVisible(all);
    if (!all) cmb_excep_orig->setValue(s("00"));
}

// Offers the extra columns only to client 0008, with balances ticked and the detailed kind
// selected. The tick is cleared on every call, so a hidden box can't reach options() as ticked,
// and the user has to tick it again after a change.
void defrmovimi::showNewColumnsBox() {
    const bool offered = m_in.isClient({"0008"}) && chkSaldos->isChecked() && opgreporte->value() == 1;
    chk_columnas->setChecked(false);
    chk_columnas->setVisible(offered);
}

// The order list is refilled for each change of kind and returned to its first entry, so an order
// picked under the other kind is not carried over.
void defrmovimi::reportKindChosen() {
    showNewColumnsBox();
    const bool summary = opgreporte->value() == 2;
    lblOrden->setText(summary ? s("Agrupado y ordenado por : ") : s("Ordenado por:"));
    loadOrders();
    cmborden->setCurrentIndex(0);
}

// Unticking only withdraws the extra columns and leaves branch and order where they are. Ticking
// imposes the combination balances need: last branch entry, third order, no payroll report and no
// history.
void defrmovimi::balancesToggled() {
    if (!chkSaldos->isChecked()) {
        chk_columnas->setChecked(false);
        chk_columnas->hide();
        return;
    }
    showNewColumnsBox();
    // On an empty list this evaluates to -1, which Qt takes as no selection.
    Cmbsucursal->setCurrentIndex(Cmbsucursal->count() - 1);
    cmborden->setCurrentIndex(2);
    chkreplanilla->setChecked(false);
    chklHistorico->setChecked(false);
}

// Imposes the same branch, order and payroll settings as balancesToggled(), so both handlers have
// to be changed together. Unticking undoes nothing.
void defrmovimi::newColumnsToggled() {
    if (!chk_columnas->isChecked()) return;
    Cmbsucursal->setCurrentIndex(Cmbsucursal->count() - 1);
    cmborden->setCurrentIndex(2);
    chkreplanilla->setChecked(false);
    chklHistorico->setChecked(false);
}

void defrmovimi::payrollToggled() {
    const bool on = chkreplanilla->isChecked();
    chklHistorico->setVisible(on);
    if (on) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblArchivo, txtArchivo, cmdBuscarDirectorio}) w->hide();
        // The payroll report exists only in detail: the kind is forced to 1 and locked at the end
        // of this method. The rule for the kind is then called by hand, so the label and the order
        // list match the forced value.
        opgreporte->setValue(1);
        reportKindChosen();
        chkSaldos->setChecked(false);
    } else {
        chklHistorico->setChecked(false);
        // Leaving the payroll report also drops the cut-off, since options() would otherwise still
        // read the date selected in the hidden list.
        dPerCierre->setCurrentIndex(-1);
        dPerCierre->hide();
        lblCierre->hide();
    }
    opgreporte->setEnabled(!on);
}

// The cut-offs are read again at each tick and the first one is selected, or none (-1) when the
// list comes back empty. Balances and history exclude each other, so the balances tick is dropped
// here just as balancesToggled() drops this one.
void defrmovimi::historyToggled() {
    const bool on = chklHistorico->isChecked();
    dPerCierre->setEnabled(on);
    dPerCierre->setVisible(on);
    lblCierre->setVisible(on);
    if (on) {
        loadCutOffs();
        dPerCierre->setCurrentIndex(dPerCierre->count() > 0 ? 0 : -1);
        chkSaldos->setChecked(false);
    } else {
        dPerCierre->setCurrentIndex(-1);
    }
    // Comes after the cut-off selection has settled, because the rate is also fetched anew when
    // the user picks another cut-off.
    met_gettipocambio();
}

// With everything expressed in local currency the currency list is locked. A rate of exactly 1,
// the initial value of cpbn_tipcamhoy, is taken as no rate registered for the day; the message
// only warns and the tick stays.
void defrmovimi::allLocalClicked() {
    cboMonedas->setEnabled(!chkTodoLocal->isChecked());
    if (chkTodoLocal->isChecked() && cpbn_tipcamhoy == 1)
        Dialogs::current().message(s("No se han registrado los tipos de cambio respectivos al día de ") +
                                       globals().vpbdfechahoy.toString(s("dd/MM/yyyy")),
                                   s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    met_gettipocambio();
}

void defrmovimi::exportToggled() {
    // While the payroll report is ticked the path controls stay hidden, whatever the export box
    // says.
    if (chkreplanilla->isChecked()) return;
    const bool on = chkExportarExcel->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblArchivo, txtArchivo, cmdBuscarDirectorio}) w->setVisible(on);
}

void defrmovimi::chooseFolder() {
    const QString chosen = Dialogs::current().chooseFolderLabelled(s("Buscar un Subdirectorio"), txtArchivo->text(),
                                                                   {s("Seleccionar"), QString()});
    // An empty answer means no folder was chosen, so the path already typed is kept.
    if (!chosen.isEmpty()) txtArchivo->setText(chosen);
}

// Takes one snapshot of the screen without changing it. Hidden and disabled controls are read like
// the visible ones, so the toggle handlers have to reset whatever they hide.
MovementsOptions defrmovimi::options() const {
    MovementsOptions o;
    MovementFilters& f = o.run.filters;
    f.memberId = TxtIDAsoci->value().trimmed();
    f.employer = choiceOf(cmbInstitucion);
    f.payrollType = choiceOf(CmbTipoPlanilla);
    f.product = choiceOf(cmbdeducc);
    f.userChosen = prp_usuari;
    f.user = choiceOf(cmb_usuarios);
    f.movementType = choiceOf(cmbtipmov);
    f.exceptedType = choiceOf(cmb_excep_tipos);
    f.origin = choiceOf(cmborigen);
    f.exceptedOrigin = choiceOf(cmb_excep_orig);
    f.branch = choiceOf(Cmbsucursal);
    f.laborCondition = choiceOf(CmbCondLaboral);
    f.notPostedOnly = Check3->isChecked();
    f.allInLocal = chkTodoLocal->isChecked();
    f.currency = {cboMonedas->value().toString(), cboMonedas->currentText()};
    // The rate comes from the number held by the form, not from the text in the rate box.
    f.todayRate = cpbn_tipcamhoy;
    o.run.from = txtfechaini->date();
    o.run.to = txtfechafin->date();
    // The order travels as a number; a code that is not numeric, or no selection, becomes 0.
    o.run.order = cmborden->value().toString().toInt();
    o.run.descending = opgOrden->value() == 2;
    // This is the user running the report, distinct from the user filter filled above.
    o.run.user = globals().vpbc_codusuario;
    o.balances = chkSaldos->isChecked();
    o.newColumns = chk_columnas->isChecked();
    o.payroll = chkreplanilla->isChecked();
    o.historic = chklHistorico->isChecked();
    o.cutOff = dPerCierre->value().toDate();
    o.summarised = opgreporte->value() == 2;
    o.showRate = chktipocambio->isChecked();
    o.exportExcel = chkExportarExcel->isChecked();
    o.path = txtArchivo->text();
    o.company = globals().vpbc_nomempresa;
    o.caption = windowTitle();
    o.today = globals().vpbdfechahoy;
    return o;
}

// The options are captured once and the outcome is held by value, so nothing depends on the
// temporary run object afterwards. The notice is closed before the outcome is shown, to keep it
// from covering the report or a message; its pointer may be null.
void defrmovimi::run() {
    TransientNotice* wait = TransientNotice::show(Botonimpresora1, s("Generando Reporte"));
    const MovementsOutcome out = MovementsReportRun(db(), m_in, Dialogs::current()).run(options());
    if (wait) wait->close();
    show(out);
}

// Focus is handled before the output, so a run that produced nothing can still point at the date
// to correct: End with Nothing puts the cursor in txtfechafin and returns.
void defrmovimi::show(const MovementsOutcome& out) {
    if (out.dateFocus == MovementsOutcome::DateBox::Start) txtfechaini->setFocus();
    if (out.dateFocus == MovementsOutcome::DateBox::End) txtfechafin->setFocus();
    switch (out.output) {
    case MovementsOutcome::Output::Nothing: return;
    case MovementsOutcome::Output::OpenWorkbook:
        // The workbook is handed to the desktop's own application, and the message names the file
        // so the user can open it by hand.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(out.workbook)))
            Dialogs::current().message(s("No se pudo abrir la hoja electrónica ") + out.workbook, s("Mensaje del Sistema"),
                                       Dialogs::Icon::Exclamation);
        return;
    case MovementsOutcome::Output::Print: break;
    }
    // Only Print gets this far. The layout deremovres is shown through Prints_Reportes, and a null
    // report ends quietly; other layouts go through param_impresion with the same rows and
    // variables.
    if (out.layout == u"deremovres") {
        if (auto report = Prints_Reportes::create(out.layout, kMovementsScreen, s("S"), out.rows, out.variables))
            report->show(this);
        return;
    }
    param_impresion::open(out.layout, kMovementsScreen, s("S"), out.rows, out.variables, this);
}
