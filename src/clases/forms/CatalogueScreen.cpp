#include "CatalogueScreen.h"

#include "clases/controls/LeaveCheck.h"
#include "clases/controls/shacuadro3.h"
#include "clases/forms/FieldValid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/Prints_Reportes.h"
#include "clases/print/param_impresion.h"
#include "core/Text.h"
#include "services/Runners.h"

#include <QVBoxLayout>

namespace catalogue {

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

bool allZeros(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c != u'0') return false;
    return true;
}

// The text a control of the panel holds (code and descriptions are text boxes).
bool isEmptyValue(const Value& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

CatalogueScreen::CatalogueScreen(CatalogueSpec spec, QWidget* parent) : frmsimplenor(parent), m_spec(std::move(spec)) {
    setObjectName(m_spec.screen);
    if (!m_spec.caption.isEmpty()) setWindowTitle(m_spec.caption);
    if (m_spec.columns.isEmpty())
        for (const Field& f : m_spec.fields)
            if (!f.column.isEmpty()) m_spec.columns << f.column;

    m_frame = new shacuadro3(this);
    m_frame->setObjectName(QStringLiteral("shacuadro31"));
    m_fields = new FieldPanel(m_frame, m_spec.fields);
    m_form.setColumns(m_spec.columnDefs);
    m_form.add(m_fields);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    if (m_spec.printLayout.isEmpty() && !m_spec.groupPrint) {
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

    if (QWidget* box = codeBox()) {
        if (auto* check = dynamic_cast<LeaveCheck*>(box))
            check->setValid([this] { return leaveCode(); });
        else
            installValid(box, [this] { return leaveCode(); });
    }
}

FieldPanel* CatalogueScreen::addPanel(const std::vector<Field>& fields, const QString& frameName, int columns) {
    auto* frame = new shacuadro3(this);
    frame->setObjectName(frameName);
    auto* panel = new FieldPanel(frame, fields, columns);
    m_form.add(panel);
    m_layout->insertWidget(m_panels++, frame);
    chainKeyboard();
    return panel;
}

void CatalogueScreen::chainKeyboard() {
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::First));
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));
}

QWidget* CatalogueScreen::codeBox() const {
    FieldPanel* p = m_form.panelOfColumn(m_spec.keyColumn);
    const Field* f = p ? p->fieldOfColumn(m_spec.keyColumn) : nullptr;
    return f ? p->widget(f->name) : nullptr;
}

QString CatalogueScreen::code() const {
    const QString c = m_form.value(m_spec.keyColumn).toString().trimmed();
    if (c.isEmpty() || m_spec.keyWidth <= 0) return c;
    return text::padLeft(c, m_spec.keyWidth);
}

QDate CatalogueScreen::today() const { return QDate::currentDate(); }

void CatalogueScreen::refuse(const CatalogueMessage& m) const { Dialogs::current().message(m.text, m.title, m.icon); }

SqlFilter CatalogueScreen::fixedFilter() const {
    SqlFilter f;
    QStringList parts;
    for (const auto& [column, value] : m_spec.fixedColumns) {
        parts << column + QStringLiteral(" = ?");
        f.params.push_back(value);
    }
    f.sql = parts.join(QStringLiteral(" AND "));
    return f;
}

bool CatalogueScreen::isLocked(const Field& f) const {
    return f.kind == FieldKind::Caption || m_spec.lockedFields.contains(f.name)
           || f.column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0;
}

bool CatalogueScreen::leaveCode() {
    if (m_spec.padEmptyCode) {
        const QString typed = m_form.value(m_spec.keyColumn).toString().trimmed();
        m_form.setValue(m_spec.keyColumn, m_spec.keyWidth > 0 ? text::padLeft(typed, m_spec.keyWidth) : typed);
        codeAccepted();
        return true;
    }
    if (m_form.value(m_spec.keyColumn).toString().trimmed().isEmpty()) {
        refuse(m_spec.emptyCode);
        return false;
    }
    m_form.setValue(m_spec.keyColumn, code());
    for (FieldPanel* p : m_form.panels())
        for (const Field& f : p->fieldList())
            if (!isLocked(f)) p->setFieldEnabled(f.name, true);
    codeAccepted();
    return true;
}

// ---------------------------------------------------------------------------- callbacks

void CatalogueScreen::met_ejeciniciar() {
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

void CatalogueScreen::met_inibarmante() { m_grp->vpbc_filtrdatos = fixedFilter(); }

void CatalogueScreen::met_actuobjssql() { m_form.read(m_grp->row()); }

void CatalogueScreen::met_desactvobjs() { m_form.setAllEnabled(false); }

void CatalogueScreen::met_actuobjsinc() {
    m_form.clear();
    for (FieldPanel* p : m_form.panels())
        for (const Field& f : p->fieldList())
            if (f.kind != FieldKind::Caption) p->setFieldEnabled(f.name, !m_spec.lockedFields.contains(f.name));
    for (const auto& [column, value] : m_spec.newValues) m_form.setValue(column, value);
    if (!m_spec.createdColumn.isEmpty()) m_form.setValue(m_spec.createdColumn, today());
    if (!m_spec.modifiedColumn.isEmpty()) m_form.setValue(m_spec.modifiedColumn, today());
    setFocusTo(codeBox());
}

void CatalogueScreen::met_actuobjsmod() {
    QWidget* first = nullptr;
    for (FieldPanel* p : m_form.panels())
        for (const Field& f : p->fieldList()) {
            if (isLocked(f)) continue;
            p->setFieldEnabled(f.name, true);
            if (!first) first = p->widget(f.name);
        }
    stampModified();
    if (first) setFocusTo(first);
}

void CatalogueScreen::stampModified() {
    if (!m_spec.modifiedColumn.isEmpty()) m_form.setValue(m_spec.modifiedColumn, today());
    if (!m_spec.createdColumn.isEmpty() && m_form.value(m_spec.createdColumn).isNull())
        m_form.setValue(m_spec.createdColumn, today());
}

bool CatalogueScreen::met_validsalvar() {
    if (!firstSaveChecks()) return false;
    const QString c = code();
    if (c.isEmpty() || allZeros(c)) {
        refuse(m_spec.emptyCode);
        setFocusTo(codeBox());
        return false;
    }
    for (const QString& column : m_spec.requiredColumns) {
        if (isEmptyValue(m_form.value(column))) {
            refuse(m_spec.missing);
            setFocusTo(codeBox());
            return false;
        }
    }
    for (const CatalogueRequired& r : m_spec.requiredEach) {
        if (isEmptyValue(m_form.value(r.column))) {
            refuse(r.message);
            FieldPanel* p = m_form.panelOfColumn(r.column);
            if (const Field* f = p ? p->fieldOfColumn(r.column) : nullptr) setFocusTo(p->widget(f->name));
            return false;
        }
    }
    return moreSaveChecks();
}

int CatalogueScreen::dependantsOf(const QString& code) const {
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

bool CatalogueScreen::met_validborrar() {
    const QString shown = m_grp->row().value(m_spec.keyColumn.toLower()).toString().trimmed();
    switch (dependantsOf(shown)) {
    case 0: return moreDeleteChecks();
    case 1: refuse(m_spec.refusal); return false;
    default:   // the failed read has been shown
        if (m_spec.refuseOnFailedRead) refuse(m_spec.refusal);
        return false;
    }
}

Value CatalogueScreen::columnValue(const QString& column) const {
    if (column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0) return Value(code());
    const Value v = m_form.value(column);
    if (!v.isText()) return v;
    for (const QString& keep : m_spec.untrimmedColumns)
        if (keep.compare(column, Qt::CaseInsensitive) == 0) return v;
    return Value(v.toString().trimmed());
}

bool CatalogueScreen::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const QString c = code();
    m_form.setValue(m_spec.keyColumn, c);
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = m_spec.fixedColumns;
        for (const QString& column : m_spec.columns) s.vpbc_insertabla.emplace_back(column, columnValue(column));
        s.vpbc_llaveactua.clear();
        for (const auto& fixed : m_spec.fixedColumns) s.vpbc_llaveactua.push_back(fixed.second);
        s.vpbc_llaveactua.push_back(c);
    } else {
        for (const QString& column : m_spec.updateColumns) s.vpbc_updattabla.emplace_back(column, columnValue(column));
    }
    return true;
}

void CatalogueScreen::onSearch() {
    BusquedaSpec spec = searchSpec();
    const SqlFilter fixed = fixedFilter();
    if (!fixed.isEmpty() && spec.prp_filtrardatos.isEmpty()) {
        spec.prp_filtrardatos = fixed.sql;
        spec.prp_filtrarparams = fixed.params;
    }
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    if (!key) return;
    Params full;
    for (const auto& f : m_spec.fixedColumns) full.push_back(f.second);
    full.push_back(*key);
    m_grp->met_actbusqueda(full);
}

void CatalogueScreen::onPrint() {
    if (m_spec.printLayout.isEmpty()) {
        if (m_spec.groupPrint) m_grp->met_imprimelista();
        return;
    }
    const SqlFilter fixed = fixedFilter();
    const QString columns = m_spec.printColumns.isEmpty() ? QStringLiteral("*") : m_spec.printColumns.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, m_spec.table);
    if (!fixed.isEmpty()) sql += QStringLiteral(" WHERE ") + fixed.sql;
    sql += QStringLiteral(" ORDER BY ") + (m_spec.printOrder.isEmpty() ? m_spec.keyColumn : m_spec.printOrder);
    Cursor local;
    Cursor& rows = m_spec.printCursor.isEmpty() ? local : session().cursor(m_spec.printCursor);
    const int r = sqlqry(sql, fixed.params, &rows);
    if (r != 1 || rows.isEmpty()) {
        refuse(m_spec.printFailure);
        return;
    }
    rows.first();
    if (m_spec.printThroughDialog) {
        param_impresion::open(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), rows, {}, this);
        return;
    }
    if (auto report = Prints_Reportes::create(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), rows))
        report->show(this);
}
