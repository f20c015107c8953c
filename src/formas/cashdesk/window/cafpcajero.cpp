/*
 * Runs the cashier window: the constructor builds the header, the lines and payment pages and the
 * five tabs, load() opens the desk and unload() gives it back. m_capture holds the receipt being
 * typed and m_desk the open desk; the helpers for header, lines, payments and drafts work on
 * these, and showHeader(), refreshLines() and applyControlStates() then paint the controls from
 * them. m_opened is set once the desk is open, and the closing steps and the reloads on activation
 * depend on it. Header and draft signals are connected at the end of load(), after the first
 * values are in the boxes.
 */
#include "cafpcajero.h"

#include "formas/cashdesk/desk/DeskBalances.h"
#include "formas/cashdesk/desk/DeskOccupation.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/capture/LinePanel.h"
#include "formas/cashdesk/capture/WindowLines.h"
#include "formas/cashdesk/drafts/DraftButtons.h"
#include "formas/cashdesk/drafts/DraftList.h"
#include "formas/cashdesk/drafts/DraftsPage.h"
#include "formas/cashdesk/daypages/DayActions.h"
#include "formas/cashdesk/daypages/DayPages.h"
#include "formas/cashdesk/discounts/DiscountUndo.h"
#include "formas/accounting/entries/EntryAnnulment.h"

#include "clases/ScreenHost.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/forms/FieldValid.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/header/HeaderRules.h"
#include "formas/cashdesk/header/HeaderSearchWindow.h"
#include "formas/cashdesk/header/MandatoryProducts.h"
#include "formas/cashdesk/header/cafpsuperv.h"
#include "formas/cashdesk/lists/DeskMemberHooks.h"
#include "formas/cashdesk/payments/CapturedReceipt.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/payments/WindowPayments.h"
#include "clases/controls/SelectOnFocus.h"
#include "services/MemberSearchOrder.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cashdesk::window;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Object names go through Latin-1 and tips through UTF-8, because the tips hold accented Spanish
// text. The widget comes back with its own type, so creation, naming and assignment fit in one
// expression.
template <class W>
W* named(W* w, const char* name, const char* tip = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    if (tip) w->setToolTip(QString::fromUtf8(tip));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr) {
    return named(new QPushButton(QString::fromUtf8(caption), parent), name, tip);
}

// Amount columns grouped with two decimals.
void amounts(CursorGrid* grid, std::initializer_list<const char*> fields) {
    for (const char* f : fields) grid->rows()->setKind(QString::fromLatin1(f), CursorTableModel::Kind::Amount);
}

// Besides being read-only the box takes no focus, so Tab and the mouse pass over a figure the
// cashier cannot change.
txtmontost* amountShown(QWidget* parent, const char* name) {
    auto* box = named(new txtmontost(parent), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The desk's member hooks, with the member's drafts loaded by the window.
class WindowMemberHooks : public cashdesk::lists::DeskMemberHooks {
public:
    // The drafts loader is handed in as a function, so the hooks can have the window reload its
    // drafts without knowing the window's class. The function holds the window's pointer and so
    // must not be called once the window is gone.
    WindowMemberHooks(Connection& c, const OpenDesk& desk, const ReceiptCapture& capture,
                      std::function<void(const QString&)> drafts)
        : DeskMemberHooks(c, desk, capture), m_drafts(std::move(drafts)) {}
    void cargar_girostransito(const QString& memberId) override { m_drafts(memberId); }

private:
    std::function<void(const QString&)> m_drafts;
};

// The program's working date rules; the computer's date serves only while that one is not valid.
QDate workingDate() {
    const GlobalState& g = globals();
    return g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
}

}  // namespace

// The building order matters. The header and all five tabs come first because WindowPayments and
// WindowLines receive pointers to their boxes and buttons, among them txtnsaldoefec from the last
// tab; made earlier, they would be given controls that do not exist yet. The desk is not open at
// this point, so nothing here may depend on what m_desk will hold after load().
cafpcajero::cafpcajero(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cafpcajero"));
    setKeepsOwnCaption(true);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    buildHeader(this, header);
    layout->addLayout(header);

    Pageframe1 = named(new QStackedWidget(this), "Pageframe1");
    Pageframe1->addWidget(buildLinesPage());
    // The entry page must be the second one of Pageframe1: applyControlStates() picks index 1
    // while a form of payment is typed and index 0 otherwise.
    m_paymentEntry = new cashdesk::payments::PaymentEntryPage(Pageframe1);
    chkProducto = m_paymentEntry->chkProducto;
    Pageframe1->addWidget(m_paymentEntry);
    layout->addWidget(Pageframe1, 1);
    // One Esc for the window: it ends the form of payment being typed, else it takes the
    // window's exit, and only while that exit is enabled (a disabled button's own shortcut
    // would still be counted by Qt and leave Esc ambiguous).
    // While a line is typed it is off, and Esc stays the line panel's.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(m_escape, &QShortcut::activated, this, [this] {
        QPushButton* entryExit = m_paymentEntry->Cmdsalirforma1;
        if (m_paymentEntry->isVisible() && entryExit->isEnabled()) entryExit->click();
        else if (Cmdsalirforma1->isEnabled()) Cmdsalirforma1->click();
    });

    Pageframe2 = named(new QTabWidget(this), "Pageframe2");
    // The order of these tabs is used by number elsewhere: 0 is where passDrafts() returns to, 1
    // and 3 load drafts in draftsPageShown(), 2 depends on m_receiptsRead, and
    // applyControlStates() matches all five with ControlStates::pages. A tab inserted or moved
    // means changing those places too.
    Pageframe2->addTab(buildPaymentsPage(), s("Formas de Pago"));
    m_memberDrafts = new cashdesk::drafts::DraftsPage(cashdesk::drafts::DraftsPage::Kind::Member, Pageframe2);
    m_allDrafts = new cashdesk::drafts::DraftsPage(cashdesk::drafts::DraftsPage::Kind::AllMembers, Pageframe2);
    Pageframe2->addTab(m_memberDrafts, s("Giros en Tránsito del Cliente"));
    Pageframe2->addTab(buildReceiptsPage(), s("Transacciones del día"));
    Pageframe2->addTab(m_allDrafts, s("Giros en tránsito pendientes"));
    Pageframe2->addTab(buildBalancesPage(), s("Saldo Actual y Cierre"));
    layout->addWidget(Pageframe2, 1);
    // The payments and the lines helper both get the address of m_lastPosting and a reference to
    // m_capture, so what one of them changes there the other sees at once.
    m_payments = std::make_unique<cashdesk::payments::WindowPayments>(
        *this, m_capture,
        cashdesk::payments::PaymentControls{m_paymentEntry, grid2, txtnmonto_total, txttotalrecibido, txttotalvuelto,
                                            txtnsaldoefec, txtDescripcion, cmdnueva_fpago, cmdborra_fpago, cmdArqueo,
                                            cmdaplitran, cmdcenvcorreo},
        &prp_modificadescuento, &m_lastPosting);
    // The grids of the receipt being captured show its records through cursors.
    refreshLines();
    m_payments->showForms();
    // The line panel sits above the lines grid, hidden until a line is entered.
    datosTrans = new cashdesk::capture::DatosTrans(this);
    // Position 0 holds the header's layout, so 1 puts the panel right below it and pushes
    // Pageframe1 down.
    layout->insertWidget(1, datosTrans);
    m_linesPage = std::make_unique<cashdesk::capture::WindowLines>(
        *this, m_capture, m_desk,
        cashdesk::capture::LineControls{datosTrans, grdTransac, Txtcidasociad, txtcnombre, txtnsigrec, txtDescripcion,
                                        txtnsaldoefec, txttotalrecibido, cmdnueva_fpago, Pageframe2},
        &m_lastPosting);
    resize(1000, 720);
    // Closing with an invoice-discount payment prepared and not applied takes it back
    // (the capture's key tells a payment whose commit landed unanswered).
    closingHooks.met_borrarpagofactura = [this] {
        JournalEntryAnnulment annulment(db(), objectName());
        cashdesk::discounts::met_borrarpagofactura(db(), session(), Installation::current(), annulment,
                                                   m_capture.applyKey);
    };
}

// Defined here, where the types owned through the unique_ptr members are complete, as deleting
// them requires.
cafpcajero::~cafpcajero() = default;

void cafpcajero::buildHeader(QWidget* parent, QGridLayout* grid) {
    lblnextrec = named(new QLabel(s("Siguiente recibo:"), parent), "lblnextrec", "Click para actualizar!");
    txtnsigrec = named(new QLineEdit(parent), "txtnsigrec");
    txtnsigrec->setMaxLength(11);
    txtnsigrec->setMaximumWidth(110);
    txtnsigrec->setAlignment(Qt::AlignRight);
    // The options are numbered from 1 in the order they are added. connectHeader() and
    // showHeader() translate those numbers: 1 deposit, 2 withdrawal, 3 exchange. Adding an option
    // in between would shift the meaning of the later ones. The first values are set before any
    // signal is connected, so they do not count as a choice.
    optTipmov = named(new optiongroupqx(parent, Qt::Horizontal), "optTipmov");
    optTipmov->addOption(s("Depósito"))->setToolTip(s("Recibo por depósito de dinero"));
    optTipmov->addOption(s("Retiro"))->setToolTip(s("Recibo por retiro de dinero"));
    optTipmov->addOption(s("Canjes"))->setToolTip(s("Recibo por canjes de documentos o monedas extranjeras"));
    optTipmov->setValue(1);
    opgTipoTran = named(new optiongroupqx(parent, Qt::Horizontal), "opgTipoTran");
    opgTipoTran->addOption(s("Productos y Créditos"));
    opgTipoTran->addOption(s("Extraordinarios"));
    opgTipoTran->addOption(s("Canje de documento"));
    opgTipoTran->setValue(1);
    lbtetiquet4 = named(new lbtetiquet(parent), "lbtetiquet4");
    Txtcidasociad = named(new QLineEdit(parent), "Txtcidasociad", "Código del asociado, del cual se realizará la transacción");
    Txtcidasociad->setMaxLength(20);
    lbtetiquet4->setBuddy(Txtcidasociad);
    cmdBuscaSocio = button(parent, "cmdBuscaSocio", "...", "Buscar asociado");
    cmdBuscaSocio->setMaximumWidth(32);
    Botoninfoaso1 = named(new botoninfoaso(parent), "Botoninfoaso1");
    // The button is given the member box itself as its source, so the box has to exist first.
    Botoninfoaso1->setPrp_nombobj(Txtcidasociad);
    Botoninfoaso1->setMaximumWidth(32);
    txtcnombre = named(new QLineEdit(parent), "txtcnombre");
    combomoneda1 = named(new cmbingrsql(parent), "combomoneda1");
    auto* currencyLabel = new lbtetiquet(s("Moneda"), parent);
    currencyLabel->setBuddy(combomoneda1);
    txtDescripcion = named(new QLineEdit(s("  "), parent), "txtDescripcion",
                           "Observaciones que se imprimirán junto al recibo. Anote aspectos importantes de la transacción. "
                           "No se deben de agregar caracteres especiales");
    txtDescripcion->setMaxLength(200);
    auto* remarksLabel = new lbtetiquet(s("Observaciones del recibo"), parent);
    remarksLabel->setBuddy(txtDescripcion);
    lbtetiquet3 = named(new lbtetiquet(s("Persona que realiza la operación"), parent), "lbtetiquet3");
    txtccedulaaut = named(new QLineEdit(parent), "txtccedulaaut");
    txtccedulaaut->setMaxLength(20);
    cmdBucaAut = button(parent, "cmdBucaAut", "...", "Buscar persona que puede realizar operaciones de un asociado");
    cmdBucaAut->setMaximumWidth(32);
    txtcnombreaut = named(new QLineEdit(parent), "txtcnombreaut");
    txtcnombreaut->setReadOnly(true);
    cmdFirma = button(parent, "cmdFirma", "Firma", "Ver firma de la persona que retira o deposita");
    Cmdsalirforma1 = named(new cmdsalirforma(parent), "Cmdsalirforma1", "Salir de la caja");

    auto* number = new QHBoxLayout;
    number->addWidget(lblnextrec);
    number->addWidget(txtnsigrec);
    grid->addLayout(number, 0, 0, 1, 2);
    grid->addWidget(optTipmov, 0, 2, 1, 2);
    grid->addWidget(opgTipoTran, 0, 4, 1, 3);
    grid->addWidget(lbtetiquet4, 1, 0);
    grid->addWidget(Txtcidasociad, 1, 1);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(cmdBuscaSocio);
    memberButtons->addWidget(Botoninfoaso1);
    grid->addLayout(memberButtons, 1, 2);
    grid->addWidget(txtcnombre, 1, 3, 1, 2);
    grid->addWidget(currencyLabel, 1, 5);
    grid->addWidget(combomoneda1, 1, 6);
    grid->addWidget(remarksLabel, 2, 0);
    grid->addWidget(txtDescripcion, 2, 1, 1, 6);
    grid->addWidget(lbtetiquet3, 3, 0);
    grid->addWidget(txtccedulaaut, 3, 1);
    grid->addWidget(cmdBucaAut, 3, 2);
    grid->addWidget(txtcnombreaut, 3, 3, 1, 2);
    grid->addWidget(cmdFirma, 3, 5);
    grid->addWidget(Cmdsalirforma1, 3, 6);
    grid->setColumnStretch(3, 1);

    // The order a cashier types the header in.
    QWidget* order[] = {txtnsigrec,    optTipmov->option(1), opgTipoTran->option(1), Txtcidasociad, cmdBuscaSocio,
                        Botoninfoaso1, txtcnombre,           combomoneda1,           txtDescripcion, txtccedulaaut,
                        cmdBucaAut,    cmdFirma};
    // Each widget is chained to the one before it, which is why the loop starts at 1: twelve
    // widgets make eleven links. The exit button is left out of the chain.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

QWidget* cafpcajero::buildLinesPage() {
    auto* page = named(new QWidget(Pageframe1), "Page1");
    auto* layout = new QVBoxLayout(page);
    grdTransac = named(new CursorGrid(page), "grdTransac", "Transacciones que se aplicarán en este recibo");
    // Field names, titles and widths are three parallel lists of eight, matched by position, so a
    // new column needs an entry in each. The field "nintereses" is not part of a captured line;
    // refreshLines() adds it to the cursor the grid shows.
    grdTransac->setColumns({s("ctipotrans"), s("cdesproduc"), s("cdocumento"), s("cdesconcep"), s("cdesmovimi"), s("nmontotran"),
                            s("amortizaci"), s("nintereses")},
                           {s("Transacción por"), s("Producto"), s("Documento"), s("Concepto"), s("Tipo de Abono"), s("Monto"),
                            s("Amortización"), s("Intereses")},
                           {110, 150, 100, 150, 110, 100, 100, 90});
    amounts(grdTransac, {"nmontotran", "amortizaci", "nintereses"});
    layout->addWidget(grdTransac);
    auto* row = new QHBoxLayout;
    cmdnueva_trans = button(page, "cmdnueva_trans", "Nueva transacción",
                            "Permite agregar nuevas transacciones. Si no se selecciona ningún asociado solo se harán "
                            "transacciones extraordinarias.");
    cmdmodi_trans = button(page, "cmdmodi_trans", "Modificar", "Modificar Transacciones");
    cmdborra_trans = button(page, "cmdborra_trans", "Eliminar", "Borrar Transacción");
    cmdgirocred = button(page, "cmdgirocred", "Ver créditos",
                         "Muestra la pantalla para realizar transacciones de créditos, con todos los detalles, tambien "
                         "puede generar giros en tránsito");
    cmdgiroprod = button(page, "cmdgiroprod", "Ver productos",
                         "Muestra la pantalla para realizar transacciones de productos, con todos los detalles, tambien "
                         "puede generar giros en tránsito");
    for (QPushButton* b : {cmdnueva_trans, cmdmodi_trans, cmdborra_trans, cmdgirocred, cmdgiroprod}) row->addWidget(b);
    row->addStretch();
    auto* lines = new lbtetiquet(s("Trans x recibo"), page);
    txtnlineasxrecibo = named(new QLineEdit(page), "txtnlineasxrecibo",
                              "Máximo número de transacciones que puede realizar en un solo recibo");
    txtnlineasxrecibo->setReadOnly(true);
    txtnlineasxrecibo->setFocusPolicy(Qt::NoFocus);
    txtnlineasxrecibo->setMaximumWidth(50);
    lines->setBuddy(txtnlineasxrecibo);
    auto* totalLabel = new lbtetiquet(s("Total transacción"), page);
    txtnmonto_total = amountShown(page, "txtnmonto_total");
    txtnmonto_total->setToolTip(s("Monto total de todas las transacciones del recibo"));
    totalLabel->setBuddy(txtnmonto_total);
    row->addWidget(lines);
    row->addWidget(txtnlineasxrecibo);
    row->addWidget(totalLabel);
    row->addWidget(txtnmonto_total);
    layout->addLayout(row);
    return page;
}

QWidget* cafpcajero::buildPaymentsPage() {
    auto* page = named(new QWidget(Pageframe2), "Page1");
    auto* layout = new QVBoxLayout(page);
    grid2 = named(new CursorGrid(page), "grid2");
    grid2->setColumns({s("cdesformpa"), s("cdocumento"), s("cdescripci"), s("cnombbanca"), s("nmontoreci"), s("nmontoapli")},
                      {s("Forma Pago"), s("# Documento"), s("Descripción"), s("Banco"), s("Monto Recibido"), s("Monto a Aplicar")},
                      {150, 120, 220, 160, 120, 120});
    amounts(grid2, {"nmontoreci", "nmontoapli"});
    layout->addWidget(grid2);
    auto* row = new QHBoxLayout;
    grid2->setToolTip(s("Formas en que se paga la transacción"));
    // Switching off the edit triggers keeps a double click or a key press from changing a captured
    // form of payment in the grid.
    grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdnueva_fpago = button(page, "cmdnueva_fpago", "Nueva forma de pago", "Nueva forma de pago");
    cmdborra_fpago = button(page, "cmdborra_fpago", "Eliminar", "Borrar forma de pago seleccionada");
    cmdArqueo = button(page, "cmdArqueo", "Arqueo", "Permite registrar el arqueo de cajas o hacer desgloce de monedas.");
    cmdaplitran = button(page, "cmdaplitran", "Aplicar transacción", "Aplicar Transacción e Imprimir Recibo");
    cmdcenvcorreo = button(page, "cmdcenvcorreo", "&Email", "Seleccione para cambiar el correo destinatario del comprobante de pago");
    // The e-mail button starts hidden; passDrafts() shows or hides it after drafts have been
    // passed, by what emailShown() answers.
    cmdcenvcorreo->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdnueva_fpago, cmdborra_fpago, cmdArqueo}) row->addWidget(w);
    row->addStretch();
    auto* received = new lbtetiquet(s("Total recibido"), page);
    txttotalrecibido = amountShown(page, "txttotalrecibido");
    txttotalrecibido->setToolTip(s("Total de dinero recibido, en documentos y en efectivo"));
    received->setBuddy(txttotalrecibido);
    auto* change = new lbtetiquet(s("Vuelto / Faltante"), page);
    txttotalvuelto = amountShown(page, "txttotalvuelto");
    txttotalvuelto->setToolTip(s("Total de dinero en efectivo que se debe devolver"));
    change->setBuddy(txttotalvuelto);
    for (QWidget* w : std::initializer_list<QWidget*>{received, txttotalrecibido, change, txttotalvuelto, cmdaplitran, cmdcenvcorreo})
        row->addWidget(w);
    layout->addLayout(row);
    return page;
}

QWidget* cafpcajero::buildReceiptsPage() {
    m_receiptsPage = new cashdesk::daypages::DayReceiptsPage(Pageframe2, globals().vpbc_asociado);
    return m_receiptsPage;
}

QWidget* cafpcajero::buildBalancesPage() {
    // The page keeps working on the address of m_desk.cur_saldos. load() later moves the opened
    // desk into the same m_desk object, so the address stays good and only the contents change.
    m_balancesPage = new cashdesk::daypages::DeskBalancesPage(Pageframe2, &m_desk.cur_saldos);
    // Both balance boxes belong to the page and are only borrowed here. showBalance() writes them,
    // and txtnsaldoefec also serves as the desk's cash for the payments, the lines and the passing
    // of drafts.
    txtnsaldoefec = m_balancesPage->cashBox();
    txtnsaldoc = m_balancesPage->documentsBox();
    return m_balancesPage;
}

// The day's pages run on the open desk: the lines of a receipt and the lists are read
// by DeskBalances, the reprint and the six buttons by DayActions.
void cafpcajero::connectDayPages() {
    cashdesk::daypages::DayWindow w;
    // The desk, its name and the cashier are copied, so this can only run after load() has filled
    // m_desk. The currency and the closed state are functions instead, asked again at each use
    // because they change while the window is open.
    w.codcaja = m_desk.codcaja;
    w.caja = m_desk.caja;
    w.codcajero = m_desk.codcajero;
    w.installation = Installation::current();
    w.window = this;
    w.currency = [this] { return currency(); };
    w.cerrada = [this] { return cerrada(); };
    w.open = [this](const QString& screen, const QString& caption, const QStringList& args) {
        QWidget* opened = ScreenHost::instance().openOrSay(screen, caption, args, this);
        // When a screen opened from the day's pages goes away, the desk may have been closed in
        // it, so the state is looked up again at that moment.
        if (opened) connect(opened, &QObject::destroyed, this, [this] { showClosedWhenClosed(); });
    };
    m_dayActions = std::make_unique<cashdesk::daypages::DayActions>(db(), w);
    m_receiptsPage->refresh = [this] { cargar_transacciones(); };
    // The page is usable only while its receipts and their lines can be read.
    m_receiptsPage->readLines = [this](const QString& number, Cursor* lines) {
        // A failed read of the lines switches the receipts page off. If it is off already there is
        // nothing to repaint; a later cargar_transacciones() that succeeds turns it on again.
        if (m_balances->cargar_detalle_transaccion(number, lines) || !m_receiptsRead) return;
        m_receiptsRead = false;
        applyControlStates();
    };
    m_receiptsPage->reprint = [this](const QString& number, const QString& member) {
        // vlcc_nota goes in by address and imprimir_recibo() copies it into the print context, so
        // what reprint() writes there before it calls back is what gets printed.
        m_dayActions->reprint(number, member, &vlcc_nota,
                              [this](const QString& n, const QString& m) { imprimir_recibo(n, m, true); });
    };
    m_balancesPage->refreshDocuments = [this] { cargar_documentos(); };
    m_balancesPage->pressed = [this](const QString& name) {
        // The closing is taken apart from the other buttons because it needs the figures on
        // screen. They are copied at the moment of the press, and the earlier counts are dropped
        // first, so closingRequest() carries only those recorded from this press on.
        if (name != u"cmdCierre") return m_dayActions->press(name);
        const cashdesk::daypages::ClosingValues shown{txtnsaldoefec->value(), txtnsaldoc->value(), txtnmonto_total->value()};
        m_counted.clear();
        m_dayActions->cierre(shown, m_desk.switches.prp_carqueacaj, &prp_arqueada, [this] { runCashCount(); });
    };
    m_balancesPage->button(QStringLiteral("cmdRecDep"))->setEnabled(m_desk.switches.cajaseca);
}

// The cash count of the forms-of-payment page, as the closing runs it: this window hidden
// while the modal count form is up (it sets prp_arqueada when the cashier records a
// count), shown again when the form closes. The window is not the form's caller: the
// form is the window's child, and a caller is disabled while its screen is open, which
// would leave the count form disabled too.
void cafpcajero::runCashCount() {
    QPointer<QWidget> count =
        ScreenHost::instance().openOrSay(QStringLiteral("frmdesgmoneda"), s("Arqueo de caja"), {}, nullptr);
    if (!count) return;
    count->setWindowModality(Qt::ApplicationModal);
    hide();
    QEventLoop wait;
    // The form's destruction is what ends the wait, so the connection must stand before the loop
    // starts. The pointer is a QPointer and is tested again: if the form went away meanwhile, the
    // signal has already passed and the loop would never end.
    connect(count, &QObject::destroyed, &wait, &QEventLoop::quit);
    if (count) wait.exec();
    show();
    activateWindow();
}

// Counts are kept per currency, and a second count of the same currency replaces the first: 500
// and then 480 leave 480, not 980.
void cafpcajero::countRecorded(const QString& currency, const Decimal& total) {
    prp_arqueada = true;
    m_counted[currency] = total;
}

// Gathers what the closing needs as a copy, so later changes in the window do not reach a request
// already made. The figures shown come from m_dayActions, which keeps them from the press of the
// closing button; before the day's pages are connected they stay at their initial values.
cashdesk::closing::ClosingRequest cafpcajero::closingRequest() const {
    cashdesk::closing::ClosingRequest r;
    r.codcaja = m_desk.codcaja;
    r.caja = m_desk.caja;
    r.user = globals().vpbc_codusuario;
    r.today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    r.installation = Installation::current();
    if (m_dayActions) r.shown = m_dayActions->closingValues();
    r.linesInCapture = int(m_capture.cur_catransacc.size());
    r.countRequired = m_desk.switches.prp_carqueacaj;
    r.counted = m_counted;
    return r;
}

void cafpcajero::showClosedWhenClosed() {
    // cerrada() is asked last, after the two tests that only look at members. Once the state is
    // ClosedToday the method returns early, so the reload below happens a single time.
    if (!m_opened || m_desk.state == DeskState::ClosedToday || !cerrada()) return;
    // The state must change before applyControlStates(), which reads it to hide the apply,
    // new-line and new-payment buttons and to disable the drafts and receipts tabs.
    m_desk.state = DeskState::ClosedToday;
    cargar_saldos();
    applyControlStates();
}

void cafpcajero::imprimir_recibo(const QString& number, const QString& payer, bool reprint,
                                 const std::optional<QString>& advanceCharge) {
    cashdesk::daypages::PrintContext context;
    context.installation = Installation::current();
    context.desk = m_desk.codcaja;
    context.clientName = txtcnombre->text();
    context.screen = objectName();
    context.prp_penalizacobro = m_desk.switches.prp_penalizacobro;
    context.vlcc_planillas = m_desk.values.vlcc_planillas;
    context.vlcc_nota = vlcc_nota;
    // The finished call is kept in m_lastReceiptCall, and its projections note goes back to the
    // window's values before printing starts.
    m_lastReceiptCall = cashdesk::daypages::receiptPrintCall(context, number, payer, reprint, advanceCharge);
    m_desk.values.vlcc_mensplani = m_lastReceiptCall.projectionsNote;
    cashdesk::daypages::recibocaja(db()).print(m_lastReceiptCall, this);
}

std::function<void(const QString&, const QString&, bool, const QString&)> cafpcajero::receiptPrinter() {
    // The advance text reaches imprimir_recibo() as a filled optional even when it is empty,
    // unlike the reprint from the day's page, which leaves that argument out. The function holds
    // the window's pointer, so it may not be used after the window is gone.
    return [this](const QString& number, const QString& payer, bool reprint, const QString& advance) {
        imprimir_recibo(number, payer, reprint, advance);
    };
}

QString cafpcajero::currency() const { return combomoneda1->value().toString().trimmed(); }

// Opens the desk named by the four arguments and fills the window from it. A false return means
// the window did not get its desk; m_opened is then still false, so unload() will not try to free
// one. The message is shown only when there is a text.
bool cafpcajero::load() {
    const QStringList& a = arguments();
    if (a.size() < 4) return false;
    const GlobalState& g = globals();
    const QDate today = g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
    OpeningResult r = DeskOpening(db(), Installation::current(), today, g.vpbc_codusuario).open(a[0], a[1], a[2], a[3]);
    if (!r.opened) {
        if (!r.message.text.isEmpty()) Dialogs::current().message(r.message.text, r.message.title, r.message.icon);
        return false;
    }
    m_desk = std::move(r.desk);
    m_opened = true;
    // The balances reader copies the desk's code, so it is made only after the desk has been moved
    // in. Until then m_balances is null, which cargar_saldos(), cargar_documentos() and cerrada()
    // test for.
    m_balances = std::make_unique<DeskBalances>(db(), m_desk.codcaja, g.vpbc_codusuario, today);
    setWindowTitle(m_desk.caja);
    lbtetiquet4->setText(s("Identificación del ") + g.vpbc_asociado);

    const DeskSwitches& w = m_desk.switches;
    txtnsigrec->setText(m_desk.receiptNumberText);
    txtnsigrec->setEnabled(m_desk.receiptNumberEditable);
    opgTipoTran->setOptionEnabled(2, w.extraordinaryAllowed);
    opgTipoTran->option(3)->setVisible(w.exchangeShown);
    txtnlineasxrecibo->setText(QString::number(m_desk.linesPerReceipt));
    cmdgirocred->setVisible(m_desk.seesCredits);
    cmdgiroprod->setVisible(m_desk.seesProducts);
    chkProducto->setVisible(w.sendChangeToProduct);
    // The list is filled before the value is set, since a value can only be selected among rows
    // that exist. Both happen before connectHeader(), so the opening currency does not run the
    // rules for a changed currency.
    combomoneda1->setRowSource(m_desk.cur_monedas, {s("cdescmoned")}, s("ccodmoneda"));
    combomoneda1->setValue(Value(m_desk.windowCurrency));
    combomoneda1->setEnabled(m_desk.currencyListEnabled);
    // The controls of the authorised person start hidden; from connectHeader() on, showHeader()
    // shows them as the header's state says.
    lbtetiquet3->hide();
    txtccedulaaut->hide();
    cmdBucaAut->hide();
    txtcnombreaut->hide();
    m_balancesPage->showBalances();
    connectDayPages();

    for (const Notice& n : m_desk.notices) Dialogs::current().message(n.text, n.title, n.icon);
    showBalance();
    cargar_transacciones();
    cargar_documentos();
    applyControlStates();
    // The header is connected after the first reads, so its starting state is taken from boxes
    // already filled. connectHeader() also creates m_header, which the drafts' callbacks use, so
    // it goes before connectDrafts().
    connectHeader();
    connectDrafts();
    m_payments->connectPaymentEntry();
    return true;
}

void cafpcajero::unload() {
    // The e-mails still queued are given a short while and then stopped, each outcome
    // recorded, before the desk is freed.
    if (m_mailQueue) {
        m_mailQueue->close();
        m_mailQueue.reset();
    }
    // Closing the window frees the desk and releases what the window held.
    if (m_opened) closeCashierWindow(db(), m_desk, Installation::current(), closingHooks);
    m_opened = false;
}

// Only decides whether the window may close; giving back the desk is left to unload(). A refused
// exit is ignored without a question, and the question has No as its default, so an accidental
// Enter keeps the receipt.
void cafpcajero::closeEvent(QCloseEvent* e) {
    // Leaving the program closes every screen after the program's own question.
    if (m_opened && !ScreenHost::instance().closingAll()) {
        const Leaving leaving = leavingWith(m_capture);
        if (leaving == Leaving::Refused ||
            (leaving == Leaving::Ask && !Dialogs::current().question(unappliedReceiptQuestion(), leavingTitle(),
                                                                     Dialogs::YesNo, Dialogs::No))) {
            e->ignore();
            return;
        }
    }
    frmsimplenor::closeEvent(e);
}

// The queue is made at first use and stays the window's own. The pointer returned is good until
// unload() closes and drops the queue, so callers should ask for it each time instead of keeping
// it.
office::MailQueue* cafpcajero::mailQueue() {
    if (!m_mailQueue) {
        m_mailQueue = std::make_unique<office::MailQueue>();
        // An outcome is recorded only outside a transaction, which could still roll it back.
        m_mailQueue->holdWhile([] { return ::db().inTransaction(); });
    }
    return m_mailQueue.get();
}

bool cafpcajero::event(QEvent* e) {
    // Each activation: the drafts in transit for no member, the balances with the one
    // shown for the window's currency, then the documents still to deposit. Every
    // member's drafts are reloaded only while no member is chosen: a chosen member's list
    // stays the one its page shows and passes.
    if (e->type() == QEvent::WindowActivate && m_opened) {
        // The hooks are tested because m_opened is set early in load(), while connectHeader()
        // creates them at its end; a notice shown in between can give the window an activation
        // before they exist.
        if (m_capture.header.memberId.trimmed().isEmpty() && m_capture.hooks) m_capture.hooks->cargar_girostransito(QString());
        cargar_saldos();
        cargar_documentos();
    }
    return frmsimplenor::event(e);
}

void cafpcajero::cargar_saldos() {
    if (!m_balances) return;
    m_balances->cargar_saldos(&m_desk.cur_saldos);
    // The page reads m_desk.cur_saldos through the address it was given, so it only has to be told
    // to paint again; showBalance() then picks the row of the current currency from the same
    // cursor.
    m_balancesPage->showBalances();
    showBalance();
}

// Needs m_balances to exist: load() creates it first and cargar_saldos() tests it. If the balance
// cannot be worked out, the boxes keep their last figures and colour.
void cafpcajero::showBalance() {
    const auto shown = m_balances->calcular_saldo(m_desk.cur_saldos, currency(), Installation::current().isClient({"0020"}));
    if (!shown.ok) return;
    txtnsaldoefec->setValue(shown.cash);
    txtnsaldoc->setValue(shown.documents);
    QString colour;
    switch (shown.colour) {
    case DeskBalances::CashColour::Red: colour = s("red"); break;
    case DeskBalances::CashColour::DarkBlue: colour = s("#00008b"); break;
    case DeskBalances::CashColour::Cyan: colour = s("cyan"); break;
    case DeskBalances::CashColour::Plain: break;
    }
    // An empty style sheet takes the box back to its normal look, so a warning colour does not
    // stay after the balance has become plain again.
    txtnsaldoefec->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("background-color: %1; color: white;").arg(colour));
}

void cafpcajero::cargar_transacciones() {
    // The page of the day's receipts is usable exactly when they could be read.
    m_receiptsRead = m_balances->cargar_transacciones(currency(), &m_receiptsPage->receipts());
    // The states are applied before the early return, so a failed read also disables the tab
    // instead of leaving the former list in use.
    applyControlStates();
    if (!m_receiptsRead) return;
    m_receiptsPage->showReceipts();
}

void cafpcajero::cargar_documentos() {
    if (!m_balances || !m_balances->cargar_documentos(currency(), &m_balancesPage->documents())) return;
    // The capture and the page get the same documents. After a failed read neither is touched, and
    // both keep the former list.
    m_capture.setDocuments(m_balancesPage->documents());
    m_balancesPage->showDocuments();
}

// Answers for the currency chosen in the window, and says not closed while there is no balances
// reader yet.
bool cafpcajero::cerrada() { return m_balances && m_balances->cerrada(currency()); }

// Paints the answer of controlStates() on the controls; it decides almost nothing itself and can
// be called as often as needed. It has to run after each change to the capture, the desk's state
// or the member box, or buttons stay usable for a receipt that no longer allows them.
void cafpcajero::applyControlStates() {
    DeskFacts facts;
    facts.state = m_desk.state;
    facts.linesPerReceipt = m_desk.linesPerReceipt;
    facts.seesCredits = m_desk.seesCredits;
    facts.seesProducts = m_desk.seesProducts;
    // Whether a member is chosen is read from the box, not from the header's state, so
    // showHeader() must have run before, as headerChanged() sees to.
    facts.memberChosen = !Txtcidasociad->text().trimmed().isEmpty();
    const ControlStates st = controlStates(facts, m_capture);
    cmdaplitran->setVisible(st.applyVisible);
    cmdaplitran->setEnabled(st.apply);
    cmdnueva_trans->setVisible(st.newLineVisible);
    cmdnueva_trans->setEnabled(st.newLine);
    cmdnueva_fpago->setVisible(st.newPaymentVisible);
    cmdnueva_fpago->setEnabled(st.newPayment);
    cmdmodi_trans->setVisible(st.modifyLineVisible);
    cmdmodi_trans->setEnabled(st.modifyLine);
    cmdborra_trans->setEnabled(st.deleteLine);
    cmdborra_fpago->setEnabled(st.paymentsFrame && m_capture.header.paymentButtonsEnabled);
    grdTransac->setEnabled(st.linesGrid);
    cmdgirocred->setVisible(st.seeCreditsVisible);
    cmdgirocred->setEnabled(st.seeCredits);
    cmdgiroprod->setVisible(st.seeProductsVisible);
    cmdgiroprod->setEnabled(st.seeProducts);
    for (QWidget* h : std::initializer_list<QWidget*>{Txtcidasociad, cmdBuscaSocio, combomoneda1, optTipmov, opgTipoTran,
                                                      txtccedulaaut, cmdBucaAut})
        h->setEnabled(st.header && (h != combomoneda1 || m_desk.currencyListEnabled));
    txtDescripcion->setEnabled(st.remarks);
    Cmdsalirforma1->setEnabled(st.exit);
    // Typing a form of payment disables the exit but leaves Esc on, to end that entry. Typing a
    // line disables the exit with no payment being captured, so both terms are false and Esc goes
    // to the line panel.
    m_escape->setEnabled(st.exit || st.paymentCapture);
    Pageframe2->setEnabled(st.paymentsFrame);
    // The receipts tab, index 2, needs its own successful read besides the general rule.
    for (int i = 0; i < 5; ++i) Pageframe2->widget(i)->setEnabled(st.pages[i] && (i != 2 || m_receiptsRead));
    Pageframe1->setCurrentIndex(st.paymentCapture ? 1 : 0);
    m_payments->showPaymentTotals();
}

// The header: each event goes to the header's rules, and the controls then show the
// header's state. What the rules change by code is shown under m_showingHeader, so it is
// not taken for the cashier's own choice.
void cafpcajero::connectHeader() {
    // Builds the rules and their context, sets the header's first state and connects the controls.
    // The rules read m_capture.header and not the boxes, so each handler copies its box into the
    // header before it calls them, and then calls headerChanged() to show what the rules made of
    // it.
    const GlobalState& g = globals();
    cashdesk::HeaderContext context;
    context.installation = Installation::current();
    context.user = g.vpbc_codusuario;
    context.memberWord = g.vpbc_asociado;
    context.memberWords = g.vpbc_asociados;
    context.today = g.vpbdfechahoy.isValid() ? g.vpbdfechahoy : QDate::currentDate();
    context.linesPerReceipt = m_desk.linesPerReceipt;
    cashdesk::HeaderActions actions;
    actions.closed = [this] { return cerrada(); };
    actions.openExchanges = [this] {
        ScreenHost::instance().openOrSay(QStringLiteral("cafpcanjes"), s("Canje de documento"),
                                         {m_desk.codcaja, m_desk.codcajero}, this);
    };
    // The currency passed in is not used: the three reads ask currency(), which takes it from the
    // list, so the list must already show the new currency when this runs.
    actions.reloadCurrency = [this](const QString&) {
        showBalance();
        cargar_transacciones();
        cargar_documentos();
    };
    // The hooks live in the capture, so code that only knows the capture, as well as event(), can
    // reach the window's loading of drafts.
    m_capture.hooks = std::make_shared<WindowMemberHooks>(db(), m_desk, m_capture,
                                                          [this](const QString& id) { cargar_girostransito(id); });
    m_header = std::make_unique<cashdesk::HeaderRules>(db(), m_capture, context, actions);
    cashdesk::HeaderState& h = m_capture.header;
    // The first state is taken from the boxes load() has just filled; without it the showHeader()
    // below would overwrite the receipt number with an empty text.
    h.receiptNumber = txtnsigrec->text();
    h.currency = h.paymentCurrency = currency();
    h.idLabel = m_header->memberLabel();
    showHeader();

    installValid(Txtcidasociad, [this] {
        m_capture.header.memberId = Txtcidasociad->text();
        m_header->validateMember();
        headerChanged(true);
        return true;
    });
    installValid(txtnsigrec, [this] {
        m_capture.header.receiptNumber = txtnsigrec->text();
        // The result is passed on, but the header is repainted in either case, so a number changed
        // by the rule shows up also when it is refused.
        const bool ok = m_header->validateReceiptNumber();
        headerChanged(ok);
        return ok;
    });
    // textEdited comes only from the user's typing, not from setText(), so showHeader() needs no
    // guard for these two boxes.
    connect(txtcnombre, &QLineEdit::textEdited, this, [this](const QString& t) { m_capture.header.clientName = t; });
    connect(txtccedulaaut, &QLineEdit::textEdited, this, [this](const QString& t) { m_capture.header.authorisedId = t; });
    connect(cmdBuscaSocio, &QPushButton::clicked, this, [this] {
        // The search gives an empty optional when no one was picked, and then the header stays as
        // it was.
        if (auto id = cashdesk::pickInHeaderSearch(this, m_header->memberSearch(), fun_tipordbusq())) {
            m_header->memberPicked(*id);
            headerChanged(true);
        }
    });
    connect(optTipmov, &optiongroupqx::userChanged, this, [this] {
        if (m_showingHeader) return;
        const int v = optTipmov->value();
        const MovementKind kind = v == 2 ? MovementKind::Withdrawal : v == 3 ? MovementKind::Exchange : MovementKind::Deposit;
        headerChanged(m_header->movementChanged(kind));
    });
    connect(opgTipoTran, &optiongroupqx::userChanged, this, [this] {
        if (m_showingHeader) return;
        // The cast relies on the option numbers being the values of TransactionKind; showHeader()
        // casts the other way, so both break together if either order changes.
        headerChanged(m_header->transactionKindChanged(cashdesk::TransactionKind(opgTipoTran->value())));
    });
    connect(combomoneda1, &QComboBox::currentIndexChanged, this, [this] {
        // currentIndexChanged also fires when code sets the list, as showHeader() does, and
        // without this guard the rules would run again for their own change.
        if (m_showingHeader) return;
        m_header->currencyChanged(currency());
        headerChanged(true);
    });
    connect(cmdBucaAut, &QPushButton::clicked, this, [this] {
        if (!m_header->authorisedSearchAllowed()) return;
        if (auto id = cashdesk::pickInHeaderSearch(this, m_header->authorisedSearch())) {
            m_header->authorisedPicked(*id);
            headerChanged(true);
        }
    });
    connect(cmdFirma, &QPushButton::clicked, this, [this] {
        const QStringList args = m_header->signatureArguments();
        // No arguments means there is no signature to show, and nothing is opened.
        if (!args.isEmpty()) ScreenHost::instance().open(QStringLiteral("cafpfirmas"), args, this);
    });
    connect(cmdnueva_trans, &QPushButton::clicked, this, &cafpcajero::cmdnueva_trans_click);
    connect(cmdmodi_trans, &QPushButton::clicked, this, &cafpcajero::cmdmodi_trans_click);
    connect(cmdborra_trans, &QPushButton::clicked, this, &cafpcajero::cmdborra_trans_click);
    connect(cmdgirocred, &QPushButton::clicked, this, &cafpcajero::cmdGiroCred_click);
    connect(cmdgiroprod, &QPushButton::clicked, this, &cafpcajero::cmdGiroProd_click);
    lblnextrec->installEventFilter(this);
    Txtcidasociad->installEventFilter(this);
}

// With no member chosen there is nothing to check and the answer is true. Otherwise
// MandatoryProducts decides, and it is given a way to ask for a supervisor's authorisation, tied
// to this cashier and this member.
bool cafpcajero::met_obligatorios() {
    const QString member = m_capture.header.memberId.trimmed();
    if (member.isEmpty()) return true;
    cashdesk::MandatoryProducts check(db(), m_capture, [this, member] {
        return cafpsuperv::authorise(this, m_desk.codcajero, member);
    });
    return check.met_obligatorios(member, cashdesk::considera_planitran(db(), m_capture.header.cinstuasoc));
}

bool cafpcajero::eventFilter(QObject* watched, QEvent* e) {
    // The member id is selected on entry, so the next id typed replaces it.
    if (watched == Txtcidasociad && e->type() == QEvent::FocusIn)
        selectAllOnFocus(Txtcidasociad, static_cast<QFocusEvent*>(e));
    // A label has no click signal, so the mouse release over it is caught here. This event is used
    // up, and the label then shows the number read afresh.
    if (watched == lblnextrec && e->type() == QEvent::MouseButtonRelease && m_balances) {
        lblnextrec->setText(DeskBalances::nextReceiptLabel(m_balances->get_refrescarecibo()));
        return true;
    }
    return frmsimplenor::eventFilter(watched, e);
}

// The argument is not used: whether the rule accepted or refused, the controls are painted from
// the state, which puts a refused choice back to what the capture still holds. The header goes
// first because applyControlStates() reads the member box.
void cafpcajero::headerChanged(bool) {
    showHeader();
    applyControlStates();
}

// The grid shows a copy of the captured lines, not the lines themselves, so this must be called
// after each change to cur_catransacc or the grid goes on showing the old ones. The cursor is a
// member because the grid is given its address.
void cafpcajero::refreshLines() {
    m_lines = toCursor(transactionLineColumns(), m_capture.cur_catransacc);
    // "Intereses": the current interest and the current interest in arrears.
    m_lines.addColumn(QStringLiteral("nintereses"));
    for (int i = 0; i < m_lines.rowCount(); ++i) {
        const auto& line = m_capture.cur_catransacc[size_t(i)];
        // With interest of 12.50 and interest in arrears of 1.25 the column shows 13.75; the two
        // amounts stay separate in the captured line.
        m_lines.replace(i, QStringLiteral("nintereses"), Value(line.intereses + line.intcorrmor));
    }
    grdTransac->setSource(&m_lines);
}

void cafpcajero::showHeader() {
    const cashdesk::HeaderState& h = m_capture.header;
    m_showingHeader = true;
    txtnsigrec->setText(h.receiptNumber);
    const int movement = m_capture.movement == MovementKind::Withdrawal ? 2 : m_capture.movement == MovementKind::Exchange ? 3 : 1;
    optTipmov->setValue(movement);
    opgTipoTran->setValue(int(h.kind));
    lbtetiquet4->setText(h.idLabel);
    Txtcidasociad->setText(h.memberId);
    txtcnombre->setText(h.clientName);
    txtcnombre->setReadOnly(h.clientNameLocked);
    // The list is touched only when the state names a currency other than the one shown, so an
    // empty one does not clear the cashier's selection.
    if (!h.currency.isEmpty() && currency() != h.currency) combomoneda1->setValue(Value(h.currency));
    lbtetiquet3->setVisible(h.authorisedLabelShown);
    cmdBucaAut->setVisible(h.authorisedSearchShown);
    txtccedulaaut->setVisible(h.authorisedBoxesShown);
    txtcnombreaut->setVisible(h.authorisedBoxesShown);
    txtccedulaaut->setText(h.authorisedId);
    txtcnombreaut->setText(h.authorisedName);
    cmdBuscaSocio->setVisible(h.memberSearchShown);
    m_showingHeader = false;
}

// The drafts pages: the member's page locks the header and the line buttons while it is
// shown (cargando_giros) and loads the member's drafts; the all-members page loads every
// member's, its marks open only while no member is chosen.
void cafpcajero::connectDrafts() {
    connect(Pageframe2, &QTabWidget::currentChanged, this, [this](int index) { draftsPageShown(index); });
    connect(m_memberDrafts, &cashdesk::drafts::DraftsPage::refreshClicked, this,
            [this] { cargar_girostransito(Txtcidasociad->text()); });
    connect(m_allDrafts, &cashdesk::drafts::DraftsPage::refreshClicked, this, [this] { format_gridtodosgiros(); });
    connect(m_memberDrafts, &cashdesk::drafts::DraftsPage::passClicked, this, [this] { passDrafts(false); });
    connect(m_allDrafts, &cashdesk::drafts::DraftsPage::passClicked, this, [this] { passDrafts(true); });
}

void cafpcajero::draftsPageShown(int index) {
    // The page being left is remembered because the signal tells only the new one. Going from tab
    // 1 to tab 3 gives left 1 and index 3: the lock of the member's page is lifted and then the
    // drafts of all members are loaded.
    const int left = m_shownPage;
    m_shownPage = index;
    if (index == 1) {
        // The flag is set before applyControlStates(), which through it disables the header and
        // the line buttons while drafts are being marked.
        m_capture.cargando_giros = true;
        m_memberDrafts->markAllBox()->setChecked(false);
        cargar_girostransito(Txtcidasociad->text());
        applyControlStates();
    } else if (left == 1) {
        m_capture.cargando_giros = false;
        applyControlStates();
    }
    if (index == 3) format_gridtodosgiros();
}

// Loads the drafts in transit into the capture. With an empty id, as on activation with no member,
// the list is read but the member's page is not repainted.
void cafpcajero::cargar_girostransito(const QString& memberId) {
    if (!m_opened) return;
    // Painting is held back while the rows are replaced, to avoid flicker. There must be no return
    // before the matching call below, or the window would stay frozen.
    setUpdatesEnabled(false);
    cashdesk::drafts::DraftList list(db(), {m_desk.codcaja, currency(), globals().vpbc_codusuario, workingDate(),
                                            Installation::current()});
    list.cargar_girostransito(memberId, &m_capture.cur_girotran);
    if (!memberId.trimmed().isEmpty()) m_memberDrafts->showRows(&m_capture.cur_girotran);
    setUpdatesEnabled(true);
}

void cafpcajero::format_gridtodosgiros() {
    if (!m_opened) return;
    setUpdatesEnabled(false);
    cashdesk::drafts::DraftList list(db(), {m_desk.codcaja, currency(), globals().vpbc_codusuario, workingDate(),
                                            Installation::current()});
    list.format_gridtodosgiros(&m_capture.cur_todosgirotran);
    // The second argument opens the marks, and it is true only while the member box is empty.
    m_allDrafts->showRows(&m_capture.cur_todosgirotran, Txtcidasociad->text().trimmed().isEmpty());
    setUpdatesEnabled(true);
}

// Gives the drafts code its view of the window as a set of functions and then runs the button of
// the page pressed. They all hold the window's pointer, and the object that owns them lives only
// as long as this call.
void cafpcajero::passDrafts(bool allMembers) {
    cashdesk::drafts::DraftWindow w;
    w.closed = [this] { return cerrada(); };
    w.setMovement = [this](MovementKind kind) { headerChanged(m_header->movementChanged(kind)); };
    w.takeMember = [this](const QString& id) {
        Txtcidasociad->setText(id);
        // The id goes into the header's state before validation, since the rules read it from
        // there, just as when the cashier leaves the member box.
        m_capture.header.memberId = id;
        m_header->validateMember();
        headerChanged(true);
    };
    w.permite_nueva_transaccion = [this] {
        // With a limit of 8, the eighth line is still allowed while 7 are captured; with 8
        // captured the message appears and the answer is false.
        if (qint64(m_capture.cur_catransacc.size()) < m_desk.linesPerReceipt) return true;
        Dialogs::current().message(cashdesk::capture::LinePanel::linesLimitMessage(m_desk.linesPerReceipt),
                                   s("Mensaje del sistema"), Dialogs::Icon::Information);
        return false;
    };
    // The context is a function so that it is built when asked for: setMovement and takeMember may
    // have changed the movement and the member since the button was pressed.
    w.context = [this] {
        cashdesk::drafts::PassContext c;
        c.movement = m_capture.movement;
        c.linesPerReceipt = m_desk.linesPerReceipt;
        c.deskCash = txtnsaldoefec->value();
        c.prp_cenvcorreo = m_desk.switches.prp_cenvcorreo;
        c.memberId = m_capture.header.memberId;
        c.observaciones = txtDescripcion->text();
        c.workingDate = workingDate();
        c.installation = Installation::current();
        return c;
    };
    // The passed drafts are already in cur_catransacc here, so the grid's copy is rebuilt first
    // and the buttons then follow from the new lines.
    w.passed = [this](const cashdesk::drafts::DraftPassing& p) {
        txtDescripcion->setText(p.observaciones());
        cmdcenvcorreo->setVisible(p.emailShown());
        refreshLines();
        applyControlStates();
        grdTransac->setFocus();
    };
    w.showPayments = [this](bool all) {
        if (all) {
            // Leaving tab 1 clears cargando_giros by itself in draftsPageShown(), but leaving tab
            // 3 does not, so for the all-members page it is cleared here.
            m_capture.cargando_giros = false;
            m_capture.editando_transaccion = false;
        }
        Pageframe2->setCurrentIndex(0);
        // Called here too because the tab change applies the states only when tab 1 was left.
        applyControlStates();
    };
    cashdesk::drafts::DraftButtons buttons(db(), m_capture, m_desk.codcaja, std::move(w));
    if (allMembers)
        buttons.allMembersPage();
    else
        buttons.memberPage();
}

// The lines page and its panel, and the forms of payment, under the window's own names.
void cafpcajero::openLinePanel() { m_linesPage->openLinePanel(); }
// These calls just pass on to the lines helper, which the constructor creates, so they can be
// connected or called as soon as the window exists.
void cafpcajero::cmdnueva_trans_click() { m_linesPage->cmdnueva_trans_click(); }
void cafpcajero::cmdmodi_trans_click() { m_linesPage->cmdmodi_trans_click(); }
void cafpcajero::cmdborra_trans_click() { m_linesPage->cmdborra_trans_click(); }
void cafpcajero::cmdGiroCred_click() { m_linesPage->cmdGiroCred_click(); }
void cafpcajero::cmdGiroProd_click() { m_linesPage->cmdGiroProd_click(); }
cashdesk::capture::LinePanel* cafpcajero::lineState() const { return m_linesPage->lineState(); }

// The same for the payments helper: it holds the logic and the window only lends its names. The
// receipt lastHandOver() points to comes from the helper, so it should not be used once the window
// is gone.
void cafpcajero::setEditandoFormapago(bool editing) { m_payments->setEditandoFormapago(editing); }
bool cafpcajero::grabarFormaPago() { return m_payments->grabarFormaPago(); }
void cafpcajero::nuevaFormaPago() { m_payments->nuevaFormaPago(); }
void cafpcajero::borrarFormaPago() { m_payments->borrarFormaPago(); }
void cafpcajero::arqueo() { m_payments->arqueo(); }
bool cafpcajero::correoComprobante() { return m_payments->correoComprobante(); }
void cafpcajero::aplicarTransaccion() { m_payments->aplicarTransaccion(); }
const cashdesk::payments::CapturedReceipt* cafpcajero::lastHandOver() const { return m_payments->lastHandOver(); }
bool cafpcajero::dropCurrentPayment() { return m_payments->dropCurrentForm(); }
