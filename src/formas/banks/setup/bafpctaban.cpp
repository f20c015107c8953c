/*
 * Maintains the rows of bactasbanc through a form of stacked panels and a maintenance group that
 * calls back into the screen. The constructor builds and connects the controls; load then reads
 * the lists, the user's account scope and the installation switches, which init needs to decide
 * what is shown. Starting an edit reads the permissions once into m_settings. From then on each
 * relevant click goes through applyLocks, which combines those permissions with the current ticks
 * in lockState and opens or closes the controls by name. The guard remembers the counters as they
 * stood when a modification began.
 */
#include "bafpctaban.h"

#include "BankLookups.h"
#include "BankSecurity.h"
#include "CounterMatrix.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/shacuadro3.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/TipFilter.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/banks/BankRecords.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Serves both as the object name and as the prefix of the help tip keys built at the end of build,
// so changing it changes those keys.
const QString kScreen = QStringLiteral("bafpctaban");
constexpr int kEmptyYear = 1993;   // the year spinner's "empty", saved as 1994

// The mask depends on the kind: digit places for an amount, a pattern for text, and
// "minimum:maximum" for a spinner, as in "0:99" for the month.
Field f(const char* name, const char* caption, FieldKind kind, int length, const char* column, const char* mask = "") {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, QString::fromLatin1(mask),
                 QString::fromLatin1(column)};
}
// The button name matters beyond the layout: applyLocks, met_desactvobjs and the leave handlers
// find the search button by it, so a renamed button must be changed there too.
Field account(const char* name, const char* caption, const char* column, const char* button) {
    Field a = f(name, caption, FieldKind::Account, 35, column);
    a.buttonName = QString::fromLatin1(button);
    return a;
}
Field amount(const char* name, const char* caption, const char* column) {
    return f(name, caption, FieldKind::Amount, 0, column, "99999999.99");
}
// A cell of the counters' matrix: a counter box or an option box in its column.
Field cell(const char* name, const char* caption, FieldKind kind, const char* column, int pair, const char* mask = "") {
    // Only counters get a width of 10; option boxes take 0. The pair number places the cell under
    // the matrix heading with the same number, so cells that a document type lacks simply leave a
    // gap.
    return banks::matrixCell(f(name, caption, kind, kind == FieldKind::Amount ? 10 : 0, column, mask), pair);
}
using banks::matrixHeading;

const char* const kDocumentCounter = "9999999999999999";   // 16 digits
const char* const kLongCounter = "999999999999999999";     // 18 digits: what the column holds

}  // namespace

bafpctaban::bafpctaban(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Cuentas Bancarias"));
    // The controls must exist before connectEvents, which looks them up by name and uses the
    // results without a null check.
    build();
    connectEvents();
}

void bafpctaban::build() {
    auto frame = [this](const char* name) {
        auto* fr = new shacuadro3(this);
        fr->setObjectName(QString::fromLatin1(name));
        return fr;
    };
    shacuadro3* heading1 = frame("shacuadro31");
    shacuadro3* ledger = frame("shacuadro32");
    shacuadro3* balances = frame("shacuadro33");
    auto* reconciliation = new QGroupBox(QStringLiteral(" De Conciliaciones Bancarias "), this);
    reconciliation->setObjectName(QStringLiteral("fraConciliacion"));
    shacuadro3* countersFrame = frame("shacuadro34");
    shacuadro3* optionsFrame = frame("shacuadro35");

    // No column is given, so the general form read does not fill this box. met_actuobjssql sets it
    // from nnumeroiuc and met_actuobjsinc clears it.
    Field iuc = f("Txttiuc", "IUC:", FieldKind::Text, 10, "", "9999999999");
    iuc.tip = QStringLiteral("Número IUC");
    iuc.sameRow = true;
    Field client = f("cnumclient", "Código de Cliente Para Transferencias", FieldKind::Text, 6, "cnumclient", "NNNNNN");
    client.labelName = QStringLiteral("lbtcnumclient");
    m_form.add(new FieldPanel(heading1, {
        f("cmbbanco", "Banco:", FieldKind::Combo, 28, "ccodibanca"),
        f("txtctabanca", "Cta. Bancaria:", FieldKind::Text, 20, "cctabancar"),
        iuc,
        f("txtcCtaBcaCom", "Cuenta Cliente:", FieldKind::Text, 40, "cctabcacom"),
        f("txtanombre", "A Nombre de:", FieldKind::Text, 50, "cbenefbanc"),
        f("cmbmoneda", "Moneda:", FieldKind::Combo, 22, "ccodmoneda"),
        client,
    }));
    Field annulment = account("ccuentarev", "Cta. Anulación:", "ccuentarev", "Command3");
    annulment.labelName = QStringLiteral("lbtccuentarev");
    m_form.add(new FieldPanel(ledger, {
        account("txtctacont", "Cta. Contable:", "ccuentacon", "cmdbusqueda"),
        account("txtctasob", "Cta. Sobregira:", "ccuentasob", "cmdbusqueda1"),
        account("txtctatra", "Cta. Inv. Trans.:", "ccuentatra", "cmdbusqueda2"),
        annulment,
        f("cmbasiento", "Tipo Asientos:", FieldKind::Combo, 30, "ctipasient"),
    }));
    m_form.add(new FieldPanel(balances, {
        amount("txtsaldoactu", "Saldo Actual:", "nsaldactu"),
        amount("txtcktransito", "Cks no entregados:", "nsaldtran"),
        amount("txtmontotran", "Saldo Inv. Trans:", "nmontotran"),
        amount("txtmontosobr", "Saldo Sobregira:", "nmontosobr"),
    }, 2));
    // The range starts at kEmptyYear, so the lowest position of the spinner can stand for an empty
    // year.
    Field year = f("txtanoconci", "", FieldKind::Spin, 0, "nanoconcil", "1993:10000");
    year.sameRow = true;
    m_form.add(new FieldPanel(reconciliation, {
        amount("txtsaldoant", "Bancos Inicial Conciliado:", "nsaldante"),
        amount("txtsaldolibro", "Libros Inicial Conciliado:", "nsaldlibro"),
        f("txtmesconci", "Mes-Año Conciliación:", FieldKind::Spin, 0, "nmesconcil", "0:99"),
        year,
        f("txtfecha", "Fecha Conc.:", FieldKind::Date, 0, "dfechacier"),
    }));

    // The counters and per-type options: one row per document type.
    auto* matrix = new QWidget(countersFrame);
    // The batch counters get their own widget because they are laid out in two columns, while the
    // matrix above uses six column pairs. The shared layout has no margins or spacing, so both
    // look like one block.
    auto* batches = new QWidget(countersFrame);
    auto* countersLayout = new QVBoxLayout(countersFrame);
    countersLayout->setContentsMargins(0, 0, 0, 0);
    countersLayout->setSpacing(0);
    countersLayout->addWidget(matrix);
    countersLayout->addWidget(batches);
    using K = FieldKind;
    m_form.add(new FieldPanel(matrix, {
        matrixHeading("lbtconsec", "Consec.", 0), matrixHeading("lbtanulacion", "Anulación", 1),
        matrixHeading("lbtemitir", "Emitir Comprob.", 2), matrixHeading("lbtmodconsec", "Modificar Consec.", 3),
        matrixHeading("lbtmodfecinc", "Modif. Fecha al Incluir", 4), matrixHeading("lbtmodfecmod", "Actua. Fecha al Modificar", 5),
        cell("txtcheques", "Cheques:", K::Amount, "nconseccks", 0, kDocumentCounter),
        cell("txtanulck", "", K::Amount, "nconsancks", 1, kLongCounter),
        cell("chkincck", "", K::Check, "cincfeccks", 4), cell("chkmodfck", "", K::Check, "cmodfeccks", 5),
        cell("txtdepositos", "Depósitos:", K::Amount, "nconsecdep", 0, kDocumentCounter),
        cell("txtanuldep", "", K::Amount, "nconsandep", 1, kLongCounter),
        cell("chkemidep", "", K::Check, "cemicomdep", 2), cell("chkmoddep", "", K::Check, "cmodcondep", 3),
        cell("chkincdep", "", K::Check, "cincfecdep", 4), cell("chkmodfdep", "", K::Check, "cmodfecdep", 5),
        cell("txtncre", "Nota Crédito:", K::Amount, "nconsecncd", 0, kDocumentCounter),
        cell("txtanulncd", "", K::Amount, "nconsanncd", 1, kLongCounter),
        cell("chkemincd", "", K::Check, "cemicomncr", 2), cell("chkmodncd", "", K::Check, "cmodconncr", 3),
        cell("chkincncd", "", K::Check, "cincfecncr", 4), cell("chkmodfncd", "", K::Check, "cmodfecncr", 5),
        cell("txtndeb", "Trans/Nd:", K::Amount, "nconsecndb", 0, kDocumentCounter),
        cell("txtanulndb", "", K::Amount, "nconsanndb", 1, kLongCounter),
        cell("chkemindb", "", K::Check, "cemicomndb", 2), cell("chkmodndb", "", K::Check, "cmodconndb", 3),
        cell("chkincndb", "", K::Check, "cincfecndb", 4), cell("chkmodfndb", "", K::Check, "cmodfecndb", 5),
        cell("txtorden", "Solicitudes:", K::Amount, "nconseorde", 0, kDocumentCounter),
        cell("txtanulorden", "", K::Amount, "nconsanord", 1, kLongCounter),
        cell("chkincord", "", K::Check, "cincfecord", 4), cell("chkmodford", "", K::Check, "cmodfecord", 5),
        cell("txtcompro", "Comprobante de pago", K::Amount, "nconsecomp", 0, kLongCounter),
        cell("txtanucom", "", K::Amount, "nconsancom", 1, kLongCounter),
        cell("chkmodcom", "", K::Check, "cmodconcom", 3), cell("chkincom", "", K::Check, "cincfeccom", 4),
        cell("chkmodfcom", "", K::Check, "cmodfeccom", 5),
    }));
    Field chequeBatch = f("nconslotck", "Lote de Cheques:", K::Amount, 10, "nconslotck", kDocumentCounter);
    chequeBatch.tip = QStringLiteral("Para autorizar el pago de cheques en lote.");
    chequeBatch.labelName = QStringLiteral("lbtnconslotck");
    chequeBatch.sameRow = true;
    Field investmentDebit = f("txtnconsdi", "", K::Amount, 0, "nconsndinv", "999");
    investmentDebit.sameRow = true;
    m_form.add(new FieldPanel(batches, {
        f("txttransfer", "Lote de transferencias:", K::Amount, 10, "ncontranfe", kDocumentCounter),
        chequeBatch,
        f("txtnconsci", "Consec. ND/NC: ", K::Amount, 0, "nconsncinv", "999"),
        investmentDebit,
    }, 2));

    Field movement = f("opgmovdefa", " Movimiento por defecto ", K::Option, 0, "ctipmovdef");
    // Position decides the meaning: option 1 is "T" and option 2 is "C". met_actuobjssql and
    // met_actuobjsinc set the group by these positions, so reordering the options requires
    // changing both.
    movement.options = {QStringLiteral("Trans/ND"), QStringLiteral("Cheque")};
    movement.values = {QStringLiteral("T"), QStringLiteral("C")};
    Field noAccount = f("chkctrasnocue", "Permite Transferencia sin cuenta", K::Check, 0, "ctransnocu");
    noAccount.tip = QStringLiteral("permite enviar transferencias bancarias sin indicar la cuenta de destino");
    Field batchAnnul = f("Chkupdconsec", "Actualiza consecutivo al anular lote de transferencia", K::Check, 0, "cupdatcons");
    batchAnnul.tip = QStringLiteral(" En el proceso de Edición de lote de transferencia,si se anula el lote actualizara el"
                                    " consecutivo con el número de consecutivo del lote anulado");
    Field formats = f("cboFormatos", "", K::Combo, 30, "cformalote");
    formats.sameRow = true;
    // The check boxes run in three columns and the movement and format choices do not, hence two
    // widgets stacked in one frame.
    auto* checks = new QWidget(optionsFrame);
    auto* choices = new QWidget(optionsFrame);
    auto* optionsLayout = new QVBoxLayout(optionsFrame);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->setSpacing(0);
    optionsLayout->addWidget(checks);
    optionsLayout->addWidget(choices);
    m_form.add(new FieldPanel(checks, {
        f("chkconti", "Cheque Posee Fórmula Continua", K::Check, 0, "cformconti"),
        f("chkorden", "Utiliza Solicitud", K::Check, 0, "ccontorden"),
        f("chkautori", "Autoriza Solicitud", K::Check, 0, "cautorizar"),
        f("chkcsobregira", "Permite Sobregirar Saldo Banco", K::Check, 0, "csobregira"),
        f("chkcgenasicon", "Asiento Contable p/ Transacción", K::Check, 0, "cgenasicon"),
        f("chkliquida", "Fecha Liquidación", K::Check, 0, "cfechaliqu"),
        f("chkdepositos", "Depósitos desde Cajas", K::Check, 0, "cdepocajas"),
        f("chkincinv", "Opera Inv.Temporales", K::Check, 0, "cincinvtem"),
        noAccount,
        f("chkconsman", "Utilizar Consecutivo Manual en las Transferencias", K::Check, 0, "cconsmantr"),
        f("chkcnocons", "Omitir incrementar el consecutivo manual", K::Check, 0, "comitecons"),
        batchAnnul,
        f("chkaplasi", "Aplica Asiento Cierre", K::Check, 0, "caplasiban"),
    }, 3));
    Field useFormat = f("chk_cusaformat", "Activa formato predeterminado para lotes de NDB:", K::Check, 0, "cusaformat");
    useFormat.sameRow = true;
    m_form.add(new FieldPanel(choices, {movement, useFormat, formats}));
    // Panels stacked in one frame share its margins.
    for (FieldPanel* p : m_form.panels()) {
        // Two panels in one frame would otherwise add their full margins where they meet. The
        // upper one keeps 2 pixels below and the lower one 2 above, leaving a gap of 4.
        QMargins m = p->grid()->contentsMargins();
        if (p->container() == checks || p->container() == matrix) m.setBottom(2);
        if (p->container() == choices || p->container() == batches) m.setTop(2);
        p->grid()->setContentsMargins(m);
    }
    m_form.setColumns(&schema::bankAccountColumns());

    m_banks = m_form.get<cmbingrsql>(QStringLiteral("cmbbanco"));
    m_currencies = m_form.get<cmbingrsql>(QStringLiteral("cmbmoneda"));
    m_entryTypes = m_form.get<cmbingrsql>(QStringLiteral("cmbasiento"));
    m_formats = m_form.get<cmbingrsql>(QStringLiteral("cboFormatos"));
    // Options count from 1 here, so this tip lands on "Trans/ND", not on "Cheque".
    m_form.get<optiongroupqx>(QStringLiteral("opgmovdefa"))->option(1)->setToolTip(QStringLiteral("Transferencia ó Nota de débito"));
    // QSpinBox shows this text in place of its minimum, so 1993 appears blank. It has to be a
    // space, because an empty string turns the feature off.
    m_form.get<QSpinBox>(QStringLiteral("txtanoconci"))->setSpecialValueText(QStringLiteral(" "));
    // The box is hidden but remains a field on caplasiban, so code that goes through the form by
    // column still reaches it.
    m_form.setShown(QStringLiteral("chkaplasi"), false);

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("lbtDescripTip"));
    m_tip->setWordWrap(true);
    // Room for two lines is kept from the start, so a longer tip does not push the maintenance
    // buttons down.
    m_tip->setMinimumHeight(m_tip->fontMetrics().height() * 2);
    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    // From here the group can call the met_ methods of this screen, which rely on m_grp and the
    // form built above.
    m_grp->setCallbacks(this);
    m_grp->setButtonVisible(MaintenanceGroup::Print, false);
    m_grp->setButtonEnabled(MaintenanceGroup::Print, false);

    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    auto* saldos = new QVBoxLayout;
    saldos->addWidget(balances);
    saldos->addWidget(reconciliation);
    saldos->addStretch(1);
    grid->addWidget(heading1, 0, 0);
    grid->addWidget(ledger, 0, 1);
    grid->addLayout(saldos, 1, 0);
    grid->addWidget(countersFrame, 1, 1);
    grid->addWidget(optionsFrame, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addLayout(grid, 1);
    layout->addWidget(m_tip);
    layout->addWidget(m_grp);
    // Tab leaves the last field for the First button, and the loop then links each button to the
    // next. It relies on the button values from First to Print being consecutive.
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));

    // Help tips: each caption its key, the frames and the background "00000".
    int n = 0;
    // Keys are numbered across all panels in the order found: the first caption gets
    // "bafpctaban001" and the twelfth "bafpctaban012". Adding or moving a captioned field
    // therefore shifts the keys after it. Only direct children are taken, so captions of a nested
    // panel are not counted twice.
    for (FieldPanel* p : m_form.panels())
        for (lbtetiquet* l : p->container()->findChildren<lbtetiquet*>(Qt::FindDirectChildrenOnly))
            l->setTip(m_tip, kScreen + QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')));
    for (QWidget* w : std::initializer_list<QWidget*>{this, heading1, ledger, balances, reconciliation, countersFrame, optionsFrame})
        installTip(w, m_tip, QStringLiteral("00000"));
}

void bafpctaban::connectEvents() {
    auto click = [this](const char* name, auto handler) {
        // The clicked signal comes from the user and not from setChecked, so filling the form from
        // a row does not run these handlers or clear related fields.
        connect(m_form.get<checkboxqx>(QString::fromLatin1(name)), &QAbstractButton::clicked, this, handler);
    };
    click("chkcsobregira", [this] { overdraftClicked(); });
    click("chkincinv", [this] { investmentsClicked(); });
    click("chkconsman", [this] { applyLocks(); });
    click("chk_cusaformat", [this] { applyLocks(); });
    click("chkorden", [this] { applyLocks(); });
    // The bank decides whether the IUC box is shown and is also an input of the lock table, so
    // both are refreshed when the user picks another one.
    connect(m_banks, &cmbingrsql::userChanged, this, [this] {
        showIuc();
        applyLocks();
    });
    m_form.get<txtdetalle>(QStringLiteral("txtmontosobr"))->setValid([this] { return leaveOverdraftAmount(); });
    installValid(m_form.widget(QStringLiteral("txtmesconci")), [this] { return leaveMonth(); });
    auto* ledgerBox = m_form.get<txtcuecont>(QStringLiteral("txtctacont"));
    auto* overdraftBox = m_form.get<txtcuecont>(QStringLiteral("txtctasob"));
    auto* investmentBox = m_form.get<txtcuecont>(QStringLiteral("txtctatra"));
    ledgerBox->setValid([this, ledgerBox] { return leaveLedgerAccount(ledgerBox, false); });
    overdraftBox->setValid([this, overdraftBox] { return leaveLedgerAccount(overdraftBox, false); });
    // The investment account passes true: an account that is not found is cleared before its
    // search opens, whereas the ledger and overdraft boxes keep what was typed.
    investmentBox->setValid([this, investmentBox] { return leaveLedgerAccount(investmentBox, true); });
    m_form.get<txtcuecont>(QStringLiteral("ccuentarev"))->setValid([this] { return leaveAnnulmentAccount(); });
}

// ---------------------------------------------------------------------------- opening

bool bafpctaban::load() {
    banks::loadBanks(m_banks);
    banks::loadCurrencies(m_currencies);
    banks::loadEntryTypes(m_entryTypes, true, 1);
    // Without the restriction table the screen cannot know what the user may see.
    std::optional<AccountScope> scope = AccountScope::load(db(), globals().vpbc_codusuario);
    // Stops before m_scope is set, since its filter limits the accounts listed by the maintenance
    // group.
    if (!scope) return false;
    m_scope = *scope;
    // Read before the column list below, which depends on these switches; init and the display
    // methods use the same copy.
    m_switches = banks::BankAccountSwitches::of(Installation::current());
    Cursor formats;
    // The code is given the alias cformalote so that the list's value column has the same name as
    // the account column it fills.
    if (sqlejec(nullptr, QStringLiteral("SELECT ccodformat AS cformalote, cnomformat FROM baformaenv ORDER BY ccodformat"), {},
                &formats) != 1) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar la tabla de formatos de envío"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        // Loading fails as a whole here, even for an installation whose format switch is off.
        return false;
    }
    m_formats->setRowSource(formats, {QStringLiteral("cformalote"), QStringLiteral("cnomformat")}, QStringLiteral("cformalote"));
    m_columns = banks::bankAccountColumnList(m_switches);
    m_guard.setColumns(banks::guardedAccountColumns());
    return true;
}

bool bafpctaban::init() {
    // These five controls form the payment voucher row of the matrix. They exist in each
    // installation and are only hidden when the voucher switch is off, so lookups by name keep
    // working.
    for (const char* name : {"txtcompro", "txtanucom", "chkmodcom", "chkincom", "chkmodfcom"})
        m_form.setShown(QString::fromLatin1(name), m_switches.voucher);
    for (const char* name : {"chk_cusaformat", "cboFormatos"}) m_form.setShown(QString::fromLatin1(name), m_switches.format);
    FillScope fill;
    // The row is shown first and locked afterwards; the screen thus opens in Browse mode with its
    // fields closed.
    met_actuobjssql();
    met_desactvobjs();
    return true;
}

// ---------------------------------------------------------------------------- state

banks::AccountLockState bafpctaban::lockState() const {
    // Starts from the permissions read when the edit began and adds what the screen shows now.
    // Nothing is queried here, so it can run after each click.
    banks::AccountLockState s = m_settings;
    s.mode = m_editMode;
    auto ticked = [this](const char* name) { return m_form.get<checkboxqx>(QString::fromLatin1(name))->isChecked(); };
    s.switches = m_switches;
    s.iucBank = m_banks->value().toString().trimmed() == QLatin1String("0001");
    s.overdraft = ticked("chkcsobregira");
    s.requests = ticked("chkorden");
    s.investments = ticked("chkincinv");
    s.manualTransfers = ticked("chkconsman");
    s.formatTicked = ticked("chk_cusaformat");
    s.overdraftRefused = m_overdraftRefused;
    const Cursor& row = m_grp->row();
    // Judged on the stored row and not on the boxes, because investmentsClicked sets the boxes to
    // zero. A row with nmontotran 0 and nconsncinv 3 is in use; one with all three at zero is not,
    // and neither is an empty cursor.
    s.investmentsInUse = !row.eof() && (!row.value(QStringLiteral("nmontotran")).toDecimal().isZero()
                                        || row.value(QStringLiteral("nconsncinv")).toInt() > 0
                                        || row.value(QStringLiteral("nconsndinv")).toInt() > 0);
    return s;
}

// Fills a fresh state, so no permission survives from an earlier edit. Both ways of starting an
// edit call it before applyLocks, which would otherwise work with old permissions.
void bafpctaban::readSettings() {
    banks::AccountLockState s;
    m_ledgerChanges = banks::ledgerChangesAllowed();
    // An unreadable answer counts as not allowed for the locks, while m_ledgerChanges keeps the
    // difference between "no" and "could not be read".
    s.ledgerChanges = m_ledgerChanges.value_or(false);
    // Unreadable security parameters open nothing they govern.
    const std::optional<banks::BankSecurity> security = banks::readBankSecurity();
    m_securityRead = security.has_value();
    if (security) {
        s.countersOpen = security->countersOpen;
        s.liquidationDateOpen = security->liquidationDateOpen;
        s.reconciliationPeriodOpen = security->reconciliationPeriodOpen;
        s.reconciliationBalancesOpen = security->reconciliationBalancesOpen;
    }
    m_settings = s;
}

void bafpctaban::applyLocks() {
    // One snapshot serves the whole pass, so the controls are judged on the same state even while
    // some of them are being changed.
    const banks::AccountLockState s = lockState();
    for (const QString& name : banks::lockedControls()) {
        // The names cover search buttons as well as form fields, so the lookup goes through the
        // whole window. A name without a control is skipped.
        QWidget* w = findChild<QWidget*>(name);
        if (!w) continue;
        const bool open = banks::isOpen(name, s);
        // A box's search follows the box unless the table names the search itself.
        if (m_form.widget(name)) m_form.setFieldEnabled(name, open);
        // Needed for names that are not form fields, such as the search buttons, which
        // setFieldEnabled above is not called for.
        w->setEnabled(open);
    }
    // The searches the table names after their boxes win over the boxes' own.
    for (const char* button : {"cmdbusqueda", "cmdbusqueda1", "cmdbusqueda2", "Command3"})
        if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(button))) b->setEnabled(banks::isOpen(QString::fromLatin1(button), s));
    // With the option unticked the list returns to its first entry, so a format chosen earlier
    // does not stay on display. An empty list is left alone.
    if (m_switches.format && !s.formatTicked && m_formats->count() > 0) m_formats->setCurrentIndex(0);
}

void bafpctaban::showIuc() {
    // Both conditions count: with the switch off the box stays hidden even for bank "0001". The
    // code is trimmed first because padding would break the comparison.
    const bool shown = m_switches.iuc && m_banks->value().toString().trimmed() == QLatin1String("0001");
    m_form.setShown(QStringLiteral("Txttiuc"), shown);
}

void bafpctaban::showInvestmentCounters(bool shown) {
    m_form.setShown(QStringLiteral("txtnconsci"), shown);
    m_form.setShown(QStringLiteral("txtnconsdi"), shown);
}

// ---------------------------------------------------------------------------- callbacks

void bafpctaban::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("bactasbanc");
    // m_columns is filled by load, so the group must not start before load has succeeded.
    m_grp->propcampostabla = m_columns;
    m_grp->prop_ordentabla = {QStringLiteral("bactasbanc.cctabancar")};
    m_grp->propdescritabla = QStringLiteral("Cuenta Bancaria");
    m_grp->propgenerotabla = QStringLiteral("F");
    m_grp->vpbc_filtrdatos = m_scope.filter(QStringLiteral("cctabancar"));
}

// The filter is built again from m_scope, so the group's list stays within the accounts of the
// user's scope.
void bafpctaban::met_inibarmante() { m_grp->vpbc_filtrdatos = m_scope.filter(QStringLiteral("cctabancar")); }

void bafpctaban::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    m_form.read(row);
    auto* movement = m_form.get<optiongroupqx>(QStringLiteral("opgmovdefa"));
    // Set after the general read so that this result stands. Anything other than "T", including a
    // blank or a null, selects option 2, the cheque.
    movement->setValue(row.value(QStringLiteral("ctipmovdef")).toString().trimmed() == QLatin1String("T") ? 1 : 2);
    // Must follow the form read, because it looks at the bank now selected in the list.
    showIuc();
    auto* iuc = m_form.get<txttexcarc>(QStringLiteral("Txttiuc"));
    const Value number = row.value(QStringLiteral("nnumeroiuc"));
    // A null number, or an installation without the switch, empties the box, so the number of the
    // previous account does not linger.
    iuc->setValue(m_switches.iuc && !number.isNull() ? number.toString() : QString());
    showInvestmentCounters(row.value(QStringLiteral("cincinvtem")).toString().trimmed() == QLatin1String("S"));
    // An account that does not use a default format shows the first entry, whatever code its row
    // holds.
    if (m_switches.format && row.value(QStringLiteral("cusaformat")).toString().trimmed() != QLatin1String("S")
        && m_formats->count() > 0)
        m_formats->setCurrentIndex(0);
}

// Ends an edit as well as opening the screen: the mode returns to Browse and a refused overdraft
// is forgotten, so the next account starts without it.
void bafpctaban::met_desactvobjs() {
    m_editMode = banks::AccountMode::Browse;
    m_overdraftRefused = false;
    m_form.setAllEnabled(false);
    for (const char* button : {"cmdbusqueda", "cmdbusqueda1", "cmdbusqueda2", "Command3"})
        if (QWidget* b = findChild<QWidget*>(QString::fromLatin1(button))) b->setEnabled(false);
}

void bafpctaban::met_actuobjsinc() {
    m_editMode = banks::AccountMode::New;
    // Comes before the defaults because the entry type and the year below depend on
    // m_settings.ledgerChanges.
    readSettings();
    m_overdraftRefused = false;
    m_form.clear();
    // Counters start at 1 and not at the blank left by clear. The two investment counters are not
    // among them; they stay hidden until the investment option is ticked.
    for (const char* column : {"nconseccks", "nconsecdep", "nconsecncd", "nconsecndb", "nconseorde", "nconsancks",
                               "nconsandep", "nconsanncd", "nconsanndb", "nconsanord", "ncontranfe", "nconslotck",
                               "nconsecomp", "nconsancom"})
        m_form.setValue(QString::fromLatin1(column), Value(1));
    if (m_banks->count() > 0) m_banks->setCurrentIndex(0);
    if (m_currencies->count() > 0) m_currencies->setCurrentIndex(0);
    // Set before applyLocks, which reads this tick as the requests state of the lock table.
    m_form.setValue(QStringLiteral("ccontorden"), Value("S"));
    m_form.setValue(QStringLiteral("cgenasicon"), Value("S"));
    m_form.setValue(QStringLiteral("nmesconcil"), Value(1));
    // A new account starts as debit notes, with the first entry type when the list is
    // open and none otherwise; its year is 2000 unless the ledger may be changed.
    m_form.get<optiongroupqx>(QStringLiteral("opgmovdefa"))->setValue(1);
    if (m_settings.ledgerChanges && m_entryTypes->count() > 0) m_entryTypes->setCurrentIndex(0);
    else m_entryTypes->setCurrentIndex(-1);
    // With ledger changes allowed the year shows blank and can be filled in; otherwise it starts
    // at 2000.
    m_form.setValue(QStringLiteral("nanoconcil"), Value(m_settings.ledgerChanges ? kEmptyYear : 2000));
    m_form.get<txttexcarc>(QStringLiteral("Txttiuc"))->clear();
    showIuc();
    showInvestmentCounters(false);
    if (m_switches.format && m_formats->count() > 0) m_formats->setCurrentIndex(0);
    // Runs after the defaults, since the bank and the ticks they set are inputs of the lock table.
    applyLocks();
    setFocusTo(m_form.widget(QStringLiteral("txtctabanca")));
}

void bafpctaban::met_actuobjsmod() {
    m_editMode = banks::AccountMode::Modify;
    readSettings();
    m_overdraftRefused = false;
    auto* batch = m_form.get<txtdetalle>(QStringLiteral("txttransfer"));
    // A transfer batch number of zero is raised to 1 before m_guard.remember reads the boxes, so
    // the guard sees the 1 as the number shown.
    if (batch->value().isZero()) batch->setValue(Decimal(1));
    applyLocks();
    // Called after applyLocks so that its decision on chkincinv is the one that stands.
    met_inversion();
    m_guard.remember(m_grp->row(), [this](const QString& c) { return shownValue(c); });
    // Focus goes to the ledger account when it may be changed, and otherwise to the client account
    // number.
    setFocusTo(m_form.widget(m_settings.ledgerChanges ? QStringLiteral("txtctacont") : QStringLiteral("txtcCtaBcaCom")));
}

void bafpctaban::met_inversion() {
    // An account with investment money or counters keeps its option locked, for example with
    // nmontotran at 500.00, because unticking it would clear the counters and the account they
    // use.
    m_form.setFieldEnabled(QStringLiteral("chkincinv"), !lockState().investmentsInUse);
}

// ---------------------------------------------------------------------------- events

void bafpctaban::overdraftClicked() {
    auto* box = m_form.get<checkboxqx>(QStringLiteral("chkcsobregira"));
    // With a negative balance, say -50.00, the box ends unticked whichever way the click went, and
    // the refusal is kept for the lock table until an edit starts or ends. The overdraft account
    // is not cleared in this branch.
    if (m_form.value(QStringLiteral("nsaldactu")).toDecimal() < Decimal()) {
        FillScope fill;
        box->setChecked(false);
        m_overdraftRefused = true;
    } else if (!box->isChecked()) {
        // Unticked with a balance of zero or more: the overdraft account no longer applies and is
        // emptied before the locks are worked out again.
        m_form.get<txtcuecont>(QStringLiteral("txtctasob"))->clear();
    }
    applyLocks();
}

void bafpctaban::investmentsClicked() {
    const bool on = m_form.get<checkboxqx>(QStringLiteral("chkincinv"))->isChecked();
    showInvestmentCounters(on);
    // Turning the option off also resets what depends on it; hiding the two counters alone would
    // leave their numbers in the form. Turning it on only shows them.
    if (!on) {
        FillScope fill;
        m_form.setValue(QStringLiteral("nconsncinv"), Value(0));
        m_form.setValue(QStringLiteral("nconsndinv"), Value(0));
        m_form.get<txtcuecont>(QStringLiteral("txtctatra"))->clear();
    }
    applyLocks();
}

bool bafpctaban::leaveOverdraftAmount() {
    auto* box = m_form.get<txtdetalle>(QStringLiteral("txtmontosobr"));
    // Zero passes. An amount such as -0.01 is refused and replaced with zero, so the next attempt
    // to leave succeeds.
    if (box->value() >= Decimal()) return true;
    Dialogs::current().message(QStringLiteral("El monto del sobregiro debe ser mayor a cero"), QStringLiteral("Validando..."),
                               Dialogs::Icon::Information);
    box->setValue(Decimal());
    return false;
}

bool bafpctaban::leaveMonth() {
    const int month = int(m_form.value(QStringLiteral("nmesconcil")).toInt());
    // The spinner itself takes 0 to 99, so the calendar limit is kept here: 12 passes, 0 and 13 do
    // not. The wrong month stays in the box for the user to correct.
    if (month >= 1 && month <= 12) return true;
    Dialogs::current().message(QStringLiteral("El mes de conciliación es incorrecto, favor verificar"),
                               QStringLiteral("Validando..."), Dialogs::Icon::Information);
    return false;
}

bool bafpctaban::leaveLedgerAccount(txtcuecont* box, bool clearWhenMissing) {
    const QString typed = box->value();
    // An empty box or one starting with a space counts as no account and is accepted without a
    // query. This test also protects at(0) from an empty string.
    if (typed.isEmpty() || typed.at(0) == u' ') return true;
    const std::optional<bool> found = banks::isPostingAccount(typed);
    // The result has three states: found, not found, and no value when the query failed. The last
    // two part ways below: for the ledger and overdraft boxes a failed query opens the search just
    // as a missing account does.
    if (found && *found) return true;
    if (!found && clearWhenMissing) return true;   // the investment account opens its search only when not found
    if (clearWhenMissing) box->clear();
    // The box is compared with the form's own controls to pick its search button; anything that is
    // neither the ledger nor the overdraft box falls to the investment search.
    const QString button = box == m_form.widget(QStringLiteral("txtctacont"))  ? QStringLiteral("cmdbusqueda")
                           : box == m_form.widget(QStringLiteral("txtctasob")) ? QStringLiteral("cmdbusqueda1")
                                                                               : QStringLiteral("cmdbusqueda2");
    if (auto* search = findChild<botonbuscacuenta*>(button)) search->buscar();
    // The answer is true even for an account not found: the user is offered the search and is not
    // held in the box.
    return true;
}

bool bafpctaban::leaveAnnulmentAccount() {
    auto* box = m_form.get<txtcuecont>(QStringLiteral("ccuentarev"));
    const QString typed = box->value();
    if (typed.isEmpty() || typed.at(0) == u' ') return true;
    const std::optional<bool> found = banks::isPostingAccount(typed);
    // Unlike the other account boxes, a failed query is reported here and ends the check without
    // opening the search.
    if (!found) {
        Dialogs::current().message(QStringLiteral("Existe un error consultando el catálogo contable"), QStringLiteral("Control"),
                                   Dialogs::Icon::Stop);
        return true;
    }
    if (*found) return true;
    Dialogs::current().message(QStringLiteral("Cuenta contable incorrecta"), QStringLiteral("Control"), Dialogs::Icon::Stop);
    // The typed account is left in place and the search opens after the message, so the user can
    // pick a replacement.
    if (auto* search = findChild<botonbuscacuenta*>(QStringLiteral("Command3"))) search->buscar();
    return true;
}
