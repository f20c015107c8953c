/*
 * Builds a catalogue's maintenance form from a CatalogueSpec and answers the callbacks of its
 * button group. m_form holds the field values and m_grp the current row: the callbacks copy the
 * row into the fields, open or lock them, check them before a save or delete, and fill the save
 * statement. The key column is handled apart, since its code is padded, checked on leaving its box
 * and kept locked while a row is modified. The spec's fixed columns are added to the filter, the
 * order and the full key, so the form works on its own part of the table.
 */
#include "CatalogueScreen.h"

#include "clases/controls/LeaveCheck.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/shacuadro3.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FormGroup.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/param_impresion.h"
#include "core/Text.h"
#include "services/Runners.h"

#include <QVBoxLayout>

namespace catalogue {

// The four texts differ only in the capitals of Datos, Información and Favor Verificar.
QString printFailureA() {
    return QStringLiteral("Alguno de los datos para generar el reporte son \nincorrectos o no hay Información, favor verificar");
}
QString printFailureB() {
    return QStringLiteral("Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
}
QString printFailureC() {
    return QStringLiteral("Alguno de los Datos para generar el reporte son \nincorrectos o no hay información, favor verificar");
}
QString printFailureD() {
    return QStringLiteral("Alguno de los datos para generar el reporte son \nincorrectos o no hay información, favor verificar");
}

}  // namespace catalogue

namespace {

// An empty text does not count as zeros, so callers test for it separately.
bool isAllZeros(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c != u'0') return false;
    return true;
}

// The text a control of the panel holds (code and descriptions are text boxes).
bool isEmptyValue(const Value& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

// The order of the steps matters: the field panel must be in m_form before codeBox() can find the
// key's widget, and the button group must exist before chainKeyboard() links to its buttons. The
// spec is moved into m_spec, so the body reads only the member.
template <class Form>
CatalogueForm<Form>::CatalogueForm(CatalogueSpec spec, QWidget* parent) : Form(parent), m_spec(std::move(spec)) {
    this->setObjectName(m_spec.screen);
    if (!m_spec.caption.isEmpty()) this->setWindowTitle(m_spec.caption);
    // With no column list in the spec, the columns are those of its fields, in field order,
    // skipping fields bound to none. Fields given later to addPanel() are not added to it.
    if (m_spec.columns.isEmpty())
        for (const Field& f : m_spec.fields)
            if (!f.column.isEmpty()) m_spec.columns << f.column;
    if (m_spec.formSet) new FormGroup(this);
    if (m_spec.sharedSession) this->useSharedSession();

    m_frame = new shacuadro3(this);
    m_frame->setObjectName(QStringLiteral("shacuadro31"));
    m_fields = new FieldPanel(m_frame, m_spec.fields, m_spec.panelColumns);
    m_form.setColumns(m_spec.columnDefs);
    m_form.add(m_fields);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    // The print button stays only when there is a layout, the group's own list or a print of the
    // screen's own.
    if (m_spec.printLayout.isEmpty() && !m_spec.groupPrint && !m_spec.printsOwn) {
        m_grp->setButtonVisible(MaintenanceGroup::Print, false);
        m_grp->setButtonEnabled(MaintenanceGroup::Print, false);
    }
    if (m_spec.search.prp_nombtabla.isEmpty()) {
        m_grp->setButtonVisible(MaintenanceGroup::Search, false);
        m_grp->setButtonEnabled(MaintenanceGroup::Search, false);
    }

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_frame);
    m_layout->addStretch(1);
    m_layout->addWidget(m_grp);
    chainKeyboard();

    setLeaveCheck(codeBox(), [this] { return leaveCode(); });
    // Only the first panel exists at this point, so a rule for a column that no field of it shows
    // is skipped.
    for (const CatalogueLeaveCheck& rule : m_spec.leaveRequired) {
        FieldPanel* p = m_form.panelOfColumn(rule.column);
        const Field* f = p ? p->fieldOfColumn(rule.column) : nullptr;
        if (!f) continue;
        const QString column = rule.column;
        const CatalogueMessage message = rule.message;
        setLeaveCheck(p->widget(f->name), [this, column, message] {
            if (!isEmptyValue(m_form.value(column))) return true;
            refuse(message);
            return false;
        });
    }
}

// A box that is a LeaveCheck runs the check itself; any other widget gets it through installValid.
// A null box is ignored, so the result of codeBox() can be passed untested.
template <class Form>
void CatalogueForm<Form>::setLeaveCheck(QWidget* box, std::function<bool()> check) {
    if (!box) return;
    if (auto* leave = dynamic_cast<LeaveCheck*>(box))
        leave->setValid(std::move(check));
    else
        installValid(box, std::move(check));
}

// The insert position advances with each call, so panels appear in the order they were added. The
// keyboard chain is rebuilt because the new fields must come before the buttons.
template <class Form>
FieldPanel* CatalogueForm<Form>::addPanel(const std::vector<Field>& fields, const QString& frameName, int columns) {
    auto* frame = new shacuadro3(this);
    frame->setObjectName(frameName);
    auto* panel = new FieldPanel(frame, fields, columns);
    m_form.add(panel);
    m_layout->insertWidget(m_panels++, frame);
    chainKeyboard();
    return panel;
}

// Links the fields to the first button, then each button to the next. The loop ends before Print
// because each step already links b to b + 1.
template <class Form>
void CatalogueForm<Form>::chainKeyboard() {
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        QWidget::setTabOrder(m_grp->button(b), m_grp->button(b + 1));
}

// Fills the choice lists in spec order. The first failed query shows its error and returns false,
// leaving the earlier lists filled; a list whose field is not on the form is skipped.
template <class Form>
bool CatalogueForm<Form>::load() {
    for (const CatalogueList& list : m_spec.lists) {
        auto* box = m_form.get<cmbingrsql>(list.field);
        if (!box) continue;
        Cursor rows;
        if (sqlqry(list.sql, {}, &rows) == 0) {
            prc_menerrorsql();
            return false;
        }
        box->setRowSource(rows, list.shown, list.bound);
    }
    return true;
}

// Null when no panel shows the key column.
template <class Form>
QWidget* CatalogueForm<Form>::codeBox() const {
    FieldPanel* p = m_form.panelOfColumn(m_spec.keyColumn);
    const Field* f = p ? p->fieldOfColumn(m_spec.keyColumn) : nullptr;
    return f ? p->widget(f->name) : nullptr;
}

// The code trimmed and padded on the left to keyWidth. An empty code is returned empty, not
// padded, so the callers' empty tests still work.
template <class Form>
QString CatalogueForm<Form>::code() const {
    const QString c = m_form.value(m_spec.keyColumn).toString().trimmed();
    if (c.isEmpty() || m_spec.keyWidth <= 0) return c;
    return text::padLeft(c, m_spec.keyWidth);
}

template <class Form>
Value CatalogueForm<Form>::fieldValue(const QString& column) const {
    return m_form.value(column);
}

template <class Form>
QDate CatalogueForm<Form>::today() const {
    return QDate::currentDate();
}

template <class Form>
void CatalogueForm<Form>::refuse(const CatalogueMessage& m) const {
    Dialogs::current().message(m.text, m.title, m.icon);
}

// Two fixed columns a and b give "a = ? AND b = ?", with their values in the same order. Without
// fixed columns the filter is empty, and callers then add no condition.
template <class Form>
SqlFilter CatalogueForm<Form>::fixedFilter() const {
    SqlFilter f;
    QStringList parts;
    for (const auto& [column, value] : m_spec.fixedColumns) {
        parts << column + QStringLiteral(" = ?");
        f.params.push_back(value);
    }
    f.sql = parts.join(QStringLiteral(" AND "));
    return f;
}

// The fixed values come first and the code last, the same order met_ejeciniciar gives
// prop_ordentabla; the two must change together.
template <class Form>
Params CatalogueForm<Form>::fullKey(const Value& code) const {
    Params full;
    for (const auto& f : m_spec.fixedColumns) full.push_back(f.second);
    full.push_back(code);
    return full;
}

// Tells which fields stay closed while a row is modified or once a code is accepted. The key is
// among them; met_actuobjsinc does not use this test, so a new row can open its code box.
template <class Form>
bool CatalogueForm<Form>::isLocked(const Field& f) const {
    return f.kind == FieldKind::Caption || m_spec.lockedFields.contains(f.name)
           || f.column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0;
}

template <class Form>
typename CatalogueForm<Form>::CodeOutcome CatalogueForm<Form>::emptyCodeLeft() {
    refuse(m_spec.emptyCode);
    return CodeOutcome::Refuse;
}

// A refused code keeps the focus; a cancelled new row lets the user leave the (now
// locked) box.
template <class Form>
bool CatalogueForm<Form>::apply(CodeOutcome outcome) {
    if (outcome == CodeOutcome::Refuse) return false;
    // Cancel is pressed only in new mode; in another mode this outcome just lets the focus go.
    if (outcome == CodeOutcome::CancelNew && m_grp->mode() == MaintenanceGroup::Mode::New)
        m_grp->runButton(MaintenanceGroup::Cancel);
    return true;
}

// Normalises the code, checks it, then opens the other fields. With padEmptyCode and a keyWidth of
// 4, an empty box becomes "0000" and goes through checkCode() like a typed code; otherwise
// emptyCodeLeft() decides.
template <class Form>
bool CatalogueForm<Form>::leaveCode() {
    if (m_form.value(m_spec.keyColumn).toString().trimmed().isEmpty()) {
        if (!m_spec.padEmptyCode || m_spec.keyWidth <= 0) return apply(emptyCodeLeft());
        m_form.setValue(m_spec.keyColumn, QString(m_spec.keyWidth, u'0'));
    } else {
        // The padded code goes back into the box, so the user sees the same code that is checked
        // and saved.
        m_form.setValue(m_spec.keyColumn, code());
    }
    if (const CodeOutcome outcome = checkCode(code()); outcome != CodeOutcome::Accept) return apply(outcome);
    if (m_spec.opensFieldsOnCode)
        for (FieldPanel* p : m_form.panels())
            for (const Field& f : p->fieldList())
                if (!isLocked(f)) p->setFieldEnabled(f.name, true);
    codeAccepted();
    return true;
}

// Moves the group to the row with this code. An empty code passes no key at all, rather than the
// fixed values followed by a blank.
template <class Form>
void CatalogueForm<Form>::met_ingredatbus(const Value& code) {
    const QString c = code.toString().trimmed();
    m_grp->met_actbusqueda(c.isEmpty() ? Params{} : fullKey(Value(c)));
    this->update();
}

// ---------------------------------------------------------------------------- callbacks

template <class Form>
void CatalogueForm<Form>::met_ejeciniciar() {
    // Describes the table to the group. The fixed columns lead both the column list and the order:
    // for table t, fixed column e and key c, the order is t.e, t.c.
    m_grp->propnombretabla = m_spec.table;
    QStringList columns;
    for (const auto& fixed : m_spec.fixedColumns) columns << fixed.first;
    columns << m_spec.columns;
    m_grp->propcampostabla = columns;
    QStringList order;
    for (const auto& fixed : m_spec.fixedColumns) order << m_spec.table + u'.' + fixed.first;
    order << m_spec.table + u'.' + m_spec.keyColumn;
    m_grp->prop_ordentabla = order;
    m_grp->propdescritabla = m_spec.descritabla;
    m_grp->propgenerotabla = m_spec.generotabla;
    m_grp->vpbc_filtrdatos = fixedFilter();
}

// Puts the fixed filter back in place of whatever vpbc_filtrdatos holds.
template <class Form>
void CatalogueForm<Form>::met_inibarmante() { m_grp->vpbc_filtrdatos = fixedFilter(); }

template <class Form>
void CatalogueForm<Form>::met_actuobjssql() { m_form.read(m_grp->row()); }

template <class Form>
void CatalogueForm<Form>::met_desactvobjs() { m_form.setAllEnabled(false); }

// Prepares a new row. Clearing comes first, since it would wipe the preset values and dates set
// below. Every field but captions and lockedFields is opened, the code box included, and that box
// takes the focus.
template <class Form>
void CatalogueForm<Form>::met_actuobjsinc() {
    m_form.clear();
    for (FieldPanel* p : m_form.panels())
        for (const Field& f : p->fieldList())
            if (f.kind != FieldKind::Caption) p->setFieldEnabled(f.name, !m_spec.lockedFields.contains(f.name));
    for (const auto& [column, value] : m_spec.newValues) m_form.setValue(column, value);
    if (!m_spec.createdColumn.isEmpty()) m_form.setValue(m_spec.createdColumn, today());
    if (!m_spec.modifiedColumn.isEmpty()) m_form.setValue(m_spec.modifiedColumn, today());
    this->setFocusTo(codeBox());
}

// Opens the fields for a change, leaving the key and the locked ones closed. The first field
// opened takes the focus; when none can be opened, the focus is not moved.
template <class Form>
void CatalogueForm<Form>::met_actuobjsmod() {
    QWidget* first = nullptr;
    for (FieldPanel* p : m_form.panels())
        for (const Field& f : p->fieldList()) {
            if (isLocked(f)) continue;
            p->setFieldEnabled(f.name, true);
            if (!first) first = p->widget(f.name);
        }
    stampModified();
    if (first) this->setFocusTo(first);
}

// The modified date is renewed each time, while the created date is filled only when null, so a
// row keeps the one it has.
template <class Form>
void CatalogueForm<Form>::stampModified() {
    if (!m_spec.modifiedColumn.isEmpty()) m_form.setValue(m_spec.modifiedColumn, today());
    if (!m_spec.createdColumn.isEmpty() && m_form.value(m_spec.createdColumn).isNull())
        m_form.setValue(m_spec.createdColumn, today());
}

// Runs the checks from general to specific and stops at the first that fails: firstSaveChecks(),
// the code, the columns sharing one message, those with their own message, then moreSaveChecks().
// A shared failure sends the focus to the code box, an individual one to the field concerned.
template <class Form>
bool CatalogueForm<Form>::met_validsalvar() {
    if (!firstSaveChecks()) return false;
    const QString c = code();
    const bool refused = m_spec.codeAtSave == CatalogueCodeRule::Refused;
    // Under the Refused rule a code such as "000" counts as missing; otherwise only an empty one
    // does.
    if (c.isEmpty() || (refused && isAllZeros(c))) {
        refuse(refused ? m_spec.emptyCode : m_spec.missing);
        this->setFocusTo(codeBox());
        return false;
    }
    for (const QString& column : m_spec.requiredColumns) {
        if (isEmptyValue(fieldValue(column))) {
            refuse(m_spec.missing);
            this->setFocusTo(codeBox());
            return false;
        }
    }
    for (const CatalogueRequired& r : m_spec.requiredEach) {
        if (isEmptyValue(fieldValue(r.column))) {
            refuse(r.message);
            FieldPanel* p = m_form.panelOfColumn(r.column);
            if (const Field* f = p ? p->fieldOfColumn(r.column) : nullptr) this->setFocusTo(p->widget(f->name));
            return false;
        }
    }
    return moreSaveChecks();
}

// Looks for rows in other tables that use the code, stopping at the first hit. Returns 1 when one
// is found, 0 when there is none and -1 when a read failed, its error already shown. Table and
// column names come from the spec and are put into the SQL text; the code is bound as a parameter.
template <class Form>
int CatalogueForm<Form>::dependantsOf(const QString& code) const {
    for (const CatalogueDependant& d : m_spec.dependants) {
        Cursor found;
        const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(d.table, d.column), {code}, &found);
        if (r == 0) {
            prc_menerrorsql();
            return -1;
        }
        if (r == 1 && !found.isEmpty()) return 1;
    }
    return 0;
}

template <class Form>
bool CatalogueForm<Form>::met_validborrar() {
    // The code is taken from the group's current row, not from the box, so the check concerns the
    // stored row. The row is asked for the column by its lower-case name.
    const QString shown = m_grp->row().value(m_spec.keyColumn.toLower()).toString().trimmed();
    switch (dependantsOf(shown)) {
    case 0: return moreDeleteChecks();
    case 1: refuse(m_spec.refusal); return false;
    default:   // the failed read has been shown
        if (m_spec.refuseOnFailedRead) refuse(m_spec.refusal);
        // A failed read also stops the delete, since dependants may exist.
        return false;
    }
}

// The value to be written for a column. The key is returned padded, whatever its box shows. Other
// texts are trimmed, so " Norte " is written as "Norte", unless the column is in untrimmedColumns;
// numbers and dates pass unchanged.
template <class Form>
Value CatalogueForm<Form>::columnValue(const QString& column) const {
    if (column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0) return Value(code());
    const Value v = fieldValue(column);
    // A list with nothing chosen writes an empty code, as an empty box does; a date box
    // left empty writes null.
    if (v.isNull()) {
        FieldPanel* p = m_form.panelOfColumn(column);
        const Field* f = p ? p->fieldOfColumn(column) : nullptr;
        return (f && f->kind == FieldKind::Date) ? Value() : Value(QString());
    }
    if (!v.isText()) return v;
    for (const QString& keep : m_spec.untrimmedColumns)
        if (keep.compare(column, Qt::CaseInsensitive) == 0) return v;
    return Value(v.toString().trimmed());
}

// Fills the statement the group will run. An insert takes the fixed columns, then the spec's
// columns, and the full key of the new row; an update writes updateColumns alone, so a column
// missing from that list keeps its stored value.
template <class Form>
bool CatalogueForm<Form>::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const QString c = code();
    // Done before the values are collected, so the box shows the code being saved.
    m_form.setValue(m_spec.keyColumn, c);
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = m_spec.fixedColumns;
        for (const QString& column : m_spec.columns) s.vpbc_insertabla.emplace_back(column, columnValue(column));
        s.vpbc_llaveactua = fullKey(Value(c));
    } else {
        for (const QString& column : m_spec.updateColumns) s.vpbc_updattabla.emplace_back(column, columnValue(column));
    }
    return true;
}

template <class Form>
void CatalogueForm<Form>::onSearch() {
    BusquedaSpec spec = searchSpec();
    const SqlFilter fixed = fixedFilter();
    // The fixed filter is added only when the search has none of its own; a search with a filter
    // is used as it stands.
    if (!fixed.isEmpty() && spec.prp_filtrardatos.isEmpty()) {
        spec.prp_filtrardatos = fixed.sql;
        spec.prp_filtrarparams = fixed.params;
    }
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // Nothing picked: the box and the current row stay as they were.
    if (!key) return;
    m_form.setValue(m_spec.keyColumn, *key);
    met_ingredatbus(*key);
}

// Without a layout, printing goes to the group's list if the spec asks for it, and otherwise does
// nothing. With one, it reads the rows of the fixed filter, ordered by printOrder or else by the
// key, and hands them to the report.
template <class Form>
void CatalogueForm<Form>::onPrint() {
    if (m_spec.printLayout.isEmpty()) {
        if (m_spec.groupPrint) m_grp->met_imprimelista();
        return;
    }
    const SqlFilter fixed = fixedFilter();
    const QString columns = m_spec.printColumns.isEmpty() ? QStringLiteral("*") : m_spec.printColumns.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, m_spec.table);
    if (!fixed.isEmpty()) sql += QStringLiteral(" WHERE ") + fixed.sql;
    sql += QStringLiteral(" ORDER BY ") + (m_spec.printOrder.isEmpty() ? m_spec.keyColumn : m_spec.printOrder);
    // The rows live in the screen's set under the print cursor's name, closed with it.
    Cursor local;
    Cursor* rows = &local;
    if (!m_spec.printCursor.isEmpty()) {
        this->declareCursor(m_spec.printCursor);
        rows = &this->session().cursor(m_spec.printCursor);
    }
    const int r = sqlqry(sql, fixed.params, rows);
    // A failed read and an empty result get the same message.
    if (r != 1 || rows->isEmpty()) {
        refuse(m_spec.printFailure);
        return;
    }
    rows->first();
    // The print dialog takes over from here; otherwise the report is created and shown directly,
    // and a null report shows nothing.
    if (m_spec.printThroughDialog) {
        param_impresion::open(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), *rows, {}, this);
        return;
    }
    if (auto report = Prints_Reportes::create(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), *rows))
        report->show(this);
}

// The template's members are defined in this source file, so each base class used with it must be
// instantiated here; another base without its own line would fail to link.
template class CatalogueForm<frmsimplenor>;
template class CatalogueForm<frmformsimple>;

CatalogueScreen::CatalogueScreen(CatalogueSpec spec, QWidget* parent) : CatalogueForm(std::move(spec), parent) {}

CatalogueDialog::CatalogueDialog(CatalogueSpec spec, QWidget* parent) : CatalogueForm(std::move(spec), parent) {}
