// The chart of accounts screen: a new account, a change, and the exit checks of the
// code and reference boxes.
#include "cofpcatalo.h"

#include "ChartMaintenanceGroup.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The two refusals of the code box that empty the code.
const QString kCodeExists = QStringLiteral("Código de cuenta contable ya existe");
// validCuenta compares these texts with the message that checkNewCode returns, so each must match
// it letter for letter; otherwise the refused code stays in the box.
const QString kOutsideRanges = QStringLiteral("La Cuenta contable no está entre los rangos contables establecidos");

}  // namespace

// Runs for a plain New and for the follow-up New that afterEachButton starts when met_ejepostsalv
// left vpbb_incluir set. The first begins at the range list; the second keeps the saved range and
// proposes the next code.
void cofpcatalo::met_actuobjsinc() {
    // Only a code accepted by validCuenta sets these two again. met_validsalvar rechecks a code
    // that differs from m_checkedCode, and met_ejepostsalv offers another account only when
    // m_beganAsNew is true.
    m_beganAsNew = false;
    m_checkedCode.clear();

    // The range: the one of the account just saved when another was asked for.
    if (vpbb_incluir && Rangos->setValue(vpbc_tiporango)) {
        updateCodeTip();
    } else {
        Rangos->setCurrentIndex(Rangos->count() > 0 ? 0 : -1);
        updateCodeTip();
    }

    for (txttexcarc* t : {TxtCuenta, TxtDetaCuenta, TxtDetalling, Txtcctaconref}) t->clear();
    TxtNivelConta->clear();
    showBalances(Rangos->value().toString(), Decimal(), Decimal(), Decimal(), Decimal());
    loadAnnexes(QString());
    optCuentaActiva->setValue(Si);
    OptPresupues->setValue(No);
    OptAuxiliar->setValue(Si);
    Monedas->setValue(prp_cmonelocal);
    chkHistorica->setChecked(false);
    chkDistPorc->setChecked(false);
    OptRevaluaciones->setValue(NoRevalua);

    // Currency and descriptions are left out of the list below: validCuenta enables them once the
    // code is accepted.
    lockAll();
    for (QWidget* w : std::initializer_list<QWidget*>{Rangos, TxtCuenta, Txtcctaconref, cmdbusca2, chkHistorica,
                                                      OptPresupues, OptCtroCosto, optCuentaActiva, OptConcilTrib})
        w->setEnabled(true);
    chkDistPorc->setEnabled(isMemoRange());
    if (prp_nporcaplic) {
        // A new account starts at 100 percent, editable only while the tax option is "Si" and the
        // percentage is not locked.
        txtnporcaplic->setValue(Decimal(100));
        txtnporcaplic->setEnabled(OptConcilTrib->value() == Si && !percentageLocked());
    }
    updatePercentageVisibility();

    if (!vpbb_incluir) {
        setFocusTo(Rangos);
        return;
    }
    // Another account under the same parent: the next code goes through the code box's
    // own check, as if typed.
    const QString proposal = accountcode::nextCode(vpbc_cuentacon, prp_cmascaraco);
    // Cleared only after the proposal has been computed from vpbc_cuentacon, and so that the next
    // plain New does not repeat it.
    vpbb_incluir = false;
    vpbc_cuentacon.clear();
    vpbc_tiporango.clear();
    TxtCuenta->setValue(proposal);
    // validCuenta also returns true for a box without a code, so isCode is tested first; otherwise
    // an empty proposal would move the focus on to the description.
    const bool accepted = accountcode::isCode(proposal) && validCuenta();
    setFocusTo(accepted ? TxtDetaCuenta : TxtCuenta);
}

// Code and range stay locked during a change. What else opens depends on whether the account is a
// posting one (OptAuxiliar "Si") or a header.
void cofpcatalo::met_actuobjsmod() {
    m_beganAsNew = false;
    m_checkedCode.clear();
    vpbb_modificar = true;
    const bool posting = OptAuxiliar->value() == Si;

    lockAll();
    for (QWidget* w : std::initializer_list<QWidget*>{TxtDetaCuenta, TxtDetalling, optCuentaActiva, chkHistorica,
                                                      Txtcctaconref, cmdbusca2})
        w->setEnabled(true);
    // A change writes the revaluation of its kind of account.
    OptRevaluaciones->setValue(posting ? Colones : NoRevalua);

    // The currency can change only while all nine figures are zero. Debits of 500 against credits
    // of 500 leave a balance of 0, yet still lock it.
    bool figuresZero = true;
    for (const txtdetalle* f : m_figures) figuresZero = figuresZero && f->value().isZero();
    Monedas->setEnabled(figuresZero);

    OptPresupues->setEnabled(posting);
    OptCtroCosto->setEnabled(posting);
    if (prp_aplicaconctrib) OptConcilTrib->setEnabled(posting);
    // With m_cmoddescta "N" a header account keeps its descriptions locked. This has to follow the
    // loop above, which enables them for every account.
    if (!posting && m_cmoddescta == QLatin1String("N")) {
        TxtDetaCuenta->setEnabled(false);
        TxtDetalling->setEnabled(false);
    }
    chkDistPorc->setEnabled(isMemoRange());
    if (prp_nporcaplic) txtnporcaplic->setEnabled(!percentageLocked());

    // Taken before the user can type, so it holds the code and both descriptions as they stood
    // before the change.
    globalsForUpdate().vpbcvaloan = shownCode() + u' ' + TxtDetaCuenta->value() + u' ' + TxtDetalling->value();
    setFocusTo(TxtDetaCuenta);
}

// True lets the user go on, which includes a box without a code: met_validsalvar refuses that one
// itself. Besides the box's exit, the follow-up New and the save call this check.
bool cofpcatalo::validCuenta() {
    // Leaving for the cancel button abandons the new account: nothing to check.
    QWidget* next = QApplication::focusWidget();
    if (next && next == m_grp->button(MaintenanceGroup::Cancel)) return true;

    const QString code = codeIn(TxtCuenta);
    if (!accountcode::isCode(code)) return true;
    TxtNivelConta->setValue(Decimal(accountcode::level(code)));
    Connection* c = dbOrNull();
    if (!c) return false;
    const chartrules::CodeCheck check = chartrules::checkNewCode(*c, code, Rangos->value().toString(), prp_cmascaraco);
    if (!check.ok) {
        // Forgetting the last accepted code makes met_validsalvar run the check again before any
        // save.
        m_checkedCode.clear();
        check.report();   // a failed read refuses without a message
        // Other refusals leave the typed code in place to be corrected.
        if (check.message == kCodeExists || check.message == kOutsideRanges) TxtCuenta->clear();
        return false;
    }
    TxtNivelConta->setValue(Decimal(check.level));
    m_beganAsNew = true;
    m_checkedCode = code;
    for (QWidget* w : std::initializer_list<QWidget*>{Monedas, TxtDetaCuenta, TxtDetalling, OptPresupues, OptCtroCosto,
                                                      optCuentaActiva})
        w->setEnabled(true);
    return true;
}

// Applies to client "0071" only, and a blank reference passes. A failed read ends like an unknown
// code: message, emptied box and false.
bool cofpcatalo::validReferencia() {
    if (!fnc_eselcliente(QStringLiteral("0071"))) return true;
    const QString reference = codeIn(Txtcctaconref);
    if (!accountcode::isCode(reference)) return true;
    Connection* c = dbOrNull();
    Cursor found;
    if (c && c->exec(QStringLiteral("SELECT 1 FROM cocataante WHERE ccuentacon = ? LIMIT 1"), {reference}, &found)
        && !found.isEmpty())
        return true;
    Dialogs::current().message(QStringLiteral("Código de cuenta contable no existe en la referencia del catalogo anterior"),
                               QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
    Txtcctaconref->clear();
    return false;
}
