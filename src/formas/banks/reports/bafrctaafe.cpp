/*
 * Builds the form that prints the ledger lines of bank documents and runs its report. load
 * declares the publics and reads the user's account scope, the bank accounts inside it and the
 * cost centres; init gives the controls their starting values and relies on the account list that
 * load filled. The ledger boxes get their accounts through searchAccount, from their buttons or
 * when a box is left blank. A print goes through run, which copies the controls into a Selection,
 * checks it, reads the rows and hands them with their variables to param_impresion.
 */
#include "bafrctaafe.h"

#include "ReportChecks.h"
#include "ReportPublics.h"

#include "clases/forms/TabChain.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("bafrctaafe");
const QString kTitle = QStringLiteral("Mensaje");
// The list serves twice: load declares these names and run publishes the report's variables with
// it, so a name added here takes part in both steps.
const QStringList kPublics = {"vpbcfechaini", "vpbcfechafin", "vpbcfechas", "vpbcfecha",
                              "vloc_selec1",  "vpbccuenta",   "vpbc_cta1",  "vpbc_cta2"};

txtcuecont* ledgerBox(QWidget* parent, const char* name) {
    auto* b = new txtcuecont(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(220);
    return b;
}
txtfechas* dateBox(QWidget* parent, const char* name) {
    auto* b = new txtfechas(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setPromodifecha(true);
    return b;
}
// A box left empty, or with a blank first, asks for its account.
bool wantsSearch(const txtcuecont* box) {
    // Trimming catches a box that holds only blanks. The second test reads the raw text, so "
    // 1101" opens the search too, although it holds an account.
    return box->value().trimmed().isEmpty() || box->text().startsWith(u' ');
}
}  // namespace

bafrctaafe::bafrctaafe(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    cmbcuenta = new cmbingrsql(this);
    cmbcuenta->setObjectName(QStringLiteral("cmbcuenta"));
    cmbcuenta->setMinimumWidth(300);
    txtcuentaini = ledgerBox(this, "txtcuentaini");
    txtcuentafin = ledgerBox(this, "txtcuentafin");
    cmdbuscaini = pictureButton(this, QStringLiteral("cmdbuscaini"), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar cuenta"));
    cmdbuscafin = pictureButton(this, QStringLiteral("cmdbuscafin"), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar cuenta"));
    txtfechaini = dateBox(this, "txtfechaini");
    txtfechafin = dateBox(this, "txtfechafin");
    cmbfecha = new cmbingrsql(this);
    cmbfecha->setObjectName(QStringLiteral("cmbfecha"));
    for (const auto& k : ledgerlines::dateKinds()) cmbfecha->addBoundItem(QString::fromUtf8(k.text), QString::fromLatin1(k.value));
    opgorden = new optiongroupqx(this, Qt::Vertical);
    opgorden->setObjectName(QStringLiteral("opgorden"));
    // selection() reads the choice by position, counted from 1, so the sequence of orders() has to
    // agree with the mapping there: the second option is by date, the third by entry.
    for (const auto& o : ledgerlines::orders()) opgorden->addOption(QString::fromUtf8(o.text));
    opgorden->setValue(1);
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Botonimpresora1->setRightLevel(rights::kPrint);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(lbtetiquet::create(this, "lblcuenta", "Cuenta Bancaria:"), row, 0);
    grid->addWidget(cmbcuenta, row++, 1, 1, 3);
    grid->addWidget(lbtetiquet::create(this, "lblcuentaini", "Cuenta. Inicial:"), row, 0);
    grid->addWidget(txtcuentaini, row, 1);
    grid->addWidget(cmdbuscaini, row++, 2);
    grid->addWidget(lbtetiquet::create(this, "lblcuentafin", "Cuenta. Final:"), row, 0);
    grid->addWidget(txtcuentafin, row, 1);
    grid->addWidget(cmdbuscafin, row++, 2);
    grid->addWidget(lbtetiquet::create(this, "lblfechaini", "Fecha Inicial:"), row, 0);
    grid->addWidget(txtfechaini, row++, 1);
    grid->addWidget(lbtetiquet::create(this, "lblfechafin", "Fecha Final"), row, 0);
    grid->addWidget(txtfechafin, row++, 1);
    grid->addWidget(lbtetiquet::create(this, "lblfecha", "Tipo Fecha:"), row, 0);
    grid->addWidget(cmbfecha, row++, 1);
    grid->setColumnStretch(3, 1);
    auto* orderBox = new QGroupBox(QStringLiteral("Ordenar por:"), this);
    (new QVBoxLayout(orderBox))->addWidget(opgorden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(orderBox);
    bankreport::addButtons(layout, Botonimpresora1, exit);
    chainTabs({cmbcuenta, txtcuentaini, cmdbuscaini, txtcuentafin, cmdbuscafin, txtfechaini, txtfechafin, cmbfecha,
               opgorden, Botonimpresora1, exit});

    // box is captured by value because the loop variable no longer exists when the handler runs.
    // The handler accepts the box whether or not an account was picked; one still empty is refused
    // later by run.
    for (txtcuecont* box : {txtcuentaini, txtcuentafin})
        box->setValid([this, box] {
            if (wantsSearch(box)) searchAccount(box);
            return true;
        });
    connect(cmdbuscaini, &QPushButton::clicked, this, [this] { searchAccount(txtcuentaini); });
    connect(cmdbuscafin, &QPushButton::clicked, this, [this] { searchAccount(txtcuentafin); });
    txtfechafin->setValid([this] { return checkEndDate(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { run(); });
}

// The scope has to be read before the accounts, because m_scope starts as unrestricted and
// readAccounts filters by whatever it holds at that moment. Any failed read ends the load with
// false.
bool bafrctaafe::load() {
    for (const QString& name : kPublics) declarePublic(name);
    if (!bankreport::loadUserScope(db(), kScreen, &m_scope)) return false;
    Cursor accounts;
    if (!ledgerlines::readAccounts(db(), m_scope, &accounts)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(QStringLiteral("Error al seleccionar las cuentas bancarias"), kTitle, Dialogs::Icon::Stop);
        return false;
    }
    cmbcuenta->setRowSource(accounts, {QStringLiteral("cctabancar"), QStringLiteral("cnombbanca")}, QStringLiteral("cctabancar"));
    if (!ledgerlines::readCostCentres(db(), &m_costCentres)) {
        errorlog::recordLast(kScreen, db());
        return false;
    }
    return true;
}

// The first account is selected before met_selcuendefa, so the default account has the last word
// on the selection.
bool bafrctaafe::init() {
    cmbfecha->setValue(QStringLiteral("1"));
    txtfechaini->inicializafecha();
    txtfechafin->inicializafecha();
    if (cmbcuenta->count() > 0) cmbcuenta->setCurrentIndex(0);
    met_selcuendefa();
    cmbcuenta->setFocus();
    return true;
}

bool bafrctaafe::met_selcuendefa() { return bankreport::chooseDefaultAccount(db(), cmbcuenta, kScreen, &prp_ccuentdefa); }

// Returns false and leaves the box untouched when the search ends without a choice.
bool bafrctaafe::searchAccount(txtcuecont* box) {
    BusquedaSpec search;
    search.prp_nombtabla = QStringLiteral("cocatalogo");
    search.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    search.prp_encabezados = QStringLiteral("Cuenta,Descripción");
    search.prp_anchos = QStringLiteral("150,400");
    search.prp_columnas = 2;
    search.prp_campollave = QStringLiteral("ccuentacon");
    search.prp_titbusqueda = QStringLiteral("Busqueda de Cuentas");
    // Posting accounts whose range letter is not "U".
    search.prp_filtrardatos = QStringLiteral("cauxiliarc = ? AND SUBSTR(COALESCE(crangocont, ''), 1, 1) <> ?");
    // The values fill the two placeholders in order: "S" for cauxiliarc, "U" for the first letter
    // of crangocont. COALESCE matters for accounts with a null crangocont: a null compared with <>
    // gives unknown in SQL, and the row would drop out of the search.
    search.prp_filtrarparams = {QStringLiteral("S"), QStringLiteral("U")};
    const auto chosen = BUSQUEDAS::pick(this, search);
    if (!chosen) return false;
    box->setValue(chosen->toString().trimmed());
    return true;
}

// Compares only when both dates are valid; a missing one is left for run to refuse. From the 10th
// to the 5th of a month brings the message and sets both boxes to today, while equal dates pass as
// a one-day range. The result is true in either case, since the boxes have been reset by then.
bool bafrctaafe::checkEndDate() {
    const QDate from = txtfechaini->date(), to = txtfechafin->date();
    if (from.isValid() && to.isValid() && from > to) {
        Dialogs::current().message(QStringLiteral("Fecha Invalida"), QString());
        txtfechaini->setDate(QDate::currentDate());
        txtfechafin->setDate(QDate::currentDate());
    }
    return true;
}

ledgerlines::Selection bafrctaafe::selection() const {
    ledgerlines::Selection s;
    s.account = cmbcuenta->value().toString().trimmed();
    s.fromLedger = txtcuentaini->value().trimmed();
    s.toLedger = txtcuentafin->value().trimmed();
    s.dateKind = cmbfecha->value().toString().trimmed();
    s.from = txtfechaini->date();
    s.to = txtfechafin->date();
    const int order = opgorden->value();
    // 2 gives Date and 3 gives Entry; any other value, including the initial 1, falls to
    // TypeAndNumber.
    s.order = order == 2 ? ledgerlines::Order::Date : order == 3 ? ledgerlines::Order::Entry : ledgerlines::Order::TypeAndNumber;
    return s;
}

bool bafrctaafe::met_validaciones() {
    return bankreport::datesPermitted(db(), txtfechaini->date(), txtfechafin->date(), QStringLiteral(" y menor o igual a "));
}

// The early returns leave the form as the user filled it, so a refused or failed run can be
// corrected and repeated. Only a run whose query succeeded reaches the end, where the default
// account is chosen again.
bool bafrctaafe::run() {
    const ledgerlines::Selection s = selection();
    if (!met_validaciones()) return false;
    // Each of the seven values except the order is mandatory: there is no "all accounts" or
    // open-ended range, and one empty box stops the run before the query.
    if (s.account.isEmpty() || s.fromLedger.isEmpty() || s.toLedger.isEmpty() || s.dateKind.isEmpty() || !s.from.isValid() ||
        !s.to.isValid()) {
        Dialogs::current().message(QStringLiteral("Debe incluir todos los parámetros para emitir el informe"),
                                   QStringLiteral("Error al Generar Reporte"), Dialogs::Icon::Information);
        return false;
    }
    Cursor rows;
    QString error;
    if (!ledgerlines::read(db(), s, &rows, &error)) {
        errorlog::recordLast(kScreen, db());
        Dialogs::current().message(QStringLiteral("Error al seleccionar los movimientos bancarios"), kTitle, Dialogs::Icon::Stop);
        return false;
    }
    bool printed = false;
    // An empty result is not an error: it gets its own message, printed stays false and the run
    // still continues to the account reset below.
    if (rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No se seleccionaron movimientos para el reporte, favor verificar"), kTitle,
                                   Dialogs::Icon::Information);
    } else {
        const ReportVariables vars = ledgerlines::variables(s);
        // The same variables go two ways, to the publics and directly to the print dialog, and
        // they are published before the dialog opens.
        bankreport::publish(kPublics, vars);
        printed = param_impresion::open(QStringLiteral("barectaafe"), kScreen, QStringLiteral("S"), rows, vars, this);
    }
    met_selcuendefa();
    return printed;
}
