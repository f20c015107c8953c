/*
 * Choosing an account in the picker drives this screen: the signal runs accountChosen, which reads
 * the account's reconciliation month into m_libros, and print later sends those same rows to the
 * report. load has to declare the public variables and give the book its columns before it fills
 * the picker, because filling it may already choose an account. The four names in kPublics carry
 * the bank and the account from that choice to the variables of the report.
 */
#include "bafrlibcon.h"

#include "ReportChecks.h"

#include "ReconciliationMonthBook.h"
#include "formas/banks/reconciliation/ReconciliationBoxes.h"

#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/param_impresion.h"
#include "db/Connection.h"
#include "services/AccountScope.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kScreen = QStringLiteral("bafrlibcon");
const QString kChecking = QStringLiteral("Validando...");
const QStringList kPublics = {"vpbc_cuentabanco", "vpbc_detallebanco", "vpbc_detallecuenta", "vpbc_cuentacuenta"};

QString monthZeroText() {
    return QStringLiteral("  El mes de conciliación esta en cero  \n\nFavor de revisar este dato en la opción\n\n"
                          " de mantenimiento de cuentas bancarias \n\n         No se Puede continuar         ");
}
}  // namespace

bafrlibcon::bafrlibcon(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    m_picker = new bancos_cuentas(this);
    nmesconcil = reconciliation::shownBox(this, "nmesconcil", 40);
    MesActivo = reconciliation::shownBox(this, "MesActivo", 120);
    BARRA = new xpprogressbar(this);
    BARRA->setObjectName(QStringLiteral("BARRA"));
    Botonimpresora1 = new botonimpresora(this);
    Botonimpresora1->setObjectName(QStringLiteral("Botonimpresora1"));
    Botonimpresora1->setRightLevel(rights::kPrint);
    // Disabled from the start; accountChosen enables it once it has read a book with rows.
    Botonimpresora1->setEnabled(false);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));

    auto* grid = new QGridLayout;
    grid->addWidget(lbtetiquet::create(this, "lblmes", "Mes de conciliación"), 0, 0);
    grid->addWidget(nmesconcil, 0, 1);
    grid->addWidget(MesActivo, 0, 2);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(grid);
    layout->addWidget(BARRA);
    bankreport::addButtons(layout, Botonimpresora1, exit);

    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { accountChosen(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { print(); });
}

bool bafrlibcon::load() {
    for (const QString& name : kPublics) declarePublic(name);
    // Until an account is chosen the book has no comparison column; the picker's load
    // may choose one at once.
    m_libros.reset(monthbook::bookColumns().mid(0, 5));
    Connection& c = db();
    if (!reconciliation::loadPicker(m_picker, c, kScreen)) return false;
    return true;
}

bool bafrlibcon::init() {
    nmesconcil->setValue(QStringLiteral("1"));
    setFocusTo(m_picker->instbacaria);
    return true;
}

// Without an account in the picker this returns at once, with no message and the book untouched.
// The other refusals each show their own message before returning false.
bool bafrlibcon::accountChosen() {
    if (!m_picker->hasAccount()) return false;
    // Empties the book before the month is checked or anything is read, so a refused choice leaves
    // libros() without rows rather than with the previous account's documents.
    m_libros.reset(monthbook::bookColumns());
    PublicVariables::set(QStringLiteral("vpbc_cuentabanco"), m_picker->bankCode());
    PublicVariables::set(QStringLiteral("vpbc_detallebanco"), m_picker->bankName());
    PublicVariables::set(QStringLiteral("vpbc_detallecuenta"), m_picker->account());
    PublicVariables::set(QStringLiteral("vpbc_cuentacuenta"), m_picker->accountDescription());
    const reconciliation::Month month{int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt()),
                                      int(m_picker->cuentas_1().value(QStringLiteral("nanoconcil")).toInt())};
    nmesconcil->setValue(QString::number(month.month));
    // The month shown in nmesconcil is set before this test, so the user sees the value being
    // refused. No read is made for a month that is not set up.
    if (!month.isSetUp()) {
        Dialogs::current().message(monthZeroText(), kChecking, Dialogs::Icon::Information);
        setFocusTo(m_picker->cuentasbacar);
        return false;
    }
    MesActivo->setValue(fun_mesgener(month.month));
    QString error;
    // The bar does not follow the rows: it stands at 10 during the one read, goes to 100 on
    // success or 0 on failure, and is back at 0 before the method ends.
    BARRA->setCurval(10);
    const bool read = monthbook::read(db(), m_picker->account(), month, &m_libros, &error);
    BARRA->setCurval(read ? 100 : 0);
    if (!read) {
        errorlog::recordLast(kScreen, db());
        // A read that fails midway may have added rows; resetting keeps the columns and drops
        // them, so a partial book is never taken for a whole one.
        m_libros.reset(monthbook::bookColumns());
        Dialogs::current().message(QStringLiteral("Error al seleccionar los movimientos bancarios"), kChecking, Dialogs::Icon::Stop);
        BARRA->setCurval(0);
        return false;
    }
    BARRA->setCurval(0);
    if (m_libros.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No existen datos para imprimir"), kChecking, Dialogs::Icon::Information);
        return false;
    }
    Botonimpresora1->setEnabled(true);
    return true;
}

// Prints what accountChosen left in m_libros without reading again, so documents changed since
// then appear only after the account is chosen anew.
void bafrlibcon::print() {
    // The layout reads the chosen bank and account as variables of the same names.
    ReportVariables vars;
    for (const QString& name : kPublics) vars.set(name, PublicVariables::value(name).toString());
    param_impresion::open(kScreen, kScreen, QStringLiteral("S"), m_libros, vars, this);
}
