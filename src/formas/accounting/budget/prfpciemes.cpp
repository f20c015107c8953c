/*
 * Closes one budget month from a small window. load reads the accounting parameters, shows them as
 * labels and decides whether the process button may be pressed; run builds the closing's input
 * from those same parameters, works inside one transaction and feeds the progress bar. Because run
 * does not read the parameters again, it depends on a load that succeeded.
 */
#include "prfpciemes.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/xpprogressbar.h"
#include "formas/accounting/closings/BudgetClosing.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

#include <QLabel>
#include <QVBoxLayout>

prfpciemes::prfpciemes(QWidget* parent) : ClosingScreen(parent) {
    setObjectName(kScreen);
    Botonprocesa1->setToolTip(QStringLiteral("Ejecuta el proceso de cierre mensual"));
    Xpprogressbar1 = new xpprogressbar(this);
    Xpprogressbar1->setObjectName(QStringLiteral("Xpprogressbar1"));
    m_layout->insertWidget(1, Xpprogressbar1);
}

bool prfpciemes::load() {
    if (!readParameters(QStringLiteral("Error al seleccionar los parámetros para generar el cierre"))) return false;
    const AccountingParameters& p = parameters();
    if (p.cciepremes.trimmed() == QLatin1String("N")) {
        Dialogs::current().message(QStringLiteral("El presupuesto no esta definido para relizar cierres mensuales"),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    addRow("lbta01", QStringLiteral("Periodo fiscal actual:"), "lbta02")->setText(period(p.ciniperiod, p.cfinperiod));
    addRow("lbtmes", QStringLiteral("Mes contable actual:"), "lbtmes01")->setText(fun_mesgener(p.cmesconact.trimmed().toInt()).trimmed());
    addRow("lbta03", QStringLiteral("Periodo presupuestario actual:"), "lbta04")->setText(period(p.ciniperpre, p.cfinperpre));
    addRow("lbtmes", QStringLiteral("Mes actual de presupuesto a cerrar:"), "lbtmes02")
        ->setText(fun_mesgener(p.cmespresup.trimmed().toInt()).trimmed());
    // The two months must differ before the budget month can be closed. With both at "05" the
    // button is off; with accounting at "06" and the budget at "05" it is on. The texts are
    // trimmed first, so padding does not count as a difference.
    const bool same = p.cmesconact.trimmed() == p.cmespresup.trimmed();
    Botonprocesa1->setEnabled(!same);
    lbtcomentario->setText(same ? QStringLiteral("El mes contable actual no se ha cerrado por lo que no se puede cerrar el mes actual del presupuesto")
                                : QStringLiteral("El mes actual presupuestado esta listo para ser cerrado"));
    return true;
}

void prfpciemes::run() {
    Dialogs& d = Dialogs::current();
    const BudgetClosing::MonthInput in = BudgetClosing::budgetMonthInput(parameters());
    BudgetClosing::Result r;
    {
        // This inner block ends the transaction's life before a dialog opens, so it is not held
        // while the user reads the message.
        Transaction tx(db());
        BudgetClosing closing(db());
        closing.onProgress([this](int percent) { Xpprogressbar1->setCurval(percent); });
        // Without a transaction the closing is not tried. The default Result has to count as
        // failed, or the commit below would be attempted.
        r = tx.ok() ? closing.closeMonth(in) : BudgetClosing::Result{};
        if (!tx.ok()) r.message = QStringLiteral("No se pudo iniciar el cierre: ") + sqlErrorMessage(db());
        if (r.ok && !tx.commit()) {
            r.ok = false;
            r.message = QStringLiteral("No se pudo confirmar el cierre: ") + sqlErrorMessage(db());
        }
    }
    if (!r.ok) {
        prp_cmensaje = r.message;
        // A failed run may have stopped part way along the bar, so it returns to zero. The window
        // stays open.
        Xpprogressbar1->setCurval(0);
        d.message(prp_cmensaje, QStringLiteral("Mensaje"), Dialogs::Icon::Exclamation);
        return;
    }
    d.message(QStringLiteral("Proceso realizado satisfactoriamente"), QStringLiteral("Mensaje"), Dialogs::Icon::Information);
    close();
}
