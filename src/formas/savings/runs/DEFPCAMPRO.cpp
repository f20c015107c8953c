/*
 * Shows a ProductChangeModel in widgets. The constructor builds the boxes and connects the user's
 * edits to the model's setters; the model's changed callback, set in init(), calls refresh(),
 * which copies the model back into the boxes. m_refreshing separates the two directions, so a
 * value painted by code is not taken for typing. runChange() checks the model, asks, posts through
 * ProductChangeRun and keeps the entry's type and number, from which comprobante() reads the
 * voucher rows. The handlers use m_model without a test, so init() must have run before the user
 * can act.
 */
#include "DEFPCAMPRO.h"

#include "ProductChangeRun.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace savings::productchange;

namespace {
// Passed to the error log and to the report, so both carry the same screen name.
const QString kScreen = QStringLiteral("defpcampro");
const QString kSystem = QStringLiteral("Mensaje del sistema");
}  // namespace

// Builds and connects widgets only; m_model is still null here. The lambdas below dereference it
// when they fire, not when they are connected, which is why it can be created later in init().
DEFPCAMPRO::DEFPCAMPRO(QWidget* parent) : frmformsimple(parent), m_server(Server::plain()) {
    setObjectName(QStringLiteral("DEFPCAMPRO"));
    resize(780, 600);
    // The first string of a row is the key used by the get() calls below, so renaming one means
    // changing both places. The table is static: it is built once and shared by later instances of
    // the form.
    static const std::vector<Field> kFields = {
        {"txtcidasociad", "Código del ", FieldKind::Text, 20, {}, {}, false, "Código de Identificación del Asociado", {}, {},
         "Lbtasociado1", 3},
        {"cmdbusqueda", "...", FieldKind::Button, 0, {}, {}, true},
        {"txtcnombreaso", "Nombre ", FieldKind::Text, 40, {}, {}, false, "Nombre del Asociado", {}, {}, "Lbtasociado2"},
        {"CmbOrigen", "Origen:", FieldKind::Combo, 45},
        {"nmtoprinci", "Principal Acumulado", FieldKind::Amount, 14, "999,999,999.99"},
        {"nmtointere", "Intereses Acumulados", FieldKind::Amount, 14, "999,999,999.99", {}, true},
        {"CmbDestino", "Destino:", FieldKind::Combo, 45},
        {"nmtoprinci1", "Principal Acumulado", FieldKind::Amount, 14, "999,999,999.99"},
        {"nmtointere1", "Intereses Acumulados", FieldKind::Amount, 14, "999,999,999.99", {}, true},
        {"ChkPrincipal", "Transfiere Saldo Principal", FieldKind::Check},
        {"TxtMtoPrincipal", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true},
        {"ChkInteres", "Transfiere Intereses", FieldKind::Check},
        {"TxtMtoInteres", {}, FieldKind::Amount, 14, "999,999,999.99", {}, true},
        {"chkcapitaliza", "Aplicar intereses al principal", FieldKind::Check},
        {"chkccobrariva", "Cobro de impuesto de renta", FieldKind::Check, 0, {}, {}, true,
         "Si marca este parámetro se cobrará el impuesto sobre la renta"},
        {"txtnMtoCargos", "Cargos por aplicar", FieldKind::Amount, 14, "999,999,999.99"},
        {"txtipoc1", "TC", FieldKind::Amount, 13, "99,999,999.99", {}, true},
    };
    auto* top = new QWidget(this);
    m_panel = new FieldPanel(top, kFields);
    m_id = m_panel->get<txttexcarc>(QStringLiteral("txtcidasociad"));
    m_id->setMaxLength(20);
    m_name = m_panel->get<txttexcarc>(QStringLiteral("txtcnombreaso"));
    m_name->setMaxLength(40);
    // The name is an output of the member lookup: refresh() fills it from the model, and without
    // focus it drops out of the tab order.
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    m_info = new botoninfoaso(top);
    m_info->setObjectName(QStringLiteral("Botoninfoaso1"));
    m_info->setPrp_nombobj(m_id);
    {
        int row = 0, col = 0, rs = 0, cs = 0;
        QWidget* search = m_panel->widget(QStringLiteral("cmdbusqueda"));
        // The info button is not in the field table, so its cell is worked out from the search
        // button's: with that one at column 2 spanning 1, the info button goes to column 3 of the
        // same row.
        m_panel->grid()->getItemPosition(m_panel->grid()->indexOf(search), &row, &col, &rs, &cs);
        m_panel->grid()->addWidget(m_info, row, col + cs);
    }
    m_origin = m_panel->get<cmbingrsql>(QStringLiteral("CmbOrigen"));
    m_destination = m_panel->get<cmbingrsql>(QStringLiteral("CmbDestino"));
    m_oP = m_panel->get<txtdetalle>(QStringLiteral("nmtoprinci"));
    m_oI = m_panel->get<txtdetalle>(QStringLiteral("nmtointere"));
    m_dP = m_panel->get<txtdetalle>(QStringLiteral("nmtoprinci1"));
    m_dI = m_panel->get<txtdetalle>(QStringLiteral("nmtointere1"));
    m_chkP = m_panel->get<checkboxqx>(QStringLiteral("ChkPrincipal"));
    m_p = m_panel->get<txtdetalle>(QStringLiteral("TxtMtoPrincipal"));
    m_chkI = m_panel->get<checkboxqx>(QStringLiteral("ChkInteres"));
    m_i = m_panel->get<txtdetalle>(QStringLiteral("TxtMtoInteres"));
    m_capitalise = m_panel->get<checkboxqx>(QStringLiteral("chkcapitaliza"));
    m_incomeTax = m_panel->get<checkboxqx>(QStringLiteral("chkccobrariva"));
    m_charges = m_panel->get<txtdetalle>(QStringLiteral("txtnMtoCargos"));
    m_rate = m_panel->get<txtdetalle>(QStringLiteral("txtipoc1"));
    // These six only show what the model holds. m_p and m_i are left out on purpose, as they are
    // the two amounts the user may type.
    for (txtdetalle* b : {m_oP, m_oI, m_dP, m_dI, m_charges, m_rate}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // The panel of the two movements: their types and the four signed amounts.
    auto* cnt = new QFrame(this);
    cnt->setObjectName(QStringLiteral("CntAplica"));
    cnt->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(cnt);
    const QStringList heads{QStringLiteral("Cod."), QStringLiteral("Descripción"), QStringLiteral("Principal"),
                            QStringLiteral("Interés")};
    // Column 0 is kept for the captions Origen and Destino, so heading 0 goes to column 1 and is
    // named LblHead1, and the last one, Interés, to column 4.
    for (int c = 0; c < heads.size(); ++c) {
        auto* h = new QLabel(heads[c], cnt);
        h->setObjectName(QStringLiteral("LblHead%1").arg(c + 1));
        g->addWidget(h, 0, c + 1);
    }
    auto amountBox = [cnt](const char* name) {
        auto* b = new txtdetalle(QStringLiteral("999,999,999.99"), cnt);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(FieldPanel::widthFor(b, 15));
        return b;
    };
    auto* originCaption = new QLabel(QStringLiteral("Origen:"), cnt);
    auto* destinationCaption = new QLabel(QStringLiteral("Destino:"), cnt);
    m_withdrawal = new QLabel(cnt);
    m_withdrawal->setObjectName(QStringLiteral("LblOrigen"));
    m_deposit = new QLabel(cnt);
    m_deposit->setObjectName(QStringLiteral("LblDestino"));
    m_panelOP = amountBox("TxtMtoPOrig");
    m_panelOI = amountBox("TxtMtoIOrig");
    m_panelDP = amountBox("TxtMtoPDest");
    m_panelDI = amountBox("TxtMtoIDest");
    g->addWidget(originCaption, 1, 0);
    // The movement's text spans columns 1 and 2, below both Cod. and Descripción, which leaves the
    // amounts in 3 and 4 under their own headings.
    g->addWidget(m_withdrawal, 1, 1, 1, 2);
    g->addWidget(m_panelOP, 1, 3);
    g->addWidget(m_panelOI, 1, 4);
    g->addWidget(destinationCaption, 2, 0);
    g->addWidget(m_deposit, 2, 1, 1, 2);
    g->addWidget(m_panelDP, 2, 3);
    g->addWidget(m_panelDI, 2, 4);
    g->setColumnStretch(2, 1);

    auto* commentLabel = new QLabel(QStringLiteral("Comentario:"), this);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("EdtComentario"));
    m_comment->setTabChangesFocus(true);
    // Room for about four lines of text: with a font 15 pixels high the limit is 15 * 4 + 12 = 72
    // pixels.
    m_comment->setMaximumHeight(m_comment->fontMetrics().height() * 4 + 12);
    commentLabel->setBuddy(m_comment);
    auto* note = new clscomentario(this);
    note->setObjectName(QStringLiteral("clscomentario1"));
    note->setTitulo(QStringLiteral("Notas:"));
    note->setComentario(QStringLiteral("Solo se mostrarán productos que permitan transferencia de productos y no esten "
                                       "bloqueados en transacciones."));
    m_run = new botonprocesa(this);
    m_run->setObjectName(QStringLiteral("CmdAplica"));
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(cnt);
    layout->addWidget(commentLabel);
    layout->addWidget(m_comment);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(m_run);
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    // The order is built in pairs, so the second widget of one call has to be the first of the
    // next; a new control must be inserted into both neighbouring calls or the chain skips it.
    m_panel->chainTabOrder(m_info);
    setTabOrder(m_info, m_comment);
    setTabOrder(m_comment, m_run);
    setTabOrder(m_run, exit);

    connect(m_id, &QLineEdit::editingFinished, this, [this] {
        // Qt sends editingFinished on Enter and again when focus leaves, so only an id different
        // from the model's is passed on. Without the comparison, simply tabbing through the box
        // would set the member again.
        if (!m_refreshing && m_id->value() != m_model->memberId) m_model->setMemberId(m_id->value());
    });
    connect(m_panel->get<QPushButton>(QStringLiteral("cmdbusqueda")), &QPushButton::clicked, this, &DEFPCAMPRO::searchMember);
    connect(m_info, &QPushButton::clicked, this, [this] { m_info->showMember(); });
    // The model receives a row position, not a code. This holds because fillList() loads the rows
    // in the order of origins() and destinations(); sorting or filtering the combo would choose
    // the wrong instance.
    connect(m_origin, &cmbingrsql::userChanged, this, [this] { m_model->chooseOrigin(m_origin->currentIndex()); });
    connect(m_destination, &cmbingrsql::userChanged, this, [this] { m_model->chooseDestination(m_destination->currentIndex()); });
    // The signal is clicked and not toggled: Qt does not send clicked for setChecked(), so the
    // ticks painted by refresh() do not come back as user choices.
    connect(m_chkP, &QCheckBox::clicked, this, [this](bool on) { m_model->setMovePrincipal(on); });
    connect(m_chkI, &QCheckBox::clicked, this, [this](bool on) { m_model->setMoveInterest(on); });
    connect(m_capitalise, &QCheckBox::clicked, this, [this](bool on) { m_model->setCapitalise(on); });
    connect(m_incomeTax, &QCheckBox::clicked, this, [this](bool on) { m_model->setIncomeTax(on); });
    connect(m_p, &QLineEdit::editingFinished, this, [this] {
        if (!m_refreshing && m_p->value() != m_model->principal) m_model->setPrincipal(m_p->value());
    });
    connect(m_i, &QLineEdit::editingFinished, this, [this] {
        if (!m_refreshing && m_i->value() != m_model->interest) m_model->setInterest(m_i->value());
    });
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for text set by code, both from refresh() and from the
        // upper-casing below; those calls must not write to the model.
        if (m_refreshing) return;
        const QString typed = m_comment->toPlainText();
        // Cut after upper-casing, because that can lengthen the text: 250 characters with one "ß"
        // become 251, and the last one is dropped.
        const QString upper = typed.toUpper().left(250);
        if (upper != typed) {
            // Upper case while typed, the cursor kept where it was.
            const int at = std::min(int(upper.size()), m_comment->textCursor().position());
            m_refreshing = true;
            m_comment->setPlainText(upper);
            // setPlainText() puts the cursor back at the start, so without this the next letter
            // would be typed in front of the text. The position was limited to the new length:
            // after a paste of 260 characters it is at most 250.
            QTextCursor c = m_comment->textCursor();
            c.setPosition(at);
            m_comment->setTextCursor(c);
            m_refreshing = false;
        }
        m_model->comment = upper;
    });
    connect(m_run, &botonprocesa::allowedClick, this, &DEFPCAMPRO::runChange);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

DEFPCAMPRO::~DEFPCAMPRO() = default;

void DEFPCAMPRO::setServer(Server server) { m_server = std::move(server); }
void DEFPCAMPRO::setInstallation(Installation installation) { m_installation = std::move(installation); }

// The title and the callback are set before the model's init() and limpiar_todo(), so a change
// reported by either already reaches the boxes. Without setInstallation() the current installation
// is used.
bool DEFPCAMPRO::init() {
    m_model = std::make_unique<ProductChangeModel>(db(), m_installation.value_or(Installation::current()), m_server);
    m_model->title = windowTitle();
    m_model->changed = [this] { refresh(); };
    m_model->init();
    m_model->limpiar_todo();
    setFocusTo(m_id);
    return true;
}

// Reloads a combo from the model's choices and then selects by position. The selection comes last
// because it refers to the rows just loaded. Only display is shown; ccoddeducc is the value
// column.
void DEFPCAMPRO::fillList(cmbingrsql* list, const std::vector<InstanceChoice>& items, int chosen) {
    Cursor rows({QStringLiteral("display"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("ccodmoneda")});
    for (const auto& i : items) rows.append({i.display, i.product, i.number, i.currency});
    list->setRowSource(rows, {QStringLiteral("display")}, QStringLiteral("ccoddeducc"));
    list->setCurrentIndex(chosen);
}

// Copies the whole model into the boxes, never the other way. The flag stops nested calls and
// silences the edit handlers meanwhile; a new early return in the body would have to clear it, or
// the form would ignore later edits.
void DEFPCAMPRO::refresh() {
    if (m_refreshing) return;
    m_refreshing = true;
    const auto& m = *m_model;
    // While the user is in the id box its text is left alone, so a repaint does not overwrite a
    // half-typed id. With no member in the model it is emptied even then.
    if (!m_id->hasFocus() || m.memberId.isEmpty()) m_id->setValue(m.memberId);
    m_name->setValue(m.memberName);
    fillList(m_origin, m.origins(), m.originIndex());
    fillList(m_destination, m.destinations(), m.destinationIndex());
    m_oP->setValue(m.originPrincipal);
    m_oI->setValue(m.originInterest);
    m_dP->setValue(m.destinationPrincipal);
    m_dI->setValue(m.destinationInterest);
    m_chkP->setChecked(m.movePrincipal);
    m_chkP->setEnabled(m.principalEnabled);
    m_p->setValue(m.principal);
    // The amount box follows the tick itself, while principalEnabled only governs whether the tick
    // can be changed. The interest pair below works the same way.
    m_p->setEnabled(m.movePrincipal);
    m_chkI->setChecked(m.moveInterest);
    m_chkI->setEnabled(m.interestEnabled);
    m_i->setValue(m.interest);
    m_i->setEnabled(m.moveInterest);
    m_capitalise->setChecked(m.capitalise);
    m_capitalise->setEnabled(m.capitaliseEnabled);
    m_incomeTax->setChecked(m.incomeTax);
    m_incomeTax->setVisible(m.incomeTaxShown);
    m_incomeTax->setEnabled(m.incomeTaxChangeable);
    m_panel->setShown(QStringLiteral("txtnMtoCargos"), m.chargesShown);
    m_charges->setValue(m.charges);
    m_rate->setValue(m.rate);
    m_withdrawal->setText(m.withdrawalLine);
    m_withdrawal->setToolTip(m.withdrawalTip);
    m_deposit->setText(m.depositLine);
    m_deposit->setToolTip(m.depositTip);
    m_panelOP->setValue(m.panelOriginPrincipal);
    m_panelOI->setValue(m.panelOriginInterest);
    m_panelDP->setValue(m.panelDestinationPrincipal);
    m_panelDI->setValue(m.panelDestinationInterest);
    // Written only when different: setPlainText() moves the cursor to the start and drops the undo
    // history, which would otherwise happen on each repaint.
    if (m_comment->toPlainText() != m.comment) m_comment->setPlainText(m.comment);
    m_refreshing = false;
}

// Lets the user find a member in asmaestras and hands the pick to the model. searchByName() has
// three outcomes: nothing ends the search here, true starts it ordered by name, false by id.
void DEFPCAMPRO::searchMember() {
    const auto byName = m_model->searchByName();
    if (!byName) return;
    const QString word = globals().vpbc_asociado.trimmed();
    BUSQUEDAS s(this);
    s.prp_nombtabla = QStringLiteral("asmaestras");
    s.prp_tiposbusq = QStringLiteral("cidasociad,ccedulasoc,cnombrecom");
    // A single arg() replaces the three %1 marks, so the word "Asociado" gives "Identif. del
    // Asociado,Cédula del Asociado, Nombre del Asociado". The commas separate the headings, which
    // must match prp_tiposbusq and prp_anchos in number and order.
    s.prp_encabezados = QStringLiteral("Identif. del %1,Cédula del %1, Nombre del %1").arg(word);
    s.prp_anchos = QStringLiteral("120,115,260");
    s.prp_columnas = 3;
    s.prp_campollave = QStringLiteral("cidasociad");
    s.prp_titbusqueda = QStringLiteral("Buscar ") + globals().vpbc_asociados.trimmed();
    const SqlFilter f = m_model->memberSearchFilter();
    s.prp_filtrardatos = f.sql;
    s.prp_filtrarparams = f.params;
    // Positions in prp_tiposbusq counted from 1: 3 is cnombrecom and 1 is cidasociad.
    s.prp_ordeninicial = *byName ? 3 : 1;
    // Only a result of 1 counts as a pick; otherwise the model keeps its present member.
    if (s.show() != 1) return;
    m_model->pickMember(s.prp_valorllave.toString(), s.curbusqueda.value(QStringLiteral("cnombrecom")).toString());
}

// Goes from the boxes to the posted entry, with a way out at each stage: the model's checks come
// before the question, so the user is not asked about a change that would be refused, and the run
// starts only after a Yes.
void DEFPCAMPRO::runChange() {
    // A box still being typed in counts as left.
    if (m_p->hasFocus() && m_p->value() != m_model->principal) m_model->setPrincipal(m_p->value());
    if (m_i->hasFocus() && m_i->value() != m_model->interest) m_model->setInterest(m_i->value());
    if (!m_model->validar()) return;
    cmensaje.clear();
    if (!Dialogs::current().question(QStringLiteral("¿Realmente desea realizar el proceso?"), kSystem, Dialogs::YesNo,
                                     Dialogs::Yes))
        return;
    const auto result = ProductChangeRun(db(), m_server).run(m_model->request());
    if (!result.ok) {
        // The error is logged before the dialog opens, ahead of any other work on the connection.
        // The model is not reloaded, so the user's choices remain for another try.
        cmensaje = result.message;
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(cmensaje, windowTitle(), Dialogs::Icon::Information);
        return;
    }
    // comprobante() finds the voucher by these two values, so they must be stored before it is
    // called.
    ctipasient = result.entry.ctipasient;
    cnumasient = result.entry.cnumasient;
    Dialogs::current().message(result.message, windowTitle(), Dialogs::Icon::Information);
    // The result is ignored because the change is already posted, printed or not. The reload has
    // to come after it, since the voucher is read for the member still held by the model.
    comprobante();
    m_model->reloadAfterRun();
}

// Reads the rows through a new ProductChangeRun, so nothing is carried over from the posting
// except the member and the entry key. A read error is logged and not shown; both that and an
// empty voucher return false.
bool DEFPCAMPRO::comprobante() {
    QString error;
    if (!ProductChangeRun(db(), m_server).voucherRows(m_model->memberId, {ctipasient, cnumasient}, &cur_campro, &error)) {
        errorlog::record(kScreen, QStringLiteral("cur_campro"), error);
        return false;
    }
    if (cur_campro.isEmpty()) return false;
    Prints_Reportes::Options options;
    options.printAtOnce = true;
    // The report is never shown from here; the pointer only tells whether it could be created.
    const auto report =
        Prints_Reportes::create(QStringLiteral("derecampro"), kScreen, QStringLiteral("S"), cur_campro, {}, options);
    return report != nullptr;
}
