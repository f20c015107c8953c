/*
 * Builds the screen that selects a sent payroll, runs its report, and either shows the print or
 * writes a spreadsheet. load() fills the catalogues and init() puts them in the boxes; from then
 * on the employer refreshes the payroll types, and those refresh the cut-off dates and budget
 * items. The marks live in two cursors that the grids edit, and the switches live in m_modes:
 * handlers change that state first and applyModes() then copies it to the widgets. run() gathers
 * the selections into a request, hands it to SentReportRun and passes the rows to the export or
 * the report.
 */
#include "plfrplaenv.h"

#include "SentReportExport.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "reports/ReportVariables.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace payroll::sentreport;
namespace sr = schema::payroll::sentreport;

namespace {

// Serves as object name, as the source named in the error log and as the screen given to the
// report.
const QString kScreen = QStringLiteral("plfrplaenv");
const QString kMessage = QStringLiteral("Mensaje");
const QString kInconsistency = QStringLiteral("Mensaje de Inconsistencia");
QString s(const char* text) { return QString::fromUtf8(text); }

// The mark column of a catalogue grid: code and description read-only, the mark a box.
MarkColumnModel* markModel(Cursor* rows, const QString& code, QObject* parent) {
    auto* m = new MarkColumnModel(rows, QStringLiteral("naplicamov"), parent);
    // Wider than the system's 65, 185 and 30: ten-character line codes and the header
    // "Aplic." are read whole in this font.
    m->setColumns({{code, s("Código"), 95}, {QStringLiteral("cdetalle"), s("Descripción"), 185},
                   {QStringLiteral("naplicamov"), s("Aplic."), 48}});
    return m;
}

QTableView* markGrid(QWidget* parent, const QString& name, MarkColumnModel* model) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    const auto cols = model->columns();
    for (int i = 0; i < cols.size(); ++i) grid->setColumnWidth(i, cols[i].width);
    // The grid is fixed to its columns plus 24 pixels: 95 + 185 + 48 gives 328, so the grid is 352
    // wide. Widening a column in markModel() widens the grid and the screen with it.
    int width = 24;
    for (const auto& c : cols) width += c.width;
    grid->setFixedWidth(width);
    return grid;
}

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

// Creates the widgets and nothing more; no query runs here. load() must succeed before init(),
// which reads the cursors it fills.
plfrplaenv::plfrplaenv(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    build();
}

void plfrplaenv::build() {
    cmbinstitucion = new cmbingrsql(this);
    cmbinstitucion->setObjectName(QStringLiteral("cmbinstitucion"));
    cmbinstitucion->setColumnWidths({150, 60});
    cmbproyeccion = new cmbingrsql(this);
    cmbproyeccion->setObjectName(QStringLiteral("cmbproyeccion"));
    cmbfechas = new cmbingrsql(this);
    cmbfechas->setObjectName(QStringLiteral("cmbfechas"));
    Cmbpartidas = new cmbingrsql(this);
    Cmbpartidas->setObjectName(QStringLiteral("Cmbpartidas"));
    Cmbpartidas->setToolTip(s("Partidas presupuestarias"));
    cmbMoneda = new cmbingrsql(this);
    cmbMoneda->setObjectName(QStringLiteral("cmbMoneda"));
    cmbMoneda->setColumnWidths({200, 50});
    for (cmbingrsql* c : {cmbinstitucion, cmbproyeccion, cmbfechas, Cmbpartidas, cmbMoneda}) c->setMinimumWidth(220);

    Check3 = new checkboxqx(s("Filtrar por "), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    auto* lbt = new lbtasociado(this);
    lbt->setObjectName(QStringLiteral("lbtasociado"));
    lbt->setNumtitulo(3);
    TxtIDAsoci = new txttexcarc(this);
    TxtIDAsoci->setObjectName(QStringLiteral("TxtIDAsoci"));
    TxtIDAsoci->setMaxLength(20);
    // Starts disabled to agree with the unticked Check3; memberFilterToggled() opens it.
    TxtIDAsoci->setEnabled(false);
    TxtNombAsoci = new txttexcarc(this);
    TxtNombAsoci->setObjectName(QStringLiteral("TxtNombAsoci"));
    TxtNombAsoci->setReadOnly(true);
    // Filled by validateMember() alone, so it takes neither typing nor focus.
    TxtNombAsoci->setFocusPolicy(Qt::NoFocus);
    cmdbusqueda = pictureButton(this, QStringLiteral("cmdbusqueda"), QStyle::SP_FileDialogContentsView,
                                s("Buscar Asociado/Cliente en la Institución seleccionada"));
    cmdbusqueda->setEnabled(false);

    m_lines = markModel(&curlincred, QStringLiteral("ccodigolin"), this);
    m_products = markModel(&curproduct, QStringLiteral("ccoddeducc"), this);
    grdlinecre = markGrid(this, QStringLiteral("grdlinecre"), m_lines);
    grdproduct = markGrid(this, QStringLiteral("grdproduct"), m_products);
    cmdselcred = pictureButton(this, QStringLiteral("cmdselcred"), QStyle::SP_DialogApplyButton, s("Marcar todas las líneas"));
    cmddescred = pictureButton(this, QStringLiteral("cmddescred"), QStyle::SP_DialogResetButton, s("Desmarcar todas las líneas"));
    cmdselprod = pictureButton(this, QStringLiteral("cmdselprod"), QStyle::SP_DialogApplyButton, s("Marcar todos los productos"));
    cmddesprod = pictureButton(this, QStringLiteral("cmddesprod"), QStyle::SP_DialogResetButton, s("Desmarcar todos los productos"));

    Opg_PCA = new optiongroupqx(this, Qt::Horizontal);
    Opg_PCA->setObjectName(QStringLiteral("Opg_PCA"));
    Opg_PCA->addOption(s("Porcentaje"));
    Opg_PCA->addOption(s("Cuota"));
    // Options count from 1, so 0 leaves none chosen: at the start the marks follow neither
    // percentage nor quota.
    Opg_PCA->setValue(0);
    cmborden = new cmbingrsql(this);
    cmborden->setObjectName(QStringLiteral("cmborden"));
    // The row's position is what counts here: it goes to m_modes as the grouping 0 to 4, and run()
    // adds 1 to get the Grouping value. Reordering these rows would change which report each of
    // them gives.
    for (const auto& [text, code] : std::vector<std::pair<const char*, const char*>>{
             {"Sin Agrupar", "0"}, {"Origen", "1"}, {"Productos financieros", "2"}, {"Partida", "3"}, {"Asociado", "4"}})
        cmborden->addBoundItem(s(text), s(code));
    OpgOrden = new optiongroupqx(this, Qt::Horizontal);
    OpgOrden->setObjectName(QStringLiteral("OpgOrden"));
    OpgOrden->addOption(s("Identificación"));
    OpgOrden->addOption(s("Nombre"));
    OpgOrden->setValue(1);

    chkCompAplica = new checkboxqx(s("Compara con lo aplicado"), this);
    chkCompAplica->setObjectName(QStringLiteral("chkCompAplica"));
    chkCompAplica->setToolTip(s("Compara las planillas enviadas con la proyección de movimientos aplicados."));
    chkValidarArchivo = new checkboxqx(s("Validar Archivo Envío"), this);
    chkValidarArchivo->setObjectName(QStringLiteral("chkValidarArchivo"));
    chkValidarArchivo->setToolTip(s("Generar un Reporte que permita Validar el Archivo de Envío de la Proyección"));
    chkMostarDetalle = new checkboxqx(s("Mostrar detalles de las Cuotas"), this);
    chkMostarDetalle->setObjectName(QStringLiteral("chkMostarDetalle"));
    chkMostarDetalle->setToolTip(
        s("Mostar los detalles de la Cuota en el Reporte que Valida el Archivo de Envío de la Proyección"));
    chkExcel = new checkboxqx(s("Exportar a Excel"), this);
    chkExcel->setObjectName(QStringLiteral("chkExcel"));
    chkExcel->setToolTip(s("Crea un archivo de excel con la información del reporte"));
    chkformatocorto = new checkboxqx(s("Formato Corto"), this);
    chkformatocorto->setObjectName(QStringLiteral("chkformatocorto"));
    chkformatocorto->setToolTip(chkExcel->toolTip());
    txtarchivo = new txttexcarc(this);
    txtarchivo->setObjectName(QStringLiteral("txtarchivo"));
    txtarchivo->setToolTip(s("Ruta donde se guardará el archivo, debe de digitar un nombre, no más de 7 caracteres."));
    cmdbuscardirectorio = new QPushButton(s("..."), this);
    cmdbuscardirectorio->setObjectName(QStringLiteral("cmdbuscardirectorio"));
    cmdbuscardirectorio->setToolTip(s("Buscar un Subdirectorio"));
    cmdbuscardirectorio->setFixedWidth(30);
    // The file box keeps its place while hidden, so the screen does not move.
    for (QWidget* w : std::initializer_list<QWidget*>{chkMostarDetalle, chkformatocorto, txtarchivo, cmdbuscardirectorio}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }

    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    lblEspera = new QLabel(this);
    lblEspera->setObjectName(QStringLiteral("lblEspera"));

    // Layout: the selections on the left, the marks on the right, the switches below.
    auto* lists = new QGridLayout;
    // The last widget placed on a grid row advances the counter, so a new line needs its increment
    // on its final widget.
    int row = 0;
    for (auto [text, box] : {std::pair{s("Institución:"), cmbinstitucion}, std::pair{s("Proyección:"), cmbproyeccion},
                             std::pair{s("Fecha de Cierre:"), cmbfechas}, std::pair{s("Partidas:"), Cmbpartidas},
                             std::pair{s("Moneda:"), cmbMoneda}}) {
        QLabel* l = label(text, this);
        l->setBuddy(box);
        lists->addWidget(l, row, 0);
        lists->addWidget(box, row++, 1, 1, 2);
    }
    auto* filter = new QHBoxLayout;
    filter->addWidget(Check3);
    filter->addWidget(lbt);
    filter->addStretch();
    lists->addLayout(filter, row++, 0, 1, 3);
    lists->addWidget(TxtIDAsoci, row, 0);
    lists->addWidget(cmdbusqueda, row++, 1, Qt::AlignLeft);
    lists->addWidget(TxtNombAsoci, row++, 0, 1, 3);
    lists->addWidget(label(s("Agrupar por: "), this), row, 0);
    lists->addWidget(cmborden, row++, 1, 1, 2);
    lists->addWidget(label(s("Orden:"), this), row, 0);
    lists->addWidget(OpgOrden, row++, 1, 1, 2);
    // The row after the last one takes the spare height, which keeps the selections together at
    // the top.
    lists->setRowStretch(row, 1);

    auto* marks = new QGroupBox(s(" Seleccionar Productos Financieros "), this);
    auto* marksLayout = new QGridLayout(marks);
    marksLayout->addWidget(label(s("Líneas de Crédito"), marks), 0, 0);
    marksLayout->addWidget(label(s("Productos"), marks), 0, 1);
    marksLayout->addWidget(grdlinecre, 1, 0);
    marksLayout->addWidget(grdproduct, 1, 1);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdselcred);
    lineButtons->addWidget(cmddescred);
    lineButtons->addStretch();
    auto* productButtons = new QHBoxLayout;
    productButtons->addWidget(cmdselprod);
    productButtons->addWidget(cmddesprod);
    productButtons->addSpacing(8);
    productButtons->addWidget(label(s("Emite Productos por:"), marks));
    productButtons->addWidget(Opg_PCA);
    productButtons->addStretch();
    marksLayout->addLayout(lineButtons, 2, 0);
    marksLayout->addLayout(productButtons, 2, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(lists);
    top->addWidget(marks, 1);

    auto* switches = new QGridLayout;
    switches->addWidget(chkCompAplica, 0, 0);
    switches->addWidget(chkValidarArchivo, 0, 1);
    switches->addWidget(chkMostarDetalle, 0, 2);
    switches->addWidget(chkExcel, 1, 0);
    switches->addWidget(chkformatocorto, 1, 1);
    auto* file = new QHBoxLayout;
    file->addWidget(txtarchivo, 1);
    file->addWidget(cmdbuscardirectorio);
    switches->addLayout(file, 1, 2, 1, 2);
    switches->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblEspera, 1);
    buttons->addWidget(Botonimpresora1);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(switches);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the calls form a chain and have
    // to stay in this order. A widget added to the screen needs both its neighbours' calls
    // changed.
    setTabOrder(cmbinstitucion, cmbproyeccion);
    setTabOrder(cmbproyeccion, cmbfechas);
    setTabOrder(cmbfechas, Cmbpartidas);
    setTabOrder(Cmbpartidas, cmbMoneda);
    setTabOrder(cmbMoneda, Check3);
    setTabOrder(Check3, TxtIDAsoci);
    setTabOrder(TxtIDAsoci, cmdbusqueda);
    setTabOrder(cmdbusqueda, cmborden);
    setTabOrder(cmborden, OpgOrden);
    setTabOrder(OpgOrden, grdlinecre);
    setTabOrder(grdlinecre, grdproduct);
    setTabOrder(grdproduct, chkCompAplica);
    setTabOrder(chkCompAplica, chkValidarArchivo);
    setTabOrder(chkValidarArchivo, chkMostarDetalle);
    setTabOrder(chkMostarDetalle, chkExcel);
    setTabOrder(chkExcel, chkformatocorto);
    setTabOrder(chkformatocorto, txtarchivo);
    setTabOrder(txtarchivo, cmdbuscardirectorio);
    setTabOrder(cmdbuscardirectorio, Botonimpresora1);
    setTabOrder(Botonimpresora1, exit);

    // The true tells the handlers that the user made the change; the program calls them with false
    // when it refreshes a dependent list.
    connect(cmbinstitucion, &cmbingrsql::userChanged, this, [this] { employerChosen(true); });
    connect(cmbproyeccion, &cmbingrsql::userChanged, this, [this] { payrollTypeChosen(true); });
    // This listens to toggled, which also fires when the program changes the box;
    // clearMemberFilter() blocks it for that reason.
    connect(Check3, &QCheckBox::toggled, this, &plfrplaenv::memberFilterToggled);
    connect(cmdbusqueda, &QPushButton::clicked, this, &plfrplaenv::searchMember);
    connect(TxtIDAsoci, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the box merely loses focus. The modified flag limits the
        // query, and its possible message, to text that was really edited, and is reset for the
        // next edit.
        if (TxtIDAsoci->isModified()) validateMember();
        TxtIDAsoci->setModified(false);
    });
    // The model reports the click and this handler stores it in the cursor. The write must come
    // before marksChanged(), which counts the marks from the cursor.
    m_lines->onMark = [this](int r, bool marked) {
        curlincred.replace(r, QStringLiteral("naplicamov"), marked ? 1 : 0);
        marksChanged();
    };
    m_products->onMark = [this](int r, bool marked) {
        curproduct.replace(r, QStringLiteral("naplicamov"), marked ? 1 : 0);
        marksChanged();
    };
    connect(cmdselcred, &QPushButton::clicked, this, [this] { setMarks(curlincred, 1); });
    connect(cmddescred, &QPushButton::clicked, this, [this] { setMarks(curlincred, 0); });
    connect(cmdselprod, &QPushButton::clicked, this, [this] { setMarks(curproduct, 1); });
    connect(cmddesprod, &QPushButton::clicked, this, [this] { setMarks(curproduct, 0); });
    connect(Opg_PCA, &optiongroupqx::userChanged, this, [this] {
        // Option 2 is "Cuota". The choice replaces the present marks: with it chosen, a product
        // whose cutilcuota is S gets 1 and the others 0, and "Porcentaje" gives the reverse.
        const bool byQuota = Opg_PCA->value() == 2;
        for (int r = 0; r < curproduct.rowCount(); ++r)
            curproduct.replace(r, QStringLiteral("naplicamov"),
                               (curproduct.value(r, QStringLiteral("cutilcuota")).toString().trimmed() == u"S") == byQuota ? 1 : 0);
        m_products->refresh();
    });
    connect(cmborden, &cmbingrsql::userChanged, this, [this] {
        // The index is -1 when no row is chosen, which is taken as row 0, "Sin Agrupar".
        m_modes.chooseGrouping(std::max(cmborden->currentIndex(), 0));
        applyModes();
    });
    // These boxes use clicked, which Qt emits for the user's action and not for setChecked(), so
    // the copying done by applyModes() cannot start another round of changes.
    connect(chkCompAplica, &QCheckBox::clicked, this, [this](bool on) { m_modes.setCompare(on); applyModes(); });
    connect(chkValidarArchivo, &QCheckBox::clicked, this, [this](bool on) { m_modes.setValidate(on); applyModes(); });
    connect(chkMostarDetalle, &QCheckBox::clicked, this, [this](bool on) { m_modes.setDetails(on); applyModes(); });
    connect(chkformatocorto, &QCheckBox::clicked, this, [this](bool on) { m_modes.setShort(on); applyModes(); });
    connect(chkExcel, &QCheckBox::clicked, this, [this](bool on) {
        m_modes.setExcel(on);
        applyModes();
        // Runs on ticking and on clearing alike, so each click puts the configured folder back and
        // a file name typed before is lost.
        putPrintFolder();
    });
    connect(cmdbuscardirectorio, &QPushButton::clicked, this, &plfrplaenv::chooseFolder);
    connect(Botonimpresora1, &QPushButton::clicked, this, &plfrplaenv::run);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the catalogues in turn and stops at the first failure, with its message already shown. The
// cursors filled before that point keep their rows, so a false answer means that the screen must
// not go on to init().
bool plfrplaenv::load() {
    auto& d = Dialogs::current();
    Connection& c = db();
    Cursor rows;
    // The constant 1 makes each line start as marked; init() relies on this when it passes row
    // counts as mark counts.
    if (!c.exec(s("SELECT ccodigolin, cdetalleli AS cdetalle, 1 AS naplicamov FROM crcodlinea ORDER BY ccodigolin"), {}, &rows)) {
        d.message(s("Se produjo una inconsistencia al seleccionar las Líneas de crédito"), kMessage, Dialogs::Icon::Stop);
        return false;
    }
    curlincred = std::move(rows);
    QString why;
    // Shared by the catalogue calls that log the failed statement and show a fixed text; the
    // queries written out in full and the currencies handle their own failure.
    auto list = [&](const QString& name, const Params& args, Cursor& into, const QString& text, const QString& title) {
        if (ServerCatalog::instance().call(c, name, args, &into, &why)) return true;
        errorlog::recordLast(kScreen, c);
        d.message(text, title, Dialogs::Icon::Stop);
        return false;
    };
    if (!list(sr::kEmployers, {}, Cur_Institucion, s("Se produjo una inconsistencia al seleccionar las INSTITUCIONES"),
              kInconsistency))
        return false;
    if (!c.exec(s("SELECT ccoddeducc, cdesdeducc, cutilcuota, 1 AS naplicamov FROM decdeducci ORDER BY ccoddeducc"), {}, &rows)) {
        d.message(s("Se produjo una inconsistencia al seleccionar los Productos financieros"), kMessage, Dialogs::Icon::Stop);
        return false;
    }
    // Rebuilt instead of moved, because the description gets a suffix telling how the product is
    // charged: AHORRO becomes "AHORRO(Cuota)." when cutilcuota is S and "AHORRO(%)." otherwise.
    // The source columns are read by their position in the SELECT above.
    curproduct = Cursor({QStringLiteral("ccoddeducc"), QStringLiteral("cdetalle"), QStringLiteral("cutilcuota"),
                         QStringLiteral("naplicamov")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const bool quota = rows.value(r, QStringLiteral("cutilcuota")).toString().trimmed() == u"S";
        curproduct.append({rows.value(r, 0), rows.value(r, 1).toString().trimmed() + (quota ? s("(Cuota).") : s("(%).")),
                           rows.value(r, 2), 1});
    }
    if (!ServerCatalog::instance().call(c, sr::kCurrencies, {}, &curMoneda, &why)) {
        d.message(sqlErrorMessage(why) + s("\nSe produjo una inconsistencia al seleccionar las diferentes monedas existentes"),
                  kMessage, Dialogs::Icon::Stop);
        return false;
    }
    // These three lists are unfiltered; init() replaces them with the ones of the first employer
    // as soon as it calls employerChosen().
    if (!list(sr::kPayrollTypesAll, {}, Cur_Planilla, s("Se produjo una inconsistencia al seleccionar las PROYECCIONES"),
              kInconsistency) ||
        !list(sr::kCutOffsAll, {}, Cur_Fecha, s("Se produjo una inconsistencia al seleccionar las FECHAS DE CIERRE"),
              kInconsistency) ||
        !list(sr::kBudgetItemsAll, {}, Cur_Presup, s("Se produjo una inconsistencia al seleccionar los COD. PRESUPUESTARIOS"),
              kInconsistency))
        return false;
    // The row that stands for all budget items. met_partidas() adds it again whenever it reloads
    // the list, and met_condicionregistros() turns it into an empty filter.
    Cur_Presup.append({QStringLiteral("TODAS")});
    return true;
}

// Fills the boxes from what load() read. A row source has to be set before its index, and an empty
// list gets -1, no selection.
bool plfrplaenv::init() {
    met_actgrid();
    cmborden->setCurrentIndex(0);
    cmbinstitucion->setRowSource(Cur_Institucion);
    cmbMoneda->setRowSource(curMoneda);
    cmbMoneda->setCurrentIndex(curMoneda.isEmpty() ? -1 : 0);
    cmbinstitucion->setCurrentIndex(Cur_Institucion.isEmpty() ? -1 : 0);
    // Called once the employer has its index, since the dependent queries read it. The false marks
    // a change made by the program.
    employerChosen(false);
    // All marks start at 1, so the row counts are the numbers of marked rows here.
    m_modes.marksChanged(curproduct.rowCount(), curlincred.rowCount());
    applyModes();
    // Measured last, after the boxes have their rows and the switches their visibility.
    setFixedSize(sizeHint());
    setFocusTo(cmbinstitucion);
    return true;
}

void plfrplaenv::met_actgrid() {
    m_lines->refresh();
    m_products->refresh();
}

// The first row and no selection both mean no particular employer and give a single blank. That
// blank is what the catalogue calls receive; run() trims it to an empty text for the request.
QString plfrplaenv::employerArg() const {
    const QString code = cmbinstitucion->currentIndex() <= 0 ? QString() : cmbinstitucion->value().toString().trimmed();
    return code.isEmpty() ? QStringLiteral(" ") : code;
}

// Loads into a local cursor first, so a failed call leaves the present list and selection
// untouched. The false answer makes employerChosen() stop before the lists that depend on this
// one.
bool plfrplaenv::met_proyecciones(bool) {
    Cursor rows;
    QString why;
    if (!ServerCatalog::instance().call(db(), sr::kPayrollTypes, {employerArg()}, &rows, &why)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia al seleccionar las PROYECCIONES"), kInconsistency,
                                   Dialogs::Icon::Stop);
        return false;
    }
    Cur_Planilla = std::move(rows);
    cmbproyeccion->setRowSource(Cur_Planilla);
    cmbproyeccion->setCurrentIndex(Cur_Planilla.isEmpty() ? -1 : 0);
    return true;
}

// Filters by the payroll type chosen at this moment, so it must run after met_proyecciones() has
// set that index.
bool plfrplaenv::met_fechascierre(bool) {
    Cursor rows;
    QString why;
    if (!ServerCatalog::instance().call(db(), sr::kCutOffs, {employerArg(), cmbproyeccion->value().toString().trimmed()}, &rows,
                                        &why)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia al seleccionar las fechas de cierre"), kInconsistency,
                                   Dialogs::Icon::Stop);
        return false;
    }
    Cur_Fecha = std::move(rows);
    // The box shows and answers dfechacort; chosenDate() reads the dfechacpla of the same row
    // instead.
    cmbfechas->setRowSource(Cur_Fecha, {QStringLiteral("dfechacort")}, QStringLiteral("dfechacort"));
    cmbfechas->setCurrentIndex(Cur_Fecha.isEmpty() ? -1 : 0);
    return true;
}

bool plfrplaenv::met_partidas(bool) {
    Cursor rows;
    QString why;
    if (!ServerCatalog::instance().call(db(), sr::kBudgetItems, {employerArg(), cmbproyeccion->value().toString().trimmed()},
                                        &rows, &why)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia al seleccionar los COD. PRESUPUESTARIOS"), kInconsistency,
                                   Dialogs::Icon::Stop);
        return false;
    }
    Cur_Presup = std::move(rows);
    Cur_Presup.append({QStringLiteral("TODAS")});
    Cmbpartidas->setRowSource(Cur_Presup, {QStringLiteral("ccodpresup")}, QStringLiteral("ccodpresup"));
    // The row just added is the last one, so every reload goes back to "TODAS" and the list is
    // never empty.
    Cmbpartidas->setCurrentIndex(Cur_Presup.rowCount() - 1);
    return true;
}

// Picking the first row drops the member filter whoever made the change; another employer drops it
// when the user chose it with the filter ticked. The next call passes false because the filter has
// been dealt with here.
void plfrplaenv::employerChosen(bool byUser) {
    if ((byUser && Check3->isChecked()) || cmbinstitucion->currentIndex() == 0) clearMemberFilter();
    if (met_proyecciones()) payrollTypeChosen(false);
}

void plfrplaenv::payrollTypeChosen(bool byUser) {
    if (byUser && Check3->isChecked()) clearMemberFilter();
    // The budget items are left as they were when the dates fail, which also spares the user a
    // second message.
    if (met_fechascierre()) met_partidas();
}

// The box is silenced and its handler called by hand. Without the blocker the handler would run
// twice on a ticked box; without the call it would not run at all on a box already clear, and a
// member code could stay behind.
void plfrplaenv::clearMemberFilter() {
    QSignalBlocker quiet(Check3);
    Check3->setChecked(false);
    memberFilterToggled(false);
}

void plfrplaenv::memberFilterToggled(bool on) {
    TxtIDAsoci->setEnabled(on);
    cmdbusqueda->setEnabled(on);
    if (on) return;
    // Emptying the code is what removes the filter: met_condicionregistros() reads this text and
    // does not look at Check3.
    TxtIDAsoci->setValue(QString());
    TxtNombAsoci->setValue(QString());
}

// Tells whether the employer has any sent rows. A blank code and a failed query also answer false,
// so callers fall back to working without this employer.
bool plfrplaenv::met_existeinst(const QString& employer) {
    if (employer.trimmed().isEmpty()) return false;
    Cursor rows;
    if (!db().exec(s("SELECT COUNT(*) FROM plenviados WHERE cinstuasoc = ?"), {employer.trimmed()}, &rows)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia cargando verificando la institucion"),
                                   s("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        return false;
    }
    return !rows.isEmpty() && rows.value(0, 0).toInt() > 0;
}

// Finds the employer recorded for the member itself; an unknown member and a failed query both
// give an empty text.
QString plfrplaenv::met_cinstuasoc(const QString& member) {
    Cursor rows;
    if (!db().exec(s("SELECT cinstuasoc FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}, &rows)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia al consultar la isntitucion del asociado"),
                                   s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return {};
    }
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
}

void plfrplaenv::searchMember() {
    BUSQUEDAS search(this);
    search.prp_nombtabla = QStringLiteral("asmaestras");
    search.prp_campollave = QStringLiteral("cidasociad");
    // The number of headings and of widths given below has to agree with this count.
    search.prp_columnas = 3;
    search.prp_tiposbusq = QStringLiteral("cidasociad,ccedulasoc,") + sr::memberNameSql();
    search.prp_encabezados = s("Identif.,Cedula,Nombre");
    search.prp_anchos = QStringLiteral("100,100,295");
    search.prp_ordeninicial = 3;
    search.prp_titbusqueda = s("Busqueda de ") + globals().vpbc_asociados.trimmed();
    const QString employer = cmbinstitucion->value().toString().trimmed();
    // The parenthesis opened here is closed after the optional employer condition. The parameters
    // follow the order of the question marks: payroll type first, then the employer.
    search.prp_filtrardatos = QStringLiteral("ctipoplani = ? AND cidasociad IN (SELECT cidasociad FROM plenviados");
    search.prp_filtrarparams = {cmbproyeccion->value().toString().trimmed()};
    // An employer without sent rows would make the search empty, so in that case it lists the
    // members of the payroll type sent by any employer.
    if (met_existeinst(employer)) {
        search.prp_filtrardatos += QStringLiteral(" WHERE cinstuasoc = ?");
        search.prp_filtrarparams.push_back(employer);
    }
    search.prp_filtrardatos += u')';
    // Any answer but 1 leaves the member boxes as they were.
    if (search.show() != 1) return;
    TxtIDAsoci->setValue(search.prp_valorllave.toString().trimmed());
    TxtIDAsoci->setFocus();
    // Called directly, because the handler of the box validates text edited by the user and this
    // code was put there by the program.
    validateMember();
}

void plfrplaenv::validateMember() {
    // Cleared before anything can fail, so the name of an earlier member never stands beside a new
    // code.
    TxtNombAsoci->setValue(QString());
    const QString id = TxtIDAsoci->value().trimmed();
    if (id.isEmpty()) return;
    const QString chosen = cmbinstitucion->value().toString().trimmed();
    // With no usable employer chosen, the member's own one is checked instead. A member must then
    // have that payroll type and at least one row sent under that employer for the name to appear.
    const QString employer = met_existeinst(chosen) ? chosen : met_cinstuasoc(id);
    Cursor rows;
    if (!db().exec(s("SELECT m.cnombreaso FROM asmaestras m WHERE m.cidasociad = ? AND m.ctipoplani = ? AND EXISTS"
                     " (SELECT 1 FROM plenviados e WHERE e.cidasociad = m.cidasociad AND e.cinstuasoc = ?)"),
                   {id, cmbproyeccion->value().toString().trimmed(), employer}, &rows)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(s("Se produjo una inconsistencia al seleccionar al Asociado/Cliente"), kMessage,
                                   Dialogs::Icon::Stop);
        return;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(
            s("Código de asociado incorrecto ó pertenece a otra institución ó corresponde a otra planilla. "), kMessage,
            Dialogs::Icon::Stop);
        return;
    }
    TxtNombAsoci->setValue(sr::memberName(rows.value(0, 0).toString()));
}

void plfrplaenv::setMarks(Cursor& rows, int value) {
    for (int r = 0; r < rows.rowCount(); ++r) rows.replace(r, QStringLiteral("naplicamov"), value);
    // The models do not see changes written straight to the cursors, so the grids are told to read
    // them again.
    met_actgrid();
    marksChanged();
}

// Counts from the cursors, not from the grids, so it serves a single click and the buttons alike.
// Products go first and lines second; both are plain numbers, and swapping them would compile.
void plfrplaenv::marksChanged() {
    const QString mark = QStringLiteral("naplicamov");
    const int products = curproduct.count([&](const Cursor& c, int r) { return c.value(r, mark).toInt() == 1; });
    const int lines = curlincred.count([&](const Cursor& c, int r) { return c.value(r, mark).toInt() == 1; });
    m_modes.marksChanged(products, lines);
    applyModes();
}

// The one place where the switches reach the widgets, to be called after each change of m_modes.
// It writes every box, because one switch can change others.
void plfrplaenv::applyModes() {
    auto mirror = [](checkboxqx* box, const Switch& sw) {
        // Keeps setChecked() from sending toggled to listeners while the state is being copied.
        QSignalBlocker quiet(box);
        box->setChecked(sw.checked);
        box->setEnabled(sw.enabled);
        box->setVisible(sw.visible);
    };
    mirror(chkCompAplica, m_modes.compare);
    mirror(chkValidarArchivo, m_modes.validate);
    mirror(chkMostarDetalle, m_modes.details);
    mirror(chkExcel, m_modes.excel);
    mirror(chkformatocorto, m_modes.shortFormat);
    {
        // The blocker has its own block so that it covers the change of index and ends before the
        // rest.
        QSignalBlocker quiet(cmborden);
        cmborden->setCurrentIndex(m_modes.grouping);
    }
    cmborden->setEnabled(m_modes.groupingEnabled);
    txtarchivo->setVisible(m_modes.fileBoxVisible);
    cmdbuscardirectorio->setVisible(m_modes.fileBoxVisible);
}

// A failed query is passed over without a message and leaves the text as it is; a table without
// rows empties it.
void plfrplaenv::putPrintFolder() {
    Cursor rows;
    if (!db().exec(s("SELECT crutaimpre FROM geparamgen"), {}, &rows)) return;
    txtarchivo->setValue(rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed());
}

void plfrplaenv::chooseFolder() {
    const QString chosen = Dialogs::current().chooseFolderLabelled(s("Buscar un Subdirectorio"), txtarchivo->value(),
                                                                   {s("Seleccionar"), QString()});
    // The closing slash lets the user type the file name straight after the folder. Without it
    // run() would take the last folder for the name: "/datos/rep" splits into "/datos" and "rep".
    if (!chosen.isEmpty()) txtarchivo->setValue(QDir(chosen).path() + u'/');
    txtarchivo->setFocus();
    // Moves the cursor to the end without selecting, so typing adds to the folder instead of
    // replacing it.
    txtarchivo->end(false);
}

void plfrplaenv::notice(const QString& text) {
    notices << text;
    lblEspera->setText(text);
    // Painted at once, since run() does not return to the event loop while it queries and the
    // label would change too late.
    lblEspera->repaint();
}

// Gives an invalid date when no cut-off is chosen.
QDate plfrplaenv::chosenDate() const { return cmbfechas->columnValue(QStringLiteral("dfechacpla")).toDate(); }

// Copies the selections into the prp_ members, with a single blank for what is not chosen. The
// cut-off day becomes a range over the whole day, from 00:00:00 to 23:59:59.
bool plfrplaenv::met_condicionregistros() {
    auto blankIfEmpty = [](const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral(" ") : v.trimmed(); };
    prp_cidasociad = blankIfEmpty(TxtIDAsoci->value());
    const QString day = cmbfechas->value().toString().trimmed();
    prp_dfechacorte1 = day.isEmpty() ? QStringLiteral(" ") : day + QStringLiteral(" 00:00:00 ");
    prp_dfechacorte2 = day.isEmpty() ? QStringLiteral(" ") : day + QStringLiteral(" 23:59:59 ");
    prp_cinstitucion = employerArg();
    prp_proyeccion = blankIfEmpty(cmbproyeccion->value().toString());
    const QString budget = Cmbpartidas->value().toString().trimmed();
    // "TODAS" becomes empty and an unchosen item a blank; run() trims both, so they reach the
    // request as the same empty filter.
    prp_cpartidas = budget == u"TODAS" ? QString() : blankIfEmpty(budget);
    return db().exec(s("SELECT cutilconla, ccondlabor, cutilstatu, ccondasoci FROM plparametr"), {}, &curParametros);
}

// Checks the file path and the marks before the report query, so a refusal comes early. Each way
// out before the rows arrive clears the waiting notice first if it had been set.
void plfrplaenv::run() {
    auto& d = Dialogs::current();
    notices.clear();
    const bool excel = m_modes.excel.checked;
    QString path;
    if (excel) {
        const QFileInfo typed(txtarchivo->value().trimmed());
        // Drops the last extension the user typed: "/datos/rep/envio.xls" becomes
        // "/datos/rep/envio", and the export receives the path in that form.
        path = typed.path() + u'/' + typed.completeBaseName();
        const QString refusal = validararchivo(path, true);
        if (!refusal.isEmpty()) {
            d.message(refusal, s("Reporte de la Cartera de Crédito"), Dialogs::Icon::Stop);
            return;
        }
    }
    notice(s("Generando reporte...\nUn momento por favor"));
    met_condicionregistros();
    // The run counts groupings from 1 and the switches from 0: row 3, "Partida", becomes 4,
    // kBudgetItem. The request below still carries the value from 0.
    const int grouping = m_modes.validate.checked ? kBudgetItem : m_modes.grouping + 1;
    Request r;
    r.compare = m_modes.compare.checked;
    // A comparison works on products alone, so its line filter is left at the default and is not
    // examined below.
    r.lines = r.compare ? CodeFilter{} : marksFilter(curlincred, QStringLiteral("ccodigolin"), QStringLiteral("naplicamov"));
    r.products = marksFilter(curproduct, QStringLiteral("ccoddeducc"), QStringLiteral("naplicamov"));
    // No codes means an empty selection just when the filter is not the one for everything, whose
    // list can be empty too.
    auto none = [](const CodeFilter& f) { return !f.all && f.codes.isEmpty(); };
    // Outside a comparison one marked line is enough, even with no product; in a comparison at
    // least one product is needed.
    if (none(r.products) && (r.compare || none(r.lines))) {
        // Emptied before the message box opens, so the label does not say that a report is being
        // made while the user reads the refusal.
        notice(QString());
        d.message(s("Debe seleccionar al menos un producto financiero."), kMessage, Dialogs::Icon::Stop);
        return;
    }
    // The selection below is read from the members this call fills, so it has to come first.
    met_condicionregistros();
    r.selection = {prp_cidasociad.trimmed(), chosenDate(), prp_cinstitucion.trimmed(), prp_proyeccion.trimmed(),
                   prp_cpartidas.trimmed()};
    r.byName = OpgOrden->value() == 2;
    r.grouping = m_modes.grouping;
    r.validate = m_modes.validate.checked;
    r.currency = cmbMoneda->value().toString().trimmed();
    const bool client0343 = fnc_eselcliente(QStringLiteral("0343"));
    Outcome o = SentReportRun(db(), kScreen).run(r, grouping, client0343);
    notice(QString());
    if (!o.ok) {
        d.show(o.message);
        return;
    }
    if (excel) {
        ExportInput in;
        in.path = path;
        in.shortFormat = m_modes.shortFormat.checked;
        in.compare = r.compare;
        in.grouping = o.grouping;
        in.client0343 = client0343;
        // Taken from the boxes and not from the outcome, whose headings stay empty for an
        // ungrouped report and for a comparison.
        in.employer = cmbinstitucion->currentText();
        in.payrollType = cmbproyeccion->currentText();
        in.cutOff = chosenDate();
        in.organisation = globals().vpbc_nomempresa;
        in.caption = globals().vpbc_detaaplica;
        SentReportExport(
            [this](const QString& t) {
                notice(t);
                // Lets the screen repaint during a long export but holds back clicks and keys, so
                // the user cannot start a second run inside this one.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            [](const Dialogs::Message& m) { Dialogs::current().show(m); })
            .sendexcel(o.rows, in);
        return;
    }
    // Grouped rows have the columns for charges, arrears and the other parts that this step reads;
    // the other layouts print the rows as the run gave them.
    if (o.layout == kLayoutGrouped) addInstalmentDetails(o.rows, m_modes.details.checked);
    ReportVariables vars;
    vars.set(QStringLiteral("vlclmostrardetalle"), m_modes.details.checked ? QStringLiteral("S") : QStringLiteral("N"));
    vars.set(QStringLiteral("vlocfecha"), o.cutOff);
    vars.set(QStringLiteral("vlocinsti"), o.employer);
    vars.set(QStringLiteral("vlocplani"), o.payrollType);
    // Set to empty texts so that the names exist for the report even though this screen has no
    // value for them.
    for (const char* empty : {"cidivision", "cnombdivis", "vloccentrotrab"}) vars.set(QString::fromLatin1(empty), QString());
    // When no report can be created the method ends here with nothing to show.
    if (auto report = Prints_Reportes::create(o.layout, kScreen, QStringLiteral("S"), o.rows, vars)) report->show(this);
}
