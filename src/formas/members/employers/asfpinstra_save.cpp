// The employer screen's save and delete: the checks, the statement values, what the save
// writes besides the row, and the references that keep an employer.
#include "asfpinstra.h"

#include "EmployerPayrollProgram.h"
#include "EmployerReferences.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kCheckTitle = QStringLiteral("Favor verificar...");

// Builds a slot control's object name from its prefix and number: "cmbccodplani" and 3 give
// "cmbccodplani3".
QString slotName(const char* prefix, int slot) { return QString::fromLatin1(prefix) + QString::number(slot); }

}  // namespace

// Collects refusals in one flag instead of returning at the first, so the user sees the problems
// of one attempt together. Nothing is written to the database here; apart from messages, the
// effects are a cleared box and a moved focus.
bool asfpinstra::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    auto info = [&d](const QString& text, const QString& title) { d.message(text, title, Dialogs::Icon::Information); };
    // Every check runs and shows its message; the save goes on only when none refused.
    bool refused = false;
    // paddedCode leaves an empty code empty, so the padding cannot make a missing code look filled
    // in. A name made of blanks counts as missing.
    if (paddedCode().isEmpty() || control<txttexcarc>("txtcnombinsti")->value().trimmed().isEmpty()) {
        info(QStringLiteral("Alguno de los campos requeridos no esta completo con su debida ") +
                 QStringLiteral("información, Favor Verificar"),
             QStringLiteral("Falta Información"));
        refused = true;
    }

    // Slots are numbered from 1 in the control names and from 0 in the arrays, so slot 4 lands at
    // index 3. A slot counts as dated when its box holds a valid date.
    std::array<QString, 4> types;
    std::array<bool, 4> dated{};
    for (int n = 1; n <= 4; ++n) {
        types[size_t(n - 1)] = m_form.get<cmbingrsql>(slotName("cmbccodplani", n))->value().toString();
        dated[size_t(n - 1)] = m_form.get<txtfechas>(slotName("txtdFecCorte", n))->date().isValid();
    }
    // The earlier result goes in as an argument while the slots' own result comes back in a
    // separate flag. The two are joined after the loop, so a refusal already made is kept.
    bool slotsRefused = false;
    for (const employers::SlotProblem& p : employers::slotProblems(types, dated, refused, &slotsRefused)) {
        // Any kind other than MissingDate is reported as a repeated type, so a new kind of problem
        // needs its own branch here.
        if (p.kind == employers::SlotProblem::MissingDate)
            info(QStringLiteral("Al asignar un tipo de planilla es necesario indicar su fecha de corte "), kCheckTitle);
        else
            info(QStringLiteral("No se permite dos o más planillas del mismo tipo. "), kCheckTitle);
    }
    refused = refused || slotsRefused;

    // toInt gives 0 for an empty or non-numeric text, so a blank box, "abc" and "0" are refused
    // alike. The check applies only where the cards switch is on.
    if (m_switches.cards && control<txttexcarc>("txtnlongidaso")->value().trimmed().toInt() == 0) {
        info(QStringLiteral("Favor ingresar el tamaño del campo de id asociado. "), kCheckTitle);
        refused = true;
    }
    // Interest on uncovered balances cannot stand while the liquidation takes the payroll
    // in transit into account: the box is cleared and the employer saved without it.
    if (m_switches.liquidationInterest && chkcusafecliq->isChecked() && m_parameters.caplantran) {
        info(QStringLiteral("Para activar el cobro de interés al descubierto en la proyección ") +
                 QStringLiteral(" debe estar desmarcado en parámetros especiales: considerar planillas ") +
                 QStringLiteral(" en tránsito. Por favor verificar. "),
             kTitle);
        // refused is left as it was: this message alone does not stop the save.
        chkcusafecliq->setChecked(false);
    }
    if (m_switches.onlineAffiliation && chkcactivpref->isChecked() && txtcprefiinst->value().trimmed().isEmpty()) {
        info(QStringLiteral("El campo prefijo de institución no puede quedar vacío ") +
                 QStringLiteral(" debe contener al menos 1 letra de la A-Z, ") + QStringLiteral(" no puede contener números. "),
             kTitle);
        refused = true;
        // The focus moves at once, but the remaining checks still run and may show their own
        // messages.
        setFocusTo(txtcprefiinst);
    }
    // The payroll reads the view named here; only plain names may reach a statement.
    if (m_switches.payrollView && (!employers::isAcceptableViewName(control<txttexcarc>("txtcesquemaco")->value().trimmed()) ||
                                   !employers::isAcceptableViewName(control<txttexcarc>("txtcvistacone")->value().trimmed()))) {
        info(QStringLiteral("El esquema y la vista solo pueden contener letras, números y el carácter _, ") +
                 QStringLiteral("y deben comenzar con una letra o con _."),
             kTitle);
        refused = true;
    }
    // The payroll maps the program's name onto one of its own routines.
    const QString program = employers::payrollProgramOf(txtcprograma->value());
    if (!program.isEmpty() && !employers::isAcceptableProgram(program)) {
        info(QStringLiteral("El programa de planillas solo puede contener letras, números y el carácter _ ") +
                 QStringLiteral("(hasta 12 caracteres)."),
             kTitle);
        refused = true;
    }
    return !refused;
}

// Fills the statement for the action: inserts and updates use separate fields of s, and an insert
// also receives the working date. A delete needs no column values and leaves s untouched.
bool asfpinstra::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    // The padded code goes into its box before the form's values are taken; in the other order the
    // row would get the code as typed.
    txtcinstasoc->setValue(paddedCode());
    const ColumnValues shown = m_form.values();
    if (a == MaintenanceAction::Insert)
        s.vpbc_insertabla = employers::insertValues(shown, m_switches, globals().vpbdfechahoy);
    else
        s.vpbc_updattabla = employers::updateValues(shown, m_switches);
    return true;
}

// Writes what belongs to the save but lies outside the employer's row. The program comes first,
// then the default employer; a failure in either returns false with its text in prp_cmensajein,
// and a failed first step skips the second.
bool asfpinstra::met_procpossalv(MaintenanceAction) {
    Connection& c = db();
    // Only where the company row can be read: the program belongs to the company.
    if (!employers::companyRowReadable(c)) return true;
    // Padded again so that these writes use the same key that met_actusentsql put into the row.
    const QString code = paddedCode();
    if (!employers::writePayrollProgram(c, company(), code, employers::payrollProgramOf(txtcprograma->value()),
                                        &prp_cmensajein))
        return false;
    // An unticked box writes nothing, so a default employer set earlier stays as it is.
    if (m_switches.cards && control<checkboxqx>("chkcactuespec")->isChecked() &&
        !employers::setDefaultEmployer(c, code, &prp_cmensajein))
        return false;
    return true;
}

// Takes the code from the group's row and not from the box, so text typed in the box cannot direct
// the check at another employer.
bool asfpinstra::met_validborrar() {
    const QString code = m_grp->row().value(QStringLiteral("cinstasoc")).toString().trimmed();
    QString text;
    // None is the one result that allows the delete; the other cases just choose the text and
    // reach the common refusal below. A new value of the enumeration would also refuse, but with
    // an empty message until it has a case.
    switch (employers::employerInUse(code)) {
    case employers::EmployerUse::None: return true;
    case employers::EmployerUse::Members:
        text = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque posee asociados");
        break;
    case employers::EmployerUse::OtherEmployers:
        text = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque esta asignada a otras Instituciones");
        break;
    case employers::EmployerUse::LabourConditions:
        text = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque esta asignada a una Condición Laboral");
        break;
    case employers::EmployerUse::MemberParameters:
        text = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque esta definida en los Parámetros "
                              "Especiales de Asociados");
        break;
    // A failed read counts as a refusal, because it leaves open whether members still refer to the
    // employer.
    case employers::EmployerUse::ReadFailed:
        text = QStringLiteral(" Hubo problemas para consultar los Asociados ligados a esta Institución\n"
                              " Por favor contacte con su Proveedor");
        break;
    }
    Dialogs::current().message(text, kTitle, Dialogs::Icon::Exclamation);
    return false;
}
