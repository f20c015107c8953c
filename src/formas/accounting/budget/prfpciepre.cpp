/*
 * Closes the budget year and shows the periods involved. load refuses to open the screen unless
 * the parameters are ready for a yearly closing, and keeps the budget period's label for later.
 * run uses the parameters load read, adds the user's answer about the projected budget, closes the
 * year in one transaction and then updates that label.
 */
#include "prfpciepre.h"

#include "clases/controls/botonprocesa.h"
#include "formas/accounting/closings/BudgetClosing.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"

#include <QLabel>

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kNotReady = QStringLiteral("El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto");
}

prfpciepre::prfpciepre(QWidget* parent) : ClosingScreen(parent) {
    setObjectName(kScreen);
    lbtcomentario->setText(QStringLiteral(
        "- El cierre anual de presupuesto actualizará los saldos de las cuentas y los enviará al histórico. Ademas puede"
        " conservar las cuentas actuales o modificarlas por medios del presupuesto proyectado"));
}

bool prfpciepre::load() {
    if (!readParameters(QStringLiteral("Error al seleccionar los parámetros contables"))) return false;
    const AccountingParameters& p = parameters();
    if (!BudgetClosing::yearReady(p)) {
        Dialogs::current().message(kNotReady, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    addRow("lbta01", QStringLiteral("Periodo fiscal actual:"), "lbta02")->setText(period(p.ciniperiod, p.cfinperiod));
    // This label is kept in a member because run rewrites it after a successful closing; the
    // others are not touched again.
    lbta04 = addRow("lbta03", QStringLiteral("Periodo presupuestario actual:"), "lbta04");
    lbta04->setText(period(p.ciniperpre, p.cfinperpre));
    addRow("lbtfiscal0", QStringLiteral("Mes de cierre fiscal:"), "lbtfiscal")->setText(fun_mesgener(p.cmescierre.trimmed().toInt()).trimmed());
    return true;
}

// The question is asked before the transaction begins, so no budget row or parameter is
// held while the user reads it; the run then goes in one go.
void prfpciepre::run() {
    Dialogs& d = Dialogs::current();
    const bool projected = d.question(QStringLiteral("Desea guardar el presupuesto proyectado como el nuevo presupuesto?"),
                                      kSystem, Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question);
    const BudgetClosing::YearInput in = BudgetClosing::budgetYearInput(parameters(), projected);
    BudgetClosing::Result r;
    {
        Transaction tx(db());
        // If the transaction does not begin, r stays a default Result, which has to count as
        // failed for the message below to be shown.
        if (tx.ok()) r = BudgetClosing(db()).closeYear(in);
        if (r.ok && !tx.commit()) r.ok = false;
    }
    if (!r.ok) {
        // A refusal by closeYear gets the same text as the check in load; other failures, a failed
        // commit among them, get the general one.
        d.message(r.refused ? kNotReady : QStringLiteral("El cierre se canceló"), kSystem, Dialogs::Icon::Stop);
        return;
    }
    // The parameters are still those read by load, in which the budget period was behind the
    // fiscal one. The fiscal period is therefore shown as the new budget period, without another
    // read.
    lbta04->setText(period(parameters().ciniperiod, parameters().cfinperiod));
    d.message(QStringLiteral("El cierre se realizó con exito"), kSystem, Dialogs::Icon::Information);
    Botonprocesa1->setEnabled(false);
}
