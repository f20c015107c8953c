// The labour-condition screen's save, delete, search and print.
#include "asfpcondla.h"

#include "EmployerReferences.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/CatalogueScreen.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

namespace {

// The strings in this group are read in place by the members below; none of them is changed after
// start-up.
const QString kTitle = QStringLiteral("Mensaje del sistema");
// Differs from kTitle only in the capital S of "Sistema"; the two institution checks of
// met_validsalvar show this one.
const QString kTitleUpper = QStringLiteral("Mensaje del Sistema");

// The tick columns hold a letter, not a boolean: on is written as "S", off as "N".
QString flag(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// Trimmed, so a list whose value is only blanks counts as not chosen in the checks and is written
// as empty by the save.
QString listValue(const cmbingrsql* box) { return box->value().toString().trimmed(); }

}  // namespace

// Works on one snapshot of the ticks, then on the boxes. Several messages can follow each other in
// one attempt, and the last check that sets the focus decides where it ends: with no description
// and a ticked but empty destination, two messages appear and the focus finishes on cmbcinstudest,
// not on the code.
bool asfpcondla::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    const labour::Ticks t = ticks();
    // Every check runs and shows its message; the save goes on only when none failed.
    bool ok = true;
    // Code, description, member condition and payment form are needed for every condition, whether
    // it enters or leaves.
    if (paddedCode().isEmpty() || control<txttexcarc>("txtcnombcondl")->value().trimmed().isEmpty() ||
        listValue(control<cmbingrsql>("cmbccondasoci")).isEmpty() || listValue(control<cmbingrsql>("cmbcformapago")).isEmpty()) {
        d.message(QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar"),
                  QStringLiteral("Falta Información"), Dialogs::Icon::Information);
        setFocusTo(txtccondlabor);
        ok = false;
    }
    // Only a leaving condition has a surplus to pay out, so an entry condition passes with no
    // letters at all.
    if (t.leaving && labour::surplusLetters(t).isEmpty()) {
        d.message(QStringLiteral("Si la condición es de 'Salida de la Entidad' se debe escoger") +
                      QStringLiteral(" como mínimo una de las forma de desembolso del sobrante de dinero"),
                  kTitle, Dialogs::Icon::Stop);
        ok = false;
    }
    const QString account = txtccuenconta->value().trimmed();
    // The empty account is caught first, so the chart is read only for an account that was really
    // typed. With the ledger tick off neither branch runs and the account box is not examined.
    if (t.ledgerAccount && account.isEmpty()) {
        d.message(QStringLiteral("Si se autoriza el desembolso por cuenta contable, esta debe ser definida, realice las "
                                 "modificaciones y reintente"),
                  kTitle, Dialogs::Icon::Stop);
        ok = false;
    } else if (t.ledgerAccount) {
        // The surplus is posted to this account: it must be a posting account of the chart.
        QString description;
        bool heading = false;
        // Three answers are told apart: below 0 the read failed and the SQL error is shown, 0
        // refuses the account, 1 lets it pass. A heading account and an unknown one both give 0
        // and share one message, so `heading` and `description` are filled but not used here.
        const int posting = postingAccount(account, &description, &heading);
        if (posting < 0) {
            prc_menerrorsql();
            ok = false;
        } else if (posting == 0) {
            d.message(QStringLiteral("La cuenta contable del sobrante debe ser una cuenta de auxiliar del catálogo de "
                                     "cuentas, Favor Verificar"),
                      kTitle, Dialogs::Icon::Stop);
            setFocusTo(txtccuenconta);
            ok = false;
        }
    }
    // The list is required only while its tick is on; unticked, met_actusentsql stores an empty
    // institution whatever the list still shows. The origin check below works the same way.
    if (t.destination && listValue(control<cmbingrsql>("cmbcinstudest")).isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la institución destino "), kTitleUpper, Dialogs::Icon::Stop);
        setFocusTo(control<QWidget>("cmbcinstudest"));
        ok = false;
    }
    if (t.origin && listValue(control<cmbingrsql>("cmbcinstuorig")).isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la institución origen "), kTitleUpper, Dialogs::Icon::Stop);
        setFocusTo(control<QWidget>("cmbcinstuorig"));
        ok = false;
    }
    return ok;
}

// Turns the screen into column values for the maintenance group: an insert fills vpbc_insertabla,
// any other action that reaches the end fills vpbc_updattabla.
bool asfpcondla::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const labour::Ticks t = ticks();
    const QString code = paddedCode();
    // The padded code goes back into the box, so the screen shows the same key that the insert
    // writes.
    txtccondlabor->setValue(code);
    auto text = [this](const char* name) { return control<txttexcarc>(name)->value().trimmed(); };
    auto box = [this](const char* name) { return listValue(control<cmbingrsql>(name)); };
    // Entry is tested first and would win if both ticks were on; with neither on, a single blank
    // is stored.
    const QString moves = t.entry ? QStringLiteral("E") : t.leaving ? QStringLiteral("S") : QStringLiteral(" ");
    // Here "E" means leaving without custody, unlike the "E" of centrasale, which means entry. An
    // entry condition leaves the column empty. A leaving condition with custody ticked therefore
    // stores centrasale "S" and ccustofirme "C".
    const QString custody = t.leaving ? (t.custody ? QStringLiteral("C") : QStringLiteral("E")) : QString();
    // One list serves both insert and update, so a new column added here reaches both. The key is
    // left out on purpose of the update: ccondlabor is not among these values.
    const ColumnValues values = {
        {QStringLiteral("cnombcondl"), text("txtcnombcondl")},
        {QStringLiteral("centrasale"), moves},
        {QStringLiteral("cmodificar"), flag(control<checkboxqx>("chkcmodificar")->isChecked())},
        {QStringLiteral("ccondasoci"), box("cmbccondasoci")},
        {QStringLiteral("cformapago"), box("cmbcformapago")},
        {QStringLiteral("ccustofirme"), custody},
        {QStringLiteral("cperdesliq"), labour::surplusLetters(t)},
        {QStringLiteral("cmodfecins"), flag(t.employerDate)},
        {QStringLiteral("cmodfecent"), flag(t.entityDate)},
        {QStringLiteral("cpermmodif"), flag(t.changeAccount)},
        {QStringLiteral("ccuenconta"), txtccuenconta->value().trimmed()},
        {QStringLiteral("cvalcamint"), flag(t.destination)},
        {QStringLiteral("cinstudest"), t.destination ? box("cmbcinstudest") : QString()},
        {QStringLiteral("cvalinstor"), flag(t.origin)},
        {QStringLiteral("cinstuorig"), t.origin ? box("cmbcinstuorig") : QString()},
        {QStringLiteral("cvalfecing"), flag(control<checkboxqx>("chkcvalfecing")->isChecked())},
        {QStringLiteral("cprasigaut"), flag(control<checkboxqx>("chkcprasigaut")->isChecked())},
        {QStringLiteral("clistaprec"), box("cmbclistaprec")},
    };
    // The key goes first and the shared values are appended after it; an update takes the shared
    // values alone and so cannot rename a condition.
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = {{QStringLiteral("ccondlabor"), code}};
        s.vpbc_insertabla.insert(s.vpbc_insertabla.end(), values.begin(), values.end());
    } else {
        s.vpbc_updattabla = values;
    }
    return true;
}

// The code comes from the row the group holds, not from the box, so the test is made on the stored
// condition.
bool asfpcondla::met_validborrar() {
    const QString code = m_grp->row().value(QStringLiteral("ccondlabor")).toString().trimmed();
    switch (employers::labourConditionInUse(code)) {
    case employers::LabourConditionUse::None: return true;
    case employers::LabourConditionUse::Members:
        Dialogs::current().message(QStringLiteral("La Condición Laboral no puede ser borrada"), kTitle,
                                   Dialogs::Icon::Exclamation);
        return false;
    case employers::LabourConditionUse::MemberParameters:
        Dialogs::current().message(QStringLiteral("La Condición Laboral no puede ser borrada porque esta definida en los "
                                                  "Parámetros Especiales de Asociados"),
                                   kTitle, Dialogs::Icon::Exclamation);
        return false;
    // When the use of the condition cannot be read, the delete is refused: not knowing counts as
    // being in use.
    case employers::LabourConditionUse::ReadFailed:
        prc_menerrorsql();
        return false;
    }
    // Reached only with a value outside the four cases; it refuses as well.
    return false;
}

void asfpcondla::onSearch() {
    const BusquedaSpec spec{QStringLiteral("ascondlabo"),
                            QStringLiteral("ccondlabor,cnombcondl"),
                            QStringLiteral("Cód. Condicion Laboral,Descripción"),
                            QStringLiteral("150,345"),
                            2,
                            QStringLiteral("ccondlabor"),
                            QStringLiteral("Busquedas de las Condiciones Laborales")};
    // With no key picked, the condition on the screen stays as it was.
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    if (key) met_ingredatbus(key->toString());
}

void asfpcondla::onPrint() {
    Cursor& rows = session().cursor(QStringLiteral("Curcondla_0121"));
    // A failed read and an empty catalogue end in the same message, and no report is created.
    if (sqlqry(QStringLiteral("SELECT * FROM ascondlabo"), {}, &rows) != 1 || rows.isEmpty()) {
        Dialogs::current().message(catalogue::printFailureB(), kTitle, Dialogs::Icon::Information);
        return;
    }
    // The report is shown only when create returns one; otherwise the method ends without a
    // message.
    if (auto report = Prints_Reportes::create(QStringLiteral("asrecondla"), objectName(), QStringLiteral("S"), rows))
        report->show(this);
}
