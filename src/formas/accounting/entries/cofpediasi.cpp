/*
 * Runs the journal-entry editor: it shows one entry with its lines, creates, changes, imports,
 * prints and posts it. The maintenance group Cmgmantedetalle1 holds the current header row and
 * calls back into this class as it moves between browsing and editing; the grid GrdDetAsie works
 * on the session cursor curdetasie_0004. Opening runs load, which fills m_settings and the type
 * list, and init, which adds the user and installation details. A save passes met_validsalvar and
 * then writeEntry, which hands the work to cofpediasiSave. The flags prp_limportasi, prp_indincmod
 * and m_offerPrint carry decisions from one callback to a later one.
 */
#include "cofpediasi.h"

#include "cofpbusasi.h"
#include "cofpbusdoc.h"
#include "cofpediasiDate.h"
#include "cofpediasiDelegate.h"
#include "cofpediasiModel.h"
#include "cofpediasiPrint.h"
#include "cofpediasiSave.h"
#include "cofpinfasi.h"
#include "cofpmodcco.h"
#include "JournalEntryWriter.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/PublicVariables.h"
#include "core/Text.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHeader = QStringLiteral("coasientos");
// Names of session cursors, looked up afresh where they are needed. The group also receives this
// one as its detail cursor, so the grid, the group and the save work on the same lines.
const QString kLines = QStringLiteral("curdetasie_0004");
const QString kTypes = QStringLiteral("curtipasie_0004");
const QString kCentres = QStringLiteral("curcocentcdep");
const QString kErrorTitle = QStringLiteral("Mensaje de error");
const QString kMessageTitle = QStringLiteral("Mensaje");
const QString kSaveTitle = QStringLiteral("Mensaje de Error");
const QString kCheckTitle = QStringLiteral("Mensaje de Validación");
// Shown in place of the description when a line's account has no match in cocatalogo; loadLines
// sets the unknown_account flag beside it.
const QString kUnknownAccount = QStringLiteral("*** CUENTA NO EXISTE EN EL CATÁLOGO ***");
const QString kTotalsMask = QStringLiteral("9,999,999,999,999.99");
const QString kCountMask = QStringLiteral("99,999");
// Length of an entry number: it limits the number box and gives the count of zeros that chooseType
// puts there for a type numbered by hand.
constexpr int kNumberLength = 10;

// load declares these with 0. showTotals afterwards refreshes the first four whenever the lines'
// totals change.
const char* const kPublics[] = {"vpbn_montodebit", "vpbn_montohaber", "vpbn_diferencia", "vpbn_numelineas",
                                "vpbn_mensajegen0004"};

// Reads a number kept as text. Outer blanks are dropped and text that is not a number gives 0: "
// 07 " becomes 7, and so does "7".
int number(const Value& v) { return int(v.toString().trimmed().toInt()); }

// The sixteen header columns as one text. met_iniciabarra cuts it at the commas, so a blank after
// a comma would become part of a column name.
QString header16() {
    return QStringLiteral("cnumasient,cdescrip01,cdescrip02,dfechaasie,cstatusasi,cmarcadoas,cusuariosi,ctipasient,"
                          "cusumodifi,cusuaplica,dfechacrea,dfechamodi,dfechaapli,ccodsucurs,casieforan,cautomodif");
}

}  // namespace

cofpediasi::cofpediasi(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("cofpediasi"));
    buildControls();
    // The screen sees every key before its controls do (F5 deletes a line from anywhere).
    qApp->installEventFilter(this);
}

// Undoes the constructor's installation, so key presses of the whole application no longer come to
// this object while it is being taken down.
cofpediasi::~cofpediasi() { qApp->removeEventFilter(this); }

// A reference to the group's live row, not a snapshot: it shows another entry as soon as the group
// moves. Code that needs the old values across a reload has to copy them first.
Cursor& cofpediasi::entry() { return Cmgmantedetalle1->row(); }
Cursor& cofpediasi::curdetasie_0004() { return session().cursor(kLines); }

// The session's date when it is valid, otherwise the computer's. New entries, the checks for later
// dates and the saved header all take it from here, so they agree on what today is.
QDate cofpediasi::workingDate() const {
    return globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
}

// ---------------------------------------------------------------------------- controls

void cofpediasi::buildControls() {
    auto label = [this](const char* caption) { return new QLabel(QString::fromUtf8(caption), this); };
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    CmbTipAsie = new cmbingrsql(this);
    named(CmbTipAsie, "CmbTipAsie");
    CmbTipAsie->setMinimumWidth(260);
    TxtNumAsie = new txttexcarc(this);
    named(TxtNumAsie, "TxtNumAsie");
    TxtNumAsie->setMaxLength(kNumberLength);
    TxtFecAsie = new txtfechas(this);
    named(TxtFecAsie, "TxtFecAsie");
    CmbEstAsie = new cmbingrsql(this);
    named(CmbEstAsie, "CmbEstAsie");
    // The box translates the stored letter into a word. It is disabled, as the status changes
    // through posting and not by the user's choice here.
    CmbEstAsie->addBoundItem(QStringLiteral("NO APLICADO"), QStringLiteral("N"));
    CmbEstAsie->addBoundItem(QStringLiteral("APLICADO"), QStringLiteral("A"));
    CmbEstAsie->addBoundItem(QStringLiteral("HISTORICO"), QStringLiteral("H"));
    CmbEstAsie->setEnabled(false);
    EdtDesAsie = new clseditbox(this);
    named(EdtDesAsie, "EdtDesAsie");
    // Tab leaves the description instead of being typed into it, which lets the tab order set
    // below lead on to the lines.
    EdtDesAsie->setTabChangesFocus(true);
    EdtDesAsie->setMaximumHeight(56);
    ChkMarcado = new checkboxqx(QStringLiteral("Marcado"), this);
    named(ChkMarcado, "ChkMarcado");
    ChkMarcado->setEnabled(false);
    txtforaneo = new txttexcarc(this);
    named(txtforaneo, "txtforaneo");
    txtforaneo->setReadOnly(true);
    txtforaneo->setMaximumWidth(40);
    txtusuario = new txttexcarc(this);
    named(txtusuario, "txtusuario");
    txtusuario->setReadOnly(true);
    txtusuario->setMaximumWidth(120);
    lbtusuario = label("Cód. Usuario:");

    // Makes a box that displays a figure computed elsewhere: read-only and without focus, so
    // tabbing passes it by.
    auto totalBox = [this, &named](const char* name, const QString& mask) {
        auto* b = new txtdetalle(mask, this);
        named(b, name);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    txtmontodeb = totalBox("txtmontodeb", kTotalsMask);
    txtmontohab = totalBox("txtmontohab", kTotalsMask);
    txtdiferenc = totalBox("txtdiferenc", kTotalsMask);
    txtnumlinea = totalBox("txtnumlinea", kCountMask);
    txtlineaact = totalBox("txtlineaact", kCountMask);
    TxtDetalle = new txttexcarc(this);
    named(TxtDetalle, "TxtDetalle");
    TxtDetalle->setMaxLength(cofpediasiDelegate::kDetailLength);
    TxtDetalle->setReadOnly(true);
    TxtDetalle->setFocusPolicy(Qt::NoFocus);
    chkmedpag = new checkboxqx(QStringLiteral("Reporte Media Página"), this);
    named(chkmedpag, "chkmedpag");

    auto* cmgprocvar = new QWidget(this);
    named(cmgprocvar, "cmgprocvar");
    cmdaplicar = new QPushButton(QStringLiteral("Aplicar Asiento Contable"), cmgprocvar);
    named(cmdaplicar, "cmdaplicar");
    auto* procLayout = new QHBoxLayout(cmgprocvar);
    procLayout->setContentsMargins(0, 0, 0, 0);
    procLayout->addWidget(cmdaplicar);
    CmdConsult = new QPushButton(QStringLiteral("Información General del Asiento"), this);
    named(CmdConsult, "CmdConsult");
    cmdbusqava = new QPushButton(QStringLiteral("Búsqueda especial de asientos"), this);
    named(cmdbusqava, "cmdbusqava");
    Botonimpresora1 = new botonimpresora(this);
    named(Botonimpresora1, "Botonimpresora1");
    Botonimpresora1->setVisible(false);
    // Inside a dialog Qt lets Enter press an auto-default button. Switching that off keeps Enter
    // in a field from posting, searching or printing.
    for (QPushButton* b : {cmdaplicar, CmdConsult, cmdbusqava, static_cast<QPushButton*>(Botonimpresora1)})
        b->setAutoDefault(false);

    // The group drives the screen through the met_ functions of this class; the writer set below
    // is the path by which its save and delete reach writeEntry.
    Cmgmantedetalle1 = new cofpediasiGroup(this);
    Cmgmantedetalle1->setCallbacks(this);
    Cmgmantedetalle1->setWriter([this](MaintenanceAction a) { return writeEntry(a); });

    // m_settings still has its initial values at this point. load fills it and then calls
    // applySettings, which is when the grid takes up the real parameters.
    GrdDetAsie = new cofpediasiLines(this, session(), m_settings, session().cursor(kLines), session().cursor(kCentres));

    // Layout: the header fields, the lines, the totals, the buttons.
    auto* head = new QGridLayout;
    head->addWidget(label("Tipo de Asiento"), 0, 0);
    head->addWidget(CmbTipAsie, 0, 1);
    head->addWidget(label("N° Asiento"), 0, 2);
    head->addWidget(TxtNumAsie, 0, 3);
    head->addWidget(label("Fecha"), 0, 4);
    head->addWidget(TxtFecAsie, 0, 5);
    head->addWidget(label("Estado"), 0, 6);
    head->addWidget(CmbEstAsie, 0, 7);
    head->addWidget(label("Detalle"), 1, 0, Qt::AlignTop);
    head->addWidget(EdtDesAsie, 1, 1, 1, 7);
    auto* flags = new QHBoxLayout;
    flags->addWidget(ChkMarcado);
    flags->addSpacing(16);
    flags->addWidget(label("Foráneo:"));
    flags->addWidget(txtforaneo);
    flags->addSpacing(16);
    flags->addWidget(lbtusuario);
    flags->addWidget(txtusuario);
    flags->addStretch(1);
    head->addLayout(flags, 2, 1, 1, 7);

    auto* totals = new QHBoxLayout;
    totals->addWidget(label("N° de líneas"));
    totals->addWidget(txtnumlinea);
    totals->addWidget(label("Línea actual"));
    totals->addWidget(txtlineaact);
    totals->addStretch(1);
    totals->addWidget(txtmontodeb);
    totals->addWidget(txtmontohab);
    totals->addWidget(label("Diferencia"));
    totals->addWidget(txtdiferenc);
    auto* detail = new QHBoxLayout;
    detail->addWidget(TxtDetalle, 1);
    detail->addWidget(chkmedpag);
    auto* actions = new QHBoxLayout;
    actions->addWidget(label("F5 para borrar líneas del detalle contable"));
    actions->addStretch(1);
    actions->addWidget(cmgprocvar);
    actions->addWidget(CmdConsult);
    actions->addWidget(cmdbusqava);
    actions->addWidget(Botonimpresora1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(GrdDetAsie, 1);
    layout->addLayout(totals);
    layout->addLayout(detail);
    layout->addLayout(actions);
    layout->addWidget(Cmgmantedetalle1);
    resize(940, 600);
    // Leaving the description goes to the lines.
    setTabOrder(EdtDesAsie, GrdDetAsie);

    // Behaviour.
    connect(CmbTipAsie, &cmbingrsql::userChanged, this, [this] { chooseType(); });
    TxtNumAsie->setValid([this] {
        // Cancel and save are not leaving the number for the next field.
        QWidget* next = QApplication::focusWidget();
        if (next && Cmgmantedetalle1->isAncestorOf(next)) return true;
        return checkNumber();
    });
    // Checks the period first, then the rule on later dates. The group's own buttons are exempt,
    // so cancelling works even with a date that would be refused.
    TxtFecAsie->setValid([this] {
        QWidget* next = QApplication::focusWidget();
        if (next && Cmgmantedetalle1->isAncestorOf(next)) return true;
        if (!validar_fecha(TxtFecAsie->date(), false)) return false;
        // Two flags are needed: the first tells that the installation has the column cnofechsup,
        // the second is its value. With both at S, a date one day after the working date is
        // refused and replaced by the working date.
        if (m_settings.prp_lnofechsup == QLatin1String("S") && m_settings.prp_cnofechsup == QLatin1String("S")
            && TxtFecAsie->date() > workingDate()) {
            Dialogs::current().message(QStringLiteral("La fecha del movimiento no puede ser mayor a la fecha del sistema."),
                                       QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
            TxtFecAsie->setDate(workingDate());
            return false;
        }
        return true;
    });
    connect(GrdDetAsie, &cofpediasiLines::totalsChanged, this, [this] { showTotals(); });
    connect(GrdDetAsie, &cofpediasiLines::currentLineChanged, this, [this] { showCurrentLine(); });
    connect(GrdDetAsie, &cofpediasiLines::detailTyped, this, [this](const QString& t) { TxtDetalle->setValue(t); });
    connect(GrdDetAsie, &cofpediasiLines::amountAccepted, this, [this] { prp_tipverpres = 1; });
    connect(cmdaplicar, &QPushButton::clicked, this, [this] { aplicarAsiento(); });
    connect(CmdConsult, &QPushButton::clicked, this, [this] { informacionGeneral(); });
    connect(cmdbusqava, &QPushButton::clicked, this, [this] { busquedaEspecial(); });
    // This button lies outside the maintenance group, so it asks for the print right itself before
    // printing.
    connect(Botonimpresora1, &QPushButton::clicked, this, [this] {
        if (askRight(rights::kPrint, QStringLiteral("No posee derechos de Imprimir ") + Cmgmantedetalle1->propdescritabla))
            met_imprimedats();
    });
}

// Being installed on the application, it is offered the events of all objects. It lets everything
// pass except key presses in this window while the lines are being edited; returning true stops
// the key from reaching the control.
bool cofpediasi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Comparing the window leaves out the search and message dialogs, which are windows of their
    // own, so F5 there does not delete a line here.
    if (!w || w->window() != this || !GrdDetAsie->editing()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F5) {
        // Closes the cell being edited first; otherwise its value would still be pending when its
        // line is removed.
        GrdDetAsie->commitPendingEdit();
        GrdDetAsie->deleteCurrentLine();
        return true;
    }
    // Enter in the description goes to the first cell of the current line.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (w == EdtDesAsie || EdtDesAsie->isAncestorOf(w))) {
        GrdDetAsie->focusFirstCell(std::max(GrdDetAsie->currentLine(), 0));
        return true;
    }
    return false;
}

void cofpediasi::keyPressEvent(QKeyEvent* event) {
    // Accepting Escape without passing it on keeps the base class from acting on it, so the key
    // cannot dismiss a half-typed entry.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    frmformsimple::keyPressEvent(event);
}

// ---------------------------------------------------------------------------- opening

bool cofpediasi::refuseOpening(const QString& text, const QString& title, Dialogs::Icon icon) {
    // Returns false in every case, so load can show the reason and refuse in a single return
    // statement.
    Dialogs::current().message(text, title, icon);
    return false;
}

// Reads what the screen depends on, in the order of the numbered steps, and stops at the first
// failure. With sqlqry, 0 means the statement failed and 1 that rows were found, so an empty
// result needs its own test.
bool cofpediasi::load() {
    for (const char* name : kPublics) declarePublic(QString::fromLatin1(name), qint64(0));
    Cursor& types = session().cursor(kTypes);

    // 1. The entry types.
    const int read = sqlqry(QStringLiteral("SELECT cdesasien, ctipasient, nconsecuti, cmanconsec FROM cotipasien"
                                           " ORDER BY cdesasien"),
                            {}, &types);
    if (read == 0)
        return refuseOpening(lastSqlError() + u'\n'
                             + QStringLiteral("Error al seleccionar los tipos de asiento para contabilidad"));
    if (types.isEmpty()) return refuseOpening(QStringLiteral("Debe ingresar los tipos de asiento de contabilidad"));
    fillTypes();

    // 2. The accounting parameters.
    Cursor p;
    if (sqlqry(QStringLiteral("SELECT cmascaraco, cmesconact, cmescierre, ciniperiod, cfinperiod, cactivafec,"
                              " cmonelocal, cactivartc, cmespresup, cfinperpre, ciniperpre FROM coparametr LIMIT 1"),
               {}, &p)
        == 0)
        return refuseOpening(QStringLiteral("Error al seleccionar los parámetros de contabilidad"));
    // The row must exist and none of its eleven columns may be blank. The month and period numbers
    // are converted further down, where a blank would silently become 0.
    bool complete = !p.isEmpty();
    for (int c = 0; complete && c < p.columnCount(); ++c) complete = !p.value(0, c).toString().trimmed().isEmpty();
    if (!complete) return refuseOpening(QStringLiteral("Debe verificar los parámetros del nucleo de contabilidad"));
    cofpediasiSettings& s = m_settings;
    s.prp_imputmasca = p.value(QStringLiteral("cmascaraco")).toString().trimmed();
    s.prp_nmesconact = number(p.value(QStringLiteral("cmesconact")));
    s.prp_nmescierre = number(p.value(QStringLiteral("cmescierre")));
    s.prp_niniperiod = number(p.value(QStringLiteral("ciniperiod")));
    s.prp_nfinperiod = number(p.value(QStringLiteral("cfinperiod")));
    s.prp_cactivfech = p.value(QStringLiteral("cactivafec")).toString().trimmed();
    s.prp_cmonelocal = p.value(QStringLiteral("cmonelocal")).toString().trimmed();
    s.prp_cactivartc = p.value(QStringLiteral("cactivartc")).toString().trimmed();
    s.prp_nmesciepre = number(p.value(QStringLiteral("cmespresup")));
    s.prp_nfinperpre = number(p.value(QStringLiteral("cfinperpre")));
    s.prp_niniperpre = number(p.value(QStringLiteral("ciniperpre")));

    // 3. The cost centres of the cost-centre cell, and whether any account takes one.
    Cursor& centres = session().cursor(kCentres);
    // Centres come from the join with codistcdep1 and are limited to those marked S in cmodifbanc.
    // An empty list is not an error: it just leaves out the next query.
    if (sqlqry(QStringLiteral("SELECT c.ccodcentro, c.cdescentro FROM cocentcdep c"
                              " JOIN codistcdep1 d ON d.ccodcentro = c.ccodcentro"
                              " WHERE d.cmodifbanc = 'S' ORDER BY c.ccodcentro"),
               {}, &centres)
        == 0)
        return refuseOpening(QStringLiteral("Error al seleccionar el asiento contable"));
    if (!centres.isEmpty()) {
        // The cost-centre setting becomes true when there is a centre to choose and at least one
        // account that takes one. COUNT(*) yields a number even for no rows, so a null here means
        // the query failed.
        const Value count = db().scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE ccentrocos = 'S'"));
        if (count.isNull()) return refuseOpening(QStringLiteral("Error al seleccionar el asiento contable"));
        s.prp_bcentrocosto = count.toInt() > 0;
    }

    // 4. Whether accounting distributes by cost centre.
    Cursor found;
    const int dist = sqlqry(QStringLiteral("SELECT ccodcentro FROM codistcdep1 WHERE cmodifcont = 'S' LIMIT 1"), {}, &found);
    if (dist == 0)
        return refuseOpening(QStringLiteral("Error al seleccionar los centros de costos"), kMessageTitle,
                             Dialogs::Icon::Stop);
    // One matching row is enough, hence LIMIT 1. A result of 1 turns the distribution on; a query
    // that ran without finding a row turns it off.
    s.prp_utilcencos = dist == 1;

    // 5. The settings kept; the date box holds the working date.
    GrdDetAsie->applySettings();
    TxtFecAsie->inicializafecha(workingDate());
    showTotals();
    return true;
}

// Runs the steps after load. A failed read of the user refuses the opening, whereas a user without
// a row goes on with record number 0.
bool cofpediasi::init() {
    // 7. The signed-in user's record number for the entry search.
    Cursor user;
    const int read = sqlqry(QStringLiteral("SELECT nnumregcon FROM geadminusu WHERE ccodigousu = ?"),
                            {globals().vpbc_codusuario}, &user);
    if (read == 0) return false;
    prp_nnumregcon = user.isEmpty() ? 0 : user.value(0, 0).toInt();
    // 8. The separate print button of client "0061".
    Botonimpresora1->setVisible(fnc_eselcliente(QStringLiteral("0061")));
    // 9. Entry dates after the working date, where the installation refuses them.
    m_settings.prp_lnofechsup = fnc_existecampotabla(QStringLiteral("coparametr"), QStringLiteral("cnofechsup"));
    // The value is read just when the column exists, as a SELECT naming a missing column would
    // fail. Without the column the date box does not apply the rule on later dates.
    if (m_settings.prp_lnofechsup == QLatin1String("S"))
        m_settings.prp_cnofechsup =
            fun_traevalor(QStringLiteral("coparametr"), QString(), QStringLiteral("cnofechsup")).toString().trimmed();
    return true;
}

void cofpediasi::unload() {
    // The screen's cursors close with it; the grid no longer shows them.
    GrdDetAsie->linesModel()->setSource(nullptr);
}

// Refills the type cursor, either with every type or with those whose cutilconta is N. True means
// that the query ran, even if it found no type; callers must follow it with fillTypes, because the
// box is not refilled here.
bool cofpediasi::readTypes(bool onlyAccounting) {
    QString sql = QStringLiteral("SELECT cdesasien, ctipasient, nconsecuti, cmanconsec FROM cotipasien");
    if (onlyAccounting) sql += QStringLiteral(" WHERE cutilconta = 'N'");
    sql += QStringLiteral(" ORDER BY cdesasien");
    return sqlqry(sql, {}, &session().cursor(kTypes)) != 0;
}

// Rebuilds the box from the cursor, with ctipasient as its value. chooseType later asks the same
// source for nconsecuti and cmanconsec, so these must stay in both SELECTs that fill the cursor.
void cofpediasi::fillTypes() {
    CmbTipAsie->setRowSource(session().cursor(kTypes), {QStringLiteral("cdesasien"), QStringLiteral("ctipasient")},
                             QStringLiteral("ctipasient"));
}

void cofpediasi::closeScreen() { close(); }

// Asks for one right on the option of the maintenance group. A refusal shows the caller's text and
// writes an audit line; the result tells the caller whether to go on.
bool cofpediasi::askRight(int level, const QString& refusal) {
    const auto& g = globals();
    return mayUseOption(Dialogs::current(), g.vpbc_codusuario, Cmgmantedetalle1->prp_codigoingre, level, [&] {
        Dialogs::current().message(refusal, QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        logRightDenied(g.vpbcnomfor, level);
    });
}

// ---------------------------------------------------------------------------- group callbacks

void cofpediasi::met_iniciabarra() {
    cmgmantedetalle* g = Cmgmantedetalle1;
    g->propnombretabla = kHeader;
    g->propcampostabla = header16().split(u',');
    // The order of the key columns matters beyond sorting: showEntryOfKey and aplicarAsiento pass
    // their values as type, then number, and have to match it.
    g->prop_ordentabla = {QStringLiteral("ctipasient"), QStringLiteral("cnumasient")};
    g->propdescritabla = QStringLiteral("Asiento Contable");
    g->propgenerotabla = QStringLiteral("M");
    // Names the table of lines not yet posted. This is the group's description of the detail;
    // loadLines finds the table itself from the entry's status.
    g->prp_nomtabladet = QStringLiteral("codesgnoapli");
    g->prp_camptabldet = {QStringLiteral("cnumasient"), QStringLiteral("ccuentacon"), QStringLiteral("ctipomovim"),
                          QStringLiteral("nmontomovi"), QStringLiteral("cdocurefer"), QStringLiteral("cdetalleli"),
                          QStringLiteral("ctipasient"), QStringLiteral("ntipocambi"), QStringLiteral("ccodcentro")};
    g->prp_curdetalles = kLines;
    g->vpbc_filtrdatos = {};
}

// Copies the current row into the header controls, without touching the lines, which are
// met_actudetalle's part. With no row it blanks the controls and hides the user box, so nothing of
// the last entry stays on view.
void cofpediasi::met_actuobjssql() {
    const Cursor& r = entry();
    if (r.eof()) {
        CmbTipAsie->setCurrentIndex(-1);
        TxtNumAsie->clear();
        EdtDesAsie->setValor(QString());
        CmbEstAsie->setCurrentIndex(-1);
        ChkMarcado->setChecked(false);
        txtforaneo->clear();
        txtusuario->clear();
        txtusuario->setVisible(false);
        lbtusuario->setVisible(false);
        return;
    }
    CmbTipAsie->setValue(r.value(QStringLiteral("ctipasient")));
    TxtNumAsie->setValue(r.value(QStringLiteral("cnumasient")).toString().trimmed());
    TxtFecAsie->setDate(r.value(QStringLiteral("dfechaasie")).toDate());
    CmbEstAsie->setValue(r.value(QStringLiteral("cstatusasi")));
    // The description is stored in two columns and joined here with nothing between them. Dropping
    // the carriage returns leaves a stored pair of return and line feed as one line break.
    QString description = r.value(QStringLiteral("cdescrip01")).toString().trimmed()
                          + r.value(QStringLiteral("cdescrip02")).toString().trimmed();
    description.remove(u'\r');
    EdtDesAsie->setValor(description);
    ChkMarcado->setChecked(r.value(QStringLiteral("cmarcadoas")).toString() == QLatin1String("S"));
    txtusuario->setValue(r.value(QStringLiteral("cusuariosi")).toString());
    txtusuario->setVisible(true);
    lbtusuario->setVisible(true);
    txtforaneo->setValue(r.value(QStringLiteral("casieforan")).toString() == QLatin1String("S") ? QStringLiteral("Si")
                                                                                                : QStringLiteral("No"));
}

// Brings the lines in step with the header row. Without a row the cursor is emptied but keeps its
// columns; afterwards the buttons are set again for the entry now shown.
void cofpediasi::met_actudetalle() {
    const Cursor& r = entry();
    if (r.eof()) {
        curdetasie_0004().reset(cofpediasiLines::lineColumns());
        GrdDetAsie->reload();
    } else {
        loadLines(r.value(QStringLiteral("ctipasient")).toString(), r.value(QStringLiteral("cnumasient")).toString(),
                  r.value(QStringLiteral("cstatusasi")).toString(), false);
    }
    applyEnabling();
}

// Fills the line cursor from the table that belongs to the status, for display, for import and
// after printing. The cursor is emptied first, so a failure leaves no lines of another entry. With
// reverse, debits and credits change sides.
bool cofpediasi::loadLines(const QString& type, const QString& number, const QString& status, bool reverse) {
    Cursor& lines = curdetasie_0004();
    lines.reset(cofpediasiLines::lineColumns());
    // Each way out goes through this, so the grid is told of the changed cursor after a failure
    // too.
    auto done = [this](bool ok) {
        GrdDetAsie->reload();
        return ok;
    };
    Cursor order;
    if (sqlqry(QStringLiteral("SELECT cordpartac FROM coparametr LIMIT 1"), {}, &order) == 0) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar el formato de Orden del detalle del Asiento"),
                                   kErrorTitle, Dialogs::Icon::Exclamation);
        return done(false);
    }
    // Every line, also one whose account the chart no longer holds: it is shown flagged,
    // and the line check refuses the entry until the account is corrected.
    QString sql = QStringLiteral("SELECT d.ccuentacon, c.ccuentacon AS cuentacat, c.cdescripci, d.ctipomovim,"
                                 " d.nmontomovi, d.cdocurefer, d.cdetalleli, d.ntipocambi, d.ccodcentro FROM ")
                  + JournalEntryWriter::lineTable(status)
                  + QStringLiteral(" d LEFT JOIN cocatalogo c ON c.ccuentacon = d.ccuentacon"
                                   " WHERE d.ctipasient = ? AND d.cnumasient = ?");
    // Debits first, then by account, unless the lines keep the order in which they were written.
    if (order.value(0, 0).toString().trimmed() == QLatin1String("N"))
        sql += QStringLiteral(" ORDER BY CASE WHEN d.ctipomovim = 'DB' THEN 0 ELSE 1 END, d.ccuentacon");
    Cursor read;
    if (sqlqry(sql, {type.trimmed(), number.trimmed()}, &read) == 0) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar el detalle contable del asiento"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        return done(false);
    }
    for (int r = 0; r < read.rowCount(); ++r) {
        // The LEFT JOIN leaves cuentacat null when the catalogue has no such account; d.ccuentacon
        // still holds the code, so the line can be shown.
        const bool known = !read.value(r, QStringLiteral("cuentacat")).isNull();
        const Decimal amount = read.value(r, QStringLiteral("nmontomovi")).toDecimal();
        bool debit = read.value(r, QStringLiteral("ctipomovim")).toString() == QLatin1String("DB");
        // Only the side changes, not the amount: a debit of 100.00 comes out as a credit of
        // 100.00.
        if (reverse) debit = !debit;
        Decimal rate = read.value(r, QStringLiteral("ntipocambi")).toDecimal();
        // A missing rate counts as 1, the local currency. Thus 0 becomes 1 with lmonedaext 0,
        // while a rate of 500 is kept and sets lmonedaext to 1.
        if (rate.isZero()) rate = Decimal(1);
        // Type, number and ctipomovim are left blank: the lines may be headed for a new entry, and
        // the side is told by which of the two amounts is filled. Line numbers start at 1 and
        // follow the order read.
        lines.appendNamed({
            {QStringLiteral("ctipasient"), QString()},
            {QStringLiteral("cnumasient"), QString()},
            {QStringLiteral("ccuentacon"), fun_elimascara(read.value(r, QStringLiteral("ccuentacon")).toString())},
            {QStringLiteral("cdescripci"),
             known ? met_elimichar(read.value(r, QStringLiteral("cdescripci")).toString()) : kUnknownAccount},
            {QStringLiteral("ctipomovim"), QString()},
            {QStringLiteral("nmontodebe"), debit ? amount : Decimal()},
            {QStringLiteral("nmontohabe"), debit ? Decimal() : amount},
            {QStringLiteral("cdocurefer"), read.value(r, QStringLiteral("cdocurefer")).toString().trimmed()},
            {QStringLiteral("cdetalleli"), read.value(r, QStringLiteral("cdetalleli")).toString().trimmed()},
            {QStringLiteral("ntipocambi"), rate},
            {QStringLiteral("lmonedaext"), qint64(rate > Decimal(1) ? 1 : 0)},
            {QStringLiteral("nnumelinea"), qint64(r + 1)},
            {QStringLiteral("cnombrcurs"), QString()},
            {QStringLiteral("ccodcentro"), read.value(r, QStringLiteral("ccodcentro")).toString().trimmed()},
            {QStringLiteral("unknown_account"), qint64(known ? 0 : 1)},
        });
    }
    return done(true);
}

// Shows the grid's totals and copies them to the public variables, as doubles for the amounts. The
// difference is blue when it is exactly zero and red otherwise, so 0.01 is already red.
void cofpediasi::showTotals() {
    const cofpediasiLines::Totals t = GrdDetAsie->totals();
    txtmontodeb->setValue(t.vpbn_montodebit);
    txtmontohab->setValue(t.vpbn_montohaber);
    txtdiferenc->setValue(t.vpbn_diferencia);
    txtdiferenc->setStyleSheet(t.vpbn_diferencia.isZero() ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
    txtnumlinea->setValue(Decimal(t.vpbn_numelineas));
    PublicVariables::set(QStringLiteral("vpbn_montodebit"), t.vpbn_montodebit.toDouble());
    PublicVariables::set(QStringLiteral("vpbn_montohaber"), t.vpbn_montohaber.toDouble());
    PublicVariables::set(QStringLiteral("vpbn_diferencia"), t.vpbn_diferencia.toDouble());
    PublicVariables::set(QStringLiteral("vpbn_numelineas"), t.vpbn_numelineas);
    showCurrentLine();
}

// Follows the cursor in the grid. With no current line the detail box is blanked instead of
// reading row -1.
void cofpediasi::showCurrentLine() {
    txtlineaact->setValue(Decimal(GrdDetAsie->currentLineNumber()));
    const int r = GrdDetAsie->currentLine();
    TxtDetalle->setValue(r < 0 ? QString() : curdetasie_0004().value(r, QStringLiteral("cdetalleli")).toString());
}

// Decides from the stored row what may be done. Modify needs status N and, for a foreign entry,
// cautomodif S; Delete needs status N and casieforan N. A pending foreign entry with cautomodif S
// can therefore be changed but not deleted. Posting also requires browsing, so an entry under edit
// cannot be posted.
void cofpediasi::applyEnabling() {
    const Cursor& r = entry();
    const bool shown = !r.eof();
    const QString status = shown ? r.value(QStringLiteral("cstatusasi")).toString() : QString();
    const bool pending = status == QLatin1String("N");
    const QString foreign = shown ? r.value(QStringLiteral("casieforan")).toString() : QString();
    const bool editable = r.value(QStringLiteral("cautomodif")).toString() == QLatin1String("S");
    Cmgmantedetalle1->setButtonEnabled(MaintenanceGroup::Modify,
                                       pending && (foreign != QLatin1String("S") || editable));
    Cmgmantedetalle1->setButtonEnabled(MaintenanceGroup::Delete, pending && foreign == QLatin1String("N"));
    cmdaplicar->setEnabled(pending && Cmgmantedetalle1->mode() == MaintenanceGroup::Mode::Browse);
}

// Refreshes totals, mark and buttons, and asks about printing once a new entry has been saved and
// the group is browsing again.
void cofpediasi::met_actualiobjs() {
    showTotals();
    ChkMarcado->setChecked(entry().value(QStringLiteral("cmarcadoas")).toString() == QLatin1String("S"));
    applyEnabling();
    if (Cmgmantedetalle1->mode() != MaintenanceGroup::Mode::Browse) return;
    // Both flags are cleared before the question is asked, so a later refresh does not ask again.
    // A cancelled new entry has prp_indincmod but not m_offerPrint, and brings no question.
    const bool offer = m_offerPrint && prp_indincmod;
    m_offerPrint = false;
    prp_indincmod = false;
    if (offer && Dialogs::current().question(QStringLiteral("Desea imprimir el asiento"), kMessageTitle, Dialogs::YesNo,
                                             Dialogs::No))
        met_imprimedats();
}

// Prepares the screen for a new entry. Flags, header and empty line come before the type is
// chosen, because an automatic type checks its number at once and that may import lines over the
// empty one. If the types cannot be read or there are none, the screen closes.
void cofpediasi::met_actuobjsinc() {
    prp_indincmod = true;
    // Allows the import question for this new entry; offerImport withdraws it once the user has
    // answered.
    prp_limportasi = true;
    m_offerPrint = false;
    // 1. The header of a new entry.
    CmbEstAsie->setValue(QStringLiteral("N"));
    EdtDesAsie->setValor(QString());
    EdtDesAsie->setReadOnly(false);
    TxtNumAsie->clear();
    TxtFecAsie->setPromodifecha(m_settings.prp_cactivfech == QLatin1String("S"));
    TxtFecAsie->inicializafecha(workingDate());
    TxtFecAsie->setEnabled(true);
    ChkMarcado->setChecked(false);
    cmdaplicar->setEnabled(false);
    txtforaneo->setValue(QStringLiteral("No"));
    txtusuario->setVisible(false);
    lbtusuario->setVisible(false);
    // 2. One empty line.
    curdetasie_0004().reset(cofpediasiLines::lineColumns());
    GrdDetAsie->setEditing(true);
    GrdDetAsie->reload();
    GrdDetAsie->addEmptyLine();
    // 3. The types the editor offers.
    Cursor param;
    if (sqlqry(QStringLiteral("SELECT cutiasifor FROM coparametr LIMIT 1"), {}, &param) == 0) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar parámetro contable"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        closeScreen();
        return;
    }
    // Any value of cutiasifor other than S narrows the list to types with cutilconta N; S offers
    // them all.
    if (!readTypes(param.value(0, 0).toString().trimmed() != QLatin1String("S"))) {
        Dialogs::current().message(QStringLiteral("Error al seleccionar los tipos de asiento"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
        closeScreen();
        return;
    }
    if (session().cursor(kTypes).isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existe tipos de asiento para uso del núcleo de contabilidad"),
                                   kErrorTitle, Dialogs::Icon::Exclamation);
        closeScreen();
        return;
    }
    fillTypes();
    // Has to come before chooseType, which returns at once while this box is disabled.
    CmbTipAsie->setEnabled(true);
    // 4. The first type, and its number.
    CmbTipAsie->setCurrentIndex(0);
    chooseType();
    setFocusTo(CmbTipAsie);
}

// Opens the description, the date and the lines. Type and number are not opened here, as they are
// the key under which writeEntry updates the entry.
void cofpediasi::met_actuobjsmod() {
    EdtDesAsie->setReadOnly(false);
    TxtFecAsie->setPromodifecha(m_settings.prp_cactivfech == QLatin1String("S"));
    TxtFecAsie->setEnabled(true);
    cmdaplicar->setEnabled(false);
    txtusuario->setVisible(false);
    lbtusuario->setVisible(false);
    GrdDetAsie->setEditing(true);
    // An entry without lines gets one to type on.
    if (curdetasie_0004().isEmpty()) GrdDetAsie->addEmptyLine();
    setFocusTo(EdtDesAsie);
}

void cofpediasi::lockHeader() {
    CmbTipAsie->setEnabled(false);
    TxtNumAsie->setEnabled(false);
    TxtFecAsie->setEnabled(false);
    EdtDesAsie->setReadOnly(true);
    ChkMarcado->setEnabled(false);
    CmbEstAsie->setEnabled(false);
}

// Returns to browsing. A new entry may have narrowed the type list, so the full list is read
// again; otherwise an entry of a type left out could not be shown by name. The box is then set
// from the row, since refilling it can lose the selection.
void cofpediasi::met_desactvobjs() {
    if (!readTypes(false))
        Dialogs::current().message(QStringLiteral("Error al seleccionar los tipos de asientos"), kErrorTitle,
                                   Dialogs::Icon::Exclamation);
    else
        fillTypes();
    CmbTipAsie->setValue(entry().value(QStringLiteral("ctipasient")));
    lockHeader();
    GrdDetAsie->setEditing(false);
    applyEnabling();
}

// ---------------------------------------------------------------------------- type, number, import

void cofpediasi::chooseType() {
    if (!CmbTipAsie->isEnabled()) return;   // the type is chosen only while an entry is created
    FillScope fill;
    const bool automatic = CmbTipAsie->columnValue(QStringLiteral("cmanconsec")).toString() == QLatin1String("S");
    if (automatic) {
        // Provisional: the number written is the counter as read when the entry is saved.
        TxtNumAsie->setValue(JournalEntryWriter::padNumber(CmbTipAsie->columnValue(QStringLiteral("nconsecuti")).toInt()));
        TxtNumAsie->setEnabled(false);
        // Checked here because the number box is disabled, so the user does not leave it and its
        // own check would not run. A number typed by hand is checked on leaving the box.
        checkNumber();
    } else {
        // A run of ten zeros as the starting text, to be overtyped by the user.
        TxtNumAsie->setValue(QString(kNumberLength, u'0'));
        TxtNumAsie->setEnabled(true);
    }
}

// Tests that the number is filled in and still free for the chosen type. It does more than check:
// on success it may go on to the import question, so a call can replace the description and the
// lines.
bool cofpediasi::checkNumber() {
    Dialogs& d = Dialogs::current();
    const QString typed = TxtNumAsie->value().trimmed();
    if (typed.isEmpty()) {
        d.message(QStringLiteral("Debe ingresar el número de Asiento"), kMessageTitle, Dialogs::Icon::Question);
        setFocusTo(TxtNumAsie);
        return false;
    }
    Cursor found;
    // The typed number is padded to its stored form before comparing. Without that, a short number
    // would be reported free although its padded form exists.
    const int read = sqlqry(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = ? AND cnumasient = ?"),
                            {CmbTipAsie->value().toString(), JournalEntryWriter::padNumber(typed)}, &found);
    if (read == 0) {
        d.message(QStringLiteral("Error al seleccionar el asiento contable"), kErrorTitle, Dialogs::Icon::Exclamation);
        closeScreen();
        return false;
    }
    if (read == 1) {
        d.message(JournalEntryWriter::existsMessage(), kMessageTitle, Dialogs::Icon::Question);
        TxtNumAsie->clear();
        setFocusTo(TxtNumAsie);
        return false;
    }
    // The flag is true from the start of a new entry until the import question is answered. Client
    // "0010" is not asked at all.
    if (prp_limportasi && !fnc_eselcliente(QStringLiteral("0010"))) offerImport();
    return true;
}

// Splits a joined key back into type and number by looking it up, as the text alone does not show
// where the type ends. If "1" with "23" and "12" with "3" both existed, the lowest type, "1",
// would win. On false the two outputs are left untouched.
bool cofpediasi::keyOf(const QString& key, QString* type, QString* number) {
    Cursor found;
    if (key.trimmed().isEmpty()
        || sqlqry(QStringLiteral("SELECT ctipasient, cnumasient FROM coasientos WHERE ctipasient || cnumasient = ?"
                                 " ORDER BY ctipasient LIMIT 1"),
                  {key.trimmed()}, &found)
               != 1)
        return false;
    *type = found.value(QStringLiteral("ctipasient")).toString();
    *number = found.value(QStringLiteral("cnumasient")).toString();
    return true;
}

// Asks whether to copy an existing entry into the new one, then whether to reverse it. Description
// and lines are taken over; type, number and date remain those of the new entry.
void cofpediasi::offerImport() {
    Dialogs& d = Dialogs::current();
    if (fnc_eselcliente(QStringLiteral("0035"))) {
        Cursor param;
        if (sqlqry(QStringLiteral("SELECT cimportasi FROM coparametr LIMIT 1"), {}, &param) == 0) {
            d.message(QStringLiteral("Error al seleccionar el parámetro"), QStringLiteral("Mensaje del sistema"),
                      Dialogs::Icon::Exclamation);
            closeScreen();
            return;
        }
        // For this client the question depends on a parameter and goes ahead just when it is N.
        // Leaving here keeps prp_limportasi set, so the next number check looks again.
        if (param.value(0, 0).toString().trimmed() != QLatin1String("N")) return;
    }
    const bool wanted = d.question(QStringLiteral("Desea Importar el Asiento"), kMessageTitle, Dialogs::YesNo, Dialogs::No);
    // Cleared whatever the answer, so correcting the number later does not offer the import again
    // and overwrite typed lines.
    prp_limportasi = false;
    if (wanted) {
        cofpbusasi search(this);
        prp_cllaveasie = search.elegir();
        QString type, number;
        // A blank key, or one that matches no entry, leaves the new entry as it was.
        if (keyOf(prp_cllaveasie, &type, &number)) {
            Cursor source;
            if (sqlqry(QStringLiteral("SELECT cdescrip01, cdescrip02, cstatusasi FROM coasientos"
                                      " WHERE ctipasient = ? AND cnumasient = ?"),
                       {type, number}, &source)
                == 1) {
                EdtDesAsie->setValor(source.value(0, 0).toString().trimmed() + source.value(0, 1).toString().trimmed());
                const bool reverse =
                    d.question(QStringLiteral("Desea Revertir Asiento"), kMessageTitle, Dialogs::YesNo, Dialogs::No);
                // The source's own status selects the line table, so posted and historical entries
                // can be copied as well as pending ones.
                loadLines(type, number, source.value(0, 2).toString(), reverse);
                // A source without lines, or a failed read, would leave the grid with nothing to
                // type on.
                if (curdetasie_0004().isEmpty()) GrdDetAsie->addEmptyLine();
            }
        }
    }
    GrdDetAsie->recomputeTotals();
}

// ---------------------------------------------------------------------------- dates

bool cofpediasi::validar_fecha(const QDate& date, bool posting) {
    // The posting flag tells the shared check whether the date is for saving or for posting. Its
    // verdict brings the message, title and icon, which are shown here so that callers need just
    // the result.
    const cofpediasiDate::Verdict v =
        cofpediasiDate::validar_fecha(db(), date, posting, globals().velnor.ntipoperio, windowTitle());
    if (!v.ok) Dialogs::current().message(v.message, v.title, v.icon);
    return v.ok;
}

// ---------------------------------------------------------------------------- save and delete

cofpediasiSave::Header cofpediasi::headerValues() const {
    // Collects the header from the controls, not from the row, so it holds what the user sees at
    // the moment of saving. The number is passed as it stands in the box.
    cofpediasiSave::Header h;
    h.ctipasient = CmbTipAsie->value().toString();
    h.cnumasient = TxtNumAsie->value();
    h.description = EdtDesAsie->valor();
    h.date = TxtFecAsie->date();
    h.cmarcadoas = ChkMarcado->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    h.user = globals().vpbc_codusuario;
    h.workingDate = workingDate();
    return h;
}

// Runs before the group writes. The checks go from header to lines and stop at the first failure,
// which reports its own message.
bool cofpediasi::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    // Must be first: the cell being typed in has not reached the cursor yet, and the line checks
    // and the save read the cursor.
    GrdDetAsie->commitPendingEdit();
    if (TxtNumAsie->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar el número del Asiento"), kSaveTitle, Dialogs::Icon::Stop);
        return false;
    }
    if (!validar_fecha(TxtFecAsie->date(), false)) {
        setFocusTo(TxtFecAsie);
        return false;
    }
    if (EdtDesAsie->valor().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la Descripción del Asiento"), kSaveTitle, Dialogs::Icon::Stop);
        return false;
    }
    // An extra rule for one client, applied apart from the general setting that the date box uses.
    if (fnc_eselcliente(QStringLiteral("0004")) && TxtFecAsie->date() > workingDate()) {
        d.message(QStringLiteral("No se pueden ingresar asientos contables con fecha superior al día  en curso."),
                  QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    if (!GrdDetAsie->checkLines()) return false;
    // A distribution that does not add up is refused before anything is written.
    std::vector<EntryLine> lines;
    QString problem;
    // A trial run: the lines built here are thrown away, and writeEntry builds them again with the
    // same call when it saves.
    if (!cofpediasiSave(db(), m_settings.prp_imputmasca).entryLines(curdetasie_0004(), session(), &lines, &problem)) {
        d.message(problem, kCheckTitle, Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

bool cofpediasi::met_actusentsql(SaveStatement&, MaintenanceAction) {
    return false;   // the entry is written by writeEntry, never by the group's own statements
}

// Carries out insert, update or delete through cofpediasiSave and translates the outcome for the
// group. If the lines cannot be built, it returns with the message before anything is written.
cofpediasiGroup::Written cofpediasi::writeEntry(MaintenanceAction action) {
    cofpediasiGroup::Written w;
    cofpediasiSave save(db(), m_settings.prp_imputmasca);
    // The key as stored, from the row. Update and delete use it to find the entry; an insert takes
    // its key from the header values instead.
    const EntryKey shown{entry().value(QStringLiteral("ctipasient")).toString(),
                         entry().value(QStringLiteral("cnumasient")).toString()};
    cofpediasiSave::Outcome o;
    if (action == MaintenanceAction::Delete) {
        o = save.remove(shown);
    } else {
        std::vector<EntryLine> lines;
        if (!save.entryLines(curdetasie_0004(), session(), &lines, &w.message)) return w;
        o = action == MaintenanceAction::Insert ? save.insert(headerValues(), lines)
                                                : save.update(shown, headerValues(), lines);
        // The distribution dialog in its save mode: it never waits for the user.
        if (o.ok) cofpmodcco(this, QString(), QStringLiteral("CONTA"), QString(), true, Decimal()).exec();
    }
    w.ok = o.ok;
    w.message = o.message;
    // A failure at the counter step gets a milder icon than the group's default for the other
    // failures.
    if (o.step == JournalEntryWriter::Step::Counter) w.icon = Dialogs::Icon::Exclamation;
    // Takes the key from the outcome, not from the box: with an automatic type the number written
    // may differ from the provisional one on view.
    if (o.ok) w.key = {o.key.ctipasient, o.key.cnumasient};
    return w;
}

// The group is still in its New mode here, which is the last chance to tell an insert from a
// change. The question itself waits for met_actualiobjs, when the group is browsing.
void cofpediasi::met_ejepostsalv() {
    if (Cmgmantedetalle1->mode() == MaintenanceGroup::Mode::New) m_offerPrint = true;
}

// ---------------------------------------------------------------------------- searches, information

bool cofpediasi::showEntryOfKey(const QString& key) {
    QString type, number;
    if (!keyOf(key, &type, &number)) return false;
    Cmgmantedetalle1->met_actbusqueda({type, number});
    return true;
}

void cofpediasi::onSearch() {
    cofpbusasi search(this);
    prp_cllaveasie = search.elegir();
    showEntryOfKey(prp_cllaveasie);
}

void cofpediasi::busquedaEspecial() {
    // Moving to another entry during an edit would replace the lines being typed, so the search
    // works while browsing.
    if (Cmgmantedetalle1->mode() != MaintenanceGroup::Mode::Browse) return;
    if (!askRight(rights::kSearch, QStringLiteral("No posee derecho de buscar"))) return;
    cofpbusdoc search(this);
    prp_cllaveasie = search.elegir();
    showEntryOfKey(prp_cllaveasie);
}

// Passes the stored user and date of creation, change and posting to the information dialog, in
// that order.
void cofpediasi::informacionGeneral() {
    const Cursor& r = entry();
    cofpinfasi info(this, r.value(QStringLiteral("cusuariosi")).toString(),
                    r.value(QStringLiteral("dfechacrea")).toDateTime(), r.value(QStringLiteral("cusumodifi")).toString(),
                    r.value(QStringLiteral("dfechamodi")).toDateTime(), r.value(QStringLiteral("cusuaplica")).toString(),
                    r.value(QStringLiteral("dfechaapli")).toDateTime());
    info.exec();
}

// ---------------------------------------------------------------------------- posting, printing

void cofpediasi::aplicarAsiento() {
    Dialogs& d = Dialogs::current();
    const Cursor& r = entry();
    // Repeats the conditions of applyEnabling, so the posting does not depend on the button's
    // state alone.
    if (r.eof() || Cmgmantedetalle1->mode() != MaintenanceGroup::Mode::Browse
        || r.value(QStringLiteral("cstatusasi")).toString() != QLatin1String("N"))
        return;
    if (!d.question(QStringLiteral("Desea realmente realizar la aplicación del Asiento"), kMessageTitle,
                    Dialogs::OkCancel, Dialogs::Cancel))
        return;
    // The difference must be exactly zero: debits of 100.00 against credits of 99.99 stop the
    // posting here.
    if (!GrdDetAsie->totals().vpbn_diferencia.isZero()) {
        d.message(QStringLiteral("Saldos del DB y el CR diferentes - No se puede realizar la aplicación"), kCheckTitle,
                  Dialogs::Icon::Stop);
        return;
    }
    const QDate date = r.value(QStringLiteral("dfechaasie")).toDate();
    // With period type 1 the date is compared with the posting month in the settings read at
    // opening. Other types go to the shared date check in its posting mode, which shows its own
    // message.
    if (globals().velnor.ntipoperio == 1) {
        if (!cofpediasiDate::inPostingMonth(date, m_settings)) {
            d.message(QStringLiteral("Periodo Incorrecto - No se puede realizar la aplicación del Asiento"), kCheckTitle,
                      Dialogs::Icon::Stop);
            return;
        }
    } else if (!validar_fecha(date, true)) {
        return;
    }
    // A copy, because r refers to the group's live row, which the search after posting loads
    // again; the key is still needed for that call.
    const Cursor header = r;   // the one entry shown
    const cofpediasiSave::Outcome o = cofpediasiSave(db(), m_settings.prp_imputmasca).post(header);
    if (!o.ok) {
        d.message(QStringLiteral("Asiento no aplicado"), kErrorTitle, Dialogs::Icon::Stop);
        return;
    }
    d.message(QStringLiteral("Aplicación de asiento realizado satisfactoriamente"), QStringLiteral("Mensaje de Información"),
              Dialogs::Icon::Information);
    // Reads the entry again, so the new status takes effect on the header, the table its lines
    // come from and the buttons.
    Cmgmantedetalle1->met_actbusqueda({header.value(0, QStringLiteral("ctipasient")),
                                       header.value(0, QStringLiteral("cnumasient"))});
    applyEnabling();
}

// Prints the entry on view, in the half-page form when that box is ticked. Key and status are
// copied out of the row first, so the reload afterwards uses the same values as the printout.
void cofpediasi::met_imprimedats() {
    const Cursor& r = entry();
    if (r.eof()) return;
    const EntryKey key{r.value(QStringLiteral("ctipasient")).toString(), r.value(QStringLiteral("cnumasient")).toString()};
    const QString status = r.value(QStringLiteral("cstatusasi")).toString();
    cofpediasiPrint::imprimir(this, key, status, chkmedpag->isChecked());
    // The lines again, as the entry stands.
    loadLines(key.ctipasient, key.cnumasient, status, false);
}
