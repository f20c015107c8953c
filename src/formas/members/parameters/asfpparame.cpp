/*
 * Shows and edits the special member parameters, one row of asparamete, on four tabs of bound
 * fields driven by a cmgmantsim group. The constructor builds the controls and registers them in
 * m_form; load then reads the lists, builds the column list and the statement formats and fills
 * the combos, and init decides what is visible. After that the group's callbacks name the table,
 * show the row, lock the fields and open them for editing. Visibility and editing are decided
 * separately, from the client code and the switches of m_list, so load has to succeed before any
 * of these steps.
 */
#include "asfpparame.h"

#include "MemberParamPages.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantsim.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mp = schema::memberparams;

namespace {

// Optional in the database: readCustodyFeature checks that the procedure exists before calling it.
const QString kCustodyProcedure = QStringLiteral("Usp_Gen_Asociados_GetProductosCus_Filter");

// The area is created without a parent and takes ownership of the content; adding it to the tab
// widget then gives the area its own owner.
QWidget* scrolled(QWidget* content, const char* name) {
    auto* area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

shacuadro3* frame(QWidget* parent, const char* name) {
    auto* f = new shacuadro3(parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

}  // namespace

// An installation passed in replaces the current one for every client and switch decision on this
// screen.
asfpparame::asfpparame(QWidget* parent, std::optional<Installation> in)
    : frmsimplenor(parent), m_installation(in ? *in : Installation::current()) {
    setObjectName(QStringLiteral("asfpparame"));
    setWindowTitle(QStringLiteral("Parámetros Especiales de Asociados"));
    useSharedSession();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("paginas"));
    // The object names do not follow the tab order: the tabs run page1, page3, page4, page2. Code
    // that looks a page up by name must not take the digit for an index.
    m_pages->addTab(scrolled(buildGeneralPage(), "page1"), QStringLiteral("Parámetros Especiales"));
    m_pages->addTab(scrolled(buildLabourPage(), "page3"), QStringLiteral("Condiciones Laborales"));
    m_pages->addTab(scrolled(buildLiquidationPage(), "page4"), QStringLiteral("Parámetros  Liquidaciones"));
    m_pages->addTab(scrolled(buildStatementPage(), "page2"), QStringLiteral("Estado de Cuenta"));

    auto* lbttips = lbtetiquet::create(this, "lbttips", "Tips:");
    lbtmensaje = new QLabel(this);
    lbtmensaje->setObjectName(QStringLiteral("lbtmensaje"));
    lbtmensaje->setWordWrap(true);
    lbtmensaje->setFrameShape(QFrame::StyledPanel);
    // Reserves room for two lines of help text plus 8 pixels.
    lbtmensaje->setMinimumHeight(lbtmensaje->fontMetrics().height() * 2 + 8);
    lbtmensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_grp = new cmgmantsim(this);
    m_grp->setObjectName(QStringLiteral("cmgmantsim1"));
    m_grp->setCallbacks(this);

    auto* tips = new QHBoxLayout;
    tips->addWidget(lbttips, 0, Qt::AlignTop);
    tips->addWidget(lbtmensaje, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_pages, 1);
    layout->addLayout(tips);
    layout->addWidget(m_grp, 0, Qt::AlignRight);

    // Help keys of the labels (and of the box with no label of its own); the pages'
    // background shows "00000".
    for (const memberparams::TipKey& t : memberparams::tipKeys())
        if (lbtetiquet* l = m_form.label(QString::fromLatin1(t.control))) l->setTip(lbtmensaje, QString::fromLatin1(t.key));
    installTip(control<QWidget>("CKplanitrans"), lbtmensaje, QStringLiteral("asfpparame026"));
    for (int i = 0; i < m_pages->count(); ++i)
        if (auto* area = qobject_cast<QScrollArea*>(m_pages->widget(i))) installTip(area->widget(), lbtmensaje, QStringLiteral("00000"));

    // Runs after the four pages are built, because only fields already added to m_form can be
    // chained; the tab order then leads to the group's Modify button.
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::Modify));
    connectRules();
    resize(1280, 860);
}

// Fields have to come in through here to be part of m_form, which the screen uses to show, enable,
// fill and read them. A panel built directly on a frame would appear but be skipped by all of
// that.
FieldPanel* asfpparame::panel(QWidget* container, std::vector<Field> fields, int columns) {
    auto* p = new FieldPanel(container, fields, columns);
    m_form.add(p);
    return p;
}

// The proposed values take the full width in two columns; the other two frames share the row below
// equally. The final stretch takes the spare height so that the frames stay at the top.
QWidget* asfpparame::buildGeneralPage() {
    auto* page = new QWidget;
    auto* values = frame(page, "fraValores");
    auto* master = frame(page, "fraMaestro");
    auto* mail = frame(page, "fraCorreo");
    panel(values, memberparams::defaultFields(), 2);
    panel(master, memberparams::masterFields());
    panel(mail, memberparams::birthdayFields());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(master, 1, Qt::AlignTop);
    bottom->addWidget(mail, 1, Qt::AlignTop);
    auto* v = new QVBoxLayout(page);
    v->addWidget(values);
    v->addLayout(bottom);
    v->addStretch(1);
    return page;
}

// The stretch to the right of the column takes the spare width, so the two frames are not pulled
// across the whole page.
QWidget* asfpparame::buildLabourPage() {
    auto* page = new QWidget;
    auto* conditions = frame(page, "fraCondiciones");
    auto* words = frame(page, "fraPalabras");
    panel(conditions, memberparams::labourFields());
    panel(words, memberparams::wordFields());
    auto* column = new QVBoxLayout;
    column->addWidget(conditions);
    column->addWidget(words);
    column->addStretch(1);
    auto* h = new QHBoxLayout(page);
    h->addLayout(column);
    h->addStretch(1);
    return page;
}

// Lists and texts share the top row in the proportion 3 to 2; the remaining frames follow at full
// width.
QWidget* asfpparame::buildLiquidationPage() {
    auto* page = new QWidget;
    auto* lists = frame(page, "fraListas");
    auto* texts = frame(page, "fraTextos");
    auto* options = frame(page, "fraOpciones");
    auto* cheque = frame(page, "fraCheques");
    auto* contribution = frame(page, "fraAporte");
    auto* reentry = frame(page, "fraReingresos");
    panel(lists, memberparams::liquidationListFields());
    panel(texts, memberparams::liquidationTextFields());
    panel(options, memberparams::liquidationOptionFields());
    panel(cheque, memberparams::secondChequeFields());
    panel(contribution, memberparams::contributionFields());
    panel(reentry, memberparams::reentryFields());
    auto* top = new QHBoxLayout;
    top->addWidget(lists, 3, Qt::AlignTop);
    top->addWidget(texts, 2, Qt::AlignTop);
    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(options);
    v->addWidget(cheque);
    v->addWidget(contribution);
    v->addWidget(reentry);
    v->addStretch(1);
    // The comments beside the lists: narrower than their length, which is what they may hold.
    for (const char* comment : {"txtccomenliq1", "txtccomenliq2", "txtdetacorreo"})
        if (auto* box = page->findChild<txttexcarc*>(QString::fromLatin1(comment))) box->setMinimumWidth(260);
    // These boxes only display an account's description, so they are made to look read-only. The
    // search starts at the page because the page has no parent yet and could not be found from the
    // screen.
    for (const char* description : {"cdescripc1", "txtdescrip2"})
        if (auto* box = page->findChild<txttexcarc*>(QString::fromLatin1(description))) showReadOnly(box);
    return page;
}

QWidget* asfpparame::buildStatementPage() {
    auto* page = new QWidget;
    auto* statement = frame(page, "fraEstado");
    auto* mail = frame(page, "fraEnvios");
    panel(statement, memberparams::statementFields());
    panel(mail, memberparams::statementMailFields());
    auto* v = new QVBoxLayout(page);
    v->addWidget(statement);
    v->addWidget(mail);
    v->addStretch(1);
    return page;
}

// A control that does not exist counts as not ticked.
bool asfpparame::ticked(const char* name) const {
    auto* box = control<checkboxqx>(name);
    return box && box->isChecked();
}

// ---------------------------------------------------------------------------- opening

bool asfpparame::load() {
    // Notices are shown whether or not the screen can open. Only a failure that prevents opening
    // ends the load, before the column list and the formats are built.
    m_lists = MemberParamLists::load(db());
    for (const MemberParamLists::Notice& n : m_lists.notices) Dialogs::current().message(n.text, n.title, n.icon);
    if (!m_lists.opens()) {
        // The failed statement goes to the clipboard, replacing its content, so the user can paste
        // it into a report.
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(m_lists.failedStatement);
        Dialogs::current().message(m_lists.failure, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    // The company's area code is an input of the column list together with the installation, so it
    // is read first.
    const QString areaCode = fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("ccodareate")).toString();
    m_list = MemberParamColumnList::build(m_installation, areaCode);
    // Has to precede fillLists, which copies these items into the format combo; the row reader
    // uses the same list later.
    m_formats = statementFormats(m_installation);
    fillLists();
    return true;
}

void asfpparame::fillLists() {
    FillScope fill;
    // Shows the column cshown and binds the cursor's first column, so a query used here must put
    // the code first.
    auto codes = [this](const char* name, const Cursor& rows) {
        control<cmbingrsql>(name)->setRowSource(rows, {QStringLiteral("cshown")}, rows.columns().value(0));
    };
    auto named = [this](const char* name, const Cursor& rows) { control<cmbingrsql>(name)->setRowSource(rows); };
    // The old items are cleared first, so filling a second time does not double them. Each pair is
    // the shown text followed by the stored code.
    auto fixed = [this](const char* name, std::initializer_list<std::pair<const char*, const char*>> items) {
        auto* c = control<cmbingrsql>(name);
        c->clearItems();
        for (const auto& [text, code] : items) c->addBoundItem(QString::fromUtf8(text), QString::fromUtf8(code));
    };
    fixed("txtcedula", {{"Si Utiliza Cédula", "S"}, {"No Utiliza Cédula", "N"}});
    codes("txttipo", m_lists.identityTypes);
    codes("txtpago", m_lists.paymentForms);
    codes("txtdeduc", m_lists.payrollTypes);
    codes("txtinstitu", m_lists.employers);
    codes("txtdivisi", m_lists.divisions);
    // Here the text itself is the stored value, so rewording an item would no longer match rows
    // already saved.
    fixed("txtentida", {{"Asociación Solidarista", "Asociación Solidarista"}, {"Cooperativa", "Cooperativa"},
                        {"Fondo de Ahorro", "Fondo de Ahorro"}});
    fixed("txtentra", {{"Si Esta Entrando", "S"}, {"No Esta Entrando", "N"}});
    fixed("txtsale", {{"Si Esta Saliendo", "S"}, {"No Esta Saliendo", "N"}});
    // Uses the same employers as txtinstitu.
    codes("txtpresup", m_lists.employers);
    codes("txtenvio", m_lists.deliveryForms);
    codes("txtcondic", m_lists.affiliations);
    codes("txtnacion", m_lists.nationalities);
    fixed("cmbgrabafec", {{"SI", "S"}, {"No", "N"}});
    codes("cmbcondlae", m_lists.enteringConditions);
    codes("cmbcondlas", m_lists.leavingConditions);
    named("cmbcmoviliqui", m_lists.productMovements);
    named("cmbcconcepliq", m_lists.concepts);
    auto products = [this](const char* name, const Cursor& rows) {
        control<cmbingrsql>(name)->setRowSource(rows, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
    };
    products("cmbcprocusori", m_lists.originLocal);
    products("cmbcprocusdes", m_lists.destinationLocal);
    named("cmbcmovicusor", m_lists.originMovements);
    named("cmbcmovicusde", m_lists.destinationMovements);
    products("cmbcprocusoEX", m_lists.originForeign);
    products("cmbcprocusdEX", m_lists.destinationForeign);
    // Offers the same local destination products as cmbcprocusdes.
    products("cmbcprosalsob", m_lists.destinationLocal);
    named("cmbctipasient", m_lists.entryTypes);
    named("Cmbctipasiben", m_lists.numberedEntryTypes);
    control<cmbingrsql>("CboInstBancaria")
        ->setRowSource(m_lists.banks, {QStringLiteral("cnombbanca")}, QStringLiteral("ccodibanca"));
    // Shows the account and its beneficiary but stores the account alone.
    control<cmbingrsql>("CboCtaBancaria")
        ->setRowSource(m_lists.bankAccounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")},
                       QStringLiteral("cctabancar"));
    auto* formats = control<cmbingrsql>("CmbFormatoReporte");
    formats->clearItems();
    // The item is bound to the format's number, not to its position. For client 0103 the item at
    // position 45 stores 46.
    for (const StatementFormat& f : m_formats) formats->addBoundItem(f.text, f.number);
    auto* mail = control<cmbingrsql>("cmbFormatoCorreo");
    mail->clearItems();
    // The routine's name is both what the user sees and what is stored.
    for (const QString& name : mp::mailStatementRoutines()) mail->addBoundItem(name, name);
}

// Visibility depends on m_list, which load creates; running this before a successful load would
// dereference an empty list.
bool asfpparame::init() {
    applyVisibility();
    return true;
}

// Leaves prp_cprodujoin empty when the procedure is absent, the call fails or no row comes back;
// otherwise it holds the trimmed answer. The three texts are replaced only for the answer "N", and
// in every other case the controls keep the ones they were built with.
void asfpparame::readCustodyFeature() {
    prp_cprodujoin.clear();
    if (!m_installation.hasProcedure(kCustodyProcedure)) return;
    Cursor r;
    if (!ServerCatalog::instance().call(db(), kCustodyProcedure, {QStringLiteral("S")}, &r) || r.isEmpty()) return;
    prp_cprodujoin = r.value(0, QStringLiteral("cprodujoin")).toString().trimmed();
    if (prp_cprodujoin != QLatin1String("N")) return;
    auto* more = control<checkboxqx>("chkusamasprocu");
    more->setText(r.value(0, QStringLiteral("ccaptionus")).toString().trimmed());
    more->setToolTip(r.value(0, QStringLiteral("ctooltipus")).toString().trimmed());
    control<QPushButton>("cmdahcusto")->setToolTip(r.value(0, QStringLiteral("ctooltipbt")).toString().trimmed());
}

// Hides what does not apply to this client or its switches. It does not enable anything: a field
// shown here still stays locked until met_actuobjsmod opens it.
void asfpparame::applyVisibility() {
    const MemberParamSwitches& s = m_list->switches();
    auto show = [this](const char* name, bool on) { m_form.setShown(QString::fromLatin1(name), on); };
    auto client = [this](std::initializer_list<const char*> codes) { return m_installation.isClient(codes); };
    // Page 1.
    if (lbtetiquet* l = m_form.label(QStringLiteral("txtdivisi"))) l->setText(globals().vpbc_ctrabajo.trimmed() + u':');
    show("chkBloqtrans", client({"0094"}));
    show("ChkImpTabPag", client({"0210"}));
    show("chkingaso", client({"0087"}));
    show("txtImagen", client({"0362", "0435"}));
    show("txt_titboleta", s.prp_titboleta);
    show("chkcpermeneda", s.prp_afiliadosmenores);
    show("chkcbloqueinf", s.prp_cbloqueinf);
    show("CHK_ccapacespe", s.prp_capacidadespecial);
    // Page 2: the leaving condition is kept, never shown.
    show("cmbcondlas", false);
    // Page 3.
    readCustodyFeature();
    // Needs the answer that readCustodyFeature has just stored. Client 0010 sees the box whatever
    // that answer is, even an empty one; any other client needs "N".
    show("chkusamasprocu", prp_cprodujoin == QLatin1String("N") || client({"0010"}));
    // The button starts hidden even when the box beside it is shown.
    show("cmdahcusto", false);
    show("chkcusafepare", client({"0094"}));
    show("chkcusaultdia", client({"0094"}));
    show("chkajusplaz", client({"0090"}));
    show("chkcajusplazo", client({"0087"}));
    show("txtdetacorreo", s.prp_correoliqui);
    show("chabautliq", s.prp_habilita4294);
    // The box and its two detail fields appear or disappear together.
    for (const char* name : {"Chkcreingcust", "txtncantreing", "txtdfecreingr"}) show(name, s.prp_creingcust);
    show("Chkcusapriori", s.prp_cusapriori);
    show("Chkcnocusrenu", s.prp_cusapriori);
    show("ChkcUsaCorPen", s.prp_cusacorpen);
    // Both conditions are needed: the switch alone does not show these two boxes to a client other
    // than 0362.
    show("ChkcManTraLiq", s.prp_cactu13404 && client({"0362"}));
    show("ChkcIntCorLiq", s.prp_cactu13404 && client({"0362"}));
    // Page 4.
    show("txtccuentadon", s.prp_exdonacion);
    show("txtcrutaadicional", s.prp_clientecampo);
}

// ---------------------------------------------------------------------------- the group

void asfpparame::met_ejeciniciar() {
    m_grp->prp_nombretabla = mp::kTable;
    m_grp->prp_descritabla = QStringLiteral("Parámetros Especiales de Asociados");
    m_grp->prp_generotabla = QStringLiteral("3");
    m_grp->vpbc_filtrdatos = {};
    // The group reads the columns chosen by the column list, so a column missing there never
    // reaches the reader or the fields.
    m_grp->prp_campostabla = m_list->columns();
}

void asfpparame::met_actuobjssql() {
    // The reader turns the raw row into field values with the help of the formats, and the loop
    // below places them. A listed column for which the view has no value leaves its control
    // untouched.
    const MemberParamView view = MemberParamReader(*m_list, m_formats).read(m_grp->row());
    // In list order: the format comes before the comment whose length it sets.
    FillScope fill;
    for (const mp::MemberParamColumn* c : m_list->listed())
        if (view.values.has(c->def.name)) m_form.setValue(c->def.name, view.values.value(c->def.name));
    // The extension comes from geparamgen, not from the asparamete row the group has loaded, so it
    // is fetched separately. The trimmed value is also kept in m_loadedExtension, apart from what
    // the user may type into the box.
    m_loadedExtension = fun_traevalor(QStringLiteral("geparamgen"), {}, QStringLiteral("cextencion")).toString().trimmed();
    control<txttexcarc>("cextencion")->setValue(m_loadedExtension);
    // Reads the tick just placed by the loop, so it must stay after it. Without two cheques the
    // description is cleared, or the text of an earlier account would remain.
    if (ticked("chkdoscheq")) showAccountDescription(QStringLiteral("ccuentacon"), QStringLiteral("cdescripc1"));
    else findChild<txttexcarc*>(QStringLiteral("cdescripc1"))->clear();
    findChild<txttexcarc*>(QStringLiteral("txtdescrip2"))->clear();
}

void asfpparame::met_desactvobjs() {
    // Locks every field at once; met_actuobjsmod opens them again one by one according to the
    // rules.
    m_form.setAllEnabled(false);
    // The "..." button keeps its visibility, locked.
    control<QPushButton>("cmdahcusto")->setEnabled(false);
}

// Opens the fields for editing, some for every client and others by client, by switch or by the
// state of another box. The dependent ones read the ticks on screen, so the row must have been
// shown before this runs.
void asfpparame::met_actuobjsmod() {
    const MemberParamSwitches& s = m_list->switches();
    auto open = [this](const char* name, bool on = true) { m_form.setFieldEnabled(QString::fromLatin1(name), on); };
    auto client = [this](std::initializer_list<const char*> codes) { return m_installation.isClient(codes); };
    const Cursor& row = m_grp->row();
    // With no row the text is empty, so the rules below treat an empty table like blank columns.
    auto stored = [&row](const char* column) { return row.eof() ? QString() : row.value(QString::fromLatin1(column)).toString().trimmed(); };

    // Page 1.
    for (const Field& f : memberparams::defaultFields()) open(f.name.toLatin1().constData());
    // Opened for every client, including boxes such as chkBloqtrans (client 0094) and ChkImpTabPag
    // (client 0210) that applyVisibility shows to one client only.
    for (const char* n : {"OpgCriterioBusca", "chkcIgnoraVal", "chk_foto", "chk_chabcampca", "chkBloqtrans", "ChkImpTabPag",
                          "Chkcutiempres", "edtccommemail", "txtnombre1", "txtpuesto1", "txtnombre2", "Txtpuesto2",
                          "txt_titboleta"})
        open(n);
    pensionToggled();
    // Locked only when the stored cencripcla is "S" and chabcampca is not. "S" with "S" stays
    // open, "S" with a blank is locked, and "N" or an empty table leaves it open. Stored values
    // decide here, not the ticks on screen.
    open("chkEncriptCla", !(stored("cencripcla") == QLatin1String("S") && stored("chabcampca") != QLatin1String("S")));
    // Remembers the tick as it stood when editing began, before the user can change it.
    prp_encriptcla = ticked("chkEncriptCla");
    // Each edit starts with the key process marked as not done; the asfpencrip window sets this
    // property to true on its caller when a run succeeds.
    prp_estadoproc = false;
    open("chkingaso", client({"0087"}));
    open("txtImagen", client({"0362", "0435"}));
    open("Chkccleyusura", s.prp_actusalario);
    open("chkcpermeneda", s.prp_afiliadosmenores);
    open("chkcbloqueinf", s.prp_cbloqueinf);
    // Needs the switch and, besides, that Chkccleyusura is not ticked at this moment.
    open("CHK_ccapacespe", s.prp_capacidadespecial && !ticked("Chkccleyusura"));
    // Page 2.
    for (const char* n : {"cmbcondlae", "cmbcondlas", "opgcesasociad", "opgcescentrab"}) open(n);
    // Page 3.
    for (const Field& f : memberparams::liquidationListFields())
        if (f.kind == FieldKind::Combo) open(f.name.toLatin1().constData());
    for (const char* n : {"txtccomenliq1", "txtccomenliq2", "edtMensaje", "CKplanitrans", "chkReing", "chkcaplfecren",
                          "Chkcutidatcre", "chkcambinst", "chkccambliqut", "chkcutfeliqin", "chkcusafepare", "chkcusaultdia",
                          "chkusamasprocu", "chkliquicuenttransi", "chkcrecaintcr"})
        open(n);
    // The consecutive can be typed only while none is stored. A blank or non-numeric text converts
    // to 0 and opens the field; "15" locks it. The result is kept in m_consecutiveOpen as well.
    m_consecutiveOpen = stored("cconsliqui").toLongLong() <= 0;
    open("TXTCONSECUTIVO", m_consecutiveOpen);
    // Only clients 0143 and 0019 may change the box, but the three fields below follow its tick
    // for any client, so a stored tick opens them elsewhere too.
    open("chkdoscheq", client({"0143", "0019"}));
    const bool twoCheques = ticked("chkdoscheq");
    for (const char* n : {"ccuentacon", "CboInstBancaria", "CboCtaBancaria"}) open(n, twoCheques);
    const bool againstAccount = ticked("chkccambliqut");
    // The account and its companion box are open only while chkccambliqut is ticked.
    open("ccuentaliq", againstAccount);
    open("chkcusactains", againstAccount);
    moreCustodyToggled();
    open("chkajusplaz", client({"0090"}));
    // Opened by the switch, whereas applyVisibility shows the box to client 0087 only, so a user
    // can edit it just where both hold.
    open("chkcajusplazo", s.prp_cajusplazo);
    open("txtdetacorreo", s.prp_correoliqui);
    open("chabautliq", s.prp_habilita4294);
    open("Chkcreingcust", s.prp_creingcust);
    // The two details need the switch and the tick; with the box unticked they stay locked though
    // visible.
    open("txtncantreing", s.prp_creingcust && ticked("Chkcreingcust"));
    open("txtdfecreingr", s.prp_creingcust && ticked("Chkcreingcust"));
    for (const char* n : {"Chkcusapriori", "Chkcnocusrenu"}) open(n, s.prp_cusapriori);
    open("ChkcUsaCorPen", s.prp_cusacorpen);
    // The client is not tested here; applyVisibility already limits both boxes to client 0362.
    for (const char* n : {"ChkcManTraLiq", "ChkcIntCorLiq"}) open(n, s.prp_cactu13404);
    // Page 4.
    for (const Field& f : memberparams::statementFields()) open(f.name.toLatin1().constData());
    for (const char* n : {"cemailcome", "nbloquemai", "ntimertime", "txtccuentadon"}) open(n);
    open("txtcrutaadicional", s.prp_clientecampo);
    // Comes last because a disabled control cannot take the keyboard focus, and txtcedula is
    // opened above.
    setFocusTo(control<QWidget>("txtcedula"));
}

// Collects the current value of each column bound in m_form, without asking whether its control is
// visible or enabled, so hidden and locked fields are included with the value they hold.
MemberParamValues asfpparame::shownValues() const {
    MemberParamValues v;
    for (const QString& column : m_form.boundColumns()) v.set(column, m_form.value(column));
    return v;
}
