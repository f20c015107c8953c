/*
 * Runs the member inquiry: it finds a member through a search, a login or an id given by the
 * caller, loads the record and shows it with its warnings, photo and panels. load() reads the
 * switches, the opening arguments and the credit parameters and creates the work cursors; init()
 * relies on these and picks the first form. The search ends in acceptSearch(), the other two ways
 * in showMember(); both pass through loadMember(), which fills curasociado and the header, and
 * displayMember(), which reveals the screen and runs the panel steps. The forms share their data
 * through named session cursors and public variables. met_regresar() leads back to the starting
 * form or closes.
 */
#include "asfpconaso.h"

#include "FRMBITACOR.h"
#include "frmbuscaasociad.h"
#include "frmingreso.h"

#include "clases/ScreenHost.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/cuadrozoom.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/clsinfoadicio.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace inquiry;

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");

// A colour outside the three gives an empty style sheet, which takes away a colour set earlier and
// lets the label fall back to its inherited look.
QString styleOf(Colour c) {
    switch (c) {
    case Colour::Red: return QStringLiteral("color: red;");
    case Colour::Black: return QStringLiteral("color: black;");
    case Colour::Blue: return QStringLiteral("color: blue;");
    default: return {};
    }
}

// Labels start hidden and without text, and the code that has something to say fills and shows
// them. The object name is the key by which mirrorWarning() and the other methods find the label
// later, so it must match their spelling.
QLabel* warningLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->hide();
    return l;
}

// The object name matters as much as the look: mirrorHeader() and loadMember() write to these
// boxes through findChild() by that name.
QLineEdit* displayBox(QWidget* parent, const char* name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    showReadOnly(box);
    box->setMinimumWidth(width);
    return box;
}

// The work cursors the screen's forms share, created empty with the columns this screen
// declares; the panels and calculations give theirs columns when they fill them.
const char* const kEmptyWorkCursors[] = {
    "curdededucaso01", "curcrprestamo01", "curcrgarantia01", "curcrgarafidu01", "curcrrefinac", "curcrdesempro01",
    "curcrgescopre01", "curcrarregadm01", "curdededucadis01", "curdededucadis02", "curdispototal", "curcrprestadis01",
    "CurCargosCons", "curcrcodcargo", "curplanpago", "curcrfiador01", "curcrhrevpres01", "curcrcambline01",
};

}  // namespace

// Creates the helper forms and the widgets but reads no member; that waits for load() and init().
// The signature timer is set to 750 ms and left stopped, since mirrorHeader() decides for the
// loaded member whether it runs.
asfpconaso::asfpconaso(QWidget* parent)
    : frmsimplenor(parent), m_group(new FormGroup(this)), m_search(new frmbuscaasociad(this)),
      m_login(new frmingreso(this)), m_log(new FRMBITACOR(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("asfpconaso"));
    setAuthorship(QStringLiteral("VELNOR"), QStringLiteral("28/12/2026"));
    m_group->addMember(m_search);
    m_group->addMember(m_login);
    m_group->addMember(m_log);
    m_timer->setObjectName(QStringLiteral("timerFirma"));
    m_timer->setInterval(750);
    connect(m_timer, &QTimer::timeout, this, [this] { tickSignature(); });
    buildHeader();
}

asfpconaso::~asfpconaso() = default;

// The widgets are mostly not kept in fields; the rest of the class finds them by object name, and
// many of those lookups are used without a null test. Renaming or dropping one here, such as
// txtnps, would make load() and mirrorHeader() follow a null pointer.
void asfpconaso::buildHeader() {
    auto* layout = new QVBoxLayout(this);
    auto* title = new lbtasociado(this);
    title->setObjectName(QStringLiteral("Lbtasociado1"));
    title->setNumtitulo(5);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    layout->addWidget(title);

    m_headerPanel = new cuadrozoom(this);
    m_headerPanel->setObjectName(QStringLiteral("Cuadrozoom1"));
    auto* grid = new QGridLayout(m_headerPanel);
    auto* heading = new lbtasociado(m_headerPanel);
    heading->setObjectName(QStringLiteral("Lbtasociado2"));
    heading->setNumtitulo(4);
    grid->addWidget(heading, 0, 0, 1, 4);
    auto* word = new lbtasociado(m_headerPanel);
    word->setObjectName(QStringLiteral("Lbtasociado3"));
    word->setNumtitulo(2);
    grid->addWidget(word, 0, 4);

    auto* id = displayBox(m_headerPanel, "txtcidasociad", 140);
    auto* info = new botoninfoaso(m_headerPanel);
    info->setObjectName(QStringLiteral("Botoninfoaso1"));
    // The button is tied to the identification box itself, so the box has to exist before the
    // button is set up.
    info->setPrp_nombobj(id);
    info->setFixedWidth(30);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(id);
    idRow->addWidget(info);
    grid->addWidget(new QLabel(QStringLiteral("Identificación"), m_headerPanel), 1, 0);
    grid->addLayout(idRow, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cédula"), m_headerPanel), 1, 2);
    grid->addWidget(displayBox(m_headerPanel, "txtccedulasoc", 140), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Nombre"), m_headerPanel), 2, 0);
    grid->addWidget(displayBox(m_headerPanel, "txtcnombreaso", 360), 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cuenta Bancaria"), m_headerPanel), 3, 0);
    grid->addWidget(displayBox(m_headerPanel, "cctabancas", 360), 3, 1, 1, 3);
    auto* npsLabel = new QLabel(QStringLiteral("NPS:"), m_headerPanel);
    npsLabel->setObjectName(QStringLiteral("lblnps"));
    grid->addWidget(npsLabel, 4, 0);
    grid->addWidget(displayBox(m_headerPanel, "txtnps", 60), 4, 1, Qt::AlignLeft);
    grid->addWidget(warningLabel(m_headerPanel, "lbtmotivsa"), 4, 2, 1, 2);
    auto* extra = new QHBoxLayout;
    for (const char* name : {"lblinfoadici", "lbcontrtecnoT", "lbcontrtecnoF", "Lblcfirmletra", "lblendeudamiento",
                             "lblcedvenci"})
        extra->addWidget(warningLabel(m_headerPanel, name));
    extra->addStretch(1);
    grid->addLayout(extra, 5, 0, 1, 4);
    m_photo = new QLabel(m_headerPanel);
    m_photo->setObjectName(QStringLiteral("Image1"));
    // The size is fixed and the contents are scaled, so a picture of other proportions is
    // stretched to 110 by 130 and does not move the grid.
    m_photo->setFixedSize(110, 130);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setScaledContents(true);
    // The photo takes column 4 from row 1 through row 5, beside the data rows and under the word
    // placed in row 0.
    grid->addWidget(m_photo, 1, 4, 5, 1, Qt::AlignTop);
    layout->addWidget(m_headerPanel);

    // The warning row, in the order met_mensajes gives; a shadow label follows its text.
    auto* row = new QHBoxLayout;
    // mirrorHeader() looks this layout up by name to reorder its labels for each member.
    row->setObjectName(QStringLiteral("warningRow"));
    for (const char* name : {"lblAtrasado", "lblAtrasado2", "lbl_bloqueado", "lblcumplean2", "lblcumple2", "lblcpermalert",
                             "LblcpermalerS", "lblreafiliado", "lblFirmaContr"})
        row->addWidget(warningLabel(this, name));
    findChild<QLabel*>(QStringLiteral("lblcpermalert"))->setToolTip(QStringLiteral("Indica que el asociado se encuentra sobregirado o moroso."));
    // The grey is set once here. mirrorWarning() leaves the style alone for names ending in 2 or
    // S, which is what lets these three keep it.
    for (const char* shadow : {"lblAtrasado2", "lblcumple2", "LblcpermalerS"})
        findChild<QLabel*>(QString::fromLatin1(shadow))->setStyleSheet(QStringLiteral("color: gray;"));
    // The stretch stays behind the shown labels after a reorder, because mirrorHeader() inserts
    // from position 0 and pushes the other items back.
    row->addStretch(1);
    layout->addLayout(row);

    auto* side = new QHBoxLayout;
    for (const char* name : {"lblcboletaing1", "lblcboletaing", "lblliquid", "lblporcentajeLiqui"})
        side->addWidget(warningLabel(this, name));
    findChild<QLabel*>(QStringLiteral("lblcboletaing1"))->setText(QStringLiteral("Boleta de Ingreso"));
    findChild<QLabel*>(QStringLiteral("lblliquid"))->setText(QStringLiteral("% Liquidez "));
    side->addStretch(1);
    layout->addLayout(side);

    // The products and credits panels and the option group: their forms fill them.
    for (const auto& [name, caption] : {std::pair{"Cuadrozoom2", "Productos"}, std::pair{"Cuadrozoom3", "Créditos"}}) {
        auto* panel = new cuadrozoom(this);
        panel->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(panel);
        l->addWidget(new lbtetiquet(QString::fromUtf8(caption), panel));
        l->addStretch(1);
        layout->addWidget(panel, 1);
    }
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("cmgOpciones"));
    // Constructing the layout with the widget as its parent installs it there, so the pointer
    // needs no keeping. met_habilitaopc() later searches this container for the option buttons.
    new QHBoxLayout(options);
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    auto* movements = new QPushButton(QStringLiteral("Movimientos bancarios"), this);
    movements->setObjectName(QStringLiteral("cmdMovbanc"));
    movements->setToolTip(QStringLiteral("Muestra movimientos bancarios"));
    auto* chart = new QPushButton(QStringLiteral("Posición financiera"), this);
    chart->setObjectName(QStringLiteral("Command1"));
    chart->setToolTip(QStringLiteral("Generar Gráfico de la posición financiera del asociado"));
    auto* back = new QPushButton(QStringLiteral("Regresar"), this);
    back->setObjectName(QStringLiteral("Command2"));
    back->setToolTip(QStringLiteral("Regresa a la ventana anterior"));
    buttons->addWidget(movements);
    buttons->addWidget(chart);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(movements, &QPushButton::clicked, this, [this] { openBankMovements(); });
    connect(chart, &QPushButton::clicked, this, [this] { openCharts(); });
    connect(back, &QPushButton::clicked, this, [this] { met_regresar(); });
    resize(860, 640);
}

// Reads the context anew on each call, so a loader works with the installation and working date in
// force at that moment. The screen name put in the context is this object's name.
MemberInquiryLoad asfpconaso::makeLoad() const {
    MemberInquiryLoad::Context ctx = MemberInquiryLoad::Context::current();
    ctx.screen = objectName();
    return MemberInquiryLoad(db(), ctx);
}

// load() replaces the whole switches object, so a value set here has to come after it or it would
// be lost.
void asfpconaso::met_activa_ccreinfutu() { switches.prp_exreinfutu = activeFutureIncome(Installation::current()); }

// Used when another window opened the inquiry. Buttons fall into three groups: the account
// statement is enabled, the four captions in the list keep whatever state they have, and the
// others are disabled. The match is on the trimmed caption, so rewording a button's text moves it
// to the disabled group.
void asfpconaso::met_habilitaopc() {
    // Only the account statement, and the options that keep their state, stay usable.
    static const QStringList kept = {QStringLiteral("Tarjetas del asociado"), QStringLiteral("Consulta de fiadores"),
                                     QStringLiteral("Análisis de crédito"), QStringLiteral("Mora")};
    auto* options = findChild<QWidget*>(QStringLiteral("cmgOpciones"));
    options->setToolTip(QStringLiteral("Se deshabilitan estas opciones mostrando solamente los movimientos bancarios"));
    for (QPushButton* b : options->findChildren<QPushButton*>()) {
        const QString caption = b->text().trimmed();
        if (caption == QLatin1String("Estado de Cuenta")) b->setEnabled(true);
        else if (!kept.contains(caption)) b->setEnabled(false);
    }
    // This button is searched for in the whole screen and may not exist, hence the test before it
    // is used.
    if (auto* benefits = findChild<QPushButton*>(QStringLiteral("cmdDispoBenef"))) benefits->setEnabled(false);
}

// The order matters: the switches come first because the public variables and the work cursors
// depend on them, and the opening is worked out before the variables because quick mode changes
// how they are declared. A false result means the credit parameters could not be read or there are
// none, and the user has been told which.
bool asfpconaso::load() {
    const Installation in = Installation::current();
    switches = InquirySwitches::read(db(), in);
    // The client's controls.
    const ClientControls shown = ClientControls::forInstallation(in);
    prp_formactivo = QStringLiteral(" ");
    m_photo->show();
    findChild<QLabel*>(QStringLiteral("lblnps"))->setVisible(shown.nps);
    findChild<QLineEdit*>(QStringLiteral("txtnps"))->setVisible(shown.nps);
    for (const char* name : {"lblcboletaing1", "lblcboletaing"})
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(shown.admissionForm);

    // Fixes how the inquiry was started. init(), firstDisplay() and the variables below rely on
    // this value, so it has to be set before them.
    m_opening = InquiryOpening::fromArguments(arguments(), caller());
    const bool quick = m_opening.quickMode();
    auto declare = [&](const QString& name, const QVariant& value) {
        // The quick calculator leaves the member variables alone when it closes.
        if (quick) PublicVariables::declare(name, value);
        else declarePublic(name, value);
    };
    // met_regresar() reads this variable back to decide whether Regresar returns to the search, to
    // the login or closes the screen.
    declare(QStringLiteral("vpbc_quienllamo"), m_opening.quienllamo());
    declare(QStringLiteral("vlcc_asociado"), QString());
    declare(QStringLiteral("vpbb_monenacional"), true);
    declare(QStringLiteral("vpbn_compra67"), 0);
    declare(QStringLiteral("vpbn_venta"), switches.vpbn_venta);
    declare(QStringLiteral("vlcc_cidaso"), false);

    // The credit parameters, which the header's warnings and the calculations read.
    Cursor& params = session().cursor(QStringLiteral("CurCRParametr"));
    if (!db().execTolerant(QStringLiteral("SELECT * FROM crparametr"), {}, &params)) {
        Dialogs::current().message(QStringLiteral("No fue posible leer los parámetros de crédito; la consulta no puede abrirse.\n")
                                       + sqlErrorMessage(db()),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (params.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No hay parámetros de crédito registrados; la consulta no puede abrirse."),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // Leaves the cursor on its first record. It stays in the session, where loadMember() and
    // acceptSearch() fetch it by name for MemberHeader.
    params.first();
    createWorkCursors();
    prp_lcuotasrapidas = quick;
    return true;
}

// Needs the switches already read, since they decide some columns and whether one cursor is filled
// at all. reset() gives each cursor its column list, and the names are the contract with the forms
// that fill them later, so they must not be changed on one side alone.
void asfpconaso::createWorkCursors() {
    DataSession& s = session();
    for (const char* name : kEmptyWorkCursors) s.cursor(QString::fromLatin1(name)).reset({});
    s.cursor(QStringLiteral("curdehistosoc01"))
        .reset({QStringLiteral("dfechamovi2"), QStringLiteral("nnumconsec"), QStringLiteral("nmontomovi"),
                QStringLiteral("nintermovi"), QStringLiteral("nmtocargos"), QStringLiteral("ncomisinte"),
                QStringLiteral("nsaldprinc"), QStringLiteral("cnumrecibo"), QStringLiteral("cnumasient"),
                QStringLiteral("ctipasient"), QStringLiteral("cdesasien"), QStringLiteral("ccodmovimi"),
                QStringLiteral("cnombretip"), QStringLiteral("corigmovim"), QStringLiteral("cdescmovim"),
                QStringLiteral("cnomusuari"), QStringLiteral("cnumoperac"), QStringLiteral("cctabancar"),
                QStringLiteral("nnumdocume"), QStringLiteral("ctipodocum"), QStringLiteral("dfechamovi"),
                QStringLiteral("cdescrip01"), QStringLiteral("cdescrip02"), QStringLiteral("ccodmoneda")});
    s.cursor(QStringLiteral("curasfamibene01"))
        .reset({QStringLiteral("cteledomic"), QStringLiteral("cteletraba"), QStringLiteral("cnombrfabe")});
    s.cursor(QStringLiteral("curopciones")).reset({QStringLiteral("cnumero"), QStringLiteral("cdescrip")});
    Cursor& receipts = s.cursor(QStringLiteral("curcrregitran01"));
    // Starts with no columns and gains dfemovtran just when the movement dates are to be shown.
    receipts.reset({});
    if (switches.prp_mostrarfechasmovi) receipts.addColumn(QStringLiteral("dfemovtran"), QStringLiteral(""));
    s.cursor(QStringLiteral("curplenvitran01")).reset(payrollHistoryColumns(switches.prp_cusacarges, switches.accrualSwitch));
    // With charges by age on, the cursor holds a single row whose caplica is "S"; with it off,
    // this method does not touch the cursor.
    if (switches.generatesChargesByAge) {
        Cursor& marks = s.cursor(QStringLiteral("cur_generNuevoCargo"));
        marks.reset({QStringLiteral("caplica")});
        marks.append({Value(QStringLiteral("S"))});
    }
    s.cursor(QStringLiteral("curasociado")).reset(memberColumns());
}

// Must follow load(), which sets m_opening. False means that nothing is opened, as in quick mode,
// where the user gets a message instead of the search.
bool asfpconaso::init() {
    if (m_opening.quickMode()) {
        // The calculator is a form of its own that the payment-plan screen brings.
        Dialogs::current().message(ScreenHost::unavailableMessage(QStringLiteral("Cálculo Rápido de Cuota o Plazo")), kSystem,
                                   Dialogs::Icon::Information);
        return false;
    }
    // The calling window is minimised and remembered in objref so that unload() can bring it back.
    // The options are cut down in the same step, because a caller's inquiry offers little more
    // than the account statement.
    if (QWidget* window = m_opening.callerWindow()) {
        objref = window;
        window->showMinimized();
        met_habilitaopc();
    }
    firstDisplay();
    met_cuadragridopciones();
    return true;
}

// Shows one of the starting forms or goes straight to the given member. If that member is refused,
// showMember() gives the message and the main form stays hidden. The calculator case has nothing
// to do because init() returns earlier in quick mode.
void asfpconaso::firstDisplay() {
    switch (m_opening.firstShown()) {
    case FirstShown::Search: m_search->present(makeLoad()); break;
    case FirstShown::Login: m_login->present(); break;
    case FirstShown::Member:
        showMember(m_opening.memberId, Way::Opening);
        break;
    case FirstShown::Calculator: break;
    }
}

// Undoes what init() did to the caller's window. Clearing the pointer afterwards keeps a second
// call from touching that window again.
void asfpconaso::unload() {
    m_timer->stop();
    if (objref) objref->showNormal();
    objref = nullptr;
}

// The shared middle part of the three ways in. The loader fills curasociado, and a non-empty
// refusal ends the work before a label or box is written, so callers must not display the member
// on false. accessChecked tells the loader that the caller has already made the access check.
bool asfpconaso::loadMember(const QString& memberId, bool accessChecked) {
    MemberInquiryLoad load = makeLoad();
    Cursor& member = session().cursor(QStringLiteral("curasociado"));
    const FullLoad r = load.fullLoad(memberId, member, accessChecked);
    if (!r.refusal.isEmpty()) {
        Dialogs::current().message(r.refusal, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    auto* motive = findChild<QLabel*>(QStringLiteral("lbtmotivsa"));
    motive->setText(r.motiveLabel);
    motive->setVisible(!r.motiveLabel.isEmpty());
    if (r.bankRead) findChild<QLineEdit*>(QStringLiteral("cctabancas"))->setText(r.bankAccount);

    MemberHeader header(db(), load.context().installation, load.context().workingDate, load.context().memberWord,
                        session().cursor(QStringLiteral("CurCRParametr")));
    // The header is kept in a field because openCharts() takes the id and the name from it later.
    m_header = header.met_asignavalores(member);
    mirrorHeader();
    // The messages come after mirrorHeader(), so the boxes already hold the new member when a
    // dialog waits for an answer.
    for (const Dialogs::Message& m : m_header.messages) Dialogs::current().show(m);
    if (m_header.openAdditionalInfo) (new clsinfoadicio(m_header.id, this))->show();
    return true;
}

// Expects loadMember() to have succeeded for this member. The flag has to be raised before
// setVisible(true), because the override ignores a request to show while it is down. The panel
// steps then run in the order they were stored, with the trimmed id.
void asfpconaso::displayMember(const QString& memberId) {
    m_search->hide();
    m_login->hide();
    m_memberShown = true;
    setVisible(true);
    for (const auto& step : m_panelSteps) step(memberId.trimmed());
}

// The way in for an id given by the caller or by the login; the search has its own sequence in
// acceptSearch(). It passes false to loadMember(), so the loader makes the access check. Client
// 0011 also gets the signed contract label, but just when the screen opens on a member.
bool asfpconaso::showMember(const QString& memberId, Way way) {
    if (!loadMember(memberId, false)) return false;
    displayMember(memberId);
    if (way == Way::Opening && Installation::current().isClient({"0011"}))
        mirrorWarning("Lblcfirmletra", signedContractLabel(
                                           session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cfirmletra")).toString()));
    return true;
}

// Qt's show() and hide() both end in this virtual, so the rule covers them too. Hiding is passed
// on in every case; showing needs m_memberShown, which displayMember() raises and met_regresar()
// lowers.
void asfpconaso::setVisible(bool visible) {
    // The main form shows only while a member is shown; the search or the login stand
    // in front of it otherwise (the launcher shows every screen it opens).
    if (visible && !m_memberShown) return;
    frmsimplenor::setVisible(visible);
}

// Copies one warning to the label of that name and ignores a name that has no label. An invisible
// warning still replaces the text, so nothing of the previous member is left in it.
void asfpconaso::mirrorWarning(const char* name, const Warning& w) {
    auto* label = findChild<QLabel*>(QString::fromLatin1(name));
    if (!label) return;
    label->setText(w.text);
    label->setVisible(w.visible);
    // The test on the last letter spares the shadow labels, which would otherwise lose the grey
    // given by buildHeader().
    if (!QByteArray(name).endsWith('2') && !QByteArray(name).endsWith('S')) label->setStyleSheet(styleOf(w.colour));
}

// Writes the whole header view to the widgets for every member loaded, including the empty and
// invisible values, so that the former member's warnings are taken down as well.
void asfpconaso::mirrorHeader() {
    const HeaderView& v = m_header;
    findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->setText(v.id);
    findChild<QLineEdit*>(QStringLiteral("txtccedulasoc"))->setText(v.card);
    findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->setText(v.name);
    findChild<QLineEdit*>(QStringLiteral("txtnps"))->setText(v.nps);
    prp_dfechainga = v.entryDate;
    prp_cnombdivis = v.division;
    mirrorWarning("lblAtrasado", v.arrears);
    // The shadow repeats the text of the arrears warning but has its own visibility, so it can
    // stay hidden while the warning itself shows.
    mirrorWarning("lblAtrasado2", {v.arrears.text, v.arrearsShadow});
    mirrorWarning("lbl_bloqueado", v.blocked);
    mirrorWarning("lblcpermalert", v.alert);
    mirrorWarning("LblcpermalerS", v.alert);
    mirrorWarning("lblcumplean2", v.birthday);
    mirrorWarning("lblcumple2", v.birthday);
    mirrorWarning("lblinfoadici", v.additionalInfo);
    mirrorWarning("lblreafiliado", v.reaffiliated);
    mirrorWarning("lbcontrtecnoT", v.technologyYes);
    mirrorWarning("lbcontrtecnoF", v.technologyNo);
    mirrorWarning("lblendeudamiento", v.indebtedness);
    // Sets the text alone; load() has already decided by client whether this label is visible.
    findChild<QLabel*>(QStringLiteral("lblcboletaing"))->setText(v.admissionNumber);
    mirrorWarning("lblFirmaContr", v.signature);
    // The warning row: the shown labels in met_mensajes' order, each followed by its shadow.
    auto* row = findChild<QHBoxLayout*>(QStringLiteral("warningRow"));
    // Counts the places filled so far. If met_mensajes() gives lblAtrasado and then lblreafiliado,
    // lblAtrasado goes to 0, its shadow lblAtrasado2 to 1 and lblreafiliado to 2.
    int at = 0;
    for (const QString& name : met_mensajes(v)) {
        for (const QString& n : {name, name == QLatin1String("lblAtrasado") ? QStringLiteral("lblAtrasado2")
                                       : name == QLatin1String("lblcumplean2") ? QStringLiteral("lblcumple2") : QString()}) {
            if (n.isEmpty()) continue;
            QWidget* w = findChild<QLabel*>(n);
            // The label is taken out before it is inserted again, so that it does not hold two
            // places in the row.
            row->removeWidget(w);
            row->insertWidget(at++, w);
        }
    }
    // The photo: none when the file is missing or photos are off.
    const QPixmap picture = v.photoShown && !v.photoPath.isEmpty() && QFileInfo::exists(v.photoPath) ? QPixmap(v.photoPath) : QPixmap();
    // An empty pixmap is set as well, which clears the photo of the member shown before.
    m_photo->setPixmap(picture);
    m_photo->setToolTip(v.photoTip);
    // The signature's blink starts red for each member it applies to.
    prp_contatimer = 0;
    if (v.timerOn) m_timer->start();
    else m_timer->stop();
}

// Changes the colour and nothing else; the text and the visibility remain as mirrorHeader() set
// them. The colour is worked out from prp_contatimer, which goes back to 0 with each member.
void asfpconaso::tickSignature() {
    const Colour c = signatureTick(prp_contatimer);
    findChild<QLabel*>(QStringLiteral("lblFirmaContr"))->setStyleSheet(styleOf(c));
}

// Runs the steps that acceptSteps() gives for the installation, in that order. A return inside a
// step drops the ones after it, so a refusal ahead of Show leaves the search in front. The key is
// trimmed once and the steps work with that id.
void asfpconaso::acceptSearch(const QString& key, const QString& name) {
    MemberInquiryLoad load = makeLoad();
    const QString id = key.trimmed();
    MemberHeader header(db(), load.context().installation, load.context().workingDate, load.context().memberWord,
                        session().cursor(QStringLiteral("CurCRParametr")));
    for (AcceptStep step : acceptSteps(load.context().installation)) {
        switch (step) {
        case AcceptStep::NoMember:
            // A key made of blanks counts as no member, because the id was trimmed above.
            if (id.isEmpty()) {
                Dialogs::current().message(QStringLiteral("No se ha seleccionado un ") + load.context().memberWord, kSystem,
                                           Dialogs::Icon::Information);
                return;
            }
            break;
        case AcceptStep::Notes: {
            Cursor& notes = session().cursor(QStringLiteral("curmensajes"));
            // On failure the cursor is closed before the message, so no half-read notes stay in
            // the session.
            if (!load.readNotes(id, &notes)) {
                session().close(QStringLiteral("curmensajes"));
                Dialogs::current().message(texts::kNotesFailed, QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
                return;
            }
            // Without notes no question is asked. The default answer is No, and both answers carry
            // on with the member.
            if (!notes.isEmpty()
                && Dialogs::current().question(texts::kNotesQuestion, QStringLiteral("Mensaje"), Dialogs::YesNo, Dialogs::No)) {
                // The notes cursor is made the current one before the notes screen opens, and it
                // is closed once the call to open it has returned.
                session().setCurrent(QStringLiteral("curmensajes"));
                ScreenHost::instance().openOrSay(QStringLiteral("asfpmensaj"), QStringLiteral("Mensajes por trámites de cobro"),
                                                 {id, name, QStringLiteral("true")});
            }
            session().close(QStringLiteral("curmensajes"));
            break;
        }
        case AcceptStep::Confidential: {
            // An empty text means that access is granted; otherwise the text is the message to
            // show, and the sequence ends.
            const QString refusal = load.accessRefusal(id);
            if (!refusal.isEmpty()) {
                Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Stop);
                return;
            }
            break;
        }
        case AcceptStep::Load:
            // Installations without the search's own access step are checked by the load.
            if (!loadMember(id, load.context().installation.isClient({"0035", "0355"}))) return;
            break;
        case AcceptStep::PanelRatios:
            // The credits panel shows its indebtedness and liquidity boxes at 0 (its own step).
            break;
        // buildHeader() left both labels hidden, so the percentage and its caption are shown
        // together here, in the installations whose steps include this one.
        case AcceptStep::Liquidity: {
            auto* liquidity = findChild<QLabel*>(QStringLiteral("lblporcentajeLiqui"));
            liquidity->setText(load.liquidityText(id));
            liquidity->show();
            findChild<QLabel*>(QStringLiteral("lblliquid"))->show();
            break;
        }
        case AcceptStep::Statistics: load.met_estadisticas(id); break;
        case AcceptStep::Show: displayMember(id); break;
        // Reads cfirmletra from curasociado, which the Load step fills, so this step has to come
        // after it.
        case AcceptStep::Signature:
            mirrorWarning("Lblcfirmletra",
                          signedContractLabel(session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cfirmletra")).toString()));
            break;
        case AcceptStep::CardExpiry: {
            const CardExpiry expiry = header.cardExpiry(id);
            mirrorWarning("lblcedvenci", expiry.label);
            // The messages are shown before the result is tested, so the user reads them even when
            // the expiry check ends the sequence.
            for (const Dialogs::Message& m : expiry.messages) Dialogs::current().show(m);
            if (!expiry.ok) return;
            break;
        }
        }
    }
}

// A result of 0 accepts the login; other results give one and the same message and put the focus
// back on the id. The outcome of showMember() needs no handling: if the member is refused, the
// login form stays up, since displayMember() is what hides it.
void asfpconaso::checkLogin(const QString& id, const QString& key) {
    MemberInquiryLoad load = makeLoad();
    if (load.credentialCheck(id.trimmed(), key.trimmed()) != 0) {
        Dialogs::current().message(texts::kWrongLogin, kSystem, Dialogs::Icon::Stop);
        m_login->focusId();
        return;
    }
    showMember(id.trimmed(), Way::Login);
}

// The visit is logged first, with the member id taken from curasociado. Lowering m_memberShown
// keeps the main form hidden until another member is loaded. For way "1" the search returns and
// for "2" the login, with this screen still alive behind them; for other values vpbn_cargocouta is
// released and the screen closes.
void asfpconaso::met_regresar() {
    const GlobalState& g = globals();
    const QString member = session().cursor(QStringLiteral("curasociado")).value(QStringLiteral("cidasociad")).toString().trimmed();
    pro_bitacora(g.vpbcvaloan, g.vpbcvaloac, audit::kMemberInquiry, objectName(), member);
    m_timer->stop();
    m_memberShown = false;
    hide();
    const QString way = PublicVariables::value(QStringLiteral("vpbc_quienllamo")).toString();
    if (way == QLatin1String("1")) {
        m_search->present(makeLoad(), true);
    } else if (way == QLatin1String("2")) {
        m_login->present();
    } else {
        PublicVariables::release(QStringLiteral("vpbn_cargocouta"));
        close();
    }
}

// Returns 1 when the log was read and -1 after a reported failure.
int asfpconaso::met_traebitacora(const QString& memberId) {
    Cursor& log = session().cursor(QStringLiteral("curBITACORA"));
    // The rows are read into a local cursor first, so a failed read leaves the session's
    // curBITACORA as it was.
    Cursor rows;
    if (!readMemberAudit(db(), memberId.trimmed(), audit::kMemberInquiry, QStringLiteral("asfpconaso"), 5, &rows)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return -1;
    }
    log = std::move(rows);
    log.first();
    // The form is bound to the session's cursor, which outlives this call; the local one is gone
    // when the method returns.
    m_log->bind(&log);
    return 1;
}

// Works on the member in the identification box and shows the log form just when the reading
// succeeded, so the form does not appear with rows of an earlier member after a failure.
void asfpconaso::showInquiryLog() {
    if (met_traebitacora(findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text()) != 1) return;
    m_group->showMember(m_log);
}

// The notice goes up before the screen is opened, so the user sees it during the wait. The two
// totals are dynamic properties of this object; one that has not been set reaches the chart as an
// empty string.
void asfpconaso::openCharts() {
    TransientNotice::show(findChild<QPushButton*>(QStringLiteral("Command1")), QStringLiteral("GRÁFICO EN EJECUCIÓN, ESPERE UN MOMENTO"));
    ScreenHost::instance().openOrSay(QStringLiteral("ASFRCRPRGR"), QStringLiteral("Posición financiera"),
                                     {m_header.id, property("totalPrincipal").toString(), property("totalBalance").toString(),
                                      m_header.name},
                                     this);
}

// The id goes out twice, as the public variable vlcc_asociado and as an argument, and the variable
// is set before the screen opens so that it is already there for it.
void asfpconaso::openBankMovements() {
    const QString id = findChild<QLineEdit*>(QStringLiteral("txtcidasociad"))->text().trimmed();
    PublicVariables::set(QStringLiteral("vlcc_asociado"), id);
    // The main form stays disabled while the movements are open.
    ScreenHost::instance().openOrSay(QStringLiteral("asfpmovban"), QStringLiteral("Movimientos bancarios"), {id}, this);
}
