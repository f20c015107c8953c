/*
 * Shows the reconciled book and bank balances of an account for its reconciliation month and
 * prints the preliminary report. load() declares the public variables and reads the accounts;
 * init() then resets the screen and runs accountChosen(), which limits the picker to one bank's
 * accounts, publishes the chosen one and calls met_calcular(). Both met_calcular() and
 * met_imprimir() get their figures from ReconciliationCalculation through calculationInput(), and
 * the printing run calculates afresh. m_accountYear keeps the account's own year apart from the
 * one in the year box, which is the one calculated with.
 */
#include "bafrconcil.h"

#include "ReconciliationBoxes.h"
#include "ReconciliationPrints.h"

#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/botoncomentar.h"
#include "clases/controls/TransientNotice.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {

const QString kScreen = QStringLiteral("bafrconcil");
const QString kHelp = QStringLiteral(
    "Una vez que han sido incluidos los movimientos que han sido registrados por la Institución Bancaria, se procede a realizar la "
    "emisión preliminar de la Conciliación Bancaria, en donde se realiza la revisión de los datos incluidos con los datos que han sido "
    "procesados durante el período a conciliar. En la emisión del reporte del Preliminar de la Conciliación Bancaria se reflejan los "
    "diferentes ajustes que se tienen que realizar. Cabe recalcar que el proceso de la Conciliación Bancaria Preliminar se puede "
    "realizar cuantas veces sea necesario, cuando se han realizado los ajustes correspondientes se procede a la Emisión de la "
    "Conciliación Bancaria en Firme. ");
// Serves both ends: load() declares these names, and met_imprimir() passes the same list to
// layoutVariables() for the report.
const QStringList kPublics = {
    "vpbl_historico", "vpbc_titulo", "vpbn_nommes", "vpbc_nomano", "vpbc_cuenta", "vpbc_fecha", "dep_no_empres", "ncr_banco",
    "ndb_banco", "cks_bancos", "dep_no_bancos", "ncr_empres", "ndb_empres", "cks_no_bancos", "diferencias", "vpbn_meses",
    "vpbc_libros", "vpbc_saldo", "vpbc_moneda", "vpbc_signo", "vpbn_opcion", "vpbc_cuentabanco", "vpbc_cuentacuenta",
    "vpbc_detallebanco", "vpbc_detallecuenta", "vpbn_ano"};

QString monthZeroText() {
    return QStringLiteral("  El mes de conciliación esta en cero   \n\nFavor de revisar que esté el dato en la opción \n\n"
                          " de mantenimiento de cuentas bancarias, \n\n         No se Puede continuar.         ");
}

// Adds a row without a document, so that a report with nothing to list still has one row to print.
// The values go by position and must follow the column order of cuent_0191.
void appendMarker(Cursor& rows, const QString& origin) {
    rows.append({Value(), QString(), Value(), Value(), QString(), origin, QStringLiteral("S"), 0});
}

}  // namespace

bafrconcil::bafrconcil(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(kScreen);
    m_picker = new bancos_cuentas(this);
    auto* pickerFrame = new QGroupBox(QStringLiteral("Seleccione la Cuenta Bancaria"), this);
    (new QVBoxLayout(pickerFrame))->addWidget(m_picker);
    const MonthBoxes boxes{nmesconcil, MesActivo, txtanoconci, txtnconclib, txtnconcban, txtnconctot};
    // Has to run before the event filter is installed and the grid is laid out, since both use the
    // controls that it creates through `boxes`.
    makeMonthBoxes(this, boxes);
    txtanoconci->installEventFilter(this);
    m_print = new botonimpresora(this);
    m_print->setObjectName(QStringLiteral("botonimpresora"));
    m_print->setRightLevel(rights::kPrint);
    auto* help = new botoncomentar(this);
    help->setObjectName(QStringLiteral("botoncomentar"));
    help->setComment(globals().vpbc_detaaplica, kHelp);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));

    auto* grid = new QGridLayout;
    layOutMonthBoxes(grid, this, boxes, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pickerFrame);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { accountChosen(); });
    connect(m_print, &RightCheckedButton::allowedClick, this, [this] { met_imprimir(); });
}

bool bafrconcil::load() {
    for (const QString& name : kPublics) declarePublic(name);
    PublicVariables::set(QStringLiteral("vpbc_saldo"), 0);
    PublicVariables::set(QStringLiteral("vpbc_libros"), 0);
    Connection& c = db();
    // Cuentas_0191: the accounts with statement lines, in the picker's columns.
    const bool read = c.exec(QStringLiteral("SELECT a.cctabancar, a.ccodibanca, a.cbenefbanc, a.nmesconcil, a.nanoconcil, 0 AS por_defecto"
                                            " FROM bactasbanc a WHERE EXISTS (SELECT 1 FROM baestabanc l WHERE l.cctabancar = a.cctabancar)"
                                            " ORDER BY a.cctabancar"),
                             {}, &m_accounts);
    // The steps are chained: a failed query skips the scope, and a missing scope skips the picker.
    // The error logged and shown is therefore that of the step that failed.
    const auto scope = read ? AccountScope::load(c, globals().vpbc_codusuario) : std::nullopt;
    if (!scope || !m_picker->load(c, *scope)) {
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("No fue posible leer las cuentas bancarias.\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    return true;
}

bool bafrconcil::init() {
    PublicVariables::set(QStringLiteral("vpbl_historico"), false);
    PublicVariables::set(QStringLiteral("vpbn_opcion"), 1);
    showZero();
    // Forgetting the listed bank makes accountChosen() treat the picker's bank as new and rebuild
    // its account list.
    m_listedBank.clear();
    accountChosen();
    setFocusTo(m_picker->cuentasbacar);
    // accountChosen() closes the form when the account's month is not valid, and this result tells
    // the caller so.
    return !m_closing;
}

// A mouse press in the year box puts the account's own year back. The event is still passed on, so
// the box reacts as usual, and nothing is recalculated here.
bool bafrconcil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtanoconci && event->type() == QEvent::MouseButtonPress && m_picker->hasAccount())
        txtanoconci->setValue(QString::number(m_accountYear));
    return frmsimplenor::eventFilter(watched, event);
}

void bafrconcil::accountChosen() {
    // A new bank: its list is its accounts with statement lines; the first is chosen,
    // which brings this handler back for the account.
    if (m_picker->bankCode() != m_listedBank) {
        // Stored before chooseAccount() is called, because that call brings this handler back: the
        // second pass finds the bank unchanged and goes on to the account. Stored later, the same
        // branch would be entered again and again.
        m_listedBank = m_picker->bankCode();
        const QString bank = m_listedBank;
        // The stored bank code is trimmed before comparing, so that padding does not hide an
        // account.
        m_picker->setAccountRows(m_accounts.filtered(
            [&](const Cursor& c, int r) { return c.value(r, QStringLiteral("ccodibanca")).toString().trimmed() == bank; }));
        // Clears the balances of the former bank, which would otherwise stay in view for a bank
        // without accounts.
        showZero();
        if (m_picker->hasAccount()) {
            m_picker->chooseAccount(m_picker->account());
            return;
        }
    }
    if (m_picker->hasAccount()) {
        const int month = int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt());
        m_accountYear = int(m_picker->cuentas_1().value(QStringLiteral("nanoconcil")).toInt());
        nmesconcil->setValue(QString::number(month));
        MesActivo->setValue(month >= 1 && month <= 12 ? fun_mesgener(month) : QString());
        txtanoconci->setValue(QString::number(m_accountYear));
        // The text speaks of a month in zero, but every value outside 1 to 12 ends here, 13 as
        // well as 0.
        if (month < 1 || month > 12) {
            Dialogs::current().message(monthZeroText(), QStringLiteral("** Error **"), Dialogs::Icon::Exclamation);
            // Set before close() so that init() can report the failure to its caller.
            m_closing = true;
            close();
            return;
        }
        PublicVariables::set(QStringLiteral("vpbc_cuentabanco"), m_picker->bankCode());
        PublicVariables::set(QStringLiteral("vpbc_cuentacuenta"), m_picker->account());
        PublicVariables::set(QStringLiteral("vpbc_cuenta"), m_picker->account());
        PublicVariables::set(QStringLiteral("vpbc_detallebanco"), m_picker->bankName());
        PublicVariables::set(QStringLiteral("vpbc_detallecuenta"), m_picker->accountDescription());
    }
    // Also reached when no account is chosen; the NoAccount outcome is dealt with there.
    met_calcular();
}

// The month comes from the account's row but the year from the box: with nmesconcil 3 and 2023 in
// the box the period is March 2023, even if the account's year is 2024.
CalculationInput bafrconcil::calculationInput(bool printing) const {
    CalculationInput in;
    in.bank = m_picker->bankCode();
    in.account = m_picker->account();
    in.month = {int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt()), int(txtanoconci->value().toInt())};
    in.title = globals().vpbc_detaaplica;
    in.workingDate = globals().vpbdfechahoy;
    in.roundBalances = false;
    in.beneficiaryWidth = 40;
    // Asked for only when printing, and only in the one installation; the calculation for the
    // screen leaves it off.
    in.describeBankItems = printing && fnc_eselcliente(QStringLiteral("0100"));
    return in;
}

void bafrconcil::showZero() { reconciliation::showBalances(txtnconclib, txtnconcban, txtnconctot, {}, {}, {}); }

void bafrconcil::showResult(const ReconciliationResult& r) {
    // A copy, so that the displayed difference can be cleared while r keeps its own. In that
    // installation 1500.004 and 1500.001 both round to 1500.00 and show zero; 1500.00 and 1500.01
    // keep their difference.
    Decimal difference = r.difference;
    // One installation counts balances that agree to the cent as reconciled.
    if (fnc_eselcliente(QStringLiteral("0101")) && r.reconciledBooks.rounded(2) == r.reconciledBank.rounded(2)) difference = Decimal();
    reconciliation::showBalances(txtnconclib, txtnconcban, txtnconctot, r.reconciledBooks, r.reconciledBank, difference);
    publishValues(r.vars);
    // Follows publishValues() so that the account's year stands, whatever r.vars may hold under
    // this name.
    PublicVariables::set(QStringLiteral("vpbn_ano"), QString::number(m_accountYear));
}

// Returns false only when there is no account. A failed read sets the boxes to zero and still
// returns true, and an incomplete result is shown like a finished one.
bool bafrconcil::met_calcular() {
    m_last = ReconciliationCalculation(db()).calculate(calculationInput(false));
    if (!m_last.message.isEmpty()) Dialogs::current().message(m_last.message.text, m_last.message.title, m_last.message.icon);
    if (m_last.outcome == ReconciliationResult::Outcome::NoAccount) return false;
    if (m_last.outcome == ReconciliationResult::Outcome::ReadFailed) showZero();
    if (m_last.outcome == ReconciliationResult::Outcome::Done || m_last.outcome == ReconciliationResult::Outcome::Incomplete) showResult(m_last);
    return true;
}

void bafrconcil::met_imprimir() {
    if (!m_picker->hasAccount()) {
        Dialogs::current().message(QStringLiteral("Debe seleccionar una Cuenta Bancaria"), QStringLiteral("Control"), Dialogs::Icon::Information);
        return;
    }
    TransientNotice::show(m_print, QStringLiteral("Procesando datos ...!"));
    // Calculated again instead of reusing m_last, since the year box may have changed and printing
    // can ask for descriptions of the bank items.
    const ReconciliationResult r = ReconciliationCalculation(db()).calculate(calculationInput(true));
    // The notice is looked up again and tested, as it may already be gone by now.
    if (TransientNotice* notice = TransientNotice::current()) notice->close();
    if (!r.message.isEmpty()) Dialogs::current().message(r.message.text, r.message.title, r.message.icon);
    // An incomplete result is still printed. Any other unfinished outcome stops here, before
    // m_last and the boxes are touched.
    if (!r.complete() && r.outcome != ReconciliationResult::Outcome::Incomplete) return;
    m_last = r;
    showResult(r);
    // Sorting and marker rows are for the print alone, so they are done on a copy.
    Cursor rows = r.cuent_0191;
    if (rows.isEmpty()) appendMarker(rows, QString());
    rows.sort({QStringLiteral("orden"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")});
    const QString fdif = differenceOrigin().code;
    // Splits the rows by origin: the main report leaves out the differences, which are offered
    // below as an annex.
    Cursor items = rows.filtered([&](const Cursor& c, int i) { return c.value(i, QStringLiteral("origen")).toString() != fdif; });
    // Happens when all the rows are differences. The marker is added after the split, so it goes
    // to the main report and not to the annex.
    if (items.isEmpty()) appendMarker(items, QStringLiteral("CERO"));
    ::ReportVariables vars = layoutVariables(kPublics, r.vars);
    // Takes the figures from the boxes, so the report carries the same difference as the screen,
    // including one cleared by showResult(). It must therefore come after that call.
    setReconciledFigures(vars, txtnconclib->value(), txtnconcban->value(), txtnconctot->value());
    const CalculationInput in = calculationInput(true);
    const QString document = documentName(in.account, in.month);
    printLayout(QStringLiteral("bareconcil"), kScreen, items, vars, this, document);
    const Cursor differences = rows.filtered([&](const Cursor& c, int i) { return c.value(i, QStringLiteral("origen")).toString() == fdif; });
    // The annex uses the same layout and variables with its own rows; the question is asked only
    // if there are differences, and its default answer is No.
    if (!differences.isEmpty() &&
        Dialogs::current().question(QStringLiteral("Existen ajustes en libros desea emitirlos"), QStringLiteral("Reporte de Anexos"), Dialogs::YesNo,
                                    Dialogs::No))
        printLayout(QStringLiteral("bareconcil"), kScreen, differences, vars, this, document + QStringLiteral(" Anexos"));
}
