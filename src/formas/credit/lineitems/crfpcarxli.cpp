/*
 * Runs the charge lists of a credit line on top of the shared two-list screen, adding columns to
 * read, a condition on the charges offered and refusals before a charge moves or the line is
 * saved. Loading a line leaves two things for later: the offer condition, built from the line's
 * own flags, and the codes attached at that moment. The save check compares the codes attached by
 * then with that list, so met_actudetalle has to run for a line before met_validsalvar does.
 */
#include "crfpcarxli.h"

#include "LineItemCharges.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Installation.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCapital = QStringLiteral("Mensaje del Sistema");
}  // namespace

crfpcarxli::crfpcarxli(QWidget* parent) : LineItemScreen(credit::lineitems::charges(), parent) {
    // Read with each line because met_actuobjssql builds the offer condition from it.
    group()->propcampostabla << QStringLiteral("ccrerevolu");
    auto* note = new QLabel(QStringLiteral("* Crédito revolutivo solo asigna cargos periódicos"), this);
    note->setObjectName(QStringLiteral("lblnota"));
    // Inserting at count() - 1 keeps the last item last: with four items the note takes index 3
    // and the old last item moves to 4.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(box->count() - 1, note);
}

void crfpcarxli::met_iniciabarra() {
    group()->vpbc_filtrdatos = {};
    const Installation in = Installation::current();
    if (in.isClient({"0020"})) {
        // For this client the switch restarts at N on each run and becomes S only if the column
        // exists; for other clients it keeps its initial N.
        m_futureIncome = QStringLiteral("N");
        if (in.hasColumn(QStringLiteral("crcodlinea"), QStringLiteral("ccreinfutu"))) {
            // The bar may be started more than once, and the test keeps the column from being
            // listed twice.
            if (!group()->propcampostabla.contains(QStringLiteral("ccreinfutu")))
                group()->propcampostabla << QStringLiteral("ccreinfutu");
            m_futureIncome = QStringLiteral("S");
        }
    }
    LineItemScreen::met_iniciabarra();
}

void crfpcarxli::met_inibarmante() {
    group()->vpbc_filtrdatos = {};
    LineItemScreen::met_inibarmante();
}

void crfpcarxli::met_actuobjssql() {
    LineItemScreen::met_actuobjssql();
    const Cursor& r = group()->row();
    // Without a current row each flag reads as no, so the condition is still built, as for a line
    // with neither flag.
    auto yes = [&r](const char* column) {
        return !r.eof() && r.value(QString::fromLatin1(column)).toString().trimmed() == QLatin1String("S");
    };
    prp_condicionorigen = credit::lineitems::offeredCharges(yes("ccrerevolu"), m_futureIncome == QLatin1String("S"),
                                                            yes("ccreinfutu"));
}

void crfpcarxli::met_actudetalle() {
    LineItemScreen::met_actudetalle();
    // With A, B and C kept here and A and C attached at the save, B is the code
    // variableChargesStay looks up.
    m_stored = assignedCodes();
}

bool crfpcarxli::canRemove(const QStringList& codes) {
    QString found;
    if (!credit::lineitems::firstChargeInPayroll(db(), lineCode(), codes, &found)) {
        // Without the answer nothing moves: a charge payroll holds must stay on the line.
        prc_menerrorsql();
        return false;
    }
    if (found.isEmpty()) return true;
    Dialogs::current().message(credit::lineitems::chargeInPayrollText(found, assignedDescription(found)), kSystem,
                               Dialogs::Icon::Information);
    return false;
}

bool crfpcarxli::met_validsalvar() {
    const QStringList attached = assignedCodes();
    QStringList including;
    if (!credit::lineitems::chargesOnOtherCharges(db(), attached, &including)) {
        Dialogs::current().message(QStringLiteral("Se produjo una inconsistencia al consultar la tabla de cargos"),
                                   kSystemCapital, Dialogs::Icon::Stop);
        return false;
    }
    // One charge that computes on others is accepted; from two on, the save is refused and the
    // message names them all.
    if (including.size() > 1) {
        std::vector<std::pair<QString, QString>> named;
        for (const QString& code : including) named.emplace_back(code, assignedDescription(code));
        Dialogs::current().message(credit::lineitems::severalOnOtherChargesText(named), kSystemCapital,
                                   Dialogs::Icon::Stop);
        return false;
    }
    if (Installation::current().isClient({"0462"}) && !variableChargesStay()) return false;
    return LineItemScreen::met_validsalvar();
}

// Client 0462: the charges taken off the line in this edit, by code, against the
// charges that vary by period and number of loans.
bool crfpcarxli::variableChargesStay() {
    const QStringList now = assignedCodes();
    QStringList removed;
    for (const QString& code : m_stored)
        if (!now.contains(code)) removed << code;
    QString found;
    // The return value tells whether the lookup worked and found tells which charge blocks, so a
    // failed query is not read as "nothing found".
    if (!credit::lineitems::firstVariableCharge(db(), removed, &found)) {
        const QString error = sqlErrorMessage(db());
        if (QClipboard* clip = QGuiApplication::clipboard())
            clip->setText(credit::lineitems::variableChargeStatement(int(removed.size())));
        Dialogs::current().message(error, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    if (found.isEmpty()) return true;
    Dialogs::current().message(
        QStringLiteral("No se puede pasar a la izquierda el cargo seleccionado, ya que este cargo está ingresado en el "
                       "mantenimiento de Cargos variables por periodo y cantidad de créditos, por lo tanto debe "
                       "eliminarlo primero desde dicho mantenimiento."),
        kSystem, Dialogs::Icon::Stop);
    return false;
}
