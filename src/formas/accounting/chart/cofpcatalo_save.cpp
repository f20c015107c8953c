// The chart of accounts screen: the save and the delete, with the rules written in
// their transaction and the questions that follow a committed save.
#include "cofpcatalo.h"

#include "ChartMaintenanceGroup.h"

#include "clases/ScreenHost.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/print/param_impresion.h"
#include "core/Text.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/Runners.h"

#include <QRadioButton>

#include <algorithm>

namespace {

const QString kValidationTitle = QStringLiteral("Mensaje de validación");
const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

}  // namespace

chartrules::AccountFields cofpcatalo::fields() const {
    auto flag = [](const optiongroupqx* g) { return g->value() == Si ? kYes : kNo; };
    chartrules::AccountFields f;
    f.code = m_grp->proptipotransac() ? codeIn(TxtCuenta) : shownCode();
    f.range = Rangos->value().toString();
    f.description = TxtDetaCuenta->value();
    f.englishDescription = TxtDetalling->value();
    f.referenceAccount = codeIn(Txtcctaconref);
    f.ndebmesant = m_figures[0]->value();
    f.ncremesant = m_figures[1]->value();
    f.nmtodebito = m_figures[3]->value();
    f.nmtocredit = m_figures[4]->value();
    f.cctaactiva = flag(optCuentaActiva);
    f.cpresupue = flag(OptPresupues);
    f.cauxiliarc = flag(OptAuxiliar);
    f.chistorica = chkHistorica->isChecked() ? kYes : kNo;
    f.cutidispor = chkDistPorc->isChecked() ? kYes : kNo;
    f.ccentrocos = flag(OptCtroCosto);
    f.level = int(TxtNivelConta->value().toLongLong());
    const int revaluation = OptRevaluaciones->value();
    f.crevaluaco = QString::number(revaluation >= Dolares && revaluation <= NoRevalua ? revaluation : int(NoRevalua));
    f.currency = Monedas->value().toString();
    f.withTaxSwitch = prp_aplicaconctrib;
    f.withPercentage = prp_nporcaplic;
    // Without the switch the tax option is not offered: it stands at "No".
    f.cparcalren = prp_aplicaconctrib && OptConcilTrib->value() == Si ? kYes : kNo;
    f.percentage = txtnporcaplic->value();
    return f;
}

// ---------------------------------------------------------------------------- save

bool cofpcatalo::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    const bool isNew = m_grp->proptipotransac();
    const QString code = isNew ? codeIn(TxtCuenta) : shownCode();

    if (!prepareReplicas(code)) return false;
    if (!accountcode::isCode(code)) {
        d.message(QStringLiteral("Debe ingresar la cuenta contable"), kValidationTitle, Dialogs::Icon::Exclamation);
        setFocusTo(TxtCuenta);
        return false;
    }
    // A code changed after it passed the code box's check goes through the check again.
    if (isNew && code != m_checkedCode && !validCuenta()) {
        setFocusTo(TxtCuenta);
        return false;
    }
    if (Monedas->value().toString().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar el código de moneda"), kValidationTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    if (TxtDetaCuenta->value().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la descripción de la cuenta"), kValidationTitle,
                  Dialogs::Icon::Exclamation);
        setFocusTo(TxtDetaCuenta);
        return false;
    }
    if (isNew) {
        Connection* c = dbOrNull();
        if (!c) return false;
        const chartrules::Outcome parent = chartrules::checkParentTakesChild(*c, code);
        if (!parent.ok) {
            parent.report();
            return false;
        }
    }
    if (optCuentaActiva->value() == No && OptAuxiliar->value() != Si) {
        d.message(QStringLiteral("Solo se pueden desactivar cuentas auxiliares."), kValidationTitle,
                  Dialogs::Icon::Information);
        setFocusTo(optCuentaActiva->option(Si));
        return false;
    }
    return true;
}

bool cofpcatalo::prepareReplicas(const QString& code) {
    m_replicas.clear();
    if (!m_grp->proptipotransac() || !fnc_eselcliente(QStringLiteral("E039"))
        || !chartrules::replicatesAcrossDirections(code))
        return true;
    Connection* c = dbOrNull();
    std::vector<chartrules::ReplicaCandidate> candidates;
    if (!c || !chartrules::replicaCandidates(*c, code, &candidates).ok) return false;   // refused without a message
    const bool someExist = std::any_of(candidates.begin(), candidates.end(), [](const auto& k) { return k.exists; });
    if (someExist
        && Dialogs::current().question(
            QStringLiteral("Algunas de las cuentas que se generarán apartir de la que se está creando ya existen, "
                           "Favor verifique. \n¿Desea emitir un reporte con las cuentas existentes?"),
            QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Question)) {
        Cursor list({QStringLiteral("ccuentacon"), QStringLiteral("cexiste")});
        for (const auto& k : candidates) list.append({k.code, k.exists ? kYes : kNo});
        list.first();
        param_impresion::open(QStringLiteral("corecuenex"), QStringLiteral("cofpcatalo"), QStringLiteral("S"), list,
                              ReportVariables{{QStringLiteral("cuentaorigen"), code}}, this);
    }
    for (const auto& k : candidates)
        if (!k.exists) m_replicas.push_back(k);
    return true;
}

bool cofpcatalo::openParallelLedger() {
    Connection* c = dbOrNull();
    if (!c) return false;
    m_ledger = ParallelLedger::open(*c);
    if (!m_ledger.refused()) return true;
    Dialogs::current().message(m_ledger.message(), ParallelLedger::title(), Dialogs::Icon::Stop);
    return false;
}

void cofpcatalo::showParallelFailure() {
    Dialogs::current().message(m_ledger.message(), ParallelLedger::title(), Dialogs::Icon::Stop);
}

bool cofpcatalo::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    const QString code = (a == MaintenanceAction::Insert ? codeIn(TxtCuenta) : shownCode()).trimmed();
    s.vpbc_conditabla = {{QStringLiteral("ccuentacon"), code}};
    s.vpbc_llaveactua = {code};
    if (a == MaintenanceAction::Delete) return true;
    // The parallel database is looked up before the save's transaction begins; its
    // write goes inside it (met_procpossalv).
    if (!openParallelLedger()) return false;
    const chartrules::AccountFields f = fields();
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = chartrules::insertValues(f);
        m_written = s.vpbc_insertabla;
    } else {
        s.vpbc_updattabla = chartrules::updateAssignments(f);
        m_written = s.vpbc_updattabla;
    }
    m_savedCode = code;
    m_savedRange = f.range.trimmed();
    m_savedDescription = f.description.trimmed();
    return true;
}

// Inside the save's transaction, once the account's row is written: its parent's switch
// to a header account, the copies of client "E039" and the account's mirror. A failure
// rolls the whole save back.
bool cofpcatalo::met_procpossalv(MaintenanceAction a) {
    Connection& c = db();
    if (!chartrules::afterSave(c, m_savedCode).ok) {
        prc_menerrorsql();
        return false;
    }
    if (a == MaintenanceAction::Insert && !m_replicas.empty()) {
        const chartrules::Outcome copies = chartrules::insertReplicas(c, m_savedCode, m_replicas, prp_aplicaconctrib);
        if (!copies.ok) {
            copies.report();
            return false;
        }
    }
    const bool mirrored = a == MaintenanceAction::Insert ? m_ledger.insertAccount(c, m_written)
                                                         : m_ledger.updateAccount(c, m_written, m_savedCode);
    if (!mirrored) {
        showParallelFailure();
        return false;
    }
    return true;
}

void cofpcatalo::met_ejepostsalv() {
    m_replicas.clear();
    const QString code = m_savedCode;
    const Value groups = fun_traevalor(QStringLiteral("coparametr"), QString(), QStringLiteral("cvalinclct"));
    if (groups.isNull()) return;
    if (groups.toString().trimmed() == kYes
        && Dialogs::current().question(QStringLiteral("Desea agregar la cuenta al rango contable de las Partidas para "
                                                      "Balances y Estados Comparativos \n"),
                                       QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes))
        offerStatementGroups(code, m_savedDescription);

    const QString parentCode = accountcode::parent(code);
    if (parentCode.isEmpty() || !m_beganAsNew) return;
    Connection* c = dbOrNull();
    chartrules::Account parent;
    bool found = false;
    if (!c || !chartrules::readAccount(*c, parentCode, &parent, &found) || !found) return;
    // Asked after every new account under a parent; Enter, which has just saved, answers
    // no, so that a user who did not read it is not taken into another new account.
    if (Dialogs::current().question(QStringLiteral("Desea agregar otra cuenta a la cuenta\n") + text::rtrim(parentCode),
                                    QStringLiteral("Cuentas nuevas"), Dialogs::YesNo, Dialogs::No)) {
        vpbc_cuentacon = code;
        vpbc_tiporango = m_savedRange;
        vpbb_incluir = true;
    }
}

void cofpcatalo::offerStatementGroups(const QString& code, const QString& description) {
    // The dialog that adds the account to the groups of the financial statements; the
    // screen reads nothing back from it.
    ScreenHost::instance().open(QStringLiteral("cofpagrcta"), {code, description}, this);
}

// ---------------------------------------------------------------------------- delete

bool cofpcatalo::met_validborrar() {
    Connection* c = dbOrNull();
    if (!c) return false;
    const chartrules::Outcome check = chartrules::checkDelete(*c, shownCode());
    if (!check.ok) {
        if (check.message.isEmpty()) {
            c->setLastError(check.error);
            prc_menerrorsql();
        } else {
            check.report();
        }
        return false;
    }
    return openParallelLedger();
}

// Inside the delete's transaction, once the account's row is deleted: its mirror's
// delete and its parent's switch back to a posting account. A failure rolls the whole
// delete back.
bool cofpcatalo::met_procposbor(MaintenanceAction) {
    Connection& c = db();
    const QString code = shownCode();
    if (!m_ledger.deleteAccount(c, code)) {
        showParallelFailure();
        return false;
    }
    QString parent;
    if (!chartrules::afterDelete(c, code, &parent).ok) {
        prc_menerrorsql();
        return false;
    }
    m_parentOfDeleted = parent;
    return true;
}

void cofpcatalo::met_ejecpostbor() {
    m_showAfterDelete = m_parentOfDeleted;
    m_parentOfDeleted.clear();
}

// ---------------------------------------------------------------------------- after a button

void cofpcatalo::afterEachButton(int option) {
    if (option == MaintenanceGroup::Save && vpbb_incluir) {
        // Another account under the same parent: a new account at once, with the next
        // code proposed.
        if (m_grp->mode() == MaintenanceGroup::Mode::Browse) m_grp->runButton(MaintenanceGroup::New);
        vpbb_incluir = false;
        vpbc_cuentacon.clear();
        vpbc_tiporango.clear();
    }
    if (option == MaintenanceGroup::Delete && !m_showAfterDelete.isEmpty()) {
        const QString parent = m_showAfterDelete;
        m_showAfterDelete.clear();
        m_grp->met_actbusqueda({parent});
    }
}
