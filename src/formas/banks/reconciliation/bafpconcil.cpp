/*
 * Calculates the reconciliation of the chosen account and then reviews its month (m_proceso 0) or
 * closes it (m_proceso 1). accountChosen() fills the boxes and calls met_calcular(), which keeps
 * its result in m_last and enables Grabar only if that result is complete. met_procesar() then
 * builds one CloseInput from the picker, the boxes and m_last and passes it to review() or
 * closeMonth(). The figures also travel by name, through the public variables declared in load(),
 * and both prints take their variables from the same list of names.
 */
#include "bafpconcil.h"

#include "ReconciliationBoxes.h"
#include "ReconciliationPrints.h"
#include "ReconciliationReview.h"

#include "clases/controls/ReadOnlyLook.h"
#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/forms/PublicVariables.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace reconciliation;

namespace {

const QString kScreen = QStringLiteral("bafpconcil");
// load() declares these names and both prints pass the list to layoutVariables(). Each variable
// set by name in this code is in it, so a new one has to be added here as well.
const QStringList kPublics = {
    "proceso", "vpbl_historico", "vpbc_titulo", "vpbn_nommes", "vpbc_nomano", "vpbc_cuenta", "vpbc_fecha", "dep_no_empres",
    "ncr_banco", "ndb_banco", "cks_bancos", "dep_no_bancos", "ncr_empres", "ndb_empres", "cks_no_bancos", "diferencias",
    "vpbn_meses", "vpbc_libros", "vpbc_saldo", "vpbc_moneda", "vpbc_signo", "vpbn_opcion", "vpbc_cuentabanco", "vpbc_cuentacuenta",
    "vpbc_detallebanco", "vpbc_detallecuenta", "vloc_cuentabanco", "vloc_cuentacuenta", "vloc_detallebanco", "vloc_detallecuenta"};

}  // namespace

// Any tipoProceso other than 1 means review: 2 or -1 gives m_proceso 0.
bafpconcil::bafpconcil(int tipoProceso, QWidget* parent) : frmsimplenor(parent), m_proceso(tipoProceso == 1 ? 1 : 0) {
    setObjectName(kScreen);
    m_picker = new bancos_cuentas(this);
    auto* pickerFrame = new QGroupBox(QStringLiteral("Seleccione la Cuenta Bancaria"), this);
    (new QVBoxLayout(pickerFrame))->addWidget(m_picker);
    // The box pointers have no value yet. makeMonthBoxes() creates the boxes through them, so
    // txtanoconci and the others can be used only after that call.
    const MonthBoxes boxes{nmesconcil, MesActivo, txtanoconci, txtnconclib, txtnconcban, txtnconctot};
    makeMonthBoxes(this, boxes);
    txtanoconci->installEventFilter(this);
    auto* note = new clscomentario(this);
    note->setObjectName(QStringLiteral("clscomentario"));
    note->setTitulo(QStringLiteral("Este proceso revisará los datos que el banco envió contra los movimientos generados por la empresa"));
    note->setComentario(QStringLiteral("le presentará un reporte de los documentos que no concuerden entre ambos"));
    spncopias = new QSpinBox(this);
    spncopias->setObjectName(QStringLiteral("spncopias"));
    spncopias->setRange(1, 10);
    spncopias->setValue(1);
    Grabar = new QPushButton(QStringLiteral("Procesar"), this);
    Grabar->setObjectName(QStringLiteral("Grabar"));
    Grabar->setToolTip(QStringLiteral("Procesar los datos"));
    Grabar->setEnabled(false);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalirforma"));
    m_progress = new xpprogressbar(this);
    m_progress->setObjectName(QStringLiteral("xpprogressbar"));
    m_percentage = new QLabel(QStringLiteral("0.00%"), this);
    m_percentage->setObjectName(QStringLiteral("lblporcentaje"));
    m_status = new QLabel(QStringLiteral("Procesando Datos"), this);
    m_status->setObjectName(QStringLiteral("lblestado"));

    auto* grid = new QGridLayout;
    // layOutMonthBoxes() returns the next free row of the grid, where the copies label and its
    // spin box go.
    int row = layOutMonthBoxes(grid, this, boxes, 0);
    auto* copiesLabel = lbtetiquet::create(this, "lblcopias", "Cant. de Copias");
    grid->addWidget(copiesLabel, row, 0);
    grid->addWidget(spncopias, row++, 1);
    auto* strip = new QHBoxLayout;
    strip->addWidget(m_status);
    strip->addWidget(m_progress, 1);
    strip->addWidget(m_percentage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Grabar);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pickerFrame);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(strip);
    layout->addLayout(buttons);
    spncopias->setVisible(m_proceso == 1);
    copiesLabel->setVisible(m_proceso == 1);

    connect(m_picker, &bancos_cuentas::accountChosen, this, [this] { accountChosen(); });
    connect(Grabar, &QPushButton::clicked, this, [this] { met_procesar(); });
}

// An argument, when there is one, overrides the mode given to the constructor: " 1 " is trimmed
// and means close, anything else means review. That is why the visibility of the copies box is set
// a second time here.
bool bafpconcil::load() {
    if (!arguments().isEmpty()) m_proceso = arguments().constFirst().trimmed() == u"1" ? 1 : 0;
    spncopias->setVisible(m_proceso == 1);
    // The label is looked up by its object name because the constructor keeps no member for it.
    if (auto* label = findChild<QWidget*>(QStringLiteral("lblcopias"))) label->setVisible(m_proceso == 1);
    // The names are declared before the picker is loaded, since an account chosen during that load
    // starts a calculation that publishes into them.
    for (const QString& name : kPublics) declarePublic(name);
    PublicVariables::set(QStringLiteral("proceso"), m_proceso);
    PublicVariables::set(QStringLiteral("vpbl_historico"), false);
    showBalances({}, {}, {});
    Connection& c = db();
    if (!reconciliation::loadPicker(m_picker, c, kScreen)) return false;
    setFocusTo(m_picker->instbacaria);
    return true;
}

// The year box is more than a display here: met_calcular() and processInput() read the year from
// it. A click puts back the account's year but does not calculate again.
bool bafpconcil::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtanoconci && event->type() == QEvent::MouseButtonPress && m_picker->hasAccount())
        txtanoconci->setValue(QString::number(m_accountYear));
    return frmsimplenor::eventFilter(watched, event);
}

void bafpconcil::accountChosen() {
    // The old figures are cleared first, so that those of the previous account do not stand beside
    // the new one while the calculation runs.
    showBalances({}, {}, {});
    if (m_picker->hasAccount()) {
        const int month = int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt());
        m_accountYear = int(m_picker->cuentas_1().value(QStringLiteral("nanoconcil")).toInt());
        nmesconcil->setValue(QString::number(month));
        MesActivo->setValue(month >= 1 && month <= 12 ? fun_mesgener(month) : QString());
        txtanoconci->setValue(QString::number(m_accountYear));
        spncopias->setValue(1);
    }
    // Called with no account too: met_calcular() then disables Grabar and shows whatever message
    // the calculation gives for that case.
    met_calcular();
}

void bafpconcil::showBalances(const Decimal& books, const Decimal& bank, const Decimal& difference) {
    reconciliation::showBalances(txtnconclib, txtnconcban, txtnconctot, books, bank, difference);
}

void bafpconcil::publish(const reconciliation::ReportVariables& v) { publishValues(v); }

// True means that the calculation was run, not that it succeeded: ReadFailed also returns true,
// with the balances at zero and Grabar governed by complete(). Done and Incomplete both publish
// and show their figures.
bool bafpconcil::met_calcular() {
    // Disabled before anything else because the NoAccount path returns early and never reaches the
    // line that decides it again.
    Grabar->setEnabled(false);
    CalculationInput in;
    in.bank = m_picker->bankCode();
    in.account = m_picker->account();
    // The month comes from the picker's cursor and the year from the box. processInput() reads
    // them in the same way, so the month processed is the one calculated; the two have to change
    // together.
    in.month = {int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt()), int(txtanoconci->value().toInt())};
    in.title = globals().vpbc_detaaplica;
    in.workingDate = globals().vpbdfechahoy;
    in.proceso = m_proceso;
    m_last = ReconciliationCalculation(db()).calculate(in);
    if (!m_last.message.isEmpty()) Dialogs::current().message(m_last.message.text, m_last.message.title, m_last.message.icon);
    if (m_last.outcome == ReconciliationResult::Outcome::NoAccount) return false;
    if (m_last.outcome == ReconciliationResult::Outcome::ReadFailed) showBalances({}, {}, {});
    if (m_last.outcome == ReconciliationResult::Outcome::Done || m_last.outcome == ReconciliationResult::Outcome::Incomplete) {
        publish(m_last.vars);
        showBalances(m_last.reconciledBooks, m_last.reconciledBank, m_last.difference);
    }
    Grabar->setEnabled(m_last.complete());
    return true;
}

// Takes the difference from m_last instead of calculating it, so it relies on met_calcular()
// having run for the account now chosen. Grabar, enabled by that calculation, ensures this for a
// click.
CloseInput bafpconcil::processInput() const {
    const GlobalState& g = globals();
    CloseInput in;
    in.bank = m_picker->bankCode();
    in.account = m_picker->account();
    in.bankDetail = m_picker->bankName();
    in.accountDetail = m_picker->accountDescription();
    in.month = {int(m_picker->cuentas_1().value(QStringLiteral("nmesconcil")).toInt()), int(txtanoconci->value().toInt())};
    in.difference = m_last.difference;
    in.copies = spncopias->value();
    in.workingDate = g.vpbdfechahoy;
    in.title = g.vpbc_detaaplica;
    in.user = g.vpbc_codusuario;
    in.option = g.vpbc_codiopcion;
    return in;
}

void bafpconcil::met_procesar() {
    const CloseInput in = processInput();
    // Set before the two paths part, so the review and the close both find the bank and the
    // account under these names.
    PublicVariables::set(QStringLiteral("vloc_cuentabanco"), in.bank);
    PublicVariables::set(QStringLiteral("vloc_cuentacuenta"), in.account);
    PublicVariables::set(QStringLiteral("vloc_detallebanco"), in.bankDetail);
    PublicVariables::set(QStringLiteral("vloc_detallecuenta"), in.accountDetail);
    if (m_proceso == 0) review(in);
    else closeMonth(in);
    // This also runs after review() or closeMonth() has closed the screen, so the widgets must
    // still exist when close() returns.
    m_progress->setCurval(0);
    m_percentage->setText(QStringLiteral("0.00%"));
}

// The review brings its own documents, but the variables of its print come from m_last, that is,
// from the calculation shown on the screen. The screen stays open unless the result asks to close
// it.
void bafpconcil::review(const CloseInput& in) {
    DialogCloseQuestions questions;
    const ReviewResult r = ReconciliationReview(db(), questions).run(in);
    if (r.printRequested) printLayout(QStringLiteral("barediferen"), kScreen, r.Cur_Documentos, layoutVariables(kPublics, m_last.vars), this,
                                      documentName(in.account, in.month) + QStringLiteral(" Diferencias"));
    if (r.closeScreen) close();
}

// Has three endings: a close that never began leaves the screen open for another try; one that
// began without committing closes the screen and prints nothing; a committed one publishes its
// figures, prints if asked and closes the screen.
void bafpconcil::closeMonth(const CloseInput& in) {
    DialogCloseQuestions questions;
    // The close reports its progress through this callback, which writes straight to the status
    // label.
    const CloseResult r = ReconciliationClose(db(), questions, [this](const QString& status) {
        m_status->setText(status);
    }).run(in);
    if (!r.began) return;
    if (r.committed) {
        // Switched off as soon as the commit is known, so the month just closed cannot be
        // processed again from this screen while the prints run.
        Grabar->setEnabled(false);
        // The variables returned by the close replace those published by the calculation, and the
        // print below is built from the same r.vars.
        publish(r.vars);
        PublicVariables::set(QStringLiteral("vpbn_opcion"), 1);
        PublicVariables::set(QStringLiteral("vpbc_cuentabanco"), in.bank);
        PublicVariables::set(QStringLiteral("vpbc_cuentacuenta"), in.account);
        PublicVariables::set(QStringLiteral("vpbc_detallebanco"), in.bankDetail);
        PublicVariables::set(QStringLiteral("vpbc_detallecuenta"), in.accountDetail);
        if (r.printRequested) {
            ::ReportVariables vars = layoutVariables(kPublics, r.vars);
            // The three balances are taken from the boxes, so the paper carries the figures the
            // user saw when starting the close.
            setReconciledFigures(vars, txtnconclib->value(), txtnconcban->value(), txtnconctot->value());
            // The close is committed: a print that fails or is cancelled changes nothing.
            for (const Cursor& run : closePrintRuns(r.cuent_0191, in.copies))
                printLayout(QStringLiteral("bareconcil"), kScreen, run, vars, this, documentName(in.account, in.month));
        }
    }
    close();
}
