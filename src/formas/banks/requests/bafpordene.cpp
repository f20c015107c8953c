/*
 * Runs the payment-request screen: it builds the header and side widgets, checks the settings that
 * decide whether it may open, and shows one stored request at a time. load prepares the readers,
 * switches and lines panel that met_iniciabarra, init and the display methods rely on, so it has
 * to succeed first. For a shown request, met_actuobjssql fills the header and works out the modify
 * and annul rules, met_actudetalle fills the lines, and met_actualiobjs sets the buttons from
 * those rules. The maintenance group holds the current row, which these methods read through
 * m_grp->row().
 */
#include "bafpordene.h"

#include "RequestAnnulDialog.h"

#include "formas/banks/movements/HeaderFields.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "formas/banks/movements/FrmInforma.h"
#include "formas/banks/movements/MovementPrint.h"
#include "formas/banks/movements/bafpbusdoc.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kView = QStringLiteral("VW_BancosVincularDiferentesMaestros");
// The order matters: met_ingredatbus binds the key values to its query in this order and takes the
// account from position 0, and onSearch builds its key the same way.
const QStringList kKey = {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")};

using movements::beside;
using movements::headerField;

}  // namespace

bafpordene::bafpordene(QWidget* parent) : BankDocumentFrame(parent) {
    setObjectName(QStringLiteral("bafpordene"));
    build();
    joinGroup([this] { return m_frmanula = new RequestAnnulDialog; });
}

bafpordene::~bafpordene() = default;

void bafpordene::build() {
    Field kind = headerField("Opgtipsolic", "Tipo:", FieldKind::Option);
    // The position gives the option number: met_actuobjssql selects 2 for a stored "T" and 1
    // otherwise. Swapping the captions would show transfers as cheques.
    kind.options = {QStringLiteral("Cheque"), QStringLiteral("Trans/Nd")};
    bankdocs::FrameSpec frame;
    frame.header = {
        headerField("CboInstBancaria", "Inst. Bancaria:", FieldKind::Combo, 30),
        beside(headerField("CboCtaBancaria", "N° Cuenta:", FieldKind::Combo, 30)),
        headerField("CmbTipoDoc", "Tipo Doc.:", FieldKind::Combo, 16),
        beside(headerField("TxtDocumen", "Documento:", FieldKind::Text, 15, "999999999999999")),
        headerField("TxtFecMovi", "Fecha:", FieldKind::Date),
        beside(headerField("txtfecliq", "Fecha Liq.:", FieldKind::Date)),
        headerField("CmbEstMovi", "Estado:", FieldKind::Combo, 16),
        beside(headerField("TxtNumOrde", "  Orden    ", FieldKind::Text, 10, "9999999999")),
        headerField("CmbTipMone", "Moneda", FieldKind::Combo, 20),
        beside(headerField("TxtMonMovi", "Monto:", FieldKind::Amount, 18, "999,999,999,999.99")),
        headerField("TxtNomBene", "Nombre:", FieldKind::Upper, 50),
        beside(kind),
        headerField("EdtDesMovi", "Descripción:", FieldKind::Memo, 450),
    };
    frame.balances = {
        headerField("TxtSaldBan", "Saldo en Bancos:", FieldKind::Amount, 20, "999,999,999,999.99"),
        headerField("TxtSaldTra", "Saldo en Tránsito", FieldKind::Amount, 20, "999,999,999,999.99"),
    };
    frame.markers = [this](QWidget* side) { return buildSide(side); };
    frame.size = QSize(1100, 660);
    // The connections below need the widgets to exist already, including chkliga and cmd_nota,
    // which buildSide creates through frame.markers.
    buildFrame(frame);

    connect(CmdConsult, &QPushButton::clicked, this, [this] { showInformation(); });
    connect(CmdAnuMovi, &QPushButton::clicked, this, [this] { startAnnulment(); });
    // Only a new request reacts to a change of bank or account, since the account is part of a
    // stored request's key.
    connect(m_form.get<cmbingrsql>(QStringLiteral("CboInstBancaria")), &cmbingrsql::userChanged, this, [this] {
        if (m_grp->mode() == MaintenanceGroup::Mode::New) bankChanged(false);
    });
    connect(m_form.get<cmbingrsql>(QStringLiteral("CboCtaBancaria")), &cmbingrsql::userChanged, this, [this] {
        if (m_grp->mode() == MaintenanceGroup::Mode::New) accountChanged();
    });
    // While browsing, the test ends at the mode and accepts the date, so movementDateLeft runs
    // only during entry. The liquidation date follows the same pattern; the amount check below has
    // no such exemption.
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setValid([this] {
        return m_grp->mode() == MaintenanceGroup::Mode::Browse || movementDateLeft();
    });
    m_form.get<txtfechas>(QStringLiteral("txtfecliq"))->setValid([this] {
        return m_grp->mode() == MaintenanceGroup::Mode::Browse || liquidationDateLeft();
    });
    m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValid([this] { return amountLeft(); });
    connect(m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic")), &optiongroupqx::userChanged, this, [this] { kindChanged(); });
    connect(chkliga, &checkboxqx::userChanged, this, [this] { linkClicked(); });
    // The payables note of client 0004 (its screen is not built yet: the host says so).
    connect(cmd_nota, &QPushButton::clicked, this,
            [] { ScreenHost::instance().openOrSay(QStringLiteral("cpfptrncnd"), QStringLiteral("Incluir Nota")); });
}

// The parent owns the widgets, directly or through cntAnulado; the members only keep pointers for
// later use. markerFrame must supply a layout, because the banner label is added to it at once.
std::vector<QWidget*> bafpordene::buildSide(QWidget* parent) {
    cntAnulado = markerFrame(parent, "cntAnulado");
    lblAnulado = new QLabel(cntAnulado);
    lblAnulado->setObjectName(QStringLiteral("lblAnulado"));
    lblAnulado->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    cntAnulado->layout()->addWidget(lblAnulado);
    cntAnulado->hide();
    // The delivery label belongs to cheques: a request never shows it.
    lbltransit = new QLabel(parent);
    lbltransit->setObjectName(QStringLiteral("lbltransit"));
    lbltransit->hide();
    chkliga = new checkboxqx(parent);
    chkliga->setObjectName(QStringLiteral("chkliga"));
    chkliga->setText(QStringLiteral("Liga Maestro"));
    // Stays disabled until applySecurity reads the setting that allows linking.
    chkliga->setEnabled(false);
    cmd_nota = new QPushButton(QStringLiteral("Incluir Nota"), parent);
    cmd_nota->setObjectName(QStringLiteral("cmd_nota"));
    cmd_nota->hide();
    return {cntAnulado, lbltransit, chkliga, cmd_nota};
}

// ---------------------------------------------------------------------------- opening

bool bafpordene::refuse(const QString& text, const QString& title, Dialogs::Icon icon) {
    // Returning false lets a caller report a problem and leave in one statement. applyPergensoli
    // and met_actudetalle ignore the result and use only the message.
    Dialogs::current().message(text, title, icon);
    return false;
}

// Returns false when the screen must not open: silently without a connection, after handing over
// to the cost-centre screen, or after a message. The order of the reads decides which problem the
// user hears about first.
bool bafpordene::load() {
    Connection* c = dbOrNull();
    if (!c) return false;
    setWindowTitle(globals().vpbc_detaaplica);
    // Where cost centres affect banks, the screen for them opens instead.
    m_reads = std::make_unique<requests::RequestReads>(*c, AccountScope::unrestricted());
    bool centres = false;
    if (!m_reads->costCentresForBanks(&centres))
        return refuse(QStringLiteral("Inconsistencia al consultar los centros de costos que afectan a bancos."), QStringLiteral("Mensaje"));
    if (centres) {
        ScreenHost::instance().openOrSay(QStringLiteral("bafporden5"), globals().vpbc_detaaplica);
        return false;
    }
    std::optional<AccountScope> scope = AccountScope::load(*c, globals().vpbc_codusuario);
    // The unrestricted fallback serves only the currency read that follows. Without a scope, load
    // still refuses just below, so an opened screen does not work with the fallback.
    m_documents = std::make_unique<movements::MovementReads>(*c, scope ? *scope : AccountScope::unrestricted());
    if (!m_documents->currencies(&m_currencies))
        return refuse(QStringLiteral("Error al seleccionar los tipos de moneda"), QStringLiteral("Mensaje"));
    if (!scope)
        return refuse(QStringLiteral("No fue posible leer las cuentas bancarias de los usuarios.\n") + sqlErrorMessage(*c), kSystem);
    m_reads = std::make_unique<requests::RequestReads>(*c, *scope);
    prp_cuticueusu = scope->isOn() ? QStringLiteral("S") : QStringLiteral("N");
    // Gives the lines cursor its columns before anything fills it. The group is told the same name
    // in met_iniciabarra, so the two must change together.
    session().cursor(QStringLiteral("CurDetAsie")).reset(banklines::BankDocumentLines::columns());

    // Client 0381: not beside the other bank movements' screen.
    if (m_in.isClient({"0381"}) && ScreenHost::instance().isOpen(QStringLiteral("bafpmovcom")))
        return refuse(QStringLiteral("La aplicación que desea llamar no puede\nser activada mientras utiliza la opción actual."),
                      QStringLiteral("Carga de opción no autorizada"), Dialogs::Icon::Exclamation);
    // The accounting parameters: the mask, the period and the local currency.
    movements::OpeningAnswers p;
    if (!m_documents->accountingParameters(&p))
        return refuse(QStringLiteral("Error al seleccionar los parámetros contables"), QStringLiteral("Mensaje"));
    vpbc_imputmasca = p.cmascaraco;
    m_period = {p.ciniperiod, p.cfinperiod, p.cmescierre, p.cmesconact};
    // The column list names ctipomaest only when the setting says so.
    QString cactimaest;
    // The column test comes first because the setting can be read only where the column exists.
    // Without the column, cactimaest stays empty, load goes on, and prp_cactimaest becomes "N".
    if (m_in.hasColumn(QStringLiteral("gesegurban"), QStringLiteral("cactimaest")) &&
        !m_reads->securityValue(QStringLiteral("cactimaest"), &cactimaest))
        return refuse(QStringLiteral("Se produjo una inconsistencia al consultar si existe la vista sql."), kSystem);
    m_headerSwitches = requests::headerSwitches(m_in, cactimaest);
    prp_cactimaest = cactimaest == u"S" ? QStringLiteral("S") : QStringLiteral("N");

    auto* status = m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"));
    const movements::CodeList states = movements::mat_estado();
    // Only the first five states are offered, so the order of mat_estado matters and it must hold
    // at least five entries.
    for (int i = 0; i < 5; ++i) status->addBoundItem(states[size_t(i)].first, states[size_t(i)].second);
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    types->addBoundItem(QStringLiteral("SOLICITUD"), QStringLiteral("ORD"));
    m_form.get<cmbingrsql>(QStringLiteral("CmbTipMone"))
        ->setRowSource(m_currencies, {QStringLiteral("descri")}, QStringLiteral("ccodmoneda"));

    // The panel is made once, so a repeated load would keep the existing panel together with the
    // settings it was built with.
    if (!m_linesPanel) {
        // The list gets its columns but no rows: where cost centres affect banks, load has already
        // returned in favour of the other screen.
        m_centres.reset({QStringLiteral("ccodcentro"), QStringLiteral("cdescentro")});
        banklines::Settings ls{vpbc_imputmasca, p.cmonelocal, false, false, false};
        ls.paymentRequest = true;
        ls.client0307 = m_in.isClient({"0307"});
        // The period values are matched by position, and in a different order from m_period above,
        // which starts with ciniperiod. Copying one list into the other would mix up the months
        // and the period limits.
        const BankLinesPanel::Periods periods{p.cmesconact, p.cmescierre, p.cfinperiod, p.ciniperiod, p.cactivartc};
        placeLines(new BankLinesPanel(this, *c, session(), lines(), ls, m_centres, periods, this), bankdocs::LinesOrder::Appended);
        m_linesPanel->setEditable(false);
    }
    return true;
}

// Needs the readers and switches that load leaves behind. An empty bank list is refused as well as
// a failed read, since a request cannot be entered without an account to draw on.
bool bafpordene::init() {
    // The banks with request accounts, the default bank and its accounts.
    if (!m_reads->banks(&m_banks))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las instituciones bancarias"), kSystem);
    if (m_banks.isEmpty())
        return refuse(QStringLiteral("No posee Cuentas que permitan ingresar ordenes"), QStringLiteral("Mensaje de Validación"));
    const int bank = requests::RequestReads::defaultBankRow(m_banks);
    // A row of -1 means there is no default bank. The code is then empty, and fillBanks leaves the
    // selection alone.
    const QString defaultBank = bank < 0 ? QString() : m_banks.value(bank, 1).toString().trimmed();
    if (!m_reads->accountsOfBank(defaultBank, &m_accounts))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas bancarias"), kSystem);
    // When a request is already on screen, met_actuobjssql has set both boxes from its account,
    // and filling them here would replace that with the default bank.
    if (m_grp->row().isEmpty()) {
        fillBanks(defaultBank);
        fillAccounts(QString());
    }
    setFocusTo(m_form.widget(QStringLiteral("CboInstBancaria")));
    // The first request is on screen (the group's start); its dependants.
    met_actualiobjs();

    // The probes.
    QString value;
    if (m_in.isClient({"0004"})) cmd_nota->show();
    // The member-name columns where the installation has them, as the bank movements read it.
    prp_lnombasoci = m_in.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("capellido1")) ? QStringLiteral("S")
                                                                                              : QStringLiteral("N");
    prp_lnofechsup = m_in.hasColumn(QStringLiteral("gesegurban"), QStringLiteral("cnofechsup")) ? QStringLiteral("S") : QStringLiteral("N");
    // A failed read leaves prp_cnofechsup as it was and does not stop the opening. The second date
    // switch below needs both the column and the value "S".
    if (prp_lnofechsup == u"S" && m_reads->securityValue(QStringLiteral("cnofechsup"), &value))
        prp_cnofechsup = value == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    m_dateSwitches = {m_in.isClient({"E048"}), prp_lnofechsup == u"S" && prp_cnofechsup == u"S"};
    bool view = false;
    if (!m_reads->viewExists(kView, &view))
        return refuse(QStringLiteral("Se produjo una inconsistencia al consultar si existe la vista sql."), kSystem);
    // Both the view and the setting read in load are needed. A view with the setting at "N" leaves
    // prp_existevistamaestro untouched, and linkedMasters then has nothing to go on.
    if (view && prp_cactimaest == u"S") {
        prp_existevistamaestro = QStringLiteral("S");
        setWindowModality(Qt::ApplicationModal);
    }
    prp_campoctipomaest = m_in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("ctipomaest")) ? QStringLiteral("S")
                                                                                                   : QStringLiteral("N");
    prp_newcampo_cocompromi = m_in.hasColumn(QStringLiteral("cocompromi"), QStringLiteral("ccodcentro")) ? QStringLiteral("S")
                                                                                                       : QStringLiteral("N");
    if (m_in.isClient({"0094"})) applyPergensoli(QStringLiteral("Error de Comunicación"));
    return true;
}

void bafpordene::unload() {
    vpbc_codasociad.clear();
    session().close(QStringLiteral("curauctus"));
}

// Depends on flags set by load and init, so the answer means something only after both have run.
bool bafpordene::linkedMasters() const {
    return m_in.isClient({"0044"}) && prp_existevistamaestro == u"S" && prp_cactimaest == u"S";
}

// With "S" the link box is ticked and the name box is closed to typing; with any other value the
// box is cleared and the name opens only outside browsing. The link box itself stays disabled
// either way. If the read fails, the message is shown and both boxes keep their state.
void bafpordene::applyPergensoli(const QString& failureText) {
    QString value;
    if (!m_reads->securityValue(QStringLiteral("pergensoli"), &value)) {
        refuse(failureText, QStringLiteral("Mensaje del Sistema"));
        return;
    }
    const bool linked = value == u"S";
    chkliga->setChecked(linked);
    chkliga->setEnabled(false);
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), !linked && m_grp->mode() != MaintenanceGroup::Mode::Browse);
}

// An empty code fills the list without choosing an entry, which is how a missing default bank is
// handled.
void bafpordene::fillBanks(const QString& bank) {
    auto* banks = m_form.get<cmbingrsql>(QStringLiteral("CboInstBancaria"));
    banks->setRowSource(m_banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    if (!bank.isEmpty()) banks->setValue(bank);
}

// An empty account selects the first row of m_accounts, and an empty list selects nothing.
// m_accounts must already hold the accounts of the bank in question.
void bafpordene::fillAccounts(const QString& account) {
    auto* accounts = m_form.get<cmbingrsql>(QStringLiteral("CboCtaBancaria"));
    accounts->setRowSource(m_accounts, {QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc")}, QStringLiteral("cctabancar"));
    if (!account.isEmpty()) accounts->setValue(account);
    else if (!m_accounts.isEmpty()) accounts->setValue(m_accounts.value(0, 0));
}

QString bafpordene::currentBank() const {
    return m_form.get<cmbingrsql>(QStringLiteral("CboInstBancaria"))->value().toString().trimmed();
}
QString bafpordene::currentAccount() const {
    return m_form.get<cmbingrsql>(QStringLiteral("CboCtaBancaria"))->value().toString().trimmed();
}
QDate bafpordene::movementDate() const { return m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->date(); }

// ---------------------------------------------------------------------------- the group

void bafpordene::met_iniciabarra() {
    m_grp->propnombretabla = QStringLiteral("baencadocu");
    m_grp->propdescritabla = QStringLiteral("Movimiento Bancario");
    m_grp->propgenerotabla = QStringLiteral("M");
    m_grp->prop_ordentabla = kKey;
    // The column list depends on m_headerSwitches, which load computes, so load has to come first.
    // met_ingredatbus builds its SELECT from this same list.
    m_grp->propcampostabla = requests::headerColumns(m_headerSwitches);
    m_grp->prp_nomtabladet = QStringLiteral("badetadocu");
    m_grp->prp_camptabldet = movements::lineColumns();
    m_grp->prp_curdetalles = QStringLiteral("CurDetAsie");
    m_grp->prp_codigoingre = globals().vpbc_codiopcion;
    installSave();
    // Comes last because it reads the scope through m_reads and sets the row filter on the group
    // configured above.
    met_inibarmante();
}

// The filter set here is also the one onSearch hands to the document search, so browsing and
// searching cover the same requests.
void bafpordene::met_inibarmante() {
    // The new and modify buttons' own handlers run before the group's handling.
    if (m_grp->vpbnum_mopcions() == MaintenanceGroup::New) onNewPressed();
    else if (m_grp->vpbnum_mopcions() == MaintenanceGroup::Modify) onModifyPressed();
    // Requests only, of the user's accounts while accounts are limited per user.
    m_grp->vpbc_filtrdatos = andFilters(SqlFilter{QStringLiteral("ctipodocum = ?"), {QStringLiteral("ORD")}},
                                        movements::navigationFilter(m_reads->scope(), Installation::fixed({})));
}

// A full key loads that request, an empty key leaves the choice to the group's own search, and a
// key of another length or for an account outside the user's scope loads nothing and returns
// false. The buttons are refreshed in all three cases.
bool bafpordene::met_ingredatbus() {
    setEnabled(true);
    const Params key = m_grp->vpbc_valorllave;
    bool shown = false;
    // The SELECT below carries no account restriction of its own, so the user's scope has to be
    // tested here.
    if (key.size() == kKey.size() && (!m_reads->scope().isOn() || m_reads->scope().includes(key[0].toString().trimmed())))
        shown = m_grp->met_ejecutarsql(QStringLiteral("SELECT %1 FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                                      " AND nnumdocume = ?")
                                           .arg(m_grp->propcampostabla.join(QStringLiteral(", "))),
                                       key);
    else if (key.empty())
        shown = m_grp->met_actbusqueda({});
    met_actualiobjs();
    return shown;
}

void bafpordene::met_actuobjssql() {
    const Cursor& h = m_grp->row();
    // Both rules are cleared before the empty-row return, so with no request shown neither action
    // is allowed. met_actualiobjs later reads m_modifyRule for the Modify button.
    m_modifyRule = m_annulRule = false;
    cntAnulado->hide();
    lbltransit->hide();
    if (h.isEmpty()) {
        m_form.clear();
        vpbc_codasociad.clear();
        CmdAnuMovi->setEnabled(false);
        return;
    }
    auto v = [&](const char* col) { return h.value(0, QString::fromLatin1(col)); };
    const QString account = v("cctabancar").toString().trimmed();

    // 1. The account's bank and row; the account list holds it alone.
    Cursor row;
    if (m_reads->accountRow(account, &row) && !row.isEmpty()) {
        // From here m_accounts holds just this one account, which fillAccounts below turns into
        // the whole list.
        m_accounts = row;
        const QString bank = row.value(0, QStringLiteral("ccodibanca")).toString().trimmed();
        fillBanks(bank);
        auto* banks = m_form.get<cmbingrsql>(QStringLiteral("CboInstBancaria"));
        // setValue cannot select a bank that the list lacks. If the list holds 01 and 02 and the
        // account belongs to 07, the value differs from 07, so an entry for 07 is added and then
        // selected.
        if (banks->value().toString().trimmed() != bank) {
            banks->addBoundItem(row.value(0, QStringLiteral("cnombbanca")).toString().trimmed(), bank);
            banks->setValue(bank);
        }
        fillAccounts(account);
        showBalances(row.value(0, QStringLiteral("nsaldactu")).toDecimal(), row.value(0, QStringLiteral("nsaldtran")).toDecimal());
    }
    // 2. The header's boxes.
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))
        ->setPlainText((v("cdescripc1").toString().trimmed() + u' ' + v("cdescripc2").toString().trimmed()).trimmed());
    m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->setValue(v("cbenefbanc").toString().trimmed());
    m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValue(v("nmontomovi").toDecimal());
    m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValue(QString::number(v("nnumdocume").toInt()));
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setDate(v("dfechacrea").toDateTime().date());
    m_form.get<txtfechas>(QStringLiteral("txtfecliq"))->setDate(v("dfechaliqu").toDateTime().date());
    m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"))->setValue(v("cstatusmov").toString().trimmed());
    m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->setValue(v("ctipodocum").toString().trimmed());
    m_form.get<txttexcarc>(QStringLiteral("TxtNumOrde"))->setValue(QString::number(v("nnumeorden").toInt()));
    // Any stored value but "T", a blank one included, appears as a cheque.
    m_form.get<optiongroupqx>(QStringLiteral("Opgtipsolic"))->setValue(v("ctiposolic").toString().trimmed() == u"T" ? 2 : 1);
    vpbc_codasociad = v("cidasociad").toString().trimmed();

    // 4-6. The annulment banner, the modify and annul rules.
    const movements::DocumentState d = movements::DocumentState::of(h);
    // Zero means the request has not been annulled: the banner is hidden and its text emptied. A
    // positive number is the annulling document shown in the banner.
    cntAnulado->setVisible(d.nnumdocanu > 0);
    lblAnulado->setText(d.nnumdocanu > 0 ? requests::annulmentBanner(d.nnumdocanu) : QString());
    m_modifyRule = requests::modifyAllowed(d);
    // The rule also depends on the installation and the selected master kind, through
    // operationWaived. It is kept in m_annulRule as well as on the button.
    m_annulRule = requests::annulAllowed(d, requests::operationWaived(m_in, prp_maestroseleccionado));
    CmdAnuMovi->setEnabled(m_annulRule);
    // 7. The bank security settings.
    applySecurity();
}

// If the read fails or the table is empty, the balances stay visible, the link box is disabled and
// prp_cagrectaas keeps its last value. The indexes below follow the SELECT list, so a column
// inserted before cagrectaas would shift them.
void bafpordene::applySecurity() {
    Cursor s;
    const bool read = db().exec(QStringLiteral("SELECT cocultsald, cligaasoci, pergensoli, cagrectaas FROM gesegurban LIMIT 1"), {}, &s) &&
                      !s.isEmpty();
    fraSaldos->setVisible(!(read && s.value(0, 0).toString().trimmed() == u"S"));
    chkliga->setEnabled(read && s.value(0, 1).toString().trimmed() == u"S");
    if (read) prp_cagrectaas = s.value(0, 3).toString().trimmed();
    // Must follow the general rule above, because for this client it overrides the enabled state
    // just set.
    if (m_in.isClient({"0094"})) {
        chkliga->show();
        chkliga->setEnabled(false);
    }
}

void bafpordene::showBalances(const Decimal& book, const Decimal& transit) {
    auto* box = m_form.get<txtdetalle>(QStringLiteral("TxtSaldBan"));
    box->setValue(book);
    m_form.get<txtdetalle>(QStringLiteral("TxtSaldTra"))->setValue(transit);
    // Only the book balance is coloured: -0.01 appears in red, while zero and above take the other
    // colour.
    box->setStyleSheet(book < Decimal() ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #008080;"));
}

void bafpordene::met_actudetalle() {
    // This is the cursor that load also hands to the lines panel, so it is changed in place and
    // the panel is then told to reload.
    Cursor& l = lines();
    const Cursor& h = m_grp->row();
    if (h.isEmpty()) {
        l.clear();
        m_linesPanel->reload();
        return;
    }
    // A failed read leaves the lines as they were.
    if (!m_reads->loadLines(h.value(0, QStringLiteral("cctabancar")).toString(), h.value(0, QStringLiteral("nnumdocume")).toInt(), l))
        refuse(sqlErrorMessage(db()), kSystem);
    m_linesPanel->reload();
    met_actuasaldos();
}

// Relies on m_modifyRule for the shown row, so met_actuobjssql has to run before it when the row
// changes.
void bafpordene::met_actualiobjs() {
    // The currency and its grid, then the totals (the grid's change repaints them).
    met_verifmoneda();
    met_actuasaldos();
    // A request is never deleted; a request is modified only while its rules allow it.
    m_grp->setButtonEnabled(MaintenanceGroup::Delete, false);
    m_grp->setButtonEnabled(MaintenanceGroup::New, true);
    m_grp->setButtonEnabled(MaintenanceGroup::Modify, m_modifyRule);
    // The row test comes first because an empty cursor has no row 0 to read. The order number box
    // is shown only for a number other than zero.
    const bool order = !m_grp->row().isEmpty() && m_grp->row().value(0, QStringLiteral("nnumeorden")).toInt() != 0;
    m_form.setShown(QStringLiteral("TxtNumOrde"), order);
}

void bafpordene::met_desactvobjs() {
    m_form.setAllEnabled(false);
    // The description is the exception to the disabling above: enabled but read-only, it can still
    // be scrolled and its text selected.
    m_form.setFieldEnabled(QStringLiteral("EdtDesMovi"), true);
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->setReadOnly(true);
    m_linesPanel->setEditable(false);
    vpbl_tipoingres = false;
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    // Clearing first avoids a second SOLICITUD entry each time this runs, and leaves ORD as the
    // only type to choose.
    types->clearItems();
    types->addBoundItem(QStringLiteral("SOLICITUD"), QStringLiteral("ORD"));
    types->setValue(QStringLiteral("ORD"));
    // The link box is hidden while nothing is entered (client 0094: shown, disabled).
    chkliga->setVisible(m_in.isClient({"0094"}));
    if (m_in.isClient({"0094"})) chkliga->setEnabled(false);
}

// An empty answer from the search or a key text that cannot be parsed leaves the current request
// on screen.
void bafpordene::onSearch() {
    prp_llavebusqueda = bafpbusdoc::choose(1, *m_documents, m_grp->vpbc_filtrdatos, this);
    if (prp_llavebusqueda.isEmpty()) return;
    QString account, type;
    qint64 number = 0;
    if (!movements::parseKeyText(prp_llavebusqueda, &account, &type, &number)) return;
    // Follows the order of kKey, with the number as the third part. met_ingredatbus checks the
    // account against the user's scope before loading it.
    m_grp->vpbc_valorllave = {account, type, number};
    met_ingredatbus();
}

void bafpordene::met_imprimedats() {
    // The distinct accounts on screen and the stored lines, as the bank documents print them.
    bool detail = false;
    movements::PrintData data;
    // A false answer ends the print before any report is created. Otherwise detail selects the
    // layout below, baredetmo2 when true and baredetmov when false.
    if (!preparePrint(vpbc_imputmasca, &detail, &data)) return;
    const Cursor& h = m_grp->row();
    ReportVariables variables = movements::MovementPrint::variables(data, QStringLiteral("SOLICITUD"));
    // The same rule as for the option box on screen: "T" prints as Trans/Nd and any other value as
    // Cheque.
    variables.set(QStringLiteral("vpbc_tiposolic"), h.value(0, QStringLiteral("ctiposolic")).toString().trimmed() == u"T"
                                                        ? QStringLiteral("Trans/Nd")
                                                        : QStringLiteral("Cheque"));
    const QString layout = detail ? QStringLiteral("baredetmo2") : QStringLiteral("baredetmov");
    // The report is shown only if create returned one.
    if (auto report = Prints_Reportes::create(layout, QStringLiteral("Bafpordene"), QStringLiteral("S"), data.salida, variables))
        report->show(this);
}
