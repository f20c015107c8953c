/*
 * Maintains the custody entities of crcodcusto as a catalogue, adding to the base screen the
 * handling of two ledger accounts. Each account is a trio of box, search button and name, found
 * once in the constructor and then passed to the same methods for debit and credit. The account
 * names are not stored: they are looked up when a row is shown and when a box is left. A new
 * entity or a modify runs the base method first and then settles whether the accounts are open.
 */
#include "crfplocali.h"

#include "formas/credit/catalogues/CreditCatalogue.h"
#include "CustodyLists.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/GuaranteeSchema.h"
#include "services/LedgerAccounts.h"

#include <QLineEdit>

namespace {

const QString kScreen = QStringLiteral("crfplocali");
const QString kStatus = QStringLiteral("cstatcusto");
const QString kEntryType = QStringLiteral("ctipasient");
const QString kDebit = QStringLiteral("ccuencondb");
const QString kCredit = QStringLiteral("ccuenconcr");
const QString kValidation = QStringLiteral("Error de Validación");

CatalogueSpec entitySpec() {
    CatalogueSpec s = credit::custody::catalogueOf(
        kScreen, QStringLiteral("crcodcusto"), QStringLiteral("ccodcustod"), 4, QStringLiteral("Localidades"),
        &schema::credit::custodyEntityColumns(), QStringLiteral("cnomcustod"),
        QStringLiteral("Código Localidad,Descripción"), QStringLiteral("Búsqueda de las localidades"));
    Field status{QStringLiteral("opgestatus"), QStringLiteral("Estatus:"), FieldKind::Option, 0, {}, kStatus};
    status.options = {QStringLiteral("Interno"), QStringLiteral("Externo")};
    status.values = {QStringLiteral("I"), QStringLiteral("E")};
    status.otherwise = QStringLiteral("E");
    // The two description boxes name no column and are locked, as their text is derived from the
    // accounts. Their object names matter, since accountBox builds them from the names of the
    // account boxes.
    s.fields = {
        {QStringLiteral("txtcodigo"), QStringLiteral("Código:"), FieldKind::Text, 4, {}, s.keyColumn},
        {QStringLiteral("txtnombre"), QStringLiteral("Nombre:"), FieldKind::Text, 30, {}, QStringLiteral("cnomcustod")},
        status,
        {QStringLiteral("txtcuentadb"), QStringLiteral("Cuenta Contable (Db):"), FieldKind::Account, 35, {}, kDebit},
        {QStringLiteral("txtdescuentadb"), QStringLiteral("Descripción Cuenta:"), FieldKind::Text, 40},
        {QStringLiteral("txtcuentacr"), QStringLiteral("Cuenta Contable (Cr):"), FieldKind::Account, 35, {}, kCredit},
        {QStringLiteral("txtdescuentacr"), QStringLiteral("Descripción Cuenta:"), FieldKind::Text, 40},
        {QStringLiteral("cmbtipasien"), QStringLiteral("Tipo de Asiento:"), FieldKind::Combo, 30, {}, kEntryType},
    };
    s.columns = {s.keyColumn, QStringLiteral("cnomcustod"), kStatus, kDebit, kCredit, kEntryType};
    s.updateColumns = s.columns;
    s.lockedFields = {QStringLiteral("txtdescuentadb"), QStringLiteral("txtdescuentacr")};
    // Sorted by ctipasient, so the entry that met_actuobjsinc preselects is the lowest usable type
    // code.
    s.lists = {{QStringLiteral("cmbtipasien"),
                QStringLiteral("SELECT cdesasien, ctipasient FROM cotipasien WHERE cutilconta = 'S' ORDER BY ctipasient"),
                {QStringLiteral("cdesasien")}, kEntryType}};
    // Every required value names itself when it is missing.
    const auto missing = [](const char* text) {
        return CatalogueMessage{QString::fromUtf8(text), kValidation, Dialogs::Icon::Information};
    };
    // The accounts are not listed here, so an entity can be saved without them, as happens when
    // they are locked on a new one.
    s.requiredEach = {{QStringLiteral("cnomcustod"), missing("El Nombre de la Localidad no puede quedar vacío")},
                      {kStatus, missing("Debe escoger el Estatus de la Localidad")},
                      {kEntryType, missing("Debe escoger el Tipo de Asiento de la Localidad")}};
    s.dependants = {{QStringLiteral("crcodubica"), s.keyColumn}};
    s.refusal = {QStringLiteral("No se puede borrar la Localidad ya que existen Ubicaciones Asociadas"),
                 credit::custody::kValidating, Dialogs::Icon::Information};
    s.refuseOnFailedRead = true;
    s.printLayout = QStringLiteral("crrelocali");
    s.printFailure = {credit::custody::noReportData(), credit::custody::kReportTitle, Dialogs::Icon::Information};
    return s;
}

}  // namespace

crfplocali::crfplocali(QWidget* parent) : CatalogueScreen(entitySpec(), parent) {
    setWindowTitle(QStringLiteral("Localidades"));
    m_debit = accountBox(QStringLiteral("txtcuentadb"));
    m_credit = accountBox(QStringLiteral("txtcuentacr"));
    for (AccountBox* a : {&m_debit, &m_credit}) {
        a->search->filtro_cuenta = QStringLiteral("cauxiliarc = ?");
        a->search->filtro_params = {QStringLiteral("S")};
        a->search->objeto_descripcion = a->description;
        a->description->setReadOnly(true);
        a->description->setFocusPolicy(Qt::NoFocus);
        // The trio is copied into the lambda, which outlives this loop; its pointers stay good
        // because the widgets belong to the screen.
        const AccountBox box = *a;
        setLeaveCheck(a->box, [this, box] { return leaveAccount(box); });
    }
}

// Derives the companions by dropping the first three letters of the box's name: "txtcuentadb"
// gives "cuentadb", hence "cmdcuentadb" and "txtdescuentadb". The constructor uses the pointers
// unchecked, so a renamed box needs its companions renamed with it.
crfplocali::AccountBox crfplocali::accountBox(const QString& name) const {
    AccountBox a;
    a.box = control<txtcuecont>(name);
    a.search = findChild<botonbuscacuenta*>(QStringLiteral("cmd") + name.mid(3));
    a.description = control<QLineEdit>(QStringLiteral("txtdes") + name.mid(3));
    return a;
}

// Unlike leaveAccount it does not touch the account box, so browsing cannot lose a stored account.
void crfplocali::showDescription(const AccountBox& a) const {
    // Only a posting account shows its name; the stored code stays shown either way.
    a.description->setText(credit::accountDescription(a.box->value(), true).trimmed());
}

void crfplocali::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    showDescription(m_debit);
    showDescription(m_credit);
}

bool crfplocali::leaveAccount(const AccountBox& a) {
    const QString account = a.box->value();
    if (account.isEmpty()) {
        a.description->clear();
        return true;
    }
    const QString description = credit::accountDescription(account, true).trimmed();
    if (!description.isEmpty()) {
        a.description->setText(description);
        return true;
    }
    // Not a posting account: the box is emptied and the search offers the posting ones.
    a.box->clear();
    a.description->clear();
    // Box and description are already empty at this point, so if nothing is chosen no rejected
    // account is left behind to be saved.
    a.search->buscar();
    return true;
}

void crfplocali::openAccounts(bool clear) {
    // Asked once for both boxes, so debit and credit open or lock together.
    const bool editable = ledgeraccounts::accountsEditable();
    // Locked accounts of a new entity are saved empty; on modify they keep the stored ones.
    for (const AccountBox& a : {m_debit, m_credit}) {
        if (clear) {
            a.box->clear();
            a.description->clear();
        }
        fields()->setFieldEnabled(a.box->objectName(), editable);
    }
}

void crfplocali::met_actuobjsinc() {
    // The keeper's kind keeps the choice last shown.
    auto* status = control<optiongroupqx>(QStringLiteral("opgestatus"));
    // Taken before the base method and put back after it, so what that method does to the option
    // has no lasting effect.
    const int shown = status->value();
    CatalogueScreen::met_actuobjsinc();
    status->setValue(shown);
    openAccounts(true);
    auto* types = control<cmbingrsql>(QStringLiteral("cmbtipasien"));
    // An empty list has no first entry to choose; the entry type then stays unset and requiredEach
    // names it on a save.
    if (types->count() > 0) types->setCurrentIndex(0);
}

void crfplocali::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    // Runs after the base method, so its opening or locking of the accounts has the last word.
    openAccounts(false);
    setFocusTo(control<QWidget>(QStringLiteral("txtnombre")));
}
