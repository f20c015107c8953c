/*
 * Maintains the product groups of degrupdedu and keeps their priorities distinct. productGroups()
 * describes the fields, columns, search and delete rule to the base class, and the overrides
 * decide which controls open and what may be saved. The same query, priorityTaken(), is asked at
 * three moments: when the priority box is left, when the save is validated, and again just before
 * the statement runs. Only the last can see a priority taken by another workstation after
 * validation.
 */
#include "defpgruded.h"

#include "CatalogueFields.h"
#include "ProductListings.h"

#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "schema/ProductsColumns.h"
#include "services/GlobalState.h"

#include <QSpinBox>

namespace {

const QString kCode = QStringLiteral("txtccodigrupo");
const QString kDescription = QStringLiteral("txtcdescripci");
const QString kPriority = QStringLiteral("spncprioridad");
const QString kUser = QStringLiteral("txtcnombusuar");
const QString kDate = QStringLiteral("txtdfechadedu");
const QString kPriorityUsed = QStringLiteral("El Número de Prioridad ya esta siendo Usada, Favor Verificar");
const QString kValidating = QStringLiteral("Validando...");

CatalogueSpec productGroups() {
    CatalogueSpec s = products::fourDigitCatalogue(QStringLiteral("defpgruded"), QStringLiteral("Grupos de Productos"),
                                                   QStringLiteral("degrupdedu"), QStringLiteral("ccodigrupo"));
    s.fields = {
        {kCode, QStringLiteral("Código del Grupo:"), FieldKind::Text, 4, {}, QStringLiteral("ccodigrupo")},
        {kDescription, QStringLiteral("Descripción del Grupo:"), FieldKind::Text, 30, {}, QStringLiteral("cdescripci")},
        {kPriority, QStringLiteral("Prioridad:"), FieldKind::Spin, 0, QStringLiteral("1:100"), QStringLiteral("cprioridad")},
        {kUser, QStringLiteral("Nombre del Usuario:"), FieldKind::Text, 30, {}, QStringLiteral("cnombusuar")},
        {kDate, QStringLiteral("Fecha del Grupo:"), FieldKind::Date, 0, {}, QStringLiteral("dfechadedu")},
    };
    s.columns = schema::columnNames(schema::products::productGroupRecord());
    // The creation day is never rewritten; the user's name stays as stored.
    s.updateColumns = {QStringLiteral("ccodigrupo"), QStringLiteral("cdescripci"), QStringLiteral("cprioridad"),
                       QStringLiteral("cnombusuar")};
    s.descritabla = QStringLiteral("Grupo de Deducciones");
    s.dependants = {{QStringLiteral("decdeducci"), QStringLiteral("cgrupdeduc")}};
    s.refusal = {QStringLiteral("El Grupo de Deducción no puede ser borrado"), QStringLiteral("Error al Borrar"),
                 Dialogs::Icon::Exclamation};
    s.search = {QStringLiteral("degrupdedu"), QStringLiteral("ccodigrupo,cdescripci"),
                QStringLiteral("Código del Grupo,Descripción"), QStringLiteral("195,300"), 2, QStringLiteral("ccodigrupo"),
                QStringLiteral("Busqueda de los Grupos de Productos")};
    s.printsOwn = true;
    return s;
}

}  // namespace

defpgruded::defpgruded(QWidget* parent) : CatalogueScreen(productGroups(), parent) {
    fields()->setColumns(&schema::products::productGroupRecord());
    // Checks the priority as soon as the box is left, so the user need not wait for the save to
    // learn that it is taken.
    installValid(control<QSpinBox>(kPriority), [this] { return leavePriority(); });
}

// The group's own row is left out, so saving group 0003 again with its priority 5 finds nothing,
// while group 0007 asking for 5 finds 0003. Without a connection, or when the query fails, the
// answer is false and the unique index is what still refuses a duplicate.
bool defpgruded::priorityTaken(int priority, const QString& code) const {
    Connection* c = dbOrNull();
    Cursor r;
    return c
           && c->execTolerant(QStringLiteral("SELECT 1 FROM degrupdedu WHERE cprioridad = ? AND ccodigrupo <> ? LIMIT 1"),
                              {priority, code}, &r)
           && !r.isEmpty();
}

bool defpgruded::leavePriority() {
    if (!priorityTaken(control<QSpinBox>(kPriority)->value(), code())) return true;
    Dialogs::current().message(kPriorityUsed, QStringLiteral("Falta Información"), Dialogs::Icon::Information);
    return false;
}

// Everything is locked first and only the code, description and priority are opened; the user and
// the date are filled in from the session but stay locked.
void defpgruded::met_actuobjsinc() {
    fields()->clear();
    fields()->setAllEnabled(false);
    for (const QString& name : {kCode, kDescription, kPriority}) fields()->setFieldEnabled(name, true);
    // 1 is the lowest priority the box accepts, not a free one; if another group holds it,
    // leavePriority() says so.
    control<QSpinBox>(kPriority)->setValue(1);
    control<txttexcarc>(kUser)->setValue(globals().vpbc_nomusuario);
    control<txtfechas>(kDate)->setDate(globals().vpbdfechahoy);
    setFocusTo(codeBox());
}

// The code stays closed, because priorityTaken() uses it to tell this group's row from the others.
void defpgruded::met_actuobjsmod() {
    fields()->setFieldEnabled(kDescription, true);
    fields()->setFieldEnabled(kPriority, true);
    setFocusTo(control<txttexcarc>(kDescription));
}

// The checks do not stop at the first failure: a taken priority and a blank description give two
// messages, one after the other, and the focus moves once at the end.
bool defpgruded::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    const QString typed = control<txttexcarc>(kCode)->value().trimmed();
    bool ok = true;
    auto refuse = [&](const QString& text) {
        d.message(text, kValidating, Dialogs::Icon::Information);
        ok = false;
    };
    if (priorityTaken(control<QSpinBox>(kPriority)->value(), code())) refuse(kPriorityUsed);
    // This looks at the text in the box rather than at code(), so an empty box gets its own
    // message and "0000" is tested only when something is there.
    if (typed.isEmpty()) refuse(QStringLiteral("El código del grupo de productos no puede quedar vacío, Favor Verificar"));
    else if (code() == QLatin1String("0000"))
        refuse(QStringLiteral("El código del grupo de productos no puede ser 0000, Favor Verificar"));
    if (control<txttexcarc>(kDescription)->value().trimmed().isEmpty())
        refuse(QStringLiteral("La descripción del grupo de productos no puede quedar vacía, Favor Verificar"));
    if (!ok) setFocusTo(codeBox());
    return ok;
}

bool defpgruded::met_procpresalv(SaveStatement&, MaintenanceAction) {
    // Another workstation may have taken the priority since the check.
    if (!priorityTaken(control<QSpinBox>(kPriority)->value(), code())) return true;
    // The reason is handed over as an inconsistency instead of being shown here, since this runs
    // inside the save's transaction.
    setInconsistency(kPriorityUsed, kValidating, Dialogs::Icon::Information);
    return false;
}

void defpgruded::onPrint() {
    hide();
    // Stays true when the listing does not start, so the hidden screen comes back in that case
    // too.
    QVariant shown(true);
    {
        // The inner block destroys the listing before this screen is shown again.
        defrgruded listing(this);
        if (listing.start()) {
            listing.exec();
            shown = listing.returnValue();
        }
    }
    setVisible(shown.toBool());
}
