/*
 * Maintains the collection procedures kept in plgestione: procedures() describes the table, the
 * controls and the search, CatalogueDialog builds the screen from it, and defpgescob adds the
 * rules special to this table. The met_ callbacks set the controls for viewing, for a new row and
 * for a change, calling the base version first and adjusting afterwards. Saves and deletes are
 * checked twice, first with message boxes and then through setInconsistency in the met_proc
 * callbacks, because another workstation may have written in between. Throughout, a result of 0
 * from sqlqry is treated as a failed read and kept apart from a read that found no rows.
 */
#include "defpgescob.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/ColourCodes.h"
#include "clases/forms/FillScope.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "schema/savings/MemberProductRecords.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

// Passed to the catalogue spec only; the queries further down spell plgestione out, so a change of
// table has to reach them too.
const QString kTable = QStringLiteral("plgestione");
const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kScreen = QStringLiteral("defpgescob");
// Goes with the "0:50" range of the spin field and with the number written in the message of
// met_actuobjssql; the three have to change together.
constexpr int kMostPending = 50;

// Names and columns are plain ASCII and go through fromLatin1, while captions and tips carry
// accented letters and need fromUtf8; swapping them would garble a caption such as "Utiliza
// distribución de cuotas:".
Field check(const char* name, const char* caption, const char* column, const char* tip = nullptr) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Check, 0, {}, QString::fromLatin1(column)};
    if (tip) f.tip = QString::fromUtf8(tip);
    return f;
}

// The number is padded to two digits, so 1 gives the box txtCRUTADOC01, the column crutadoc01 and
// the button cmdRuta01. The constructor rebuilds the same names to find the controls, so both
// places must keep one format.
Field templatePath(int which) {
    const QString n = QStringLiteral("%1").arg(which, 2, 10, QLatin1Char('0'));
    Field f{QStringLiteral("txtCRUTADOC") + n, QString(), FieldKind::Text, 60, {}, QStringLiteral("crutadoc") + n};
    f.buttonName = QStringLiteral("cmdRuta") + n;
    return f;
}

// Carries no column name, so the button is tied to nothing in the table.
Field button(const char* name, const char* caption, const char* tip = nullptr) {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Button};
    if (tip) f.tip = QString::fromUtf8(tip);
    return f;
}

// Order matters in here: keyColumn is set before the fields and the column list that copy it, and
// updateColumns is taken from columns once that list is complete. The control names given here are
// the ones the constructor and the callbacks look up as strings, so renaming one means changing it
// there as well.
CatalogueSpec procedures() {
    CatalogueSpec s;
    s.screen = kScreen;
    s.caption = QStringLiteral("Gestiones de Cobro");
    s.table = kTable;
    s.keyColumn = QStringLiteral("ccodigoges");
    s.keyWidth = 4;
    s.descritabla = QStringLiteral("Gestiones de Cobro");
    s.generotabla = QStringLiteral("F");
    s.columnDefs = &schema::memberproducts::collectionProcedureRecord();
    s.formSet = true;
    Field pending{QStringLiteral("spnncuentaspen"), QStringLiteral("Cuotas pendientes máximo:"), FieldKind::Spin, 0,
                  QStringLiteral("0:50"), QStringLiteral("ncuotaspen")};
    Field colour{QStringLiteral("optccolorgest"), QString(), FieldKind::Option, 0, {}, QStringLiteral("ccolorgest")};
    // Names and codes are appended in step, so that option n of the group and value n describe the
    // same colour; the list comes from colourcodes, the same source that paints the swatch and
    // translates the choice in colourChosen.
    for (const auto& c : colourcodes::colours()) {
        colour.options << c.name;
        colour.values << c.code;
    }
    Field swatch{QStringLiteral("shpccolorgest"), QString(), FieldKind::Label, 3};
    swatch.sameRow = true;
    Field close = button("Commandbuttoncv3", "Cerrar");
    close.sameRow = true;
    s.fields = {
        {QStringLiteral("Txtccodigoges"), QStringLiteral("Código de gestión:"), FieldKind::Text, 4, {}, s.keyColumn},
        pending,
        {QStringLiteral("txtcdetagesti"), QStringLiteral("Descripción de la gestion:"), FieldKind::Text, 30, {},
         QStringLiteral("cdetagesti")},
        check("chkcEnviPlani", "Deduce de planilla:", "cenviplani", "Se cobra desde planilla"),
        check("chkcimptablas", "Utiliza distribución de cuotas:", "cimptablas", "Permite subdividir la cuota de cobro"),
        button("Commandbuttoncv1", "Actualiza Rangos"),
        check("chkcmantieneg", "Mantiene gestion:", "cmantieneg", "si esta marcada la gestión se mantiene indefinidamente"),
        check("chkcdocumemit", "Emite documento:", "cdocumemit"),
        templatePath(1),
        templatePath(2),
        button("Commandbuttoncv2", "Color para la gestión", "Permite escoger colores"),
        swatch,
        colour,
        close,
        {QStringLiteral("txtdfechacrea"), QStringLiteral("Creada en:"), FieldKind::Date, 0, {}, QStringLiteral("dfechacrea")},
        {QStringLiteral("txtdfechamodi"), QStringLiteral("Modificada en:"), FieldKind::Date, 0, {},
         QStringLiteral("dfechamodi")},
    };
    s.columns = {s.keyColumn,
                 QStringLiteral("ncuotaspen"),
                 QStringLiteral("cenviplani"),
                 QStringLiteral("cimptablas"),
                 QStringLiteral("cdetagesti"),
                 QStringLiteral("dfechacrea"),
                 QStringLiteral("dfechamodi"),
                 QStringLiteral("crutadoc01"),
                 QStringLiteral("crutadoc02"),
                 QStringLiteral("cmantieneg"),
                 QStringLiteral("cdocumemit"),
                 QStringLiteral("ccolorgest")};
    s.updateColumns = s.columns;
    // The two template paths are locked against typing: they are filled by pickTemplate and
    // emptied by pickTemplate or documentsToggled.
    s.lockedFields = {QStringLiteral("txtCRUTADOC01"), QStringLiteral("txtCRUTADOC02"), QStringLiteral("txtdfechacrea"),
                      QStringLiteral("txtdfechamodi"), QStringLiteral("shpccolorgest")};
    s.createdColumn = QStringLiteral("dfechacrea");
    s.modifiedColumn = QStringLiteral("dfechamodi");
    s.emptyCode = {QStringLiteral("Debe ingresar el codigo de la gestion"), kTitle};
    s.codeAtSave = CatalogueCodeRule::Required;   // "0000" is a code of its own
    s.search.prp_nombtabla = QStringLiteral("PLGESTIONE");
    s.search.prp_tiposbusq = QStringLiteral("ccodigoges,cdetagesti");
    s.search.prp_encabezados = QStringLiteral("Código,Descripción");
    s.search.prp_anchos = QStringLiteral("150,345");
    s.search.prp_columnas = 2;
    s.search.prp_campollave = QStringLiteral("CCODIGOGES");
    s.search.prp_titbusqueda = QStringLiteral("Busqueda de Gestiones de Cobro de Producto");
    s.printsOwn = true;
    return s;
}

}  // namespace

// The base receives the finished spec first, and the pointers looked up below are then kept for
// the callbacks.
defpgescob::defpgescob(QWidget* parent) : CatalogueDialog(procedures(), parent) {
    m_pending = control<QSpinBox>(QStringLiteral("spnncuentaspen"));
    m_useRanges = control<checkboxqx>(QStringLiteral("chkcimptablas"));
    m_documents = control<checkboxqx>(QStringLiteral("chkcdocumemit"));
    m_rangesButton = control<QPushButton>(QStringLiteral("Commandbuttoncv1"));
    m_colourButton = control<QPushButton>(QStringLiteral("Commandbuttoncv2"));
    m_closeColours = control<QPushButton>(QStringLiteral("Commandbuttoncv3"));
    m_colour = control<optiongroupqx>(QStringLiteral("optccolorgest"));
    m_swatch = control<lbtetiquet>(QStringLiteral("shpccolorgest"));
    m_swatch->setFrameShape(QFrame::Box);
    for (int i = 0; i < 2; ++i) {
        // The loop counts from 0 while the controls are numbered from 1: i = 0 finds txtCRUTADOC01
        // and cmdRuta01, and its button calls pickTemplate(1).
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        m_paths[i] = control<txttexcarc>(QStringLiteral("txtCRUTADOC") + n);
        m_pickers[i] = findChild<QPushButton*>(QStringLiteral("cmdRuta") + n);
        m_pickers[i]->setToolTip(QStringLiteral("Busca plantillas"));
        connect(m_pickers[i], &QPushButton::clicked, this, [this, i] { pickTemplate(i + 1); });
    }
    m_ranges = new InstalmentRangesForm(InstalmentRangesSpec{}, this);
    // The ranges window joins the form group here because openRanges later runs it through that
    // same group.
    formGroup()->addMember(m_ranges);

    connect(m_rangesButton, &QPushButton::clicked, this, [this] { openRanges(); });
    connect(m_colourButton, &QPushButton::clicked, this, [this] { showColours(true); });
    connect(m_closeColours, &QPushButton::clicked, this, [this] { showColours(false); });
    // clicked is emitted for the user's own clicks and not by setChecked, so code that sets these
    // boxes has to call the matching toggled method itself, as met_actuobjsinc does. It also lets
    // rangesToggled tick its box again without calling itself.
    connect(m_useRanges, &checkboxqx::clicked, this, [this] { rangesToggled(); });
    connect(m_documents, &checkboxqx::clicked, this, [this] { documentsToggled(); });
    connect(m_colour, &optiongroupqx::userChanged, this, [this] { colourChosen(); });
}

// The working date held in the globals wins; the base's date serves only while that one is not
// valid.
QDate defpgescob::today() const {
    const QDate working = globals().vpbdfechahoy;
    return working.isValid() ? working : CatalogueDialog::today();
}

// Logs the last error and shows its text, with the caller's own sentence on a second line when one
// is given. It opens a dialog, so the met_proc callbacks, which run during a save or delete, use
// setInconsistency instead.
void defpgescob::readFailed(const QString& after) const {
    errorlog::recordLast(kScreen);
    QString text = sqlErrorMessage(db());
    if (!after.isEmpty()) text += u'\n' + after;
    Dialogs::current().message(text, kTitle, Dialogs::Icon::Stop);
}

// The option group and the button that closes it are shown and hidden together, so the list is
// never open without its way out.
void defpgescob::showColours(bool shown) {
    form().setShown(QStringLiteral("optccolorgest"), shown);
    m_closeColours->setVisible(shown);
}

void defpgescob::lockTemplates(bool locked) {
    for (QPushButton* p : m_pickers) p->setEnabled(!locked);
}

// ---------------------------------------------------------------------------- callbacks

void defpgescob::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    const Cursor& row = grp()->row();
    // Painted from the stored code in the row, so the swatch follows the record shown and not the
    // option group.
    colourcodes::paintSwatch(m_swatch, row.value(QStringLiteral("ccolorgest")).toString());
    // A stored count outside 0 to 50 is brought inside with its message.
    const qint64 pending = row.value(QStringLiteral("ncuotaspen")).toInt();
    // The count is read from the row and not from the spin box, which is limited to its own range
    // and could not reveal a stored value beyond it. A stored 73 is shown as 50 and a stored -3 as
    // 1, while 0 stays as it is. Only the control changes here; the table keeps its value until a
    // save.
    if (pending > kMostPending) {
        Dialogs::current().message(QStringLiteral("El valor maximo es de: 50"), kTitle);
        m_pending->setValue(kMostPending);
    } else if (pending < 0) {
        Dialogs::current().message(QStringLiteral("El valor minimo es de: 1"), kTitle);
        m_pending->setValue(1);
    }
}

// Leaves the screen as it is for viewing: both template buttons off and the colour list closed,
// even if it was open when the edit ended.
void defpgescob::met_desactvobjs() {
    CatalogueDialog::met_desactvobjs();
    lockTemplates(true);
    showColours(false);
}

void defpgescob::met_actuobjsinc() {
    const int colour = m_colour->value();   // the choice keeps the value last shown
    CatalogueDialog::met_actuobjsinc();
    m_colour->setValue(colour);
    // A starting value only; firstSaveChecks refuses a new procedure whose count another one
    // already has.
    m_pending->setValue(1);
    // Ranges are stored under the procedure's code, and a new procedure has none saved yet;
    // ticking the ranges box enables the button through rangesToggled.
    m_rangesButton->setEnabled(false);
    m_documents->setChecked(false);   // "Emite documento" starts unticked: nothing stored yet
    // Called by hand because setChecked does not emit clicked; it empties both paths and turns
    // their buttons off.
    documentsToggled();
}

// The code is the key that placciones, dededucaso and deparamgen refer to, so its box is disabled
// during a change and the focus goes to the description. The ranges button follows the stored
// tick, and documentsToggled gives back the template buttons that met_desactvobjs locked.
void defpgescob::met_actuobjsmod() {
    CatalogueDialog::met_actuobjsmod();
    form().setFieldEnabled(QStringLiteral("Txtccodigoges"), false);
    setFocusTo(control<QWidget>(QStringLiteral("txtcdetagesti")));
    m_rangesButton->setEnabled(m_useRanges->isChecked());
    documentsToggled();
}

// Ticking needs no check. Unticking is refused while placciones still holds rows for this code:
// with 3 ranges stored, the message appears, the tick returns and the button stays enabled so that
// the user can delete them.
void defpgescob::rangesToggled() {
    if (m_useRanges->isChecked()) {
        m_rangesButton->setEnabled(true);
        return;
    }
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT COUNT(*) FROM placciones WHERE ccodigoges = ?"), {code()}, &found);
    if (r == 0) {
        readFailed();
        return;
    }
    if (found.value(0, 0).toInt() > 0) {
        Dialogs::current().message(QStringLiteral("No se puede desmarcar esta opción, por que existen acciones asignadas a "
                                                  "esta gestion, debe borrarlas primero"),
                                   kTitle);
        m_useRanges->setChecked(true);
        m_rangesButton->setEnabled(true);
        return;
    }
    m_rangesButton->setEnabled(false);
}

// Without documents both paths are emptied, so a save stores no leftover template. With documents,
// a button is enabled only while its path is empty; to replace a path already stored, the user
// unticks the box, which clears it, and ticks it again.
void defpgescob::documentsToggled() {
    const bool on = m_documents->isChecked();
    for (int i = 0; i < 2; ++i) {
        if (!on) m_paths[i]->clear();
        m_pickers[i]->setEnabled(on && m_paths[i]->value().trimmed().isEmpty());
    }
}

void defpgescob::pickTemplate(int which) {
    if (which < 1 || which > 2) return;
    // An accepted choice fills the box and a cancelled one empties it; whatever other kind the
    // picker returns leaves the box as it was.
    const TemplatePicker::Choice c = TemplatePicker::choose(TemplatePicker::installationFolder());
    txttexcarc* box = m_paths[which - 1];
    if (c.kind == TemplatePicker::Choice::Accepted) box->setValue(c.name);
    else if (c.kind == TemplatePicker::Choice::Cancelled) box->clear();
}

// This is a warning only: the colour stays chosen and nothing here blocks the save. The
// procedure's own code is left out of the warning, so picking again the colour it already has
// stored stays silent when its own row is the one found.
void defpgescob::colourChosen() {
    const QString colour = colourcodes::codeOfOption(m_colour->value());
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT ccodigoges FROM plgestione WHERE ccolorgest = ? ORDER BY ccodigoges LIMIT 1"),
                         {colour}, &found);
    if (r == 0) {
        readFailed();
        return;
    }
    const QString other = found.isEmpty() ? QString() : found.value(0, 0).toString().trimmed();
    if (!other.isEmpty() && other != code())
        Dialogs::current().message(QStringLiteral("La gestión: ") + other + QStringLiteral(" ya tiene asignado ese color"),
                                   kTitle);
}

void defpgescob::openRanges() {
    // The window is run only when open() accepts the code; a false result leaves the user on this
    // form.
    if (m_ranges->open(code())) formGroup()->execMember(m_ranges);
}

// Every check runs and says its own; the save is refused when one failed.
bool defpgescob::firstSaveChecks() {
    Dialogs& d = Dialogs::current();
    bool ok = true;
    const QString c = code();
    if (c.isEmpty()) {
        d.message(QStringLiteral("Debe ingresar el codigo de la gestion"), kTitle);
        ok = false;
    }
    if (grp()->mode() == MaintenanceGroup::Mode::New) {
        Cursor found;
        if (!c.isEmpty()) {
            // The look-up is skipped for an empty code, which has been reported already. A failed
            // read ends the checks at once, unlike a failed rule, because the remaining answers
            // could not be relied on.
            const int r = sqlqry(QStringLiteral("SELECT 1 FROM plgestione WHERE ccodigoges = ?"), {c}, &found);
            if (r == 0) {
                readFailed();
                return false;
            }
            if (r == 1 && !found.isEmpty()) {
                d.message(QStringLiteral("No se puede repetir el codigo de gestion"), kTitle);
                ok = false;
            }
        }
        // The pending count must be unique among procedures as well as the code: if one is stored
        // with 3, a new one with 3 is refused even under a different code. The cursor of the code
        // check is reused, since its result has been dealt with by now.
        const int r = sqlqry(QStringLiteral("SELECT 1 FROM plgestione WHERE ncuotaspen = ?"), {m_pending->value()}, &found);
        if (r == 0) {
            readFailed();
            return false;
        }
        if (r == 1 && !found.isEmpty()) {
            d.message(QStringLiteral("No se puede repetir el numero de cuota"), kTitle);
            ok = false;
        }
    }
    if (!ok) setFocusTo(codeBox());
    return ok;
}

// A procedure saved meanwhile by another workstation with the same pending count.
bool defpgescob::met_procpresalv(SaveStatement&, MaintenanceAction a) {
    // Only an insert is looked at; any other action passes without a query.
    if (a != MaintenanceAction::Insert) return true;
    Cursor found;
    if (sqlqry(QStringLiteral("SELECT 1 FROM plgestione WHERE ncuotaspen = ?"), {m_pending->value()}, &found) == 0) {
        errorlog::recordLast(kScreen);
        // The reason is left with setInconsistency and the callback returns false, so no dialog is
        // opened from here while the save is under way.
        setInconsistency(sqlErrorMessage(db()), kTitle);
        return false;
    }
    if (found.isEmpty()) return true;
    setInconsistency(QStringLiteral("No se puede repetir el numero de cuota"), kTitle, Dialogs::Icon::Information);
    return false;
}

// Returns the sentence that refuses the delete, or an empty string when nothing uses the code. A
// failed read also returns an empty string, so callers must test *failed before they take empty to
// mean free.
QString defpgescob::inUse(const QString& c, bool* failed) const {
    *failed = false;
    // Comes before any query, so the reserved code is refused even when no product or parameter
    // row refers to it.
    if (c == QLatin1String(schema::memberproducts::kNoProcedure))
        return QStringLiteral("La gestión 0000 es la de los productos sin gestión y no se puede borrar");
    const struct { const char* table; const char* refusal; } users[] = {
        {"dededucaso", "No se puede borrar la gestión, existen productos de asociados que la tienen asignada"},
        {"deparamgen", "No se puede borrar la gestión, los parámetros generales de productos la utilizan"},
    };
    // The tables are tried in order and the first one in use gives the message, so a code found in
    // both is reported for the members' products. Table names come from the fixed list above,
    // because a name cannot be bound as a parameter; the code itself is bound.
    for (const auto& u : users) {
        Cursor found;
        const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE ccodigoges = ? LIMIT 1").arg(QLatin1String(u.table)), {c},
                             &found);
        if (r == 0) {
            *failed = true;
            return {};
        }
        if (r == 1 && !found.isEmpty()) return QString::fromUtf8(u.refusal);
    }
    return {};
}

// The early check, made so that the user gets the refusal before the delete begins; met_procposbor
// repeats it later.
bool defpgescob::moreDeleteChecks() {
    bool failed = false;
    const QString refusal = inUse(grp()->row().value(QStringLiteral("ccodigoges")).toString().trimmed(), &failed);
    if (failed) {
        readFailed();
        return false;
    }
    if (refusal.isEmpty()) return true;
    Dialogs::current().message(refusal, kTitle, Dialogs::Icon::Information);
    return false;
}

// Inside the delete's transaction: what another workstation assigned meanwhile is
// checked again, and the procedure's ranges go with it.
bool defpgescob::met_procposbor(MaintenanceAction) {
    const QString c = grp()->row().value(QStringLiteral("ccodigoges")).toString().trimmed();
    bool failed = false;
    const QString refusal = inUse(c, &failed);
    // A failed read stops the delete just as a use does: without an answer the code cannot be
    // taken as free. Returning false here also leaves the ranges in placciones untouched.
    if (failed || !refusal.isEmpty()) {
        if (failed) errorlog::recordLast(kScreen);
        setInconsistency(failed ? sqlErrorMessage(db()) : refusal, kTitle, Dialogs::Icon::Information);
        return false;
    }
    // Runs last, once the code is known to be unused. If it fails, false is returned so that the
    // procedure is not deleted while its ranges stay behind.
    if (db().exec(QStringLiteral("DELETE FROM placciones WHERE ccodigoges = ?"), {c})) return true;
    errorlog::recordLast(kScreen);
    setInconsistency(sqlErrorMessage(db()), kTitle);
    return false;
}

// Lists the whole table in code order, whatever record is on screen. A failed read and an empty
// table each end with their own message, and no report is created.
void defpgescob::onPrint() {
    const QString cursorName = QStringLiteral("curgestiones");
    declareCursor(cursorName);
    Cursor& rows = session().cursor(cursorName);
    const int r = sqlqry(QStringLiteral("SELECT * FROM plgestione ORDER BY ccodigoges"), {}, &rows);
    if (r == 0) {
        readFailed(QStringLiteral("Error al seleccionar la Gestion de Cobro de Producto"));
        return;
    }
    if (rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No se procesaron datos para la consulta"), QStringLiteral("Mensaje"),
                                   Dialogs::Icon::Information);
        return;
    }
    // The cursor is put on its first row before the report receives it.
    rows.first();
    ReportVariables vars;
    vars.set(QStringLiteral("vpcnomsist"), printVariableValue());
    // create may give back nothing, in which case no report is shown.
    if (auto report = Prints_Reportes::create(QStringLiteral("deregescob"), kScreen, QStringLiteral("S"), rows, vars))
        report->show(this);
}
