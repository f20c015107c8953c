/*
 * Builds the resignation screen and carries one member from the id box to the process run. load
 * reads the parameters and the payment date switch, and init then fills the two lists, settles
 * whether the observations page stays and clears the screen. acceptMember, reached from the id box
 * or from search, fills m_member and decides whether the process button is enabled. process hands
 * m_member and the snapshot made by choice to ResignationProcess, and clears the screen only when
 * that run is done. m_acceptedId remembers which id the shown data belongs to.
 */
#include "asfprenunc.h"

#include "ResignationApproval.h"
#include "ResignationProcess.h"
#include "ResignationReads.h"

#include "clases/controls/PictureButton.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/MemberSearchOrder.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace members::resignation;

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");

// A box that only displays: read-only, and without focus so that the tab key passes over it. A
// width of 0 keeps the default minimum.
txttexcarc* shownBox(QWidget* parent, const QString& name, int width = 0) {
    auto* box = new txttexcarc(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (width > 0) box->setMinimumWidth(width);
    return box;
}
}  // namespace

// Creates the widgets first, then the layouts, then the connections. buildGeneralPage has to run
// before the tab order and the signals are set, because it creates txtdfecsalida, the two lists
// and txtdfecpagliq used there.
asfprenunc::asfprenunc(QWidget* parent) : frmformsimple(parent) {
    setObjectName(QStringLiteral("asfprenunc"));
    lblasociado = new QLabel(globals().vpbc_asociado + QStringLiteral(":"), this);
    txtcidasociad = new txttexcarc(this);
    txtcidasociad->setObjectName(QStringLiteral("txtcidasociad"));
    txtcidasociad->setMaxLength(20);
    cmdbuscar = pictureButton(this, QStringLiteral("cmdbuscar"), QStyle::SP_FileDialogContentsView,
                              QStringLiteral("Buscar ") + globals().vpbc_asociado);
    txtcnombreaso = shownBox(this, QStringLiteral("txtcnombreaso"), 320);
    txtinstitu = shownBox(this, QStringLiteral("txtinstitu"), 320);
    txtlugartr = shownBox(this, QStringLiteral("txtlugartr"), 320);

    pagrenuncias = new QTabWidget(this);
    pagrenuncias->setObjectName(QStringLiteral("pagrenuncias"));
    paggeneral = new QWidget;
    paggeneral->setObjectName(QStringLiteral("paggeneral"));
    buildGeneralPage(paggeneral);
    paghistorico = new QWidget;
    paghistorico->setObjectName(QStringLiteral("paghistorico"));
    grd_liquidaciones = new CursorGrid(paghistorico);
    grd_liquidaciones->setObjectName(QStringLiteral("grd_liquidaciones"));
    grd_liquidaciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(paghistorico))->addWidget(grd_liquidaciones);
    pagobservacio = new QWidget;
    pagobservacio->setObjectName(QStringLiteral("pagobservacio"));
    txtobservacio = new txttexcarc(pagobservacio);
    txtobservacio->setObjectName(QStringLiteral("txtobservacio"));
    // The same limit at which the voucher cuts the observation, so what is typed here is printed
    // whole.
    txtobservacio->setMaxLength(250);
    auto* obsLayout = new QVBoxLayout(pagobservacio);
    obsLayout->addWidget(txtobservacio);
    obsLayout->addStretch();
    pagrenuncias->addTab(paggeneral, QStringLiteral("General"));
    pagrenuncias->addTab(paghistorico, QStringLiteral("Histórico"));
    pagrenuncias->addTab(pagobservacio, QStringLiteral("Observaciones"));

    Botonprocesa1 = new botonprocesa(this);
    Botonprocesa1->setObjectName(QStringLiteral("Botonprocesa1"));
    // Stays disabled until acceptMember has loaded a member who may resign.
    Botonprocesa1->setEnabled(false);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* member = new QGridLayout;
    member->addWidget(lblasociado, 0, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtcidasociad);
    idRow->addWidget(cmdbuscar);
    idRow->addWidget(txtcnombreaso, 1);
    member->addLayout(idRow, 0, 1);
    member->addWidget(new QLabel(QStringLiteral("Institución a la que Pertenece"), this), 1, 0);
    member->addWidget(txtinstitu, 1, 1);
    member->addWidget(new QLabel(QStringLiteral("Centro de Trabajo"), this), 2, 0);
    member->addWidget(txtlugartr, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Botonprocesa1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(member);
    layout->addWidget(pagrenuncias, 1);
    layout->addLayout(buttons);
    setTabOrder(txtcidasociad, cmdbuscar);
    setTabOrder(cmdbuscar, txtdfecsalida);

    // The answer is true even for a refused id, so the box itself never rejects the entry. An
    // accepted id is not loaded twice: with "123" accepted, "123 " trims to the same text and
    // nothing is read. After a refusal m_acceptedId is empty, so the next validation tries again.
    txtcidasociad->setValid([this] {
        if (txtcidasociad->value().trimmed() != m_acceptedId || m_acceptedId.isEmpty()) acceptMember();
        return true;
    });
    // m_member still holds the earlier member while another id is being typed, so the button is
    // disabled at the first keystroke. textEdited reports only the user's typing, not text set by
    // code, which is why search calls acceptMember itself.
    connect(txtcidasociad, &QLineEdit::textEdited, this, [this] {
        Botonprocesa1->setEnabled(false);
        m_acceptedId.clear();
    });
    connect(cmdbuscar, &QPushButton::clicked, this, &asfprenunc::search);
    connect(cmbccondlabor, &cmbingrsql::userChanged, this, &asfprenunc::labourConditionValid);
    // This Qt signal also fires when code changes the index, but not when the index stays the
    // same; met_limpiar therefore calls reasonChanged directly as well.
    connect(cmbccodigomot, &QComboBox::currentIndexChanged, this, &asfprenunc::reasonChanged);
    txtdfecpagliq->setValid([this] { return paymentDateValid(); });
    connect(Botonprocesa1, &botonprocesa::allowedClick, this, [this] { process(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 460);
}

void asfprenunc::buildGeneralPage(QWidget* page) {
    txtdfecsalida = new txtfechas(page);
    txtdfecsalida->setObjectName(QStringLiteral("txtdfecsalida"));
    txtdfecsalida->inicializafecha();
    txtdfechainga = shownBox(page, QStringLiteral("txtdfechainga"));
    txtccondlabor = shownBox(page, QStringLiteral("txtccondlabor"), 220);
    txtcnombconda1 = shownBox(page, QStringLiteral("txtcnombconda1"), 220);
    cmbccondlabor = new cmbingrsql(page);
    cmbccondlabor->setObjectName(QStringLiteral("cmbccondlabor"));
    cmbccondlabor->setEnabled(false);
    txtcnombconda2 = shownBox(page, QStringLiteral("txtcnombconda2"), 220);
    cmbccodigomot = new cmbingrsql(page);
    cmbccodigomot->setObjectName(QStringLiteral("cmbccodigomot"));
    cmbccodigomot->setEnabled(false);
    lbldfecpagliq = new QLabel(QStringLiteral("Fecha de pago de liquidación:"), page);
    txtdfecpagliq = new txtfechas(page);
    txtdfecpagliq->setObjectName(QStringLiteral("txtdfecpagliq"));
    txtdfecpagliq->setEnabled(false);

    auto* form = new QGridLayout(page);
    // Each logical column c takes two grid columns, caption and field: c = 1 puts the caption in
    // column 2 and the widget in column 3.
    auto row = [&](int r, int c, const QString& caption, QWidget* w) {
        form->addWidget(new QLabel(caption, page), r, c * 2);
        form->addWidget(w, r, c * 2 + 1);
    };
    row(0, 0, QStringLiteral("Renuncia:"), txtdfecsalida);
    row(0, 1, QStringLiteral("Ingreso:"), txtdfechainga);
    row(1, 0, QStringLiteral("Condición actual:"), txtccondlabor);
    row(1, 1, QStringLiteral("Estado actual:"), txtcnombconda1);
    row(2, 0, QStringLiteral("Cond. Liquidación:"), cmbccondlabor);
    row(2, 1, QStringLiteral("Esta. Liquidación:"), txtcnombconda2);
    row(3, 0, QStringLiteral("Motivo:"), cmbccodigomot);
    form->addWidget(lbldfecpagliq, 4, 0);
    form->addWidget(txtdfecpagliq, 4, 1);
    form->setRowStretch(5, 1);
}

// Fills cur_parametroscli, which init and met_limpiar read later. A failed read stops the load; a
// read without rows passes here and is reported by init.
bool asfprenunc::load() {
    if (!readMemberParameters(db(), &cur_parametroscli)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(
            QStringLiteral("Inconsistencias presentadas recuperando los parámetros globales de clientes/asociados"),
            QStringLiteral("Control"), Dialogs::Icon::Stop);
        return false;
    }
    // The date is offered only to client 0379, and only when both the member table and its
    // ashmaestra counterpart have the column. One missing column hides the field, and choice then
    // leaves paymentDate unset.
    m_switches.prp_fechpagoliquidacion = fnc_eselcliente(QStringLiteral("0379")) &&
                                         fnc_existecampotabla(QStringLiteral("asmaestras"), QStringLiteral("dfecpagliq")) == QLatin1String("S") &&
                                         fnc_existecampotabla(QStringLiteral("ashmaestra"), QStringLiteral("dfecpagliq")) == QLatin1String("S");
    lbldfecpagliq->setVisible(m_switches.prp_fechpagoliquidacion);
    txtdfecpagliq->setVisible(m_switches.prp_fechpagoliquidacion);
    return true;
}

// Missing parameters only give a message, since the screen can work without a default condition.
// An empty list of conditions or reasons ends the opening, because no resignation could be filled
// in without them.
bool asfprenunc::init() {
    if (cur_parametroscli.isEmpty())
        Dialogs::current().message(QStringLiteral("No se ha definido los parámetros para el ") + globals().vpbc_asociado,
                                   kSystem, Dialogs::Icon::Stop);
    if (!readLeavingConditions(db(), &curascondlabo)) {
        errorlog::recordLast(objectName(), db());
        return false;
    }
    if (curascondlabo.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen condiciones para la liquidación"), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (!readReasons(db(), &curasmotivliq)) {
        errorlog::recordLast(objectName(), db());
        return false;
    }
    if (curasmotivliq.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen motivos para la renuncia"), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // Each list shows the description, and its value is the code; choice and met_limpiar rely on
    // that. Further columns of the cursor, such as cnombconda or cperobserv, are fetched through
    // columnValue.
    cmbccondlabor->setRowSource(curascondlabo, {QStringLiteral("cnombcondl"), QStringLiteral("ccondlabor")},
                                QStringLiteral("ccondlabor"));
    cmbccodigomot->setRowSource(curasmotivliq, {QStringLiteral("cdescripli"), QStringLiteral("ccodigomot")},
                                QStringLiteral("ccodigomot"));
    // removeTab takes the page out of the tabs without deleting it, so the page is given to the
    // screen as parent and hidden. The null pointer is from then on the sign that there is no
    // observations page, and the other methods test it before touching the page or its box.
    // txtobservacio itself still exists as a child of the hidden page.
    if (!fnc_eselcliente(QStringLiteral("0272"))) {
        pagrenuncias->removeTab(pagrenuncias->indexOf(pagobservacio));
        pagobservacio->setParent(this);
        pagobservacio->hide();
        pagobservacio = nullptr;
    }
    // "S" requires both client 0040 and the column csupapreco; acceptMember then asks for an
    // approval before enabling the button.
    m_switches.prp_esupapreco =
        fnc_eselcliente(QStringLiteral("0040")) &&
                fnc_existecampotabla(QStringLiteral("geadminusu"), QStringLiteral("csupapreco")) == QLatin1String("S")
            ? QStringLiteral("S")
            : QStringLiteral("N");
    // Comes last because it selects entries in both lists and depends on whether the observations
    // page was kept.
    met_limpiar();
    return true;
}

// Shows the member condition that belongs to the selected labour condition. choice reads the name
// back from this box, so every change of the list made by code must be followed by this call, as
// met_limpiar does.
void asfprenunc::labourConditionValid() {
    txtcnombconda2->setValue(cmbccondlabor->columnValue(QStringLiteral("cnombconda")).toString().trimmed());
}

// Opens or closes the observations page according to cperobserv of the selected reason. The text
// is erased even when the new reason allows one, so an observation written for one reason is not
// sent with another.
void asfprenunc::reasonChanged() {
    if (!pagobservacio) return;
    const bool allows = cmbccodigomot->columnValue(QStringLiteral("cperobserv")).toString().trimmed() == QLatin1String("S");
    pagrenuncias->setTabEnabled(pagrenuncias->indexOf(pagobservacio), allows);
    txtobservacio->setEnabled(allows);
    txtobservacio->setValue(QString());
}

// An empty or incomplete date passes, since the payment date is optional. Today passes too: if
// today is 10 May, 9 May is refused and 10 May accepted.
bool asfprenunc::paymentDateValid() {
    const QDate d = txtdfecpagliq->date();
    if (d.isValid() && d < globals().vpbdfechahoy) {
        Dialogs::current().message(QStringLiteral("La fecha ingresada no puede ser menor a la fecha de hoy"), kSystem,
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

QString asfprenunc::leftMemberMessage() {
    return QStringLiteral("El asociado ya renunció o fue liquidado; no puede renunciar de nuevo.");
}

// Button and accepted id are reset before anything is read, so each early return leaves a screen
// that cannot be processed. The id is set again only after the member's data, lists and history
// have been handled.
bool asfprenunc::acceptMember() {
    Botonprocesa1->setEnabled(false);
    m_acceptedId.clear();
    const QString id = txtcidasociad->value().trimmed();
    if (id.isEmpty()) return false;
    if (!readMember(db(), id, &curasmaestras)) {
        errorlog::recordLast(objectName(), db());
        return false;
    }
    if (curasmaestras.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos para esa cédula"), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (hasLeft(curasmaestras)) {
        Dialogs::current().message(leftMemberMessage(), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // This copy is what process later sends, so the resignation works with the values as they were
    // when the member was accepted.
    m_member = memberFrom(curasmaestras);
    txtcnombreaso->setValue(m_member.cnombreaso.simplified());
    txtdfechainga->setValue(m_member.dfechainga.isValid() ? m_member.dfechainga.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    txtccondlabor->setValue(m_member.labourConditionName);
    txtcnombconda1->setValue(m_member.memberConditionName);
    txtinstitu->setValue(m_member.employerName);
    txtlugartr->setValue(m_member.workPlaceName);
    cmbccondlabor->setEnabled(true);
    cmbccodigomot->setEnabled(true);
    // Approval counts only for client 0040 with the switch at "S"; elsewhere the member is
    // approved at once. Without approval he is still shown with his history, but the button stays
    // disabled and the method answers false.
    bool approved = true;
    if (fnc_eselcliente(QStringLiteral("0040")) && m_switches.prp_esupapreco == QLatin1String("S"))
        approved = resignationApproved(db(), id, globals().vpbc_codusuario);
    Botonprocesa1->setEnabled(approved);
    showHistory(id);
    // The box follows the state of its tab, which reasonChanged set from the selected reason.
    if (pagobservacio) txtobservacio->setEnabled(pagrenuncias->isTabEnabled(pagrenuncias->indexOf(pagobservacio)));
    if (m_switches.prp_fechpagoliquidacion) txtdfecpagliq->setEnabled(true);
    // Stored trimmed, as the id box compares it. It is set for an unapproved member too, so
    // leaving the box unchanged does not repeat the approval request.
    m_acceptedId = id;
    return approved;
}

// The grid lets go of the cursor before it is refilled, and receives it again only after a good
// read. A failure disables the grid and shows a message, but does not undo the acceptance: the
// button keeps the state acceptMember gave it.
void asfprenunc::showHistory(const QString& id) {
    grd_liquidaciones->setSource(nullptr);
    if (!met_traerenuncias(db(), id, &Cur_Renuncias)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(QStringLiteral("No se pueden cargar los datos de renuncias"), QString());
        grd_liquidaciones->setEnabled(false);
        return;
    }
    grd_liquidaciones->setEnabled(true);
    grd_liquidaciones->setSource(&Cur_Renuncias);
    grd_liquidaciones->setColumns(historyColumns(), historyCaptions());
}

// The right to search is checked first, and a denial is logged and shown. Any answer of the search
// window other than 1 leaves the current member untouched. A chosen id is written into the box and
// accepted explicitly, with the same checks as a typed one.
void asfprenunc::search() {
    const auto& g = globals();
    if (!mayUseOption(Dialogs::current(), g.vpbc_codusuario, g.vpbc_codiopcion, rights::kSearch, [&] {
            logRightDenied(g.vpbcnomfor, rights::kSearch);
            Dialogs::current().message(QStringLiteral("No posee derecho de Buscar"),
                                       QStringLiteral("Mensaje de Derechos de Usuario"), Dialogs::Icon::Stop);
        }))
        return;
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("asmaestras");
    s.prp_campollave = QStringLiteral("cidasociad");
    s.prp_columnas = 2;
    s.prp_encabezados = QStringLiteral("Código,Nombre");
    s.prp_anchos = QStringLiteral("110,320");
    s.prp_tiposbusq = QStringLiteral("cidasociad,") + searchNameExpression();
    s.prp_titbusqueda = QStringLiteral("Busqueda de ") + g.vpbc_asociado;
    s.prp_filtrardatos = searchCondition();
    s.prp_ordeninicial = fun_tipordbusq();
    if (s.show() != 1) return;
    const QString id = s.prp_valorllave.toString().trimmed();
    txtcidasociad->setValue(id);
    acceptMember();
    if (fnc_eselcliente(QStringLiteral("0186"))) frozenAvailabilityNotice(id);
}

// Only informs: nothing here changes the button or the accepted member.
void asfprenunc::frozenAvailabilityNotice(const QString& id) {
    Cursor count;
    if (!db().exec(QStringLiteral("SELECT COUNT(*) FROM crcongedis WHERE cidasociad = ?"), {id}, &count)) {
        errorlog::recordLast(objectName(), db());
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return;
    }
    // COUNT(*) without grouping gives one row even when nothing matches, so the value can be read
    // without testing for an empty cursor.
    if (count.value(0, 0).toInt() > 0)
        Dialogs::current().message(QStringLiteral("Estimado usuario:\nSe le informa que el asociado a \nliquidar cuenta con"
                                                  " congelamiento \nde disponible."),
                                   kSystem, Dialogs::Icon::Question);
}

// Takes a snapshot of the screen for the process. The condition's code, names, member condition
// and payment form are filled together or all left empty, so a list without a shown text cannot
// pass on half a condition.
ResignationChoice asfprenunc::choice() const {
    ResignationChoice ch;
    ch.resignationDate = txtdfecsalida->date();
    if (!cmbccondlabor->currentText().trimmed().isEmpty() && !cmbccondlabor->value().isNull()) {
        ch.ccondlabor = cmbccondlabor->value().toString().trimmed();
        ch.labourConditionName = cmbccondlabor->columnValue(QStringLiteral("cnombcondl")).toString().trimmed();
        ch.ccondasoci = cmbccondlabor->columnValue(QStringLiteral("ccondasoci")).toString().trimmed();
        ch.cformapago = cmbccondlabor->columnValue(QStringLiteral("cformapago")).toString().trimmed();
        ch.memberConditionName = txtcnombconda2->value().trimmed();
    }
    ch.ccodigomot = cmbccodigomot->value().toString().trimmed();
    ch.reasonText = cmbccodigomot->columnValue(QStringLiteral("cdescripli")).toString().trimmed();
    // Stays without a value when the switch is off or the date is not valid, which lets the
    // process tell "not typed" from a real date.
    if (m_switches.prp_fechpagoliquidacion && txtdfecpagliq->date().isValid()) ch.paymentDate = txtdfecpagliq->date();
    ch.hasObservationPage = pagobservacio != nullptr;
    ch.observationEnabled = pagobservacio && txtobservacio->isEnabled();
    ch.observation = pagobservacio ? txtobservacio->value() : QString();
    return ch;
}

// The questions keep their defaults except for showing the observations page, which needs this
// screen's tabs. A run that was refused, answered with No or failed keeps the entries, so the user
// can correct them and try again.
ResignationResult asfprenunc::process() {
    ResignationQuestions questions;
    questions.showObservations = [this] { setActivePage(pagrenuncias, pagrenuncias->indexOf(pagobservacio)); };
    ResignationProcess run(db(), m_switches, questions);
    const ResignationResult r = run.run(m_member, choice());
    if (r.done) met_limpiar();
    return r;
}

// Returns the screen to its starting state, both at opening and after a finished resignation. The
// condition list goes back to ccodcondls of the parameters, or to a null value when there is no
// parameter row.
void asfprenunc::met_limpiar() {
    txtdfecsalida->setDate(globals().vpbdfechahoy);
    txtdfecpagliq->clear();
    for (txttexcarc* box : {txtcnombreaso, txtcidasociad, txtdfechainga, txtccondlabor, txtcnombconda1, txtinstitu, txtlugartr})
        box->setValue(QString());
    cmbccondlabor->setValue(cur_parametroscli.isEmpty() ? Value()
                                                        : Value(cur_parametroscli.value(0, QStringLiteral("ccodcondls"))
                                                                    .toString().trimmed()));
    // Must follow the change of the list, because it reads the row now selected.
    labourConditionValid();
    // Selects the first reason; -1 means no selection when the list is empty.
    cmbccodigomot->setCurrentIndex(cmbccodigomot->count() > 0 ? 0 : -1);
    reasonChanged();
    Botonprocesa1->setEnabled(false);
    // The grid is detached before its cursor is emptied, so it never shows rows that are being
    // removed.
    grd_liquidaciones->setSource(nullptr);
    Cur_Renuncias.reset({});
    if (pagobservacio) txtobservacio->setValue(QString());
    // Member and accepted id are dropped together; the next id is then loaded afresh, even if it
    // is the same one.
    m_member = {};
    m_acceptedId.clear();
    setActivePage(pagrenuncias, pagrenuncias->indexOf(paggeneral));
}
