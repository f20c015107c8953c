/*
 * Builds the form that prints either the balances of bank accounts or a list of banks, with or
 * without accounts. load reads the user's account scope and init uses it to fill the bank list, so
 * load has to come first. The two check boxes and the bank list drive each other through signals:
 * choosing a bank refills the account list, and turning the bank filter off clears both. run picks
 * one of two queries, both narrowed by filter(), and each hands its rows to show.
 */
#include "bafremiban.h"

#include "ReportChecks.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("bafremiban");
const QString kTitle = QStringLiteral("Mensaje");
const QString kNoBanks = QStringLiteral("No se seleccionaron instituciones bancarias");
const QString kBanksFailed = QStringLiteral("Error al seleccionar las instituciones bancarias");
const QString kAccountsFailed = QStringLiteral("Error al seleccionar las cuentas bancarias");
const QString kNoRows = QStringLiteral("No se seleccionaron datos con los parámetros establecidos");

cmbingrsql* list(QWidget* parent, const char* name) {
    auto* c = new cmbingrsql(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(260);
    return c;
}
checkboxqx* box(const char* caption, QWidget* parent, const char* name) {
    auto* c = new checkboxqx(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
// Adding content to the group's layout makes the group its Qt parent, so a widget created with the
// form as parent ends up owned by its frame.
QGroupBox* framed(const char* title, QWidget* content, QWidget* parent) {
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    auto* l = new QVBoxLayout(g);
    l->addWidget(content);
    return g;
}
}  // namespace

bafremiban::bafremiban(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    chkEmiSaldos = box("Emitir saldos de las cuentas bancarias", this, "chkEmiSaldos");
    chkInstBan = box("Por Institución bancaria", this, "chkInstBan");
    cmbinstban = list(this, "cmbinstban");
    chkCuenBan = box("Por cuenta bancaria", this, "chkCuenBan");
    cmbcuenban = list(this, "cmbcuenban");
    opgEmision = new optiongroupqx(this, Qt::Vertical);
    opgEmision->setObjectName(QStringLiteral("opgEmision"));
    // met_emiban maps these options by position, counted from 1; inserting or moving one changes
    // what the choice lists.
    opgEmision->addOption(QStringLiteral("Con cuentas bancarias asociadas"));
    opgEmision->addOption(QStringLiteral("Sin cuentas bancarias asociadas"));
    opgEmision->addOption(QStringLiteral("Ambas"));
    opgEmision->setValue(1);
    opgOrden = new optiongroupqx(this, Qt::Vertical);
    opgOrden->setObjectName(QStringLiteral("opgOrden"));
    opgOrden->addOption(QStringLiteral("Institución bancaria"));
    opgOrden->addOption(QStringLiteral("Cuenta Bancaria"));
    opgOrden->setValue(1);
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Botonimpresora1->setRightLevel(rights::kPrint);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* params = new QWidget(this);
    auto* grid = new QGridLayout(params);
    grid->addWidget(chkInstBan, 0, 0);
    grid->addWidget(cmbinstban, 0, 1);
    grid->addWidget(chkCuenBan, 1, 0);
    grid->addWidget(cmbcuenban, 1, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(framed(" Emisión de bancos ", opgEmision, this));
    options->addWidget(framed(" Ordenar por ", opgOrden, this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkEmiSaldos);
    layout->addWidget(framed(" Parámetros del reporte ", params, this));
    layout->addLayout(options);
    bankreport::addButtons(layout, Botonimpresora1, exit);
    setTabOrder(chkEmiSaldos, chkInstBan);
    setTabOrder(chkInstBan, cmbinstban);
    setTabOrder(cmbinstban, chkCuenBan);
    setTabOrder(chkCuenBan, cmbcuenban);
    setTabOrder(cmbcuenban, opgEmision);
    setTabOrder(opgEmision, opgOrden);
    setTabOrder(opgOrden, Botonimpresora1);
    setTabOrder(Botonimpresora1, exit);

    // toggled and currentIndexChanged also fire when code changes the control, not just the user.
    // The handlers count on this: byBank selects a bank by index and the accounts follow through
    // bankChanged.
    connect(chkInstBan, &QCheckBox::toggled, this, [this](bool on) { byBank(on); });
    connect(chkCuenBan, &QCheckBox::toggled, this, [this](bool on) { byAccount(on); });
    connect(cmbinstban, &QComboBox::currentIndexChanged, this, [this] { bankChanged(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
}

bool bafremiban::load() {
    return bankreport::loadUserScope(db(), kScreen, &m_scope);
}

// A failed query and an empty bank list both stop the form, each with its own message.
bool bafremiban::init() {
    if (!met_selinstban()) {
        Dialogs::current().message(kBanksFailed, kTitle, Dialogs::Icon::Information);
        return false;
    }
    if (cmbinstban->count() == 0) {
        Dialogs::current().message(kNoBanks, kTitle, Dialogs::Icon::Information);
        return false;
    }
    // An unchecked box that stays unchecked emits no toggled, so the starting state, with the bank
    // and account lists disabled and empty, has to be set by a direct call.
    byBank(false);
    chkEmiSaldos->setFocus();
    return true;
}

bool bafremiban::met_selinstban() {
    Cursor banks;
    if (!bankbalances::readBanks(db(), m_scope, &banks)) {
        errorlog::recordLast(kScreen, db());
        return false;
    }
    // Holds back currentIndexChanged until the method returns. Without it, filling the list and
    // clearing its selection could run bankChanged and query accounts for a bank nobody chose.
    const QSignalBlocker quiet(cmbinstban);
    cmbinstban->setRowSource(banks, {QStringLiteral("cnombbanca"), QStringLiteral("ccodibanca")}, QStringLiteral("ccodibanca"));
    cmbinstban->setCurrentIndex(-1);
    return true;
}

// Refills the account list for one bank. The account argument is only a preference, used when the
// account filter is on.
bool bafremiban::met_selcuenban(const QString& bank, const QString& account) {
    Cursor accounts;
    if (!bankbalances::readAccounts(db(), m_scope, bank, &accounts)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(kAccountsFailed, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    cmbcuenban->setRowSource(accounts, {QStringLiteral("cctabancar")}, QStringLiteral("cctabancar"));
    cmbcuenban->setCurrentIndex(-1);
    // With the account filter off, nothing is selected. With it on and a list of "100" and "200",
    // asking for "200" selects it, while asking for "300" falls back to the first row, "100". An
    // empty list keeps no selection.
    if (chkCuenBan->isChecked() && !cmbcuenban->setValue(account) && cmbcuenban->count() > 0) cmbcuenban->setCurrentIndex(0);
    return true;
}

void bafremiban::byBank(bool on) {
    cmbinstban->setEnabled(on);
    chkCuenBan->setEnabled(on);
    if (on) {
        // Moving from no selection to row 0 fires bankChanged, which loads that bank's accounts.
        // The account list itself stays disabled until its own box is checked.
        if (cmbinstban->count() > 0) cmbinstban->setCurrentIndex(0);
        return;
    }
    // If the box was checked, this reaches byAccount(false) through the signal; if it was already
    // unchecked, no signal comes, so the account list is disabled and cleared explicitly below.
    chkCuenBan->setChecked(false);
    cmbcuenban->setEnabled(false);
    cmbinstban->setCurrentIndex(-1);
    cmbcuenban->setCurrentIndex(-1);
}

// The accounts are already in the list, loaded when the bank was chosen; this only enables it and
// picks the first row, if there is one.
void bafremiban::byAccount(bool on) {
    cmbcuenban->setEnabled(on);
    if (!on) {
        cmbcuenban->setCurrentIndex(-1);
        return;
    }
    if (cmbcuenban->count() > 0) cmbcuenban->setCurrentIndex(0);
}

void bafremiban::bankChanged() {
    const QString bank = cmbinstban->value().toString().trimmed();
    // No bank selected, as after byBank(false), means no accounts to offer, so the list is emptied
    // without a query.
    if (bank.isEmpty()) {
        cmbcuenban->clearItems();
        return;
    }
    met_selcuenban(bank, cmbinstban->columnValue(QStringLiteral("cctabancar")).toString().trimmed());
}

// A field whose box is unchecked keeps the Filter default. The account counts only along with the
// bank: with both checked, bank "01" and account "100" are both set; with the bank box alone, just
// "01" is. Any order value other than 2 sorts by bank.
bankbalances::Filter bafremiban::filter() const {
    bankbalances::Filter f;
    if (chkInstBan->isChecked()) f.bank = cmbinstban->value().toString().trimmed();
    if (chkInstBan->isChecked() && chkCuenBan->isChecked()) f.account = cmbcuenban->value().toString().trimmed();
    f.order = opgOrden->value() == 2 ? bankbalances::Order::Account : bankbalances::Order::Bank;
    return f;
}

// The balances report ignores the emission options; only the bank listing reads them. Both use the
// filter and the order.
bool bafremiban::run() {
    return chkEmiSaldos->isChecked() ? met_saldcueban() : met_emiban();
}

// Common end of both reports. The result is true only if there were rows, the report could be
// created and its own show succeeded; a null report short-circuits to false.
bool bafremiban::show(const QString& layout, const Cursor& rows) {
    if (rows.isEmpty()) {
        Dialogs::current().message(kNoRows, kTitle, Dialogs::Icon::Information);
        return false;
    }
    const auto report = Prints_Reportes::create(layout, kScreen, QStringLiteral("S"), rows, ReportVariables());
    return report && report->show(this);
}

bool bafremiban::met_saldcueban() {
    Cursor rows;
    QString error;
    // The form has no date control: the balance date is the one held in the globals at the moment
    // of printing.
    if (!bankbalances::readBalances(db(), filter(), globals().vpbdfechahoy, &rows, &error)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(kAccountsFailed, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    return show(QStringLiteral("baresalcue"), rows);
}

bool bafremiban::met_emiban() {
    const int choice = opgEmision->value();
    // 2 lists banks without accounts, 3 lists both kinds, and anything else, including the initial
    // 1, lists banks with accounts.
    const auto which = choice == 2 ? bankbalances::Listing::WithoutAccounts
                       : choice == 3 ? bankbalances::Listing::Both
                                     : bankbalances::Listing::WithAccounts;
    Cursor rows;
    QString error;
    if (!bankbalances::readListing(db(), which, filter(), &rows, &error)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(kBanksFailed, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    return show(QStringLiteral("bareemiban"), rows);
}
