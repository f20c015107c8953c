/*
 * Drives the bank-movements screen: it opens with its lists and switches, shows a document, takes
 * a new or changed one, and saves, searches, annuls and prints. load() must come first, because it
 * creates m_reads and m_switches, on which the group set-up and later reads depend. A shown
 * document flows from the group's header row through met_actuobjssql() and its lines through
 * met_actudetalle(). A new one runs the chain bankStep(), accountStep(), typeStep(), each filling
 * the choices of the next. Saving gathers the controls into a DocumentInput. m_accountRow,
 * m_annulRule and m_proposal carry state between these paths.
 */
#include "bafpmovban.h"

#include "../annulment/frmanula.h"
#include "../documents/BankDocumentRules.h"

#include "FrmInforma.h"
#include "HeaderFields.h"
#include "BankDocumentHeader.h"
#include "MovementPrint.h"
#include "bafpbusdoc.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/SqlErrors.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
// The order counts: keys are built, bound to the WHERE clause and handed to the annulment by
// position. Its size also serves as the test for a complete key.
const QStringList kKey = {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")};

// A static inside the function is created at its first use, so a handler may be set during
// start-up whatever the order in which other statics are initialised. The slot is one for all
// instances of the screen.
bafpmovban::AnnulHandler& annulSlot() {
    static bafpmovban::AnnulHandler handler;
    return handler;
}

using movements::beside;
using movements::headerField;

}  // namespace

// Setting an empty handler brings back the screen's own annulment dialog, because the button tests
// the slot at each click.
void bafpmovban::setAnnulHandler(AnnulHandler handler) { annulSlot() = std::move(handler); }
const bafpmovban::AnnulHandler& bafpmovban::annulHandler() { return annulSlot(); }

bafpmovban::bafpmovban(QWidget* parent) : BankDocumentFrame(parent) {
    setObjectName(QStringLiteral("bafpmovban"));
    setWindowTitle(QStringLiteral("  Movimientos Bancarios  "));
    setKeepsOwnCaption(true);
    setWindowModality(Qt::ApplicationModal);
    build();
    // The annulment form; the annulment fills it.
    m_frmanula = joinGroup([this] { return new ::frmanula(this); });
}

bafpmovban::~bafpmovban() = default;

// The names given here are the keys by which the rest of the code fetches its controls through
// m_form.get(). The type asked for there must fit the field kind declared here, for instance
// txtdetalle for an Amount and cmbingrsql for a Combo. Renaming a field means changing each of
// those calls too.
void bafpmovban::build() {
    bankdocs::FrameSpec frame;
    frame.header = {
        headerField("CmbTipBanc", "Inst. Bancaria:", FieldKind::Combo, 30),
        beside(headerField("CmbCueBanc", "N° Cuenta:", FieldKind::Combo, 20)),
        headerField("CmbTipoDoc", "Tipo Doc.:", FieldKind::Combo, 26),
        beside(headerField("TxtDocumen", "Documento:", FieldKind::Text, 14, "99999999999999")),
        headerField("TxtFecMovi", "Fecha:", FieldKind::Date),
        beside(headerField("TxtNumOrde", "# Orden:", FieldKind::Text, 10, "9999999999")),
        headerField("CmbEstMovi", "Estado:", FieldKind::Combo, 16),
        beside(headerField("CmbTipMone", "Moneda:", FieldKind::Combo, 20)),
        headerField("TxtMonMovi", "Monto:", FieldKind::Amount, 18, "999,999,999,999.99"),
        beside(headerField("TxtNumeAsiento", "Número Asiento", FieldKind::Text, 10)),
        headerField("TxtNomBene", "Nombre:", FieldKind::Upper, 50),
        beside(headerField("txtCtaBancari", "Cta. Bancaria:", FieldKind::Text, 20)),
        headerField("EdtDesMovi", "Descripción:", FieldKind::Memo, 500),
        beside(headerField("TXTcrefebanca", "# Ref. bancaria", FieldKind::Text, 20)),
    };
    frame.balances = {
        headerField("TxtSaldBan", "Saldo en Bancos:", FieldKind::Amount, 20, "9,999,999,999,999.99"),
        headerField("TxtSaldTra", "Saldo en Tránsito:", FieldKind::Amount, 20, "9,999,999,999,999.99"),
        headerField("TxtSaldInv", "Saldo en Inversión:", FieldKind::Amount, 20, "9,999,999,999,999.99"),
    };
    // The frame calls this back with the side widget, so the marker members exist only once
    // buildFrame() has run; the connections and the clearing of markers come after it.
    frame.markers = [this](QWidget* side) { return buildMarkers(side); };
    frame.size = QSize(1100, 680);
    buildFrame(frame);

    connect(CmdConsult, &QPushButton::clicked, this, [this] { showInformation(); });
    connect(CmdAnuMovi, &QPushButton::clicked, this, [this] {
        // A handler that was set replaces the dialog entirely; the code below does not run then.
        if (annulHandler()) {
            annulHandler()(*this);
            return;
        }
        // The document on display, annulled through the dialog; afterwards it is shown again
        // with its new status.
        const Params key = m_grp->vpbc_valorllave;
        // Without a complete key there is no document to annul. The three values are read by
        // position just below.
        if (key.size() != kKey.size()) return;
        // The cast relies on the constructor, which puts a ::frmanula into m_frmanula. The
        // callback reloads through met_ingredatbus(), which reads the group's current key at that
        // time, so the scope is checked again before the document is shown.
        static_cast<::frmanula*>(m_frmanula)
            ->open(bankdocs::documentKey(key[0].toString(), key[1].toString(), key[2].toInt()), QStringLiteral("1302001"),
                   [this] { met_ingredatbus(); });
    });
    auto* banks = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"));
    auto* accounts = m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"));
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    connect(banks, &cmbingrsql::userChanged, this, [this] {
        if (m_grp->mode() == MaintenanceGroup::Mode::New) bankStep(false);
    });
    connect(accounts, &cmbingrsql::userChanged, this, [this] {
        if (m_grp->mode() == MaintenanceGroup::Mode::New) accountStep(false);
    });
    connect(types, &cmbingrsql::userChanged, this, [this] {
        if (m_grp->mode() == MaintenanceGroup::Mode::New) typeStep(false);
    });
    connectEntry();
}

// The result lists the outer widgets only. Labels such as lbltransit and TxtLoteNdb already sit
// inside a frame of the list and show or hide with it, though the batch pair is also switched by
// itself.
std::vector<QWidget*> bafpmovban::buildMarkers(QWidget* parent) {
    cntTransit = markerFrame(parent, "cntTransit");
    lbltransit = markerLabel(cntTransit, "lbltransit", parent);
    lbltransit->setAutoFillBackground(true);
    cntAnulado = markerFrame(parent, "cntAnulado");
    lblAnulado = markerLabel(cntAnulado, "lblAnulado", parent);
    conForaneo = markerLabel(nullptr, "conForaneo", parent);
    conForaneo->setText(QStringLiteral("Doc. Foraneo"));
    conForaneo->setFrameShape(QFrame::StyledPanel);
    CntReimpre = markerFrame(parent, "CntReimpre");
    lblreimpre = markerLabel(CntReimpre, "lblreimpre", parent);
    lblreimpre->setText(QStringLiteral("REIMPRESO"));
    Lbltipdocu = markerLabel(nullptr, "Lbltipdocu", parent);
    cntcdatosndb = markerFrame(parent, "cntcdatosndb");
    // Adding to layout() relies on markerFrame() having given the frame a layout; the order of
    // these calls is the order of the pieces inside it.
    cntcdatosndb->layout()->addWidget(new QLabel(QStringLiteral("Estado:"), cntcdatosndb));
    TxtEstNdb = markerLabel(cntcdatosndb, "TxtEstNdb", parent);
    lblLoteNdb = new QLabel(QStringLiteral("No. Lote:"), cntcdatosndb);
    lblLoteNdb->setObjectName(QStringLiteral("lblLoteNdb"));
    cntcdatosndb->layout()->addWidget(lblLoteNdb);
    TxtLoteNdb = markerLabel(cntcdatosndb, "TxtLoteNdb", parent);

    auto check = [parent](const char* name, const char* caption) {
        auto* c = new checkboxqx(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setText(QString::fromUtf8(caption));
        return c;
    };
    chkligma = check("chkligma", "Ligar Maestro");
    chkligprov = check("chkligprov", "Ligar Proveedor");
    chknoligar = check("chknoligar", "No Ligar Maestro");
    chkNegociable = check("chkNegociable", "No es negociable");
    return {cntTransit, cntAnulado, conForaneo, CntReimpre, Lbltipdocu, cntcdatosndb, chkligma, chkligprov, chknoligar, chkNegociable};
}

// ---------------------------------------------------------------------------- set-up

bool bafpmovban::refuse(const QString& text, const QString& title) {
    // The fixed false lets load() report and give up in a single return. met_actuobjssql() ignores
    // the result and uses this for the message alone.
    Dialogs::current().message(text, title, Dialogs::Icon::Stop);
    return false;
}

// Answers false to stop the opening, in some cases after a message and in others silently, as
// without a connection. The order follows the needs: scope, reads, answers, switches, lists, and
// last the lines panel, which takes its settings from the switches.
bool bafpmovban::load() {
    Connection* c = dbOrNull();
    if (!c) return false;
    // The scope is read first: every list and read of the screen depends on it.
    std::optional<AccountScope> scope = AccountScope::load(*c, globals().vpbc_codusuario);
    if (!scope) return false;
    m_reads = std::make_unique<movements::MovementReads>(*c, *scope);
    // The lines cursor gets its columns while still empty. The group knows the same cursor by this
    // name through prp_curdetalles, so the two names must stay equal.
    session().cursor(QStringLiteral("CurDetAsie")).reset(banklines::BankDocumentLines::columns());

    movements::OpeningAnswers answers;
    if (!m_reads->currencies(&m_currencies))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar los tipos de moneda"));
    if (!m_reads->anyAccountPerUser(&answers.accountsPerUser)) return false;
    // This failed read does not stop the opening. An empty list with the two expected columns
    // takes its place, so that the panel built below still receives a cursor of the right shape.
    if (!m_reads->costCentres(&m_costCentres)) m_costCentres.reset({QStringLiteral("ccodcentro"), QStringLiteral("cdescentro")});
    if (!m_reads->costCentreForBanks(&answers.costCentreForBanks))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar los centros de costos"));
    // The column is probed first because naming it where it is missing would make the statement
    // fail. Without it the answer stays empty, and switchesFor() gives "N".
    if (m_in.hasColumn(QStringLiteral("gesegurban"), QStringLiteral("cnofechsup")))
        answers.cnofechsup = c->scalar(QStringLiteral("SELECT cnofechsup FROM gesegurban LIMIT 1")).toString();
    // Members' names in three columns where the installation has them.
    answers.lnombasoci = m_in.hasColumn(QStringLiteral("asmaestras"), QStringLiteral("capellido1")) ? QStringLiteral("S")
                                                                                                  : QStringLiteral("N");
    if (!m_reads->accountingParameters(&answers))
        return refuse(QStringLiteral("Inconsistencia al seleccionar los parámetros contables"), QStringLiteral("Mensaje"));
    // Needs the complete answers. met_iniciabarra() later derives the header columns from these
    // switches, so they must be set before the group is prepared.
    m_switches = movements::switchesFor(m_in, answers);
    // For installation 0381 the two screens exclude each other: this one does not open while
    // BAFPMOVCOM is open.
    if (m_in.isClient({"0381"}) && ScreenHost::instance().isOpen(QStringLiteral("BAFPMOVCOM"))) {
        Dialogs::current().message(QStringLiteral("La aplicación que desea llamar no puede\n"
                                                  "ser activada mientras utiliza la opción actual."),
                                   QStringLiteral("Carga de opción no autorizada"), Dialogs::Icon::Exclamation);
        return false;
    }

    // The lists of the boxes.
    auto* currency = m_form.get<cmbingrsql>(QStringLiteral("CmbTipMone"));
    currency->setRowSource(m_currencies, {QStringLiteral("descri")}, QStringLiteral("ccodmoneda"));
    auto* status = m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"));
    const movements::CodeList states = movements::mat_estado();
    // Taken by position from the six rows of mat_estado(); the sixth, ANULADO, is not offered.
    for (int i = 0; i < 5; ++i) status->addBoundItem(states[size_t(i)].first, states[size_t(i)].second);
    fillTypeBox(false);
    if (!m_reads->banks(&m_banks))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las instituciones bancarias"));
    // -1 means that no bank is marked as default. The bank then stays empty, and
    // fillAccountBoxes() leaves the bank box without a choice.
    const int bank = movements::MovementReads::defaultBankRow(m_banks);
    const QString defaultBank = bank < 0 ? QString() : m_banks.value(bank, 1).toString().trimmed();
    if (!m_reads->accountsOfBank(defaultBank, &m_accounts))
        return refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar las cuentas bancarias"));
    fillAccountBoxes(defaultBank, QString());

    // The lines: the cost centre first when centres are used in banks.
    if (!m_linesPanel) {
        banklines::Settings ls{m_switches.prp_imputmasca, m_switches.prp_cmonelocal, m_switches.prp_lusacentro,
                               m_in.isClient({"0272"}), m_in.isClient({"0475"})};
        // The values go in by position, and the first four are all int, so a swap would compile
        // without notice. The end of the period stands before its start.
        const BankLinesPanel::Periods periods{m_switches.prp_nmesconact, m_switches.prp_nmescierre, m_switches.prp_nfinperiod,
                                              m_switches.prp_niniperiod, m_switches.prp_cactivartc};
        placeLines(new BankLinesPanel(this, *c, session(), lines(), ls, m_costCentres, periods, this),
                   bankdocs::LinesOrder::AfterHeader);
    }
    // Both fields exist in every installation and are merely hidden where the matching column is
    // missing, so code that fetches them by name needs no test.
    chkNegociable->setVisible(m_switches.prp_cesnegocia == u"S");
    m_form.panelOf(QStringLiteral("TXTcrefebanca"))->setShown(QStringLiteral("TXTcrefebanca"), m_switches.prp_aplicareferenciabanco);
    return true;
}

bool bafpmovban::init() {
    // The group has started on the first document; refresh and the beneficiary's account.
    met_actualiobjs();
    // With a document on display, met_actuobjssql() sees to the beneficiary's account; this call
    // covers the opening without any document.
    if (m_grp->row().isEmpty()) met_cargacuent(QString());
    setFocusTo(m_form.widget(QStringLiteral("CmbTipBanc")));
    if (QWidget* caller = this->caller()) {
        caller->hide();
        // The caller could be destroyed while this screen is open. The QPointer then turns null,
        // and the closing does not touch a dead widget.
        onClosed([w = QPointer<QWidget>(caller)](const QVariant&) {
            if (w) w->show();
        });
    }
    return true;
}

void bafpmovban::unload() {}

void bafpmovban::fillTypeBox(bool afterCancelOrSave) {
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    // The choice is remembered before clearItems() and set again afterwards, because only the
    // descriptions change between the two lists and the codes stay the same.
    const Value shown = types->value();
    m_typeList = movements::mat_tiposdocums(afterCancelOrSave);
    types->clearItems();
    for (const auto& [description, code] : m_typeList) types->addBoundItem(description, code);
    if (!shown.isNull()) types->setValue(shown);
}

// Fills both boxes from m_banks and m_accounts, so the caller must have read those first. An empty
// bank leaves the bank box as it is, whereas an empty account selects the first row of m_accounts;
// with no rows nothing is selected.
void bafpmovban::fillAccountBoxes(const QString& bank, const QString& account) {
    auto* banks = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"));
    banks->setRowSource(m_banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    if (!bank.isEmpty()) banks->setValue(bank);
    auto* accounts = m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"));
    accounts->setRowSource(m_accounts, {QStringLiteral("cctabancar"), QStringLiteral("ccodibanca")}, QStringLiteral("cctabancar"));
    if (!account.isEmpty()) accounts->setValue(account);
    else if (!m_accounts.isEmpty()) accounts->setValue(m_accounts.value(0, 0));
}

// ---------------------------------------------------------------------------- the group

void bafpmovban::met_iniciabarra() {
    m_grp->propnombretabla = QStringLiteral("baencadocu");
    m_grp->propdescritabla = QStringLiteral("Movimiento Bancario");
    // The table's order is the key's order, which ties the group's navigation to the three values
    // that met_ingredatbus() binds.
    m_grp->prop_ordentabla = kKey;
    m_grp->propcampostabla = movements::headerColumns(m_switches);
    m_grp->prp_nomtabladet = QStringLiteral("badetadocu");
    m_grp->prp_camptabldet = movements::lineColumns();
    m_grp->prp_curdetalles = QStringLiteral("CurDetAsie");
    m_grp->prp_codigoingre = globals().vpbc_codiopcion;
    m_grp->vpbc_filtrdatos = movements::navigationFilter(m_reads->scope(), m_in);
    // Delete stays off here and again in met_actualiobjs(); on this screen a document is withdrawn
    // through the annul button.
    m_grp->setButtonEnabled(MaintenanceGroup::Delete, false);
    // Steps of a save: gather the input, ask about the deposit counter, check the lines, save with
    // the audit line, then report. answer.ok is set only after BankDocumentSave reports success,
    // and each earlier exit returns the answer without it.
    m_grp->setSaveProcess([this](MaintenanceAction, const cmgmantedetalle::AuditLine& audit) {
        cmgmantedetalle::SaveAnswer answer;
        bankdocs::DocumentInput input = documentInput();
        // The question on the deposit counter comes before every check; it refuses nothing.
        input.updateDepositCounter = depositCounterFollows(input);
        // The line check: a line without a posting account or an amount stops the save.
        if (!m_linesPanel->check()) return answer;
        // Taken again after check(), so that the save works on the lines as they stand once
        // checked.
        input.lines = m_linesPanel->documentLines();
        const bankdocs::SaveResult r = bankdocs::BankDocumentSave(db(), m_in).save(
            input, [&](const bankdocs::SaveResult& saved, QString* error) {
                // The audit line is written from inside the save's callback and uses
                // saved.nnumdocume, the number the save settled on, not the one typed. A failed
                // audit returns false with the connection's error as text, so the save learns of
                // it before it answers.
                if (audit({input.cctabancar, input.ctipodocum, saved.nnumdocume})) return true;
                *error = sqlErrorMessage(db());
                return false;
            });
        if (!r.ok) {
            Dialogs::current().message(r.message.text, r.message.title.isEmpty() ? kSystem : r.message.title, r.message.icon);
            return answer;
        }
        for (const QString& notice : r.notices) Dialogs::current().message(notice, kSystem, Dialogs::Icon::Information);
        answer.ok = true;
        // The key also takes the number from the result, so the group goes to the document as
        // stored even when its number differs from the one in the box.
        answer.key = {input.cctabancar, input.ctipodocum, r.nnumdocume};
        return answer;
    });
}

void bafpmovban::met_inibarmante() { m_grp->vpbc_filtrdatos = movements::navigationFilter(m_reads->scope(), m_in); }

// Gives the three values in the order of kKey, or nothing when parseKeyText() refuses the text.
// The number goes in as an integer, not as the padded text.
std::optional<Params> bafpmovban::parseKey(const QString& text) const {
    QString account, type;
    qint64 number = 0;
    if (!movements::parseKeyText(text, &account, &type, &number)) return std::nullopt;
    return Params{account, type, number};
}

// Shows the document of the group's current key. A complete key outside the user's scope is
// refused with a message before anything is read; a complete key inside it is read directly;
// anything else goes to met_actbusqueda(). The answer tells whether a document was shown.
bool bafpmovban::met_ingredatbus() {
    setEnabled(true);
    const Params key = m_grp->vpbc_valorllave;
    if (key.size() == kKey.size() && !m_reads->inScope(key[0].toString())) {
        // A key from outside (a search of another screen, a reload) may name an account the
        // user may not see: nothing of it is shown.
        Dialogs::current().message(QStringLiteral("El documento pertenece a una cuenta bancaria que no está asignada al usuario."),
                                   kSystem, Dialogs::Icon::Stop);
        return false;
    }
    bool shown = false;
    if (key.size() == kKey.size())
        shown = m_grp->met_ejecutarsql(QStringLiteral("SELECT %1 FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?")
                                           .arg(m_grp->propcampostabla.join(QStringLiteral(", "))),
                                       key);
    else
        shown = m_grp->met_actbusqueda({});
    met_actualiobjs();
    return shown;
}

void bafpmovban::met_actuobjssql() {
    const Cursor& h = m_grp->row();
    // While a new document is entered the row is a source to copy from, not the document itself.
    // Its values fill the controls, but the Modify and annul buttons are left alone and the
    // description is dropped unless prp_cargadesc asks for it.
    const bool importing = m_grp->vpbnum_mopcions() == MaintenanceGroup::New;
    if (h.isEmpty()) {
        m_form.clear();
        clearMarkers();
        // Reset together with the controls; otherwise met_desactvobjs() would enable the annul
        // button by the rule of the document shown before.
        m_annulRule = false;
        if (!importing) {
            m_grp->setButtonEnabled(MaintenanceGroup::Modify, false);
            CmdAnuMovi->setEnabled(false);
        }
        vpbc_codasociado.clear();
        return;
    }
    auto v = [&](const char* col) { return h.value(0, QString::fromLatin1(col)); };
    const QString account = v("cctabancar").toString().trimmed();
    const QString type = v("ctipodocum").toString().trimmed();
    const qint64 number = v("nnumdocume").toInt();

    // 1-2. The account's bank and its row; the account list holds it alone.
    bool accountOk = m_reads->accountRow(account, &m_accountRow);
    // A failed account read is reported but does not end the method. The balances and header
    // controls are skipped, while the markers, the buttons and the later reads still follow, since
    // they need just the header row.
    if (!accountOk) {
        refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar los parametros de la cuenta bancaria"));
    } else {
        const QString bank = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, 1).toString().trimmed();
        // The list is narrowed to the document's own account, so the box cannot offer another one.
        // bankStep() reads the full list again for a new document.
        m_accounts = m_accountRow;
        fillAccountBoxes(bank, account);
        auto* banks = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"));
        // The document's bank can be absent from m_banks, for instance after met_actuobjsinc()
        // read the shorter list for new documents. The bank is then added from the account's row
        // so that its name still appears.
        if (banks->value().isNull() && !m_accountRow.isEmpty()) {
            banks->addBoundItem(m_accountRow.value(0, QStringLiteral("cnombbanca")).toString().trimmed(), bank);
            banks->setValue(bank);
        }
        showBalances(m_accountRow);
    }

    // 3. The header controls.
    if (accountOk) {
        // Installation 0336 starts each new movement as a deposit, whatever type the copied row
        // has.
        m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))
            ->setValue(m_in.isClient({"0336"}) && importing && prp_nuevomov ? QStringLiteral("DEP") : type);
        m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->setValue(QString::number(number));
        m_form.get<txttexcarc>(QStringLiteral("TxtNumOrde"))->setValue(QString::number(v("nnumeorden").toInt()));
        m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setDate(v("dfechacrea").toDateTime().date());
        m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"))->setValue(v("cstatusmov").toString().trimmed());
        m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValue(v("nmontomovi").toDecimal());
        m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->setValue(v("cbenefbanc").toString().trimmed());
        // The description is stored in two columns. "PAGO" and "ENERO" are shown as "PAGO ENERO";
        // with an empty second half the outer trim removes the joining blank.
        const QString description =
            (v("cdescripc1").toString().trimmed() + u' ' + v("cdescripc2").toString().trimmed()).trimmed();
        m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->setPlainText(importing && !prp_cargadesc ? QString() : description);
        m_form.get<txttexcarc>(QStringLiteral("TxtNumeAsiento"))
            ->setValue(movements::entryNumberShown(v("cnumasient").toString()));
        if (!m_accountRow.isEmpty())
            m_form.get<cmbingrsql>(QStringLiteral("CmbTipMone"))->setValue(m_accountRow.value(0, QStringLiteral("ccodmoneda")));
    }

    // 4-5. Markers and what the document allows.
    const movements::DocumentState d = movements::DocumentState::of(h);
    showMarkers(d, number);
    // Kept in a member because New and Modify switch the button off; met_desactvobjs() then
    // restores it from this value without working the rule out again.
    m_annulRule = movements::annulAllowed(d);
    if (!importing) {
        m_grp->setButtonEnabled(MaintenanceGroup::Modify, movements::modifyAllowed(d));
        CmdAnuMovi->setEnabled(m_annulRule);
    }

    // 6-8. The member, the security switches, the non-negotiable mark.
    vpbc_codasociado = v("cidasociad").toString().trimmed();
    movements::MovementReads::Security security;
    // applySecurity() takes the first argument by reference, so the read has filled the object
    // before the body looks at it, in whatever order the arguments are evaluated. By value, it
    // could receive the state from before the read.
    applySecurity(security, m_reads->security(&security));
    // Without the column cesnegocia is not part of the row either, hence the test of the switch
    // before it is read.
    if (m_switches.prp_cesnegocia == u"S") chkNegociable->setChecked(v("cesnegocia").toString().trimmed() == u"S");

    // 9. The transfer state of a debit note.
    if (d.ctipodocum == u"NDB" && d.cstatusnde == u"P") {
        qint64 batch = 0;
        const bool ok = m_reads->batch(account, type, number, &batch);
        lblLoteNdb->setVisible(ok);
        TxtLoteNdb->setVisible(ok);
        TxtLoteNdb->setText(ok ? QString::number(batch) : QString());
    }

    // 10. The beneficiary's account.
    const QString supplier = v("ccodprovee").toString().trimmed();
    // A linked member comes before a supplier. The supplier's account is looked up, with kind "2",
    // only in installations that link suppliers and only when the document names no member.
    if (m_switches.prp_ligproveedor && vpbc_codasociado.isEmpty() && !supplier.isEmpty()) {
        vpbc_codasociado.clear();
        chkligprov->setChecked(true);
        prp_codprovee = supplier;
        met_cargacuent(supplier, QStringLiteral("2"));
    } else {
        met_cargacuent(vpbc_codasociado);
    }

    // 11. The bank reference.
    if (m_switches.prp_aplicareferenciabanco) {
        QString reference;
        const QString bank = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, 1).toString().trimmed();
        if (!m_reads->bankReference(bank, account, number, type, &reference))
            refuse(QStringLiteral("Se produjo una inconsistencia al seleccionar el numero de referencia bancaria."));
        else
            m_form.get<txttexcarc>(QStringLiteral("TXTcrefebanca"))->setValue(reference);
    }
}

// A failed read and a missing row count the same: the balances stay visible, chkligma is disabled
// and prp_cagrectaas keeps its former value. Hiding the balances takes a row with cocultsald "S".
void bafpmovban::applySecurity(const movements::MovementReads::Security& s, bool readOk) {
    const bool found = readOk && s.found;
    if (found) prp_cagrectaas = s.cagrectaas;
    fraSaldos->setVisible(!(found && s.cocultsald == u"S"));
    chkligma->setEnabled(found && s.cligaasoci == u"S");
}

void bafpmovban::showBalances(const Cursor& account) {
    // With no account row the boxes keep the figures and colours they had.
    if (account.isEmpty()) return;
    const Decimal current = account.value(0, QStringLiteral("nsaldactu")).toDecimal();
    auto* box = m_form.get<txtdetalle>(QStringLiteral("TxtSaldBan"));
    box->setValue(current);
    m_form.get<txtdetalle>(QStringLiteral("TxtSaldTra"))->setValue(account.value(0, QStringLiteral("nsaldtran")).toDecimal());
    m_form.get<txtdetalle>(QStringLiteral("TxtSaldInv"))->setValue(account.value(0, QStringLiteral("nmontotran")).toDecimal());
    // Dark blue with white figures from zero up; red with black figures below zero.
    box->setStyleSheet(current < Decimal() ? QStringLiteral("background-color: #ff0000; color: #000000;")
                                           : QStringLiteral("background-color: #000080; color: #ffffff;"));
}

void bafpmovban::clearMarkers() {
    for (QWidget* w : std::initializer_list<QWidget*>{cntTransit, cntAnulado, conForaneo, CntReimpre, cntcdatosndb}) w->hide();
    Lbltipdocu->setText(QString());
    TxtEstNdb->clear();
    TxtLoteNdb->clear();
}

// Starts from cleared markers, so that nothing of the former document remains, then sets each one
// from markersOf(). The batch number itself is not known here; met_actuobjssql() writes it
// afterwards and must therefore run its batch step after this call.
void bafpmovban::showMarkers(const movements::DocumentState& d, qint64 number) {
    clearMarkers();
    const movements::Markers m = movements::markersOf(d, number);
    cntTransit->setVisible(m.delivery);
    lbltransit->setText(m.deliveryText);
    lbltransit->setStyleSheet(m.delivered ? QStringLiteral("background-color: #008080; color: #ffffff;")
                                          : QStringLiteral("background-color: #ff0000; color: #ffffff;"));
    cntAnulado->setVisible(m.annulment);
    lblAnulado->setText(m.annulmentText);
    conForaneo->setVisible(m.foreign);
    CntReimpre->setVisible(m.reprint);
    Lbltipdocu->setText(m.requestKind);
    cntcdatosndb->setVisible(m.transferState);
    TxtEstNdb->setText(m.transferText);
    lblLoteNdb->setVisible(m.batch);
    TxtLoteNdb->setVisible(m.batch);
    m_form.setFieldEnabled(QStringLiteral("TxtNumeAsiento"), false);
    m_form.panelOf(QStringLiteral("TxtNumOrde"))->setShown(QStringLiteral("TxtNumOrde"), m.orderNumber);
    // Shown again here because New and Modify hide the entry number, while the order number
    // appears only when it is not 0.
    m_form.panelOf(QStringLiteral("TxtNumeAsiento"))->setShown(QStringLiteral("TxtNumeAsiento"), true);
}

void bafpmovban::met_actudetalle() {
    Cursor& l = lines();
    const Cursor& h = m_grp->row();
    // Emptied before the first exit, so that no path leaves the lines of the former document on
    // display. Each exit also reloads the panel, which would otherwise still show them.
    l.clear();
    if (h.isEmpty()) {
        m_linesPanel->reload();
        return;
    }
    const QString account = h.value(0, QStringLiteral("cctabancar")).toString().trimmed();
    const QString type = h.value(0, QStringLiteral("ctipodocum")).toString().trimmed();
    const qint64 number = h.value(0, QStringLiteral("nnumdocume")).toInt();
    std::vector<movements::ShownLine> read;
    QString order;
    if (!m_reads->lines(account, type, number, &read)) {
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        // A failed read of the lines goes on with an empty list, while a failed read of the order
        // switch ends with the grid empty.
        read.clear();
    }
    if (!m_reads->lineOrderSwitch(&order)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al buscar los parametros necesarios"), QStringLiteral("Mensaje"),
                                   Dialogs::Icon::Stop);
        m_linesPanel->reload();
        return;
    }
    const bool client0054 = m_in.isClient({"0054"});
    // orderLines() has set nnumelinea and the final sequence, so the rows are appended exactly as
    // they come. read is moved from and must not be used after this.
    for (const movements::ShownLine& s : movements::orderLines(std::move(read), order == u"S")) {
        // One stored amount becomes two columns. A "DB" line of 150 gives nmontodebe 150 and
        // nmontohabe 0, and a "CR" line the reverse; any other mark leaves both at zero.
        const bool debit = s.ctipomovim == u"DB";
        l.appendNamed({{QStringLiteral("nnumelinea"), qint64(s.nnumelinea)}, {QStringLiteral("ccodcentro"), s.ccodcentro},
                       {QStringLiteral("ccuentacon"), accountcode::unmasked(s.ccuentacon)},
                       {QStringLiteral("cdescripci"), s.cdescripci}, {QStringLiteral("nmontodebe"), debit ? s.nmontomovi : Decimal()},
                       {QStringLiteral("nmontohabe"), s.ctipomovim == u"CR" ? s.nmontomovi : Decimal()},
                       {QStringLiteral("cdocurefer"), s.cdocurefer},
                       {QStringLiteral("crefemostr"), movements::referenceShown(s.cdocurefer, type, number, client0054)},
                       {QStringLiteral("cdetalleli"), s.cdetalleli}, {QStringLiteral("ntipocambi"), s.ntipocambi},
                       {QStringLiteral("cnombrcurs"), QString()}});
    }
    l.first();
    m_linesPanel->reload();
}

void bafpmovban::refreshTotals() {
    // The sums are worked out before they are shown; showing first would display the totals from
    // before the change.
    m_linesPanel->model().recomputeTotals();
    m_linesPanel->showTotals();
}

void bafpmovban::met_actualiobjs() {
    // The grid of the account's currency, its last line current, the totals.
    const QString currency = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, QStringLiteral("ccodmoneda")).toString().trimmed();
    // An account without a currency, or no account at all, counts as local currency. The flag goes
    // to the lines panel, so m_accountRow must already belong to the document shown.
    prp_lmonelocal = currency.isEmpty() || currency == m_switches.prp_cmonelocal;
    m_linesPanel->setCurrency(prp_lmonelocal);
    m_grp->setButtonEnabled(MaintenanceGroup::Delete, false);
    const bool order = !m_grp->row().isEmpty() && m_grp->row().value(0, QStringLiteral("nnumeorden")).toInt() != 0;
    m_form.panelOf(QStringLiteral("TxtNumOrde"))->setShown(QStringLiteral("TxtNumOrde"), order);
}

void bafpmovban::setLocked(bool locked) {
    m_form.setAllEnabled(!locked);
    // Unlocking first enables everything, so these eight fields are disabled again after either
    // call. Fields that depend on the mode are set by the callers, which therefore have to call
    // this first.
    for (const char* never : {"CmbEstMovi", "CmbTipMone", "txtCtaBancari", "TxtNumeAsiento", "TxtSaldBan", "TxtSaldTra",
                              "TxtSaldInv", "TxtNumOrde"})
        m_form.setFieldEnabled(QString::fromLatin1(never), false);
}

// Brings the screen back to viewing after New or Modify: fields and lines locked, annul button by
// the remembered rule, link boxes cleared and hidden.
void bafpmovban::met_desactvobjs() {
    setLocked(true);
    m_linesPanel->setEditable(false);
    CmdAnuMovi->setEnabled(m_annulRule);
    vpbl_tipoingres = false;
    // The list reads otherwise once a cancel or a save rebuilt it.
    const int option = m_grp->vpbnum_mopcions();
    // The flag is never set back here, so after the first cancel or save the box keeps the long
    // names, "NOTA DE DEB. ANULADA" in place of "TRANS/ND ANULADA".
    if (option == MaintenanceGroup::Cancel || option == MaintenanceGroup::Save) m_typesAfterCancel = true;
    fillTypeBox(m_typesAfterCancel);
    for (checkboxqx* c : {chkligma, chkligprov, chknoligar}) {
        c->setChecked(false);
        c->hide();
    }
    if (m_in.isClient({"0180"})) m_switches.prp_saldoactu = false;
    chkNegociable->setEnabled(false);
    // The typed bank data of an unlinked beneficiary live for one document.
    noLink(false);
    if (option == MaintenanceGroup::Cancel || option == MaintenanceGroup::Save) prp_nuevomov = false;
}

// Prepares a new document: unlock, clear the fields, give it one empty line, then run the chain
// that begins with the default bank. If a list or the chain fails, the method returns early and
// the remaining steps, such as the link boxes and the focus, are not done.
void bafpmovban::met_actuobjsinc() {
    vpbn_modificar = 0;
    // Set before the chain runs, because accountStep() uses it to preselect the type for
    // installation 0336. A cancel or a save clears it.
    prp_nuevomov = m_in.isClient({"0336"});
    noLink(false);
    chknoligar->setChecked(false);
    setLocked(false);
    // 1-2. No markers; the boxes the user never types locked; no entry number.
    clearMarkers();
    CmdAnuMovi->setEnabled(false);
    m_form.setFieldEnabled(QStringLiteral("TxtDocumen"), false);
    m_form.panelOf(QStringLiteral("TxtNumeAsiento"))->setShown(QStringLiteral("TxtNumeAsiento"), false);
    // 3-5. An empty document of today with one empty line.
    m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->setDate(globals().vpbdfechahoy);
    m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->clear();
    m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->setValue(Decimal());
    m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->setValue(QString());
    m_form.get<txttexcarc>(QStringLiteral("txtCtaBancari"))->setValue(QString());
    vpbc_codasociado.clear();
    prp_codprovee.clear();
    m_linesPanel->newDocument();
    m_linesPanel->setEditable(true);
    // documentInput() treats the document as a modification only while this is false.
    vpbl_tipomovimi0003 = true;
    vpbn_montomovim = Decimal();
    vpbl_tipoingres = true;
    // 6-9. The banks that use requests, the default bank and its chain.
    if (!m_reads->banks(&m_banks, true)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar las instituciones bancarias"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return;
    }
    int bank = movements::MovementReads::defaultBankRow(m_banks);
    // With no default marked the first bank is taken, so the chain below has a bank to work on
    // whenever the list has rows.
    if (bank < 0 && !m_banks.isEmpty()) bank = 0;
    fillAccountBoxes(bank < 0 ? QString() : m_banks.value(bank, 1).toString().trimmed(), QString());
    if (!bankStep(false)) return;
    // 12. The security row: the link boxes and the balances.
    movements::MovementReads::Security security;
    if (!m_reads->security(&security)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar parámetros de seguridad de bancos"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return;
    }
    chkligma->setVisible(security.found);
    // The boxes start unticked for each new document. applySecurity() then decides whether
    // chkligma can be used, so a visible box may still be disabled.
    chkligma->setChecked(false);
    chkligprov->setVisible(security.found && m_switches.prp_ligproveedor);
    chkligprov->setChecked(false);
    applySecurity(security, true);
    // 13-14.
    m_form.setFieldEnabled(QStringLiteral("txtCtaBancari"), false);
    chkNegociable->setEnabled(m_switches.prp_cesnegocia == u"S");
    chkNegociable->setChecked(false);
    m_form.get<txttexcarc>(QStringLiteral("TXTcrefebanca"))->setValue(QString());
    setFocusTo(m_form.widget(QStringLiteral("CmbTipBanc")));
}

// First link of the chain: reads the bank's accounts, selects the first and goes on to
// accountStep(). A false from any link means that the later ones did not run. plb_cambioauto is
// not used on the way; it is handed down to beneficiaryCheck().
bool bafpmovban::bankStep(bool plb_cambioauto) {
    const QString bank = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->value().toString().trimmed();
    if (!m_reads->accountsOfBank(bank, &m_accounts)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar las cuentas bancarias"), QStringLiteral("Mensaje"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    // The bank's default account comes first when it is one of the user's.
    fillAccountBoxes(bank, QString());
    return accountStep(plb_cambioauto);
}

bool bafpmovban::accountStep(bool plb_cambioauto) {
    const QString account = m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString().trimmed();
    // Both reads must succeed, as the type step needs the settings and the balances need the row.
    // accountRow() also answers false for an account that does not exist, so a bank without
    // accounts ends here with the same message.
    if (!m_reads->accountRow(account, &m_accountRow) ||
        !movements::readAccountTypeSettings(db(), account, m_switches, &m_typeSettings)) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al seleccionar el tipo de movimiento bancario por default"),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    showBalances(m_accountRow);
    // The box now holds the types allowed for this account and scope, not the full list. It is
    // filled directly because fillTypeBox() would put the full list back, which is what
    // met_desactvobjs() does when the entry ends.
    m_typeList = movements::typesForNewDocument(m_reads->scope(), account);
    auto* types = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"));
    types->clearItems();
    for (const auto& [description, code] : m_typeList) types->addBoundItem(description, code);
    types->setValue(movements::preselectedType(m_typeList, m_typeSettings.ctipmovdef, m_in.isClient({"0336"}) && prp_nuevomov));
    return typeStep(plb_cambioauto);
}

bool bafpmovban::typeStep(bool plb_cambioauto) {
    const QString type = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString().trimmed();
    auto* number = m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"));
    // The qualified name calls the free function; the plain one would find this method. The result
    // stays in m_proposal because documentInput() later compares the number in the box with the
    // proposed counter.
    m_proposal = movements::typeStep(m_in, m_switches, m_typeSettings, type, number->value().trimmed().toLongLong());
    number->setValue(QString::number(m_proposal.number));
    m_form.setFieldEnabled(QStringLiteral("TxtDocumen"), m_proposal.numberEditable);
    m_form.setFieldEnabled(QStringLiteral("TxtFecMovi"), m_proposal.dateEditable);
    m_form.get<cmbingrsql>(QStringLiteral("CmbEstMovi"))->setValue(m_proposal.status);
    chknoligar->setVisible(m_proposal.noLigarVisible);
    // A hidden box must not keep working: moving to a type without this option unticks it and
    // drops the unlinked state that was set for the former type.
    if (!m_proposal.noLigarVisible) {
        chknoligar->setChecked(false);
        noLink(false);
    }
    prp_cincfecbco = m_proposal.cincfecbco;
    // The currency and the rates of the date, line 1 on the bank's account, the balances,
    // the boxes the rates open or lock, then the beneficiary's account.
    met_verifmoneda();
    setLineOne(m_typeSettings.ccuentacon);
    met_actsaldbatr();
    beneficiaryCheck(plb_cambioauto);
    return true;
}

// Locks everything and then opens the few fields a change may touch: amount, name and description,
// besides the lines and, where used, the non-negotiable mark. Bank, account, type and number stay
// closed because they make up the document's key.
void bafpmovban::met_actuobjsmod() {
    vpbn_modificar = 1;
    setLocked(true);
    CmdAnuMovi->setEnabled(false);
    cntcdatosndb->hide();
    m_form.panelOf(QStringLiteral("TxtNumeAsiento"))->setShown(QStringLiteral("TxtNumeAsiento"), false);
    // For installation E039 the amount of a stored deposit cannot be changed.
    const bool lockedAmount = m_in.isClient({"E039"}) && m_grp->row().value(0, QStringLiteral("ctipodocum")).toString().trimmed() == u"DEP";
    m_form.setFieldEnabled(QStringLiteral("TxtMonMovi"), !lockedAmount);
    m_form.setFieldEnabled(QStringLiteral("TxtNomBene"), true);
    m_form.setFieldEnabled(QStringLiteral("EdtDesMovi"), true);
    vpbl_tipomovimi0003 = m_in.isClient({"E039"});
    // Keeps the amount from before the change; it reaches the save as amountAtModifyStart, beside
    // the new one in nmontomovi.
    vpbn_montomovim = m_grp->row().value(0, QStringLiteral("nmontomovi")).toDecimal();
    vpbl_tipoingres = true;
    m_linesPanel->ensureLine();
    m_linesPanel->setEditable(true);
    if (m_switches.prp_cesnegocia == u"S") chkNegociable->setEnabled(true);
    prepareModify();
}

// Gathers what the screen holds into one value for the save and writes nothing. Bank name and
// currency come from m_accountRow, so that row must match the account in the box; the steps of the
// chain and the showing of a document both see to this.
bankdocs::DocumentInput bafpmovban::documentInput() const {
    bankdocs::DocumentInput d;
    const Cursor& h = m_grp->row();
    auto v = [&](const char* col) { return h.isEmpty() ? Value() : h.value(0, QString::fromLatin1(col)); };
    d.modification = m_grp->mode() == MaintenanceGroup::Mode::Modify && !vpbl_tipomovimi0003;
    d.ccodibanca = m_form.get<cmbingrsql>(QStringLiteral("CmbTipBanc"))->value().toString().trimmed();
    d.cnombbanca = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, QStringLiteral("cnombbanca")).toString().trimmed();
    d.cctabancar = m_form.get<cmbingrsql>(QStringLiteral("CmbCueBanc"))->value().toString().trimmed();
    d.ctipodocum = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->value().toString().trimmed();
    d.nnumdocume = m_form.get<txttexcarc>(QStringLiteral("TxtDocumen"))->value().trimmed().toLongLong();
    // True only for a new document whose number box is open and differs from the proposal. With a
    // counter of 120, leaving 120 gives false and typing 125 gives true. depositCounterFollows()
    // asks its question on this value.
    d.numberTyped = !d.modification && m_form.widget(QStringLiteral("TxtDocumen"))->isEnabled() && d.nnumdocume != m_proposal.counter;
    d.movementDate = m_form.get<txtfechas>(QStringLiteral("TxtFecMovi"))->date();
    d.workingDate = globals().vpbdfechahoy;
    d.nmontomovi = m_form.get<txtdetalle>(QStringLiteral("TxtMonMovi"))->value();
    d.amountAtModifyStart = vpbn_montomovim;
    d.cbenefbanc = m_form.get<txttexcarc>(QStringLiteral("TxtNomBene"))->value().trimmed();
    d.description = m_form.get<QPlainTextEdit>(QStringLiteral("EdtDesMovi"))->toPlainText();
    d.cidasociad = vpbc_codasociado;
    // The supplier code counts only while the box is ticked; a code left in prp_codprovee from an
    // earlier link is not sent.
    d.ccodprovee = chkligprov->isChecked() ? prp_codprovee : QString();
    d.noNegociable = chkNegociable->isChecked();
    d.reference = m_form.get<txttexcarc>(QStringLiteral("TXTcrefebanca"))->value().trimmed();
    const int currency = m_currencies.columnIndex(QStringLiteral("ccodmoneda"));
    const QString code = m_accountRow.isEmpty() ? QString() : m_accountRow.value(0, QStringLiteral("ccodmoneda")).toString().trimmed();
    for (int r = 0; currency >= 0 && r < m_currencies.rowCount(); ++r)
        if (m_currencies.value(r, currency).toString() == code) {
            const QString descri = m_currencies.value(r, 0).toString();
            // The list text is the sign, a blank and the name: "X$ MONEDA LOCAL" gives the sign
            // "X$" and the name "MONEDA LOCAL", since the second section runs to the end. Without
            // a matching code both stay empty.
            d.currencySign = descri.section(u' ', 0, 0);
            d.currencyName = descri.section(u' ', 1);
        }
    d.user = globals().vpbc_codusuario;
    // Any value but "N" counts as yes, an empty one included.
    d.entryDateFollowsMovement = prp_cincfecbco.trimmed() != u"N";
    d.keptDescription = prp_cargadesc && !d.modification;
    // Typed bank data for an unlinked beneficiary go along only while the no-link state is on;
    // otherwise the field keeps its default.
    if (prp_noligamaestro) d.unlinked = m_unlinked;
    Q_UNUSED(v);
    // The lines as stored (the reference without the cheque number shown beside it), each
    // with its cost-centre distribution.
    d.lines = m_linesPanel->documentLines();
    return d;
}

bool bafpmovban::depositCounterFollows(const bankdocs::DocumentInput& d) {
    // Asks only about a new deposit whose number the user typed. The other cases answer true
    // without a question. It reads modification, type and numberTyped, so the input must be
    // complete when it is called.
    if (d.modification || d.ctipodocum != u"DEP" || !d.numberTyped) return true;
    return Dialogs::current().question(QStringLiteral("Desea actualizar el consecutivo de depósitos con la nueva numeración?"),
                                       QStringLiteral("Control"), Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question);
}

// ---------------------------------------------------------------------------- account, information

void bafpmovban::met_cargacuent(const QString& id, const QString& kind) {
    const Cursor& h = m_grp->row();
    // The document's client is looked up for a saved document only: while a new one is
    // entered the row held is another document.
    const bool haveDocument = !h.isEmpty() && m_grp->mode() != MaintenanceGroup::Mode::New;
    movements::MovementReads::Account a;
    const bool ok = m_reads->beneficiaryAccount(
        id, kind, haveDocument ? h.value(0, QStringLiteral("cctabancar")).toString() : QString(),
        haveDocument ? h.value(0, QStringLiteral("ctipodocum")).toString() : QString(),
        haveDocument ? h.value(0, QStringLiteral("nnumdocume")).toInt() : 0, haveDocument, &a);
    // The message and the result are separate: a lookup may succeed with a remark or fail without
    // one. The box changes only on success; after a failure it keeps its text.
    if (!a.message.isEmpty())
        Dialogs::current().message(a.message, a.title, a.warning ? Dialogs::Icon::Exclamation : Dialogs::Icon::Stop);
    if (ok) m_form.get<txttexcarc>(QStringLiteral("txtCtaBancari"))->setValue(a.text);
}

void bafpmovban::showInformation() {
    movements::MovementReads::Information info;
    const Cursor& h = m_grp->row();
    // Without a document the read is skipped and the form opens with empty names and dates. After
    // a failed read the form is not shown.
    if (!h.isEmpty() &&
        !m_reads->information(h.value(0, QStringLiteral("cctabancar")).toString(), h.value(0, QStringLiteral("ctipodocum")).toString(),
                              h.value(0, QStringLiteral("nnumdocume")).toInt(), &info)) {
        refuse(sqlErrorMessage(db()));
        return;
    }
    m_informa->fill(info);
    m_group->showMember(m_informa);
}

// ---------------------------------------------------------------------------- search, print

void bafpmovban::onSearch() {
    // The search gets the group's own filter, so it offers no document that the navigation would
    // leave out.
    prp_llavebusqueda = bafpbusdoc::choose(0, *m_reads, m_grp->vpbc_filtrdatos, this);
    // The focus moves to the lines even when the search was cancelled, hence its place before the
    // test for an empty key.
    m_linesPanel->grid()->setFocus();
    if (prp_llavebusqueda.isEmpty()) return;
    const std::optional<Params> key = parseKey(prp_llavebusqueda);
    if (!key) return;
    // The key must be in the group before met_ingredatbus() is called, because that method takes
    // it from there and also checks it against the user's accounts.
    m_grp->vpbc_valorllave = *key;
    met_ingredatbus();
}

void bafpmovban::met_imprimedats() {
    bool detail = false;
    movements::PrintData data;
    // preparePrint() fills both detail and data; when it answers false nothing is printed, and
    // neither value is used.
    if (!preparePrint(m_switches.prp_imputmasca, &detail, &data)) return;
    const QString typeText = m_form.get<cmbingrsql>(QStringLiteral("CmbTipoDoc"))->currentText();
    const ReportVariables variables = movements::MovementPrint::variables(data, typeText);
    std::unique_ptr<Prints_Reportes> report;
    const QString layout = movements::layoutForDetail(detail);
    // The two calls differ only in the options: for a digital archive the report also receives a
    // member id, the option code and the archive flag.
    if (data.digitalArchive) {
        Prints_Reportes::Options o;
        o.memberId = QStringLiteral("sistema");
        o.optionCode = globals().vpbc_codiopcion;
        o.archive = true;
        report = Prints_Reportes::create(layout, QStringLiteral("bafpmovban"), QStringLiteral("S"), data.salida, variables, o);
    } else {
        report = Prints_Reportes::create(layout, QStringLiteral("bafpmovban"), QStringLiteral("S"), data.salida, variables);
    }
    // create() may give no report; the print then ends without showing anything.
    if (report) report->show(this);
}
