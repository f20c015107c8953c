/*
 * Maintains the collection actions: the base catalogue handles the row, and this class adds option
 * boxes, four document paths, a colour chooser and two sub-windows for charges and amount ranges.
 * The colour has no field, so met_actuobjssql() shows it and columnValue() hands it to the save.
 * The statuses box is checked against other actions as it is ticked, and the save rules look at
 * the action before it is stored. A delete notes the code first, then removes the action's charges
 * and ranges by it. The sub-windows open only while their own box is ticked.
 */
#include "crfpgescob.h"

#include "CollectionActionChecks.h"
#include "formas/credit/catalogues/CreditCatalogue.h"
#include "frmtraspasa.h"

#include "clases/controls/CollectionColours.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "schema/credit/CollectionColumns.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kScreen = QStringLiteral("crfpgescob");
const QString kTable = schema::credit::kActionTable;
const QString kKey = schema::credit::kActionKey;
const QString kDocuments = QStringLiteral("chkcdocumemit");

// The number is padded to two digits, so 1 gives crutadoc01, txtcrutadoc01 and cmdruta01. Fields,
// lookups and the print build their names through these helpers, which keeps the box, button and
// column of one document together.
QString path(int n) { return QStringLiteral("crutadoc%1").arg(n, 2, 10, QChar(u'0')); }
QString pathBox(int n) { return QStringLiteral("txtcrutadoc%1").arg(n, 2, 10, QChar(u'0')); }
QString pathButton(int n) { return QStringLiteral("cmdruta%1").arg(n, 2, 10, QChar(u'0')); }

Field box(const char* name, const char* caption, const char* column, const char* tip = "") {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Check, 0, {}, QString::fromLatin1(column)};
    f.tip = QString::fromUtf8(tip);
    return f;
}

CatalogueSpec actionSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(kScreen, kTable, kKey, 4, QStringLiteral("Código de gestión de cobro"),
                                    &schema::credit::actionColumns());
    s.caption = QStringLiteral("Gestiones de Cobro de Credito");
    Field created = createdField();
    created.caption = QStringLiteral("Fecha creación:");
    Field modified = modifiedField(QStringLiteral("Fecha modificación:"));
    Field pending{QStringLiteral("spnnnumcuoatr"), QStringLiteral("Número de cuotas pendientes:"), FieldKind::Spin, 0,
                  QStringLiteral("0:100"), QStringLiteral("nnumcuoatr")};
    s.fields = {
        {QStringLiteral("txtccodigoges"), QStringLiteral("Código de la gestión:"), FieldKind::Text, 4, {}, kKey},
        {QStringLiteral("txtcdetagesti"), QStringLiteral("Descripción de la gestión:"), FieldKind::Text, 30, {},
         QStringLiteral("cdetagesti")},
        created,
        modified,
        pending,
    };
    s.columns = schema::columnNames(schema::credit::actionColumns());
    s.updateColumns = s.columns;
    stampDates(s);
    // Rows of crprestamo or crgestxlin that carry the action's code stand in the way of a delete.
    // A failed read refuses it too, since it cannot show that there are none.
    s.dependants = {{QStringLiteral("crprestamo"), kKey}, {QStringLiteral("crgestxlin"), kKey}};
    s.refusal = {kCannotDelete, kSystemTitle, Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetagesti"), QStringLiteral("Código,Descripción"), QStringLiteral("150,345"),
                          QStringLiteral("Busqueda de Gestiones de Cobro de Credito"));
    s.printsOwn = true;
    return s;
}

// ticked() finds boxes by object name: chkctienecarg gates openCharges(), chkcrutitabla gates
// openRanges() and chkcmantieneg goes to the save rules. Renaming one here needs the same change
// there.
std::vector<Field> optionFields() {
    return {
        box("chkcaplicafia", "Arreglo Fiadores y Deudores:", "caplicafia",
            "La proyección envia a cobrar el monto del arreglo tanto para el deudor como para sus fiadores.\n"
            "Si esta marcado, se toma en cuenta a los fiadores para los procesos de cobro"),
        box("chkcdeduplani", "Deduce de planilla:", "cdeduplani", "El cobro se hace desde la planilla"),
        box("chkctienecarg", "Tiene cargos:", "ctienecarg", "Si esta marcada, se le cobra cargos"),
        box("chkcrutitabla", "Utiliza distribución de cuotas:", "crutitabla",
            "Si esta marcado, permite subdividir las cuotas de cobro"),
        box("chkcmantieneg", "Mantener la Gestión de Cobro:", "cmantieneg",
            "Se Mantiene el Codigo de Gestión aunque el asociado se ponga al día con sus cuotas pendientes.\n"
            "Si esta marcado la gestión se mantiene indefinidamente"),
        box("chkcmanestatu", "Maneja estatus:", "cmanestatu", "Si esta marcada, maneja diferentes estados durante el proceso"),
        box("chkcbloqacaja", "Bloque Movimientos en Cajas", "cbloqacaja",
            "Si esta marcado no se permitira hacer recibos por cajas ni cobro"),
    };
}

std::vector<Field> documentFields() {
    std::vector<Field> f = {box("chkcdocumemit", "La gestión emite documento:", "cdocumemit")};
    // The bound of four is repeated in the constructor, applyDocuments(), pickTemplate() and
    // onPrint(); a fifth path would have to be added in each of them.
    for (int n = 1; n <= 4; ++n) {
        Field p{pathBox(n), QStringLiteral("Ruta del documento%1:").arg(n), FieldKind::Text, 255, {}, path(n)};
        p.buttonName = pathButton(n);
        f.push_back(p);
    }
    return f;
}

std::vector<Field> updateFields() {
    Field ranges{QStringLiteral("cmdacciones"), QStringLiteral("Acciones"), FieldKind::Button};
    ranges.sameRow = true;
    return {{QStringLiteral("lblactualiza"), QStringLiteral("Actualiza:"), FieldKind::Caption},
            {QStringLiteral("cmdcargos"), QStringLiteral("Cargos"), FieldKind::Button},
            ranges};
}

// The action's amount ranges (cracciones), stored only while the action is; a new range
// starts one above the last upper bound.
InstalmentRangesSpec rangesSpec() {
    InstalmentRangesSpec s;
    s.table = schema::credit::kActionRangeTable;
    s.ownerTable = kTable;
    s.startStep = Decimal(1);
    return s;
}

InstalmentRangesForm::Texts rangesTexts() {
    InstalmentRangesForm::Texts t;
    t.title = QStringLiteral("Mensaje de sistema");
    t.readFailed = QStringLiteral("Inconsistencia en la conexión con la base de datos");
    t.noRanges = QStringLiteral("No existen rangos para esta gestión");
    t.middleLine = QStringLiteral("No se permite borrar un rango intermedio");
    t.broken = QStringLiteral("No se pueden repetir o ingresar sin orden los rangos y las cuotas");
    t.question = QStringLiteral("Está seguro de procesar los datos");
    t.middleLineIcon = Dialogs::Icon::Stop;
    t.brokenIcon = Dialogs::Icon::Stop;
    t.addTip = QStringLiteral("Agregar un Registro");
    t.deleteTip = QStringLiteral("Borrar un registro");
    return t;
}

}  // namespace

crfpgescob::crfpgescob(QWidget* parent) : CatalogueScreen(actionSpec(), parent) {
    setWindowTitle(QStringLiteral("Gestiones de Cobro de Credito"));
    credit::digitsOnly(control<txttexcarc>(QStringLiteral("txtccodigoges")), 4);
    addPanel(optionFields(), QStringLiteral("shaopciones"), 2);
    addPanel(documentFields(), QStringLiteral("shadocumentos"));
    FieldPanel* update = addPanel(updateFields(), QStringLiteral("shaactualiza"), 2);
    // An empty panel that only holds the colour chooser, which is a widget of its own and not a
    // field of the form.
    FieldPanel* colours = addPanel({}, QStringLiteral("shacolor"));
    m_colour = new CollectionColourChoice({QStringLiteral("cmdcolor"), QStringLiteral("optccolorgest"),
                                           QStringLiteral("cmdcerrar"), QStringLiteral("shpccolorgest"),
                                           QStringLiteral("Permite escoger los colores")},
                                          colours->container());
    colours->grid()->addWidget(m_colour, 0, 0);
    // Must follow the panel of document fields, as the buttons are found by the names given there.
    // n is captured by copy, so each button keeps its own number.
    for (int n = 1; n <= 4; ++n) {
        auto* picker = findChild<QPushButton*>(pathButton(n));
        picker->setToolTip(QStringLiteral("Busca plantillas"));
        connect(picker, &QPushButton::clicked, this, [this, n] { pickTemplate(n); });
    }

    connect(control<checkboxqx>(kDocuments), &checkboxqx::userChanged, this, [this] { applyDocuments(false); });
    connect(control<checkboxqx>(QStringLiteral("chkcmanestatu")), &checkboxqx::userChanged, this, [this] {
        auto* b = control<checkboxqx>(QStringLiteral("chkcmanestatu"));
        // The question is asked after the tick has been made, so a refusal takes it back.
        // Unticking never asks, because isChecked() is tested first.
        if (b->isChecked() && !actions::statusesMayBeTicked(code())) b->setChecked(false);
    });
    connect(m_colour, &CollectionColourChoice::chosen, this,
            [this](const QString& colour) { actions::warnSharedColour(code(), colour); });
    connect(update->get<QPushButton>(QStringLiteral("cmdcargos")), &QPushButton::clicked, this, [this] { openCharges(); });
    connect(update->get<QPushButton>(QStringLiteral("cmdacciones")), &QPushButton::clicked, this, [this] { openRanges(); });

    m_group = new FormGroup(this);
    // Both windows are built once and reused; openCharges() and openRanges() pass them the current
    // code before showing them.
    m_charges = new frmtraspasa;
    m_group->addMember(m_charges);
    m_ranges = new InstalmentRangesForm(rangesSpec(), rangesTexts());
    m_ranges->setAuditNamesRange(true);
    m_ranges->setWindowTitle(QStringLiteral("Rangos por gestión"));
    m_ranges->setKeepsOwnCaption(true);
    m_group->addMember(m_ranges);
}

QDate crfpgescob::today() const {
    // The working date, or the computer's while none is set.
    const QDate d = globals().vpbdfechahoy;
    return d.isValid() ? d : QDate::currentDate();
}

bool crfpgescob::ticked(const char* name) const { return control<checkboxqx>(QString::fromLatin1(name))->isChecked(); }

void crfpgescob::setUpdateButtons(bool enabled) {
    form().setFieldEnabled(QStringLiteral("cmdcargos"), enabled);
    form().setFieldEnabled(QStringLiteral("cmdacciones"), enabled);
}

void crfpgescob::applyDocuments(bool onlyEmpty) {
    const bool emits = ticked("chkcdocumemit");
    for (int n = 1; n <= 4; ++n) {
        auto* box = control<txttexcarc>(pathBox(n));
        // Turning documents off empties the paths on the screen at once, before any save; ticking
        // the box again does not bring them back.
        if (!emits) box->clear();
        // The user never types a path: the box stays disabled and pickTemplate() writes into it.
        box->setEnabled(false);
        // With documents on and paths 01 and 02 filled, onlyEmpty leaves just buttons 03 and 04
        // enabled; with onlyEmpty false all four are enabled, and with documents off none is.
        findChild<QPushButton*>(pathButton(n))->setEnabled(emits && (!onlyEmpty || box->text().trimmed().isEmpty()));
    }
}

// ---------------------------------------------------------------------------- callbacks

void crfpgescob::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& row = grp()->row();
    // With no row to show, as in an empty table, the colour falls back on 0.
    m_colour->setCode(row.eof() ? QStringLiteral("0") : row.value(QStringLiteral("ccolorgest")).toString());
}

void crfpgescob::met_desactvobjs() {
    CatalogueScreen::met_desactvobjs();
    setUpdateButtons(false);
    // The chooser is outside the form's fields, so its list is closed and its button locked here,
    // apart from what the base class does.
    m_colour->hideChoice();
    m_colour->setButtonEnabled(false);
}

void crfpgescob::met_actuobjsinc() {
    // The base class prepares the new row first, so that the defaults below, one pending
    // instalment and colour 1, are set last and stay.
    CatalogueScreen::met_actuobjsinc();
    form().setValue(QStringLiteral("nnumcuoatr"), Value(1));
    // Charges and ranges belong to a stored action, which a new one is not yet; their buttons are
    // enabled on a change instead.
    setUpdateButtons(false);
    applyDocuments(false);
    m_colour->setButtonEnabled(true);
    m_colour->setCode(QStringLiteral("1"));
}

void crfpgescob::met_actuobjsmod() {
    CatalogueScreen::met_actuobjsmod();
    setUpdateButtons(true);
    // True keeps a filled path from being replaced through its button, until the user changes the
    // documents box, whose handler calls with false.
    applyDocuments(true);
    m_colour->setButtonEnabled(true);
}

CatalogueScreen::CodeOutcome crfpgescob::checkCode(const QString& c) {
    // 0000 gives 0, and so would an empty or non-numeric text; 0012 gives 12 and passes in
    // silence. The zero code is still accepted after the message, but its colour is set to 0 and
    // the button is locked.
    if (c.toInt() == 0) {
        Dialogs::current().message(QStringLiteral("Este código solo se utiliza para la gestión nula"),
                                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
        m_colour->setButtonEnabled(false);
        m_colour->hideChoice();
        m_colour->setCode(QStringLiteral("0"));
    }
    return CodeOutcome::Accept;
}

bool crfpgescob::met_validsalvar() {
    actions::ActionValues v;
    v.code = code();
    v.description = form().value(QStringLiteral("cdetagesti")).toString();
    v.pendingInstalments = int(form().value(QStringLiteral("nnumcuoatr")).toInt());
    v.keeps = ticked("chkcmantieneg");
    v.isNew = grp()->proptipotransac();
    return actions::saveRules(v);
}

Value crfpgescob::columnValue(const QString& column) const {
    // The colour is held by the chooser and not by a field, so it is answered before the base
    // class is asked.
    if (column == QLatin1String("ccolorgest")) return Value(m_colour->code());
    if (column == QLatin1String("dfechacrea") || column == QLatin1String("dfechamodi")) {
        const QDate d = form().value(column).toDate();
        // A missing date is replaced by today, so neither of the two goes out null; a valid date
        // on the screen is kept.
        return d.isValid() ? Value(d) : Value(today());
    }
    return CatalogueScreen::columnValue(column);
}

// ---------------------------------------------------------------------------- delete

bool crfpgescob::met_validborrar() {
    // Noted before the base class's check, while the row is still there; met_procposbor() deletes
    // by it later.
    m_deleted = grp()->row().value(kKey).toString().trimmed();
    return CatalogueScreen::met_validborrar();
}

// The action's charges and ranges go with it, in the delete's transaction.
bool crfpgescob::met_procposbor(MaintenanceAction) {
    Connection& c = db();
    // The loop stops at the first table that fails, and false reports the step as failed. The code
    // is bound as a parameter; only the table's name, a schema constant, goes into the text.
    for (const QString& table : {schema::credit::kActionChargeTable, schema::credit::kActionRangeTable})
        if (!c.exec(QStringLiteral("DELETE FROM %1 WHERE ccodigoges = ?").arg(table), {m_deleted})) {
            setInconsistency(QStringLiteral("Inconsistencia en la instrucción SQL"), credit::kSystemTitle,
                             Dialogs::Icon::Stop);
            return false;
        }
    return true;
}

void crfpgescob::met_ejecpostbor() {
    Dialogs::current().message(QStringLiteral("Se borraron los cargos para esta gestión"), credit::kSystemTitle,
                               Dialogs::Icon::Exclamation);
}

// ---------------------------------------------------------------------------- the sub-forms

void crfpgescob::openCharges() {
    // The box is read as it stands on the screen, even if the tick has not been saved yet. After
    // that the window is shown only if met_actucargos() answers true.
    if (!ticked("chkctienecarg")) {
        Dialogs::current().message(
            QStringLiteral("Esta gestión debe tener marcada la opción de 'Tiene cargos' para poderla actualizar"),
            credit::kSystemTitle, Dialogs::Icon::Stop);
        return;
    }
    if (m_charges->met_actucargos(code())) m_group->showMember(m_charges);
}

void crfpgescob::openRanges() {
    if (!ticked("chkcrutitabla")) {
        Dialogs::current().message(
            QStringLiteral("Esta gestión debe tener marcada la opción de Utiliza distribución de cuotas para poderla"
                           " actualizar"),
            credit::kSystemTitle, Dialogs::Icon::Stop);
        return;
    }
    if (m_ranges->open(code())) m_group->showMember(m_ranges);
}

// A template chosen inside the installation's folder goes in with its full path; leaving
// the chooser without one empties the box; a file elsewhere is refused and the box kept.
void crfpgescob::pickTemplate(int n) {
    // Only numbers 1 to 4 have a box; with another one the lookup below would find nothing to
    // write to.
    if (n < 1 || n > 4) return;
    const QString folder = TemplatePicker::installationFolder();
    const TemplatePicker::Choice c = TemplatePicker::choose(folder);
    auto* box = control<txttexcarc>(pathBox(n));
    if (c.kind == TemplatePicker::Choice::Accepted) box->setText(TemplatePicker::resolve(folder, c.name));
    else if (c.kind == TemplatePicker::Choice::Cancelled) box->clear();
}

// ---------------------------------------------------------------------------- print

void crfpgescob::onPrint() {
    QStringList columns = {QStringLiteral("ccodigoges"), QStringLiteral("cdetagesti"), QStringLiteral("cmantieneg"),
                           QStringLiteral("nnumcuoatr"), QStringLiteral("cdeduplani"), QStringLiteral("caplicafia"),
                           QStringLiteral("ctienecarg"), QStringLiteral("cmanestatu"), QStringLiteral("dfechacrea"),
                           QStringLiteral("dfechamodi")};
    // Adds crutadoc01 to crutadoc04 to the ten columns above, so fourteen are read.
    for (int n = 1; n <= 4; ++n) columns << path(n);
    Cursor curgescred;
    Dialogs& d = Dialogs::current();
    if (sqlqry(QStringLiteral("SELECT %1 FROM crcodgesti ORDER BY ccodigoges").arg(columns.join(QStringLiteral(", "))), {},
               &curgescred)
        == 0) {
        // Taken before the message is shown, so that no later query on the connection can replace
        // it; it then goes to the clipboard, where the failing statement can be pasted from.
        const QString statement = db().lastStatement();
        d.message(sqlErrorMessage(lastSqlError()) + u'\n' +
                      QStringLiteral("Inconsistencia al seleccionar la Gestion de Cobro de Credito"),
                  credit::kSystemTitle, Dialogs::Icon::Stop);
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(statement);
        return;
    }
    if (curgescred.isEmpty()) {
        d.message(QStringLiteral("No se procesaron datos para la consulta"), QStringLiteral("Mensaje"),
                  Dialogs::Icon::Information);
        return;
    }
    curgescred.first();
    // If no report is created, nothing is shown. The cursor has just been put on its first row for
    // it.
    if (auto report = Prints_Reportes::create(QStringLiteral("crremgesco"), kScreen, QStringLiteral("S"), curgescred,
                                              {{QStringLiteral("vpcnomsist"), QStringLiteral("NUCLEO DE COBROS")}}))
        report->show(this);
}
