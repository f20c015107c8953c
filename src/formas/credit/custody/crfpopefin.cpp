/*
 * Maintains financial operations in cropefinan, each tied to a custody entity and a location. The
 * location list depends on the entity: leaving the entity list or showing a row refills it through
 * one routine, which works on the session cursor Cur_Ubicacion. The names beside the two lists are
 * display copies taken from the chosen entries and have no column. Saving passes a table of checks
 * that reports one missing value at a time, and printing runs its own joined query instead of
 * using the row on screen.
 */
#include "crfpopefin.h"

#include "CustodyLists.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "schema/credit/CustodyAvailabilitySchema.h"
#include "services/Dialogs.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QLineEdit>

namespace {

const QString kScreen = QStringLiteral("crfpopefin");
const QString kEntity = QStringLiteral("ccodcustod");
const QString kLocation = QStringLiteral("ccodubicac");
const QString kErrorTitle = QStringLiteral("Mensaje de error");

CatalogueSpec operationSpec() {
    CatalogueSpec s = credit::custody::catalogueOf(
        kScreen, QStringLiteral("cropefinan"), QStringLiteral("cnumdocume"), 10, QStringLiteral("Operaciones Financieras"),
        &schema::credit::financialOperationColumns(), QStringLiteral("cdescripci"),
        QStringLiteral("Número Documento,Descripción"), QStringLiteral("Búsqueda de Operaciones Financieras"));
    s.fields = {
        {QStringLiteral("txtcodigo"), QStringLiteral("Operación Financiera:"), FieldKind::Text, 10, {}, s.keyColumn},
        {QStringLiteral("cmbentidad"), QStringLiteral("Código Entidad:"), FieldKind::Combo, 36, {}, kEntity},
        {QStringLiteral("txtnombre"), QStringLiteral("Nombre Entidad:"), FieldKind::Text, 30},
        {QStringLiteral("cmbubica"), QStringLiteral("Código Ubicación:"), FieldKind::Combo, 36, {}, kLocation},
        {QStringLiteral("txtdesubica"), QStringLiteral("Descrip. Ubicación:"), FieldKind::Text, 30},
        {QStringLiteral("txtmonto"), QStringLiteral("Monto Documento:"), FieldKind::Amount, 0, QStringLiteral("999,999,999.99"),
         QStringLiteral("nmontodocu")},
        {QStringLiteral("txtdescrip"), QStringLiteral("Descripción:"), FieldKind::Text, 30, {}, QStringLiteral("cdescripci")},
    };
    s.columns = {s.keyColumn, kEntity, kLocation, QStringLiteral("nmontodocu"), QStringLiteral("cdescripci")};
    s.updateColumns = s.columns;
    // Both boxes are written by showChosen from the chosen list entries, so they are closed to
    // typing.
    s.lockedFields = {QStringLiteral("txtnombre"), QStringLiteral("txtdesubica")};
    return s;
}

}  // namespace

crfpopefin::crfpopefin(QWidget* parent) : CatalogueDialog(operationSpec(), parent) {
    setWindowTitle(QStringLiteral("Operaciones Financieras"));
    m_entity = control<cmbingrsql>(QStringLiteral("cmbentidad"));
    m_location = control<cmbingrsql>(QStringLiteral("cmbubica"));
    m_entityName = control<QLineEdit>(QStringLiteral("txtnombre"));
    m_locationName = control<QLineEdit>(QStringLiteral("txtdesubica"));
    // Moving in the entity list shows the name under the cursor; leaving it (or picking)
    // refills the locations.
    connect(m_entity, &QComboBox::currentIndexChanged, this,
            [this] { credit::custody::showChosen(m_entity, QStringLiteral("cnomcustod"), m_entityName); });
    // The refill hangs on leaving the list and not on each index change, so moving through the
    // entities does not read the locations at every step.
    setLeaveCheck(m_entity, [this] {
        entityChosen();
        return true;
    });
    connect(m_location, &QComboBox::currentIndexChanged, this,
            [this] { credit::custody::showChosen(m_location, QStringLiteral("cdesubicac"), m_locationName); });
    auto* amount = control<txtdetalle>(QStringLiteral("txtmonto"));
    amount->setValid([amount] {
        if (amount->value() > Decimal()) return true;
        Dialogs::current().message(QStringLiteral("El monto de la operación debe ser mayor a cero"),
                                   credit::custody::kValidating, Dialogs::Icon::Information);
        return false;
    });
}

bool crfpopefin::load() {
    // Both cursors are declared before the base load, because entityChosen fetches Cur_Ubicacion
    // from the session as soon as a row is shown.
    declareCursor(QStringLiteral("Cur_Entidad"));
    declareCursor(QStringLiteral("Cur_Ubicacion"));
    Cursor& entities = session().cursor(QStringLiteral("Cur_Entidad"));
    if (!credit::custody::readEntities(QStringLiteral(" "), &entities)) {
        Dialogs::current().message(sqlErrorMessage(lastSqlError()) + QStringLiteral("\nError al seleccionar las custodias"),
                                   kErrorTitle, Dialogs::Icon::Exclamation);
        return false;
    }
    m_entity->setRowSource(entities, {QStringLiteral("detalle")}, kEntity);
    return CatalogueDialog::load();
}

void crfpopefin::entityChosen() {
    Cursor& locations = session().cursor(QStringLiteral("Cur_Ubicacion"));
    const Value entity = m_entity->value();
    // With no entity, or when the read fails, the cursor is reset to the three columns used below,
    // so the list becomes empty instead of keeping the previous entity's locations.
    // firstSaveChecks then refuses the save for want of a location.
    if (entity.isNull() || !credit::custody::readLocations(entity.toString(), &locations))
        locations.reset({QStringLiteral("detalle"), kLocation, QStringLiteral("cdesubicac")});
    credit::custody::showChosen(m_entity, QStringLiteral("cnomcustod"), m_entityName);
    m_location->setRowSource(locations, {QStringLiteral("detalle")}, kLocation);
    if (m_location->count() > 0) m_location->setCurrentIndex(0);
    // Called outright because Qt emits currentIndexChanged just when the index changes; a list
    // already at 0, or still at -1, would otherwise keep the old name.
    credit::custody::showChosen(m_location, QStringLiteral("cdesubicac"), m_locationName);
}

void crfpopefin::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    // Needs the entity that the base method has just shown, and must come before the stored
    // location is set. With locations 0001 and 0003 and 0003 stored, entityChosen selects 0001 and
    // the next line moves to 0003; in the other order the first would replace the stored one.
    entityChosen();
    m_location->setValue(grp()->row().value(kLocation));
    credit::custody::showChosen(m_location, QStringLiteral("cdesubicac"), m_locationName);
}

void crfpopefin::met_actuobjsinc() {
    CatalogueDialog::met_actuobjsinc();
    // The names are cleared by hand below, since an index already at -1 raises no signal that
    // would do it.
    m_entity->setCurrentIndex(-1);
    m_location->clearItems();
    m_entityName->clear();
    m_locationName->clear();
}

bool crfpopefin::firstSaveChecks() {
    struct Check {
        bool empty;
        const char* text;
        QWidget* focus;
    };
    // All five conditions are worked out when the table is built, but the loop stops at the first
    // that holds, so the order of the rows is the order of the messages. With entity and amount
    // both missing, the entity is named now and the amount on the next save.
    const Check checks[] = {
        {code().isEmpty(), "El número de la Operación Financiera no puede quedar vacío", codeBox()},
        {m_entity->value().toString().trimmed().isEmpty(), "El código de la Entidad no puede quedar vacío", m_entity},
        {m_location->value().toString().trimmed().isEmpty(), "El código de la ubicación no puede quedar vacío", m_location},
        {fieldValue(QStringLiteral("nmontodocu")).toDecimal() == Decimal(), "El monto de la operación no puede quedar vacío",
         control<QWidget>(QStringLiteral("txtmonto"))},
        {fieldValue(QStringLiteral("cdescripci")).toString().trimmed().isEmpty(),
         "La descripción de la operación no puede quedar vacío", control<QWidget>(QStringLiteral("txtdescrip"))},
    };
    for (const Check& c : checks) {
        if (!c.empty) continue;
        Dialogs::current().message(QString::fromUtf8(c.text), credit::custody::kValidating, Dialogs::Icon::Information);
        setFocusTo(c.focus);
        return false;
    }
    return true;
}

void crfpopefin::onPrint() {
    declareCursor(QStringLiteral("Cur_Operacion"));
    Cursor& rows = session().cursor(QStringLiteral("Cur_Operacion"));
    // The inner joins leave out an operation whose entity or location code has no match in its
    // table. A result of 0 means the query failed; a query that finds no rows passes that test and
    // is caught by isEmpty.
    const int r = sqlqry(QStringLiteral("SELECT o.cnumdocume, o.cdescripci, o.nmontodocu, c.cnomcustod, u.cdesubicac"
                                        " FROM cropefinan o JOIN crcodubica u ON u.ccodubicac = o.ccodubicac"
                                        " JOIN crcodcusto c ON c.ccodcustod = o.ccodcustod ORDER BY o.cnumdocume"),
                         {}, &rows);
    if (r == 0) {
        Dialogs::current().message(sqlErrorMessage(lastSqlError()) + QStringLiteral("\nError al seleccionar la información"),
                                   kErrorTitle, Dialogs::Icon::Exclamation);
        return;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(credit::custody::noReportData(), credit::custody::kReportTitle,
                                   Dialogs::Icon::Information);
        return;
    }
    rows.first();
    param_impresion::open(QStringLiteral("crreopefin"), kScreen, QStringLiteral("S"), rows, {}, this);
}
