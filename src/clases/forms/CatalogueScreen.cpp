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
    m_fields = new FieldPanel(m_frame, m_spec.fields, m_spec.fieldColumns);
    m_fields->setColumns(m_spec.columnDefs);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    if (m_spec.printLayout.isEmpty()) {
        m_grp->setButtonVisible(MaintenanceGroup::Print, false);
        m_grp->setButtonEnabled(MaintenanceGroup::Print, false);
    }
    if (m_spec.search.prp_nombtabla.isEmpty()) {
        m_grp->setButtonVisible(MaintenanceGroup::Search, false);
        m_grp->setButtonEnabled(MaintenanceGroup::Search, false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_frame);
    layout->addStretch(1);
    layout->addWidget(m_grp);

    m_fields->chainTabOrder(m_grp->button(MaintenanceGroup::First));
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(m_grp->button(b), m_grp->button(b + 1));

    if (QWidget* box = codeBox()) {
        if (auto* check = dynamic_cast<LeaveCheck*>(box))
            check->setValid([this] { return leaveCode(); });
        else
            installValid(box, [this] { return leaveCode(); });
    }
}

QWidget* CatalogueScreen::codeBox() const {
    const Field* f = m_fields->fieldOfColumn(m_spec.keyColumn);
    return f ? m_fields->widget(f->name) : nullptr;
}

QString CatalogueScreen::code() const {
    const QString c = m_fields->value(m_spec.keyColumn).toString().trimmed();
    if (c.isEmpty() || m_spec.keyWidth <= 0) return c;
    return text::padLeft(c, m_spec.keyWidth);
}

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

CatalogueScreen::CodeOutcome CatalogueScreen::emptyCodeLeft() {
    refuse(m_spec.emptyCode);
    return CodeOutcome::Refuse;
}

// A refused code keeps the focus; a cancelled new row lets the user leave the (now
// locked) box.
bool CatalogueScreen::apply(CodeOutcome outcome) {
    if (outcome == CodeOutcome::Refuse) return false;
    if (outcome == CodeOutcome::CancelNew && m_grp->mode() == MaintenanceGroup::Mode::New)
        m_grp->runButton(MaintenanceGroup::Cancel);
    return true;
}

bool CatalogueScreen::leaveCode() {
    if (m_fields->value(m_spec.keyColumn).toString().trimmed().isEmpty()) return apply(emptyCodeLeft());
    m_fields->setValue(m_spec.keyColumn, code());
    if (const CodeOutcome outcome = checkCode(code()); outcome != CodeOutcome::Accept) return apply(outcome);
    for (const Field& f : m_spec.fields)
        if (f.column.compare(m_spec.keyColumn, Qt::CaseInsensitive) != 0 && f.kind != FieldKind::Caption)
            m_fields->setFieldEnabled(f.name, true);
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

void CatalogueScreen::met_actuobjssql() { m_fields->read(m_grp->row()); }

void CatalogueScreen::met_desactvobjs() { m_fields->setAllEnabled(false); }

void CatalogueScreen::met_actuobjsinc() {
    m_fields->clear();
    m_fields->setAllEnabled(true);
    setFocusTo(codeBox());
}

void CatalogueScreen::met_actuobjsmod() {
    QWidget* first = nullptr;
    for (const Field& f : m_spec.fields) {
        if (f.kind == FieldKind::Caption || f.column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0) continue;
        m_fields->setFieldEnabled(f.name, true);
        if (!first) first = m_fields->widget(f.name);
    }
    if (first) setFocusTo(first);
}

bool CatalogueScreen::met_validsalvar() {
    const QString c = code();
    if (c.isEmpty() || allZeros(c)) {
        refuse(m_spec.emptyCode);
        setFocusTo(codeBox());
        return false;
    }
    for (const QString& column : m_spec.requiredColumns) {
        if (isEmptyValue(m_fields->value(column))) {
            refuse(m_spec.missing);
            setFocusTo(codeBox());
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
    default: return false;   // the failed read has been shown
    }
}

bool CatalogueScreen::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;   // the row shown, by its key
    const QString c = code();
    m_fields->setValue(m_spec.keyColumn, c);
    auto valueOf = [&](const QString& column) -> Value {
        if (column.compare(m_spec.keyColumn, Qt::CaseInsensitive) == 0) return Value(c);
        const Value v = m_fields->value(column);
        return v.isText() ? Value(v.toString().trimmed()) : v;
    };
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = m_spec.fixedColumns;
        for (const QString& column : m_spec.columns) s.vpbc_insertabla.emplace_back(column, valueOf(column));
        s.vpbc_llaveactua.clear();
        for (const auto& fixed : m_spec.fixedColumns) s.vpbc_llaveactua.push_back(fixed.second);
        s.vpbc_llaveactua.push_back(c);
    } else {
        for (const QString& column : m_spec.updateColumns) s.vpbc_updattabla.emplace_back(column, valueOf(column));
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
    if (m_spec.printLayout.isEmpty()) return;
    const SqlFilter fixed = fixedFilter();
    QString sql = QStringLiteral("SELECT * FROM %1").arg(m_spec.table);
    if (!fixed.isEmpty()) sql += QStringLiteral(" WHERE ") + fixed.sql;
    Cursor rows;
    const int r = sqlqry(sql, fixed.params, &rows);
    if (r != 1 || rows.isEmpty()) {
        refuse(m_spec.printFailure);
        return;
    }
    if (m_spec.printThroughDialog) {
        param_impresion::open(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), rows, {}, this);
        return;
    }
    if (auto report = Prints_Reportes::create(m_spec.printLayout, m_spec.screen, QStringLiteral("S"), rows))
        report->show(this);
}
