/*
 * Lets a user list the product instances of members, mark some and freeze or release the marked
 * ones in one run, then shows a report of it. Product, mode and filters all feed met_actuainform,
 * which refills the shared cursor CurDetMovi_0019 behind the grid. The marks are kept in that
 * cursor's lmarcadoas column, and met_actuadocume collects them from there for FreezeRun. The
 * constructor only builds and wires the widgets; init() must follow to read the product, employer
 * and work-centre lists. A reload refills the cursor, so marks have to be set after the last
 * change of filter.
 */
#include "defpconpro.h"

#include "FreezeRun.h"
#include "MemberNames.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "db/DataSession.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"
#include "services/UserProducts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace savings::freezing;

namespace {
// One name serves as object name, error-log source, audit entry and report origin, so changing it
// changes them all together.
const QString kScreen = QStringLiteral("defpconpro");
const QString kSystem = QStringLiteral("Mensaje del sistema");
QString progressZero() { return FreezeRun::progressText(0, 0); }
}  // namespace

QString defpconpro::noRightsMessage() {
    return QStringLiteral("Usted no posee suficientes derechos para acceder a\nlos productos registrados en el sistema o no existen\n"
                          "productos registrados. \nConsulte con su administrador de sistema");
}

// The order inside matters: widgets are built first, then the starting state is set, and the
// signals are connected last. Ticking the mode box while building therefore runs no query, since
// modeChanged is not yet listening.
defpconpro::defpconpro(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    resize(860, 640);
    const QString memberWord = globals().vpbc_asociado.trimmed();
    static const std::vector<Field> kFields = {
        {"cmbDeducci", "Producto:", FieldKind::Combo, 30},
        {"CmdBusqDed", "...", FieldKind::Button, 0, {}, {}, true},
        {"ChkSelePro", "Seleccionar productos no congelados", FieldKind::Check},
        {"chkPorFecha", "Bloquear hasta una fecha determinada", FieldKind::Check},
        {"txtdfechaFin", {}, FieldKind::Date, 10, {}, {}, true},
        {"chkSeleAso", "Filtrar por Asociado", FieldKind::Check},
        {"TxtCodAsoc", {}, FieldKind::Text, 20, {}, {}, true},
        {"CmdBusqAso", "...", FieldKind::Button, 0, {}, {}, true},
        {"TxtNomAsoc", {}, FieldKind::Text, 40, {}, {}, true},
        {"chkInstitucion", "Filtrar por Institución", FieldKind::Check, 0, {}, {}, false,
         "Seleccione para filtrar los asociados de una institución"},
        {"cmbInstitucion", {}, FieldKind::Combo, 40, {}, {}, true},
        {"chkCentroTrabajo", "Filtrar por Centro de Trabajo", FieldKind::Check},
        {"cmbCentroTrabajo", {}, FieldKind::Combo, 40, {}, {}, true},
    };
    auto* top = new QWidget(this);
    m_panel = new FieldPanel(top, kFields);
    m_product = m_panel->get<cmbingrsql>(QStringLiteral("cmbDeducci"));
    m_unfrozen = m_panel->get<checkboxqx>(QStringLiteral("ChkSelePro"));
    m_byDate = m_panel->get<checkboxqx>(QStringLiteral("chkPorFecha"));
    m_limit = m_panel->get<txtfechas>(QStringLiteral("txtdfechaFin"));
    m_memberFilter = m_panel->get<checkboxqx>(QStringLiteral("chkSeleAso"));
    // The field table is static and built once, so the installation's word for a member is put
    // into the caption here, for each screen opened.
    m_memberFilter->setText(QStringLiteral("Filtrar por ") + memberWord);
    m_memberId = m_panel->get<txttexcarc>(QStringLiteral("TxtCodAsoc"));
    m_memberId->setMaxLength(20);
    m_memberSearch = m_panel->get<QPushButton>(QStringLiteral("CmdBusqAso"));
    m_memberName = m_panel->get<txttexcarc>(QStringLiteral("TxtNomAsoc"));
    // The name is an output of memberLeft, so it can be neither typed into nor reached with the
    // Tab key.
    m_memberName->setReadOnly(true);
    m_memberName->setFocusPolicy(Qt::NoFocus);
    m_employerFilter = m_panel->get<checkboxqx>(QStringLiteral("chkInstitucion"));
    m_employer = m_panel->get<cmbingrsql>(QStringLiteral("cmbInstitucion"));
    m_centreFilter = m_panel->get<checkboxqx>(QStringLiteral("chkCentroTrabajo"));
    m_centre = m_panel->get<cmbingrsql>(QStringLiteral("cmbCentroTrabajo"));
    m_info = new botoninfoaso(top);
    m_info->setObjectName(QStringLiteral("Botoninfoaso1"));
    // The button is tied to the member code box, which is why it is shown and hidden together with
    // the member filter.
    m_info->setPrp_nombobj(m_memberId);
    {
        // The member-information button at the end of the member row.
        int row = 0, col = 0, rs = 0, cs = 0;
        // The panel has already laid out its grid, so the button's cell is worked out from the
        // name box: the first column after its span. A name at column 3 spanning 2 columns puts
        // the button at column 5 of the same row.
        m_panel->grid()->getItemPosition(m_panel->grid()->indexOf(m_memberName), &row, &col, &rs, &cs);
        m_panel->grid()->addWidget(m_info, row, col + cs);
    }

    auto* note = new clscomentario(this);
    note->setObjectName(QStringLiteral("clscomentario1"));
    note->setTitulo(QStringLiteral("Atención:(aplica solo a retiros)"));
    note->setComentario(QStringLiteral("Este bloqueo aplica a caja  cobros, cuentas relacionadas y en general a transacciones "
                                       "no relacionadas con la propia proyección de movimientos."));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grdaplicar"));
    // The cursor gets its columns before the model is attached, so the grid has its full structure
    // while no row has been loaded yet. The names must match those the model, markAll and
    // met_actuadocume use.
    CurDetMovi_0019.reset({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("ccoddeducc"),
                           QStringLiteral("cdesdeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("lmarcadoas")});
    m_model = new MarkColumnModel(&CurDetMovi_0019, QStringLiteral("lmarcadoas"), this);
    m_model->setColumns({{QStringLiteral("cidasociad"), QStringLiteral("Cod. Asociado"), 120},
                         {QStringLiteral("cnombreaso"), QStringLiteral("Nombre"), 250},
                         {QStringLiteral("ccoddeducc"), QStringLiteral("Cod. Deduc."), 80},
                         {QStringLiteral("cdesdeducc"), QStringLiteral("Descripción"), 200},
                         {QStringLiteral("cnumdeducc"), QStringLiteral("Consec."), 60},
                         {QStringLiteral("lmarcadoas"), QStringLiteral("Marcado"), 70}});
    m_grid->setModel(m_model);
    for (int c = 0; c < m_model->columnCount(); ++c) m_grid->setColumnWidth(c, m_model->columns()[c].width);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();

    m_markAll = new checkboxqx(QStringLiteral("Marcar"), this);
    m_markAll->setObjectName(QStringLiteral("Check1"));
    auto* kindLabel = new QLabel(QStringLiteral(" Tipo de Reporte "), this);
    kindLabel->setObjectName(QStringLiteral("LblTiporep"));
    m_reportKind = new optiongroupqx(this, Qt::Horizontal);
    m_reportKind->setObjectName(QStringLiteral("OpgTiporep"));
    // The order of these captions matters: the number of the chosen option is cast straight to
    // ReportKind in met_generareporte, so an option added or moved here needs the same change in
    // that enum.
    for (const char* caption : {"Mostrar último Proceso", "Mostrar Bloqueados", "Mostrar Desbloqueados", "Mostrar  Todos"})
        m_reportKind->addOption(QString::fromUtf8(caption));
    m_reportKind->setValue(1);
    m_percent = new QLabel(progressZero(), this);
    m_percent->setObjectName(QStringLiteral("LblPorcen"));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("Xpprogressbar1"));
    m_wait = new QLabel(QStringLiteral("Procesando Datos"), this);
    m_wait->setObjectName(QStringLiteral("lblProcesando"));
    m_wait->hide();
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Commandgroup1"));
    m_run = new QPushButton(QStringLiteral("Aplicar"), buttons);
    m_run->setObjectName(QStringLiteral("cmdAplicar"));
    m_run->setToolTip(QStringLiteral("Aplicar productos"));
    m_exit = new QPushButton(QStringLiteral("Salir"), buttons);
    m_exit->setObjectName(QStringLiteral("cmdSalir"));
    m_exit->setToolTip(QStringLiteral("Salir"));
    auto* bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(m_run);
    bl->addWidget(m_exit);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape takes the same way out as the Salir button, so the audit entry is written for both.
    connect(escape, &QShortcut::activated, this, &defpconpro::exitScreen);

    auto* layout = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->addWidget(top, 3);
    upper->addWidget(note, 2);
    layout->addLayout(upper);
    layout->addWidget(m_grid, 1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_markAll);
    kinds->addStretch();
    kinds->addWidget(kindLabel);
    kinds->addWidget(m_reportKind);
    layout->addLayout(kinds);
    layout->addWidget(m_percent);
    layout->addWidget(m_progress);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_wait);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // Start: freeze mode, no date, no filter.
    m_unfrozen->setChecked(true);
    // These lines match the unticked boxes by hand, because the handlers that normally enable and
    // hide these widgets are not connected yet.
    m_limit->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_memberId, m_memberSearch, m_memberName, m_info, m_employer, m_centre})
        w->hide();
    m_panel->chainTabOrder(m_info);
    setTabOrder(m_info, m_grid);
    setTabOrder(m_grid, m_markAll);
    setTabOrder(m_markAll, m_reportKind);
    setTabOrder(m_reportKind, m_run);
    setTabOrder(m_run, m_exit);

    connect(m_product, &cmbingrsql::userChanged, this, [this] { met_actuainform(); });
    connect(m_panel->get<QPushButton>(QStringLiteral("CmdBusqDed")), &QPushButton::clicked, this, &defpconpro::searchProduct);
    connect(m_unfrozen, &QCheckBox::toggled, this, [this] { modeChanged(); });
    connect(m_byDate, &QCheckBox::toggled, this, [this](bool on) { m_limit->setEnabled(on); });
    connect(m_limit, &QLineEdit::editingFinished, this, &defpconpro::limitDateLeft);
    connect(m_memberFilter, &QCheckBox::toggled, this, [this] { memberFilterChanged(); });
    connect(m_memberId, &QLineEdit::editingFinished, this, [this] { memberLeft(); });
    connect(m_memberSearch, &QPushButton::clicked, this, &defpconpro::searchMember);
    connect(m_info, &QPushButton::clicked, this, [this] { m_info->showMember(); });
    connect(m_employerFilter, &QCheckBox::toggled, this, [this] { listFilterChanged(m_employerFilter, m_employer); });
    connect(m_centreFilter, &QCheckBox::toggled, this, [this] { listFilterChanged(m_centreFilter, m_centre); });
    connect(m_employer, &cmbingrsql::userChanged, this, [this] { met_actuainform(); });
    connect(m_centre, &cmbingrsql::userChanged, this, [this] { met_actuainform(); });
    // The guard lets met_actuadocume untick this box after a run without the whole list being
    // rewritten for it. It covers this box only: the filter boxes still react to being unticked in
    // code.
    connect(m_markAll, &QCheckBox::toggled, this, [this](bool on) { if (!m_filling) markAll(on); });
    connect(m_run, &QPushButton::clicked, this, &defpconpro::met_actuadocume);
    connect(m_exit, &QPushButton::clicked, this, &defpconpro::exitScreen);
}

// The filter is written for the alias "p", so a query that uses it must give decdeducci that
// alias. `unread` may be null; init() passes it to warn the user once, while the reloads of the
// list pass null and stay quiet.
SqlFilter defpconpro::restriction(bool* unread) {
    const auto r = userproducts::restriction(db(), globals().vpbc_codusuario, QStringLiteral("p"));
    if (unread) *unread = r.switchUnread;
    return r.filter;
}

// The two lists are read independently: a failed read is logged and leaves its own combo unfilled,
// while the other one is still loaded and the screen stays usable.
void defpconpro::fillLists() {
    Cursor rows;
    if (db().exec(QStringLiteral("SELECT cinstasoc, cnombinsti FROM asinttrab ORDER BY cnombinsti"), {}, &rows))
        m_employer->setRowSource(rows, {QStringLiteral("cnombinsti")}, QStringLiteral("cinstasoc"));
    else
        errorlog::recordLast(kScreen, db());
    Cursor centres;
    if (db().exec(QStringLiteral("SELECT cidivision, cnombdivis FROM asdivision ORDER BY cnombdivis"), {}, &centres))
        m_centre->setRowSource(centres, {QStringLiteral("cnombdivis")}, QStringLiteral("cidivision"));
    else
        errorlog::recordLast(kScreen, db());
}

bool defpconpro::init() {
    bool unread = false;
    const SqlFilter r = restriction(&unread);
    // An unread switch is reported but does not stop the start; the filter that came back with it
    // is applied all the same.
    if (unread)
        Dialogs::current().message(QStringLiteral("Error al querer acceder a los parametros generales de productos"), kSystem,
                                   Dialogs::Icon::Stop);
    QString sql = QStringLiteral("SELECT p.cdesdeducc, p.ccoddeducc FROM decdeducci p WHERE p.cactivoaso = 'S'");
    Params params;
    if (!r.isEmpty()) {
        // The restriction's conditions are the only ones with placeholders in this query, so its
        // parameters can be taken over as they are. A further bound condition would have to add
        // its value in the order of the text.
        sql += QStringLiteral(" AND ") + r.sql;
        params = r.params;
    }
    sql += QStringLiteral(" ORDER BY p.cdesdeducc");
    if (!db().exec(sql, params, &CurDeducci_0019)) {
        errorlog::recordLast(kScreen, db());
        // After a failed read the cursor is given its two columns and no rows, so the combo can
        // still be bound to them. The row count is then 0 and met_mensaje shows its message, the
        // same as for a user without products.
        CurDeducci_0019.reset({QStringLiteral("cdesdeducc"), QStringLiteral("ccoddeducc")});
    }
    m_product->setRowSource(CurDeducci_0019, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
    met_mensaje(CurDeducci_0019.rowCount());
    fillLists();
    m_limit->inicializafecha();
    setFocusTo(m_product);
    return true;
}

void defpconpro::met_mensaje(int count) {
    if (count > 0) return;
    Dialogs::current().message(noRightsMessage(), kSystem, Dialogs::Icon::Exclamation);
}

// The ticked box lists products that are not frozen, so the run over them freezes; unticked, the
// list holds what can be released. Both the list and the run take their mode from here.
Mode defpconpro::mode() const { return m_unfrozen->isChecked() ? Mode::Freeze : Mode::Release; }

// Builds the filter afresh from the widgets at each call, so callers set their widgets first and
// then call it without arguments. The employer and the work centre count only while their boxes
// are ticked, and both may apply together.
bool defpconpro::met_actuainform() {
    ListFilter f;
    f.product = m_product->value().toString().trimmed();
    f.mode = mode();
    if (m_employerFilter->isChecked()) f.employer = m_employer->value().toString().trimmed();
    if (m_centreFilter->isChecked()) f.workCentre = m_centre->value().toString().trimmed();
    f.memberFilter = m_memberFilter->isChecked();
    f.memberId = m_memberId->value();
    f.anyEndDatePasses = fnc_eselcliente(QStringLiteral("0444"));
    // The time comes from the database server, so workstations with different clocks judge the end
    // dates alike.
    f.now = db().serverNow();
    f.restriction = restriction(nullptr);
    QString error;
    const bool ok = savings::freezing::load(db(), f, &CurDetMovi_0019, &error);
    if (!ok) {
        errorlog::recordLast(kScreen, db());
        // Rows of the previous filter must not stay under the new one after a failed load, where
        // they could be marked and run; the list is emptied instead.
        CurDetMovi_0019.clear();
    }
    m_model->refresh();
    return ok;
}

// A limit date has meaning only when freezing. Switching to release disables the date box but
// keeps its tick, so going back to freeze restores the user's choice; met_actuadocume tests the
// mode as well and ignores a tick left over in release mode.
void defpconpro::modeChanged() {
    m_byDate->setEnabled(mode() == Mode::Freeze);
    m_limit->setEnabled(mode() == Mode::Freeze && m_byDate->isChecked());
    met_actuainform();
}

void defpconpro::memberFilterChanged() {
    const bool on = m_memberFilter->isChecked();
    if (on) {
        // Unticking a box that was ticked fires listFilterChanged, which hides its list and
        // reloads. With both ticked, the list is loaded three times in all, and the last load, at
        // the end of this method, is the one that stands.
        m_employerFilter->setChecked(false);
        m_centreFilter->setChecked(false);
    } else {
        m_memberId->setValue({});
        m_memberName->setValue({});
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_memberId, m_memberSearch, m_memberName, m_info}) {
        w->setVisible(on);
        w->setEnabled(on);
    }
    met_actuainform();
    // Focus is asked for last because a hidden or disabled widget cannot take it.
    if (on) m_memberId->setFocus();
}

// The employer and the work-centre filters: the list shown with nothing chosen while
// ticked (the member filter then off), hidden and cleared when unticked.
void defpconpro::listFilterChanged(checkboxqx* filter, cmbingrsql* list) {
    const bool on = filter->isChecked();
    // The choice is dropped in both directions, so a filter ticked again starts with nothing
    // chosen and not with its former value.
    list->setCurrentIndex(-1);
    list->setVisible(on);
    // This runs the switch-off branch of memberFilterChanged, which leaves the employer and
    // work-centre boxes alone, so the two handlers cannot keep triggering each other.
    if (on) m_memberFilter->setChecked(false);
    met_actuainform();
}

// Checks the typed code, shows the member's name and reloads the list. An empty code is accepted
// and clears the name. On a failed read or an unknown code it answers false without reloading, so
// the grid keeps the rows of the last load.
bool defpconpro::memberLeft() {
    const QString id = m_memberId->value().trimmed();
    if (id.isEmpty()) {
        m_memberName->setValue({});
        met_actuainform();
        return true;
    }
    Cursor row;
    if (!db().exec(QStringLiteral("SELECT %1 AS cnombreaso FROM asmaestras m WHERE m.cidasociad = ?")
                       .arg(savings::threePieceName(QStringLiteral("m"))),
                   {id}, &row)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (row.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Código de Asociado no existe"), QStringLiteral("Mensaje de Validación"),
                                   Dialogs::Icon::Stop);
        m_memberName->setValue({});
        m_memberId->setFocus();
        return false;
    }
    m_memberName->setValue(row.value(QStringLiteral("cnombreaso")).toString());
    met_actuainform();
    return true;
}

// Only a date before today is replaced: yesterday becomes today, while today itself stands. An
// empty or invalid date passes here and is refused in met_actuadocume, where it is known whether a
// limit is needed.
void defpconpro::limitDateLeft() {
    const QDate d = m_limit->date();
    // The program's working date goes before the workstation's clock, which serves only when no
    // valid working date is set.
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    if (d.isValid() && d < today) {
        Dialogs::current().message(QStringLiteral("Esta fecha no puede ser menor a la fecha actual del sistema"), kSystem,
                                   Dialogs::Icon::Stop);
        m_limit->setDate(today);
    }
}

void defpconpro::searchProduct() {
    BusquedaSpec s;
    s.prp_nombtabla = QStringLiteral("decdeducci");
    s.prp_tiposbusq = QStringLiteral("ccoddeducc,cdesdeducc");
    s.prp_encabezados = QStringLiteral("Código de Deducción,Descripción");
    s.prp_anchos = QStringLiteral("195,300");
    s.prp_columnas = 2;
    s.prp_campollave = QStringLiteral("ccoddeducc");
    s.prp_titbusqueda = QStringLiteral("Búsqueda de Deducciones");
    s.prp_filtrardatos = QStringLiteral("cactivoaso = 'S'");
    // The search reads the table without an alias, so here the restriction is qualified with the
    // table's own name instead of "p". Its values travel apart in prp_filtrarparams and must be
    // set together with the text.
    const auto r = userproducts::restriction(db(), globals().vpbc_codusuario, QStringLiteral("decdeducci"));
    if (!r.filter.isEmpty()) {
        s.prp_filtrardatos += QStringLiteral(" AND ") + r.filter.sql;
        s.prp_filtrarparams = r.filter.params;
    }
    const auto picked = BUSQUEDAS::pick(this, s);
    if (!picked) return;
    m_product->setValue(*picked);
    // The product was set in code, so the reload is asked for here and does not depend on the
    // combo's userChanged signal.
    met_actuainform();
}

void defpconpro::searchMember() {
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("asmaestras");
    s.prp_tiposbusq = QStringLiteral("cidasociad,ccedulasoc,") + savings::threePieceName(QStringLiteral("asmaestras"));
    // Headings, widths and prp_columnas go by position with the three search columns, so a column
    // added to one needs its entry in the others.
    s.prp_encabezados = QStringLiteral("Identificación,Cédula,Nombre");
    s.prp_anchos = QStringLiteral("150,145,200");
    s.prp_columnas = 3;
    s.prp_campollave = QStringLiteral("cidasociad");
    s.prp_titbusqueda = QStringLiteral("Buscar ") + globals().vpbc_asociados.trimmed();
    // Offers only members with at least one row in dededucaso, since the others have no product
    // instance to list.
    s.prp_filtrardatos = QStringLiteral("EXISTS (SELECT 1 FROM dededucaso i WHERE i.cidasociad = asmaestras.cidasociad)");
    s.prp_ordeninicial = 3;
    if (s.show() != 1) return;
    m_memberId->setValue(s.prp_valorllave.toString());
    // Setting the text in code does not emit editingFinished, so the handler is called directly; a
    // picked member goes through the same check, name lookup and reload as a typed one.
    memberLeft();
}

void defpconpro::markAll(bool marked) {
    for (int r = 0; r < CurDetMovi_0019.rowCount(); ++r) CurDetMovi_0019.replace(r, QStringLiteral("lmarcadoas"), marked ? 1 : 0);
    m_model->refresh();
}

// Multiplies before dividing and answers 0 for an empty run, which avoids a division by zero.
// Position 50 of 200 gives 5000 / 200, so the bar stands at 25.
void defpconpro::showProgress(int position, int count) {
    const Decimal percent = count > 0 ? Decimal(position) * Decimal(100) / Decimal(count) : Decimal(0);
    m_progress->setCurval(int(percent.toLongLong()));
    m_percent->setText(FreezeRun::progressText(position, count));
    // The run occupies the event loop until it ends, so a normal update would wait until then;
    // repaint() draws the new text at once.
    m_percent->repaint();
}

// Checks in order the user's consent, that there are rows, that some are marked and that a needed
// limit date is valid, and only then starts the run. Each exit after the waiting label is shown
// has to hide it again.
void defpconpro::met_actuadocume() {
    auto& dialogs = Dialogs::current();
    if (!dialogs.question(QStringLiteral("¿Realmente desea realizar el proceso?"), kSystem, Dialogs::YesNo, Dialogs::Yes))
        return;
    if (CurDetMovi_0019.isEmpty()) {
        dialogs.message(QStringLiteral("No existen datos para realizar la aplicación"), QStringLiteral("Mensaje de inconsistencia"),
                        Dialogs::Icon::Stop);
        return;
    }
    m_wait->show();
    FreezeRun::Input in;
    in.mode = mode();
    // An instance is identified by member, product and consecutive number together, as a member
    // may hold the same product more than once.
    CurDetMovi_0019.scan([&](Cursor& c, int r) {
        if (c.value(r, QStringLiteral("lmarcadoas")).toInt())
            in.marked.push_back({c.value(r, QStringLiteral("cidasociad")).toString(), c.value(r, QStringLiteral("ccoddeducc")).toString(),
                                 c.value(r, QStringLiteral("cnumdeducc")).toString()});
    });
    if (in.marked.empty()) {
        m_wait->hide();
        dialogs.message(QStringLiteral("No existen datos marcados para realizar la aplicación"),
                        QStringLiteral("Mensaje de inconsistencia"), Dialogs::Icon::Exclamation);
        return;
    }
    in.untilDate = in.mode == Mode::Freeze && m_byDate->isChecked();
    in.limitDate = m_limit->date();
    if (in.untilDate && !in.limitDate.isValid()) {
        m_wait->hide();
        dialogs.message(FreezeRun::limitDateMessage(), kSystem, Dialogs::Icon::Stop);
        m_limit->setFocus();
        return;
    }
    in.user = globals().vpbc_codusuario;
    in.workingDate = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    in.screen = kScreen;
    // The run is synchronous: the callback moves the progress bar from inside it, and the lines
    // after it see the finished result.
    const auto result = FreezeRun(db()).run(in, [this](int p, int n) { showProgress(p, n); });
    m_progress->setCurval(0);
    m_percent->setText(progressZero());
    if (result.ok) {
        dialogs.message(result.message, QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        // Takes the mode the run was given, not the box on screen, so the report describes what
        // was done.
        met_generareporte(in.mode);
    } else {
        if (!result.detail.isEmpty()) errorlog::record(kScreen, QStringLiteral("deprodcong"), result.detail);
        // The user sees the limit-date message as it is, because it can be acted on; other
        // failures show the general text, and their detail goes to the error log when there is
        // one.
        dialogs.message(result.message == FreezeRun::limitDateMessage() ? result.message : FreezeRun::failureMessage(),
                        QStringLiteral("Mensaje de Error"), Dialogs::Icon::Stop);
    }
    m_filling = true;
    m_employerFilter->setChecked(false);
    m_centreFilter->setChecked(false);
    m_markAll->setChecked(false);
    m_filling = false;
    // Reloads after success and failure alike, so the grid shows what the database now holds. The
    // member filter is not reset above, so a user working on one member stays on that member.
    met_actuainform();
    m_wait->hide();
}

// Answers -1 when the rows could not be read, 0 when no report was created and 1 once it has been
// shown. The rows are read once, before the loop, so a reprint shows the same data as the first
// print.
int defpconpro::met_generareporte(Mode runMode) {
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    QString error;
    if (!reportRows(db(), m_product->value().toString().trimmed(), runMode, today, ReportKind(m_reportKind->value()),
                    &curReporte, &error)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(sqlErrorMessage(error), kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    curReporte.first();
    for (;;) {
        auto report = Prints_Reportes::create(QString::fromLatin1(kReportLayout), kScreen, QStringLiteral("S"), curReporte);
        if (!report) return 0;
        report->show(this);
        if (!Dialogs::current().question(QStringLiteral("Desea reimprimir el reporte?"), kSystem, Dialogs::OkCancel, Dialogs::Ok))
            break;
    }
    return 1;
}

// The audit entry is written before close(), while the screen still exists.
void defpconpro::exitScreen() {
    pro_bitacora(globals().vpbcvaloan, globals().vpbcvaloac, audit::kLeft, kScreen);
    close();
}
