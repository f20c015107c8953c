/*
 * Builds a catalogue dialog from a CatalogueSpec and adds two things of its own: the entity's
 * name, taken from the row chosen in the entity combo, and a print panel below the fields. load()
 * fills the field's entity list and the panel's list from one read, then lets the base class load
 * the catalogue. onPrint() shows the panel and disables the maintenance group; printChosen() runs
 * the query, opens the report and ends in closePanel(), which also serves the cancel button.
 * closePanel() undoes what onPrint() did, using the window size that onPrint() stored in
 * m_normalSize.
 */
#include "crfpubicac.h"

#include "CustodyLists.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/param_impresion.h"
#include "schema/credit/CustodyAvailabilitySchema.h"
#include "services/Dialogs.h"
#include "services/Runners.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kScreen = QStringLiteral("crfpubicac");
const QString kEntity = QStringLiteral("ccodcustod");

// The lines after catalogueOf() read s.keyColumn, so that call has to come first.
CatalogueSpec locationSpec() {
    CatalogueSpec s = credit::custody::catalogueOf(
        kScreen, QStringLiteral("crcodubica"), QStringLiteral("ccodubicac"), 4, QStringLiteral("Ubicaciones"),
        &schema::credit::locationColumns(), QStringLiteral("cdesubicac"), QStringLiteral("Código Ubicación,Descripción"),
        QStringLiteral("Búsqueda de las Ubicaciones"));
    s.formSet = true;
    // txtnombre carries no column: it is display text that showChosen() fills from the entity
    // combo, and it is neither read from the location row nor saved with it.
    s.fields = {
        {QStringLiteral("txtcodigo"), QStringLiteral("Código Ubicación:"), FieldKind::Text, 4, {}, s.keyColumn},
        {QStringLiteral("txtdescrip"), QStringLiteral("Descripción:"), FieldKind::Text, 30, {}, QStringLiteral("cdesubicac")},
        {QStringLiteral("cmbentidad"), QStringLiteral("Código Entidad:"), FieldKind::Combo, 36, {}, kEntity},
        {QStringLiteral("txtnombre"), QStringLiteral("Nombre Entidad:"), FieldKind::Text, 30},
    };
    s.columns = {s.keyColumn, QStringLiteral("cdesubicac"), kEntity};
    // This is a copy taken now, so a column added to s.columns below this line would not reach the
    // update list.
    s.updateColumns = s.columns;
    s.lockedFields = {QStringLiteral("txtnombre")};
    s.dependants = {{QStringLiteral("cropefinan"), s.keyColumn}};
    s.refusal = {QStringLiteral("No se puede borrar la Ubicación ya que existen Operaciones Asociadas"),
                 credit::custody::kValidating, Dialogs::Icon::Information};
    s.refuseOnFailedRead = true;
    return s;
}

}  // namespace

crfpubicac::crfpubicac(QWidget* parent) : CatalogueDialog(locationSpec(), parent) {
    setWindowTitle(QStringLiteral("Ubicaciones"));
    m_name = control<QLineEdit>(QStringLiteral("txtnombre"));
    auto* entity = control<cmbingrsql>(QStringLiteral("cmbentidad"));
    // The signal fires for changes made by code as well as by the user, but not when the index
    // stays the same; met_actuobjssql() refreshes the name without depending on it.
    connect(entity, &QComboBox::currentIndexChanged, this,
            [this, entity] { credit::custody::showChosen(entity, QStringLiteral("cnomcustod"), m_name); });

    // The print panel, hidden until the print button.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("shacuadroimp"));
    auto* grid = new QGridLayout(m_panel);
    m_report = new optiongroupqx(m_panel);
    m_report->setObjectName(QStringLiteral("opgtiporepo"));
    m_report->addOption(QStringLiteral("Normal Ordenado por Ubicación"));
    m_report->addOption(QStringLiteral("Agrupado por Entidad"));
    m_entities = new optiongroupqx(m_panel);
    m_entities->setObjectName(QStringLiteral("opgentidades"));
    m_entities->addOption(QStringLiteral("Todas las Entidades"));
    m_entities->addOption(QStringLiteral("Especificar Una"));
    m_entityList = new cmbingrsql(m_panel);
    m_entityList->setObjectName(QStringLiteral("cmbEntidadEsp"));
    m_entityList->setMinimumWidth(240);
    m_print = new QPushButton(QStringLiteral("Imprimir"), m_panel);
    m_print->setObjectName(QStringLiteral("Botonimpresora1"));
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), m_panel);
    m_cancel->setObjectName(QStringLiteral("Botoncancel1"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field
    // could then press Imprimir or Cancelar.
    for (QPushButton* b : {m_print, m_cancel}) b->setAutoDefault(false);
    grid->addWidget(lbtetiquet::create(m_panel, "lbttiporepo", "Tipo de Reporte:"), 0, 0, Qt::AlignTop);
    grid->addWidget(m_report, 0, 1);
    grid->addWidget(m_entities, 0, 2);
    grid->addWidget(m_entityList, 1, 2);
    grid->addWidget(m_print, 0, 3);
    grid->addWidget(m_cancel, 1, 3);
    grid->setColumnStretch(2, 1);
    // The base constructor has already laid out the fields, so appending here puts the panel under
    // them.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->addWidget(m_panel);
    else m_panel->setParent(this);
    connect(m_report, &optiongroupqx::userChanged, this, &crfpubicac::chooseReport);
    connect(m_entities, &optiongroupqx::userChanged, this, &crfpubicac::chooseEntities);
    connect(m_print, &QPushButton::clicked, this, &crfpubicac::printChosen);
    connect(m_cancel, &QPushButton::clicked, this, &crfpubicac::closePanel);
    // Value 1 is the plain report and 2 the grouped one; for the entities, 1 is all and 2 is a
    // single one. The entity controls start hidden because they apply to the grouped report alone.
    m_report->setValue(1);
    m_entities->setValue(1);
    m_entities->hide();
    m_entityList->hide();
    m_entityList->setEnabled(false);
    m_panel->hide();
}

// A failed entity read is reported and stops the load before the base class is reached. On success
// the base load runs last, with the entity list already filled.
bool crfpubicac::load() {
    declareCursor(QStringLiteral("Cur_Entidad"));
    declareCursor(QStringLiteral("Cur_EntidadEsp"));
    Cursor& entities = session().cursor(QStringLiteral("Cur_Entidad"));
    Cursor& forPrint = session().cursor(QStringLiteral("Cur_EntidadEsp"));
    if (!credit::custody::readEntities(QStringLiteral("  "), &entities)) {
        prc_menerrorsql();
        return false;
    }
    // Both lists show the same rows, but each gets a cursor of its own as its source.
    forPrint = entities;
    control<cmbingrsql>(QStringLiteral("cmbentidad"))->setRowSource(entities, {QStringLiteral("detalle")}, kEntity);
    m_entityList->setRowSource(forPrint, {QStringLiteral("detalle")}, kEntity);
    // With the first entity preselected, "Especificar Una" has a code to bind even if the user
    // never opens the list. An empty list is left without a choice.
    if (m_entityList->count() > 0) m_entityList->setCurrentIndex(0);
    return CatalogueDialog::load();
}

// showChosen() reads the combo, so the base class must have put the current location into the
// controls before the name is refreshed.
void crfpubicac::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    credit::custody::showChosen(control<cmbingrsql>(QStringLiteral("cmbentidad")), QStringLiteral("cnomcustod"), m_name);
}

// Values are trimmed first, so a description of three spaces counts as empty and returns false.
bool crfpubicac::moreSaveChecks() {
    // An empty description or entity refuses with no message of the screen's own.
    return !fieldValue(QStringLiteral("cdesubicac")).toString().trimmed().isEmpty()
           && !fieldValue(kEntity).toString().trimmed().isEmpty();
}

// The size is stored before the panel appears, because closePanel() goes back to it; taken any
// later it could include the panel.
void crfpubicac::onPrint() {
    m_normalSize = size();
    m_panel->show();
    layout()->activate();
    // The window grows by the panel's height but not below its own minimum: 300 high with a panel
    // of 90 gives 390, or 410 if the minimum is 410.
    resize(width(), qMax(height() + m_panel->sizeHint().height(), minimumSizeHint().height()));
    grp()->setEnabled(false);
    m_report->setValue(1);
    setFocusTo(m_report->option(1));
}

// The entity list is enabled when the report is grouped and the choice is a single entity. The
// window grows if the newly shown controls need it and does not shrink on going back to the plain
// report; closePanel() restores the size.
void crfpubicac::chooseReport() {
    const bool grouped = m_report->value() == 2;
    m_entities->setVisible(grouped);
    m_entityList->setVisible(grouped);
    m_entityList->setEnabled(grouped && m_entities->value() == 2);
    layout()->activate();
    if (height() < minimumSizeHint().height()) resize(width(), minimumSizeHint().height());
    // With no entity option chosen yet the value is not above zero, and the focus goes to option
    // 1.
    if (grouped) setFocusTo(m_entities->option(m_entities->value() > 0 ? m_entities->value() : 1));
}

void crfpubicac::chooseEntities() {
    const bool one = m_entities->value() == 2;
    m_entityList->setEnabled(one);
    if (one) setFocusTo(m_entityList);
}

void crfpubicac::printChosen() {
    // The entity choice counts for the grouped report alone, so a 2 left in the hidden option
    // group does not filter the plain one.
    const bool grouped = m_report->value() == 2, one = grouped && m_entities->value() == 2;
    // The inner join lists the locations whose entity exists in crcodcusto, which supplies the
    // name.
    QString sql = QStringLiteral(
        "SELECT u.ccodubicac, u.cdesubicac, u.ccodcustod, c.cnomcustod FROM crcodubica u"
        " JOIN crcodcusto c ON c.ccodcustod = u.ccodcustod");
    Params params;
    if (one) {
        sql += QStringLiteral(" WHERE u.ccodcustod = ?");
        params.push_back(m_entityList->value().toString().trimmed());
    }
    // The grouped layout needs the rows of one entity next to each other, hence the entity before
    // the location.
    sql += grouped ? QStringLiteral(" ORDER BY u.ccodcustod, u.ccodubicac") : QStringLiteral(" ORDER BY u.ccodubicac");
    declareCursor(QStringLiteral("Cur_Ubicacion"));
    Cursor& rows = session().cursor(QStringLiteral("Cur_Ubicacion"));
    // A read that does not return 1 and a read without rows end in the same message.
    if (sqlqry(sql, params, &rows) != 1 || rows.isEmpty()) {
        Dialogs::current().message(credit::custody::noReportData(), credit::custody::kReportTitle,
                                   Dialogs::Icon::Information);
    } else {
        rows.first();
        param_impresion::open(grouped ? QStringLiteral("crreubica2") : QStringLiteral("crreubicac"), kScreen,
                              QStringLiteral("S"), rows, {}, this);
    }
    // Reached with or without data, so the maintenance group is enabled again in both cases.
    closePanel();
}

// Both options go back to 1, so the next print starts from the plain report with the entity
// controls hidden.
void crfpubicac::closePanel() {
    m_entityList->setEnabled(false);
    m_entityList->hide();
    m_entities->setValue(1);
    m_entities->hide();
    m_report->setValue(1);
    m_panel->hide();
    layout()->activate();
    // A default QSize is invalid, so closing before any onPrint() leaves the window as it is.
    if (m_normalSize.isValid()) resize(m_normalSize);
    // The group is enabled before the focus moves, since a disabled button cannot take it.
    grp()->setEnabled(true);
    setFocusTo(grp()->button(MaintenanceGroup::First));
}
