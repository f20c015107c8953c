// The member parameters: the checks before saving, the statement and what goes with it
// inside the save's transaction, and the words set once the save is committed.
#include "asfpparame.h"

#include "asfpencrip.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/maintenance/cmgmantsim.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace mp = schema::memberparams;

namespace {

const QString kValidation = QStringLiteral("Mensaje de Validación");
// This text and kVerify bring their own line breaks, so they are appended directly to a sentence.
const QString kTwoCheques = QStringLiteral("\nla opción Generar dos cheques");
const QString kVerify = QStringLiteral("\n\nPor favor verifique antes de continuar.");

}  // namespace

// Returns false in every case, so a check can show its message, move the focus and fail in one
// return statement. The focus moves after the message is closed; without a focus name it stays
// where it was.
bool asfpparame::refuse(const QString& text, const QString& title, const QString& focus) {
    Dialogs::current().message(text, title, Dialogs::Icon::Stop);
    if (!focus.isEmpty()) setFocusTo(m_form.widget(focus));
    return false;
}

// The order matters: the key protection comes last because it can run a process that changes the
// stored keys. The checks that may still refuse the save for a missing value have to pass before
// that work is started.
bool asfpparame::met_validsalvar() { return checkSecondCheque() && checkReentry() && checkKeyProtection(); }

bool asfpparame::checkSecondCheque() {
    // Only these two clients are held to the rule; for the others the second cheque's fields are
    // saved without this check.
    if (!m_installation.isClient({"0143", "0019"}) || !ticked("chkdoscheq")) return true;
    if (control<txtcuecont>("ccuentacon")->value().trimmed().isEmpty())
        return refuse(QStringLiteral("Es necesario que escoja un cuenta contable al seleccionar ") + kTwoCheques, kValidation,
                      QStringLiteral("ccuentacon"));
    const QString bank = control<cmbingrsql>("CboInstBancaria")->value().toString().trimmed();
    if (bank.isEmpty())
        return refuse(QStringLiteral("Es necesario que escoja un banco destino al seleccionar ") + kTwoCheques, kValidation,
                      QStringLiteral("CboInstBancaria"));
    const QString account = control<cmbingrsql>("CboCtaBancaria")->value().toString().trimmed();
    if (account.isEmpty())
        return refuse(QStringLiteral("Es necesario que escoja una cuenta bancaria al seleccionar ") + kTwoCheques, kValidation,
                      QStringLiteral("CboCtaBancaria"));
    // The cheque is drawn on the account: it must be one of the chosen bank's.
    Cursor r;
    // A read that failed shows the SQL error and stops the save, kept apart from an account that
    // was read and belongs elsewhere, which gets its own message below.
    if (sqlejec(nullptr, QStringLiteral("SELECT ccodibanca FROM bactasbanc WHERE cctabancar = ?"), {account}, &r) < 1) {
        prc_menerrorsql();
        return false;
    }
    // An account that is not in bactasbanc is refused like one of another bank. Both codes are
    // trimmed, so a padded "12  " from the table matches a chosen "12".
    if (r.isEmpty() || r.value(0, 0).toString().trimmed() != bank)
        return refuse(QStringLiteral("La cuenta bancaria escogida no pertenece al banco destino seleccionado.") + kTwoCheques,
                      kValidation, QStringLiteral("CboCtaBancaria"));
    return true;
}

bool asfpparame::checkReentry() {
    // Where the installation lacks the switch the rule is skipped, so the user is not stopped by
    // fields the screen does not offer.
    if (!m_list->switches().prp_creingcust || !ticked("Chkcreingcust")) return true;
    if (!control<txtfechas>("txtdfecreingr")->date().isValid())
        return refuse(QStringLiteral("Debe ingresar la fecha para activar la nueva lógica de Aporte en Custodia en reingresos.  ")
                          + kVerify,
                      kValidation, QStringLiteral("txtdfecreingr"));
    // Only a count above zero passes: 3 is accepted, 0 and -1 are refused with a message each. The
    // negative test is repeated here although leaving the box turns the sign, so the save does not
    // depend on that hook having run.
    const Decimal count = control<txtdetalle>("txtncantreing")->value();
    if (count < Decimal())
        return refuse(QStringLiteral("La cantidad de renuncias ingresadas no puede ser negativa.  ") + kVerify, kValidation,
                      QStringLiteral("txtncantreing"));
    if (count.isZero())
        return refuse(QStringLiteral("La cantidad de renuncias no puede ser cero.  ") + kVerify, kValidation,
                      QStringLiteral("txtncantreing"));
    return true;
}

// Compares the box with prp_encriptcla, which must hold the state from the start of the
// modification. With no change there is nothing to process and the save goes on.
bool asfpparame::checkKeyProtection() {
    const bool now = ticked("chkEncriptCla");
    if (now == prp_encriptcla) return true;
    const QString text = QStringLiteral("Para ") + (now ? QStringLiteral("marcar") : QStringLiteral("desmarcar"))
                         + QStringLiteral(" el parámetro de 'Encripta la clave del Maestro de Clientes/Asociados' ")
                         + QStringLiteral("debe realizarse el proceso de Encriptación/Desencriptación de claves.")
                         + QStringLiteral("\n¿Desea realizar este proceso en este momento?");
    // Answering no stops the save but leaves the box as the user set it, so the next attempt asks
    // again.
    if (!Dialogs::current().question(text, QStringLiteral("CONTROL"), Dialogs::YesNo, Dialogs::Yes, Dialogs::Icon::Information))
        return false;
    const int direction = now ? MemberKeyProcess::Protect : MemberKeyProcess::Reveal;
    // Cleared before each run: otherwise a success left from an earlier run would count for a
    // window closed without doing its work.
    prp_estadoproc = false;
    // A replacement set in runKeyProcess is used alone and its own answer counts. Otherwise the
    // window runs modally and the answer is prp_estadoproc, which stays false if start fails.
    const bool done = runKeyProcess ? runKeyProcess(direction) : [this, direction] {
        asfpencrip process(this, direction);
        if (process.start()) process.exec();
        return prp_estadoproc;
    }();
    if (done) {
        // The keys are already changed at this point, even if the save fails later. Taking the new
        // state as the reference keeps a second attempt from asking and running the process again.
        prp_encriptcla = now;
        return true;
    }
    // The keys stay as they were: so does the box.
    control<checkboxqx>("chkEncriptCla")->setChecked(prp_encriptcla);
    return false;
}

// ---------------------------------------------------------------------------- the save

bool asfpparame::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The table is maintained as one existing row, so any action other than an update gets no
    // statement.
    if (a != MaintenanceAction::Update) return false;
    // The loaded row is compared with the values on screen, so m_grp->row() must still be the row
    // as it was read. m_consecutiveOpen tells the writer whether the liquidation number could be
    // edited at all.
    s.vpbc_updattabla = MemberParamWriter(*m_list, m_formats).changed(m_grp->row(), shownValues(), m_consecutiveOpen);
    s.vpbc_conditabla.clear();   // the table's one row
    return true;
}

// The liquidation number is written only while the row still holds the number shown when
// the modification began: a liquidation recorded meanwhile keeps its advance.
bool asfpparame::met_procpresalv(SaveStatement& s, MaintenanceAction) {
    // Column names are compared without regard to case, so the guard does not hang on how the
    // column list spells cconsliqui. When the number is not being written, the row is not touched
    // here.
    const bool writesNumber = std::any_of(s.vpbc_updattabla.begin(), s.vpbc_updattabla.end(),
                                          [](const auto& a) { return a.first.compare(QLatin1String("cconsliqui"), Qt::CaseInsensitive) == 0; });
    if (!writesNumber) return true;
    Connection& c = db();
    Cursor now;
    // Setting the column to itself changes no value but takes the row's write lock inside the
    // transaction. Reading first would leave a gap in which another station could move the number
    // between the check and the update.
    if (!c.exec(QStringLiteral("UPDATE asparamete SET cconsliqui = cconsliqui")) || !c.exec(QStringLiteral("SELECT cconsliqui FROM asparamete"), {}, &now)) {
        setInconsistency(QStringLiteral("No se pudo leer el consecutivo de liquidaciones.\n") + sqlErrorMessage(c));
        return false;
    }
    const QString loaded = m_grp->row().eof() ? QString() : m_grp->row().value(QStringLiteral("cconsliqui")).toString().trimmed();
    const QString current = now.isEmpty() ? QString() : now.value(0, 0).toString().trimmed();
    // Compared as numbers, so "000125" and "125" are the same and an empty value counts as 0. If
    // 125 was loaded and the row now holds 126, the save stops and 126 is shown in the message.
    if (current.toLongLong() == loaded.toLongLong()) return true;
    setInconsistency(QStringLiteral("Otra estación registró una liquidación mientras se modificaban los parámetros: el "
                                    "consecutivo de liquidaciones es ahora %1 y no se cambió.\nCancele la modificación y "
                                    "vuelva a intentarlo.")
                         .arg(current.isEmpty() ? QStringLiteral("0") : current),
                     QStringLiteral("Mensaje de Validación"), Dialogs::Icon::Information);
    return false;
}

// The extension of the statement files goes with the row, in the same transaction; a
// general-parameters row that the update does not find is a failure.
bool asfpparame::met_procpossalv(MaintenanceAction) {
    const QString ext = extension();
    // Upper case on both sides, so a stored "pdf" and a box with "PDF" are no change and
    // geparamgen is left alone.
    if (ext == m_loadedExtension.toUpper()) return true;
    Connection& c = db();
    if (!c.exec(QStringLiteral("UPDATE geparamgen SET cextencion = ?"), {ext})) {
        setInconsistency(QStringLiteral("No se pudo guardar la extensión de los archivos de estados de cuenta.\n")
                         + sqlErrorMessage(c));
        return false;
    }
    // An UPDATE that matches no row is not an SQL error, so the count is the only sign that the
    // extension went nowhere.
    if (c.rowsAffected() < 1) {
        setInconsistency(QStringLiteral("No existe el registro de Parámetros Generales: la extensión de los archivos de "
                                        "estados de cuenta no se pudo guardar."));
        return false;
    }
    return true;
}

// Once committed, the installation's words follow what was saved.
void asfpparame::met_ejepostsalv() {
    // Must not run before the commit: the words are shared by the whole application, and a save
    // undone later would leave them out of step with the row. They are taken from the form, which
    // holds what was just saved.
    auto& g = globalsForUpdate();
    const bool member = m_form.value(QStringLiteral("cesasociad")).toString() == QLatin1String("S");
    g.vpbc_asociado = memberwords::singular(member);
    g.vpbc_asociados = memberwords::plural(member);
    // Anything other than "S", an empty value included, selects the programme-unit words. The
    // trailing blank is part of these four texts, so code that joins them to other text must allow
    // for it.
    const bool centre = m_form.value(QStringLiteral("cescentrab")).toString() == QLatin1String("S");
    g.vpbc_ctrabajo = centre ? QStringLiteral("Centro de Trabajo ") : QStringLiteral("Unidad Programática ");
    g.vpbc_ctrabajos = centre ? QStringLiteral("Centros de Trabajo ") : QStringLiteral("Unidades Programáticas ");
}
