/*
 * Works from two in-memory item lists, assigned and available, and redraws both tree widgets from
 * them after each change. Loading reads the master's detail rows first and then the origin rows,
 * leaving out of the available list what is already assigned. The move buttons shift items between
 * the lists only; the database is not touched until the group saves, when met_actusentsql turns
 * the assigned list into detail lines and supplies the keys. Column names come from the group's
 * settings through the small column helpers, and originReady must accept them before they go into
 * SQL text.
 */
#include "frmderechos.h"

#include "FillScope.h"
#include "clases/controls/TwoListFrame.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Reduces a configured column name to the part after its last dot, trimmed and in lower case, so
// that names written differently compare equal: " Perfiles.Codigo " and "codigo" both give
// "codigo".
QString bare(const QString& c) {
    const QString t = c.trimmed();
    const int dot = t.lastIndexOf(u'.');
    return (dot >= 0 ? t.mid(dot + 1) : t).toLower();
}

}  // namespace

frmderechos::frmderechos(QWidget* parent) : frmsimplenor(parent) {
    lblcodigo = new QLabel(QStringLiteral("Código"), this);
    lblcodigo->setObjectName(QStringLiteral("lblcodigo"));
    lbldetalle = new QLabel(QStringLiteral("Descripción"), this);
    lbldetalle->setObjectName(QStringLiteral("lbldetalle"));
    txtcodigo = new QLineEdit(this);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    txtdetalle = new QLineEdit(this);
    txtdetalle->setObjectName(QStringLiteral("txtdetalle"));

    auto* lists = new QGridLayout;
    const TwoListFrame f = TwoListFrame::make(
        this, lists,
        {QStringLiteral("lbldisponibles"), QStringLiteral("lblderecho"), QStringLiteral("lstdisponibles"), QStringLiteral("lstderecho"),
         {QStringLiteral("cmdpasauno"), QStringLiteral("cmdpasatodos"), QStringLiteral("cmdquitauno"), QStringLiteral("cmdquitatodos")},
         {QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"), QStringLiteral("<<")}},
        QAbstractItemView::SingleSelection);
    lbldisponibles = f.leftLabel;
    lbldisponibles->setText(QStringLiteral("Disponibles"));
    lblderecho = f.rightLabel;
    lblderecho->setText(QStringLiteral("Seleccionados"));
    lstdisponibles = f.left;
    lstderecho = f.right;
    cmdpasauno = f.addOne;
    cmdpasatodos = f.addAll;
    cmdquitauno = f.removeOne;
    cmdquitatodos = f.removeAll;

    optordenBox = new QGroupBox(QStringLiteral("Ordenar por"), this);
    optordenBox->setObjectName(QStringLiteral("optorden"));
    auto* byCode = new QRadioButton(QStringLiteral("Código"), optordenBox);
    byCode->setObjectName(QStringLiteral("optcodigo"));
    auto* byDescription = new QRadioButton(QStringLiteral("Descripción"), optordenBox);
    byDescription->setObjectName(QStringLiteral("optdescripcion"));
    byCode->setChecked(true);
    // The button ids are the values m_order takes, so idClicked can hand its id straight to
    // setOptorden.
    m_orderButtons = new QButtonGroup(this);
    m_orderButtons->addButton(byCode, 1);
    m_orderButtons->addButton(byDescription, 2);
    auto* orderLayout = new QHBoxLayout(optordenBox);
    orderLayout->addWidget(byCode);
    orderLayout->addWidget(byDescription);

    m_group = new cmgmantedetalle(this);
    m_group->setCallbacks(this);

    auto* head = new QGridLayout;
    head->addWidget(lblcodigo, 0, 0);
    head->addWidget(txtcodigo, 0, 1);
    head->addWidget(lbldetalle, 1, 0);
    head->addWidget(txtdetalle, 1, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(lists);
    main->addWidget(optordenBox);
    main->addWidget(m_group);

    connect(cmdpasauno, &QPushButton::clicked, this, [this] { moveToAssigned(false); });
    connect(cmdpasatodos, &QPushButton::clicked, this, [this] { moveToAssigned(true); });
    connect(cmdquitauno, &QPushButton::clicked, this, [this] { moveToAvailable(false); });
    connect(cmdquitatodos, &QPushButton::clicked, this, [this] { moveToAvailable(true); });
    connect(m_orderButtons, &QButtonGroup::idClicked, this, [this](int id) { setOptorden(id); });
    // Needs the four move buttons to exist already, so it comes last; nothing can be moved until a
    // callback of the group opens editing.
    setEditing(false);
}

// ---------------------------------------------------------------------------- settings

QString frmderechos::masterCodeColumn() const {
    // The last order column is taken as the master's own code: with "empresa, codigo" the answer
    // is "codigo". Without order columns the name is empty.
    return m_group->prop_ordentabla.isEmpty() ? QString() : bare(m_group->prop_ordentabla.last());
}

// Both sides are compared in bare form, so a key written with its table prefix is still
// recognised. With fields "codigo, nombre, estado" and key "codigo" the result is "nombre"; when
// each field is a key it is empty, and callers then skip the description.
QString frmderechos::masterDescriptionColumn() const {
    QStringList keys;
    for (const QString& k : m_group->prop_ordentabla) keys << bare(k);
    for (const QString& c : m_group->propcampostabla)
        if (!keys.contains(bare(c))) return bare(c);
    return QString();
}

// With detail fields "perfil, opcion" and "opcion" as the origin link, this gives "perfil". An
// empty result means that no second column was configured.
QString frmderechos::detailMasterColumn() const {
    const QString rel = bare(prp_rel_origendetalle);
    for (const QString& c : m_group->prp_camptabldet)
        if (bare(c) != rel) return bare(c);
    return QString();
}

// While a new master is being entered there is no row to read, so the key is the typed code,
// trimmed. In the other modes it comes from the group's current row, or is an empty Value when
// there is none.
Value frmderechos::masterKey() const {
    if (m_group->mode() == MaintenanceGroup::Mode::New) return Value(txtcodigo->text().trimmed());
    const Cursor& r = m_group->row();
    return r.eof() ? Value() : r.value(masterCodeColumn());
}

// Checks the configured names before loadLists pastes them into SQL, where they cannot be bound as
// parameters: tables must be plain identifiers and columns must exist in their table. `problem` is
// written only when the answer is false.
bool frmderechos::originReady(QString* problem) {
    auto columnsOf = [this](const QString& table) {
        const QString t = table.trimmed().toLower();
        // Column lists are kept per lower-case table name for the life of the form, so moving from
        // one master to the next does not read them again.
        if (!m_columns.contains(t)) {
            QStringList cols;
            if (Connection* c = dbOrNull()) for (const QString& col : c->tableColumns(t)) cols << col.toLower();
            m_columns.insert(t, cols);
        }
        return m_columns.value(t);
    };
    const QStringList origin = columnsOf(prp_tablaorigen);
    const QStringList detail = columnsOf(m_group->prp_nomtabladet);
    // The order of the tests matters: the size test has to come before prp_campoorigen[0] and [1]
    // are read.
    const bool ok = Connection::isSafeIdentifier(prp_tablaorigen.trimmed())
                    && Connection::isSafeIdentifier(m_group->prp_nomtabladet.trimmed())
                    && prp_campoorigen.size() >= 2 && origin.contains(bare(prp_campoorigen[0]))
                    && origin.contains(bare(prp_campoorigen[1]))
                    && (prp_ordenorigen.trimmed().isEmpty() || origin.contains(bare(prp_ordenorigen)))
                    && detail.contains(bare(prp_rel_origendetalle)) && detail.contains(detailMasterColumn())
                    && std::all_of(prp_condiciondetalle.begin(), prp_condiciondetalle.end(), [&](const auto& cv) {
                           return Connection::isSafeIdentifier(cv.first.trimmed()) && detail.contains(bare(cv.first));
                       });
    if (!ok)
        *problem = QStringLiteral("La configuración de las tablas %1 y %2 no es válida.")
                       .arg(prp_tablaorigen.trimmed(), m_group->prp_nomtabladet.trimmed());
    return ok;
}

// ---------------------------------------------------------------------------- lists

bool frmderechos::loadLists(const Value& master) {
    // Both lists are emptied first and filled only after both queries have succeeded, so a false
    // return leaves them empty rather than half loaded.
    m_available.clear();
    m_assigned.clear();
    QString problem;
    Connection* c = dbOrNull();
    if (!c || !originReady(&problem)) {
        // The configuration problem is stored as the connection's last error before
        // prc_menerrorsql is called; without a connection there is nothing to store it on.
        if (c) c->setLastError(problem);
        prc_menerrorsql();
        return false;
    }
    const QString code = bare(prp_campoorigen[0]), desc = bare(prp_campoorigen[1]);
    const QString order = prp_ordenorigen.trimmed().isEmpty() ? code : bare(prp_ordenorigen);
    const QString rel = bare(prp_rel_origendetalle), masterCol = detailMasterColumn();
    const QString origin = prp_tablaorigen.trimmed(), detail = m_group->prp_nomtabladet.trimmed();

    Cursor assigned;
    // A master without a key, as on a new record, has no detail rows to look for, so the query is
    // skipped and the origin rows are offered without exclusions.
    if (!master.isEmpty()) {
        // The LEFT JOIN keeps an assigned code that no longer has an origin row; it appears with
        // an empty description instead of vanishing from the list, and so from the next save.
        QString sql = QStringLiteral("SELECT d.%1, o.%2 FROM %3 d LEFT JOIN %4 o ON o.%5 = d.%1 WHERE d.%6 = ?")
                          .arg(rel, desc, detail, origin, code, masterCol);
        Params params{master};
        // Each condition adds its marker and its value together, after the master's, so the
        // parameters stay in the order of the question marks.
        for (const auto& [column, value] : prp_condiciondetalle) {
            sql += QStringLiteral(" AND d.%1 = ?").arg(bare(column));
            params.push_back(value);
        }
        sql += QStringLiteral(" ORDER BY d.%1").arg(rel);
        if (!c->exec(sql, params, &assigned)) {
            prc_menerrorsql();
            return false;
        }
    }
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(code, desc, origin);
    if (!prp_condicionorigen.isEmpty()) sql += QStringLiteral(" WHERE (") + prp_condicionorigen.sql + u')';
    sql += QStringLiteral(" ORDER BY ") + order;
    Cursor offered;
    if (!c->exec(sql, prp_condicionorigen.params, &offered)) {
        prc_menerrorsql();
        return false;
    }
    // The assigned items do not pass through prp_condicionorigen, so a code outside that condition
    // still shows on the right.
    for (int r = 0; r < assigned.rowCount(); ++r)
        m_assigned.append({assigned.value(r, 0).toString(), assigned.value(r, 1).toString()});
    for (int r = 0; r < offered.rowCount(); ++r) {
        const QString k = offered.value(r, 0).toString();
        // With origin rows A, B and C and B assigned, only A and C become available.
        if (indexOf(m_assigned, k) < 0) m_available.append({k, offered.value(r, 1).toString()});
    }
    return true;
}

// Blanks around either code are ignored, so "01  " from a padded column matches "01"; case still
// counts. Gives the first match, or -1.
int frmderechos::indexOf(const QList<Item>& items, const QString& code) {
    const QString k = code.trimmed();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].code.trimmed() == k) return i;
    return -1;
}

void frmderechos::setOptorden(int order) {
    // Values other than 2 count as order 1. Checking the button from code does not emit idClicked,
    // so this does not call itself again.
    m_order = order == 2 ? 2 : 1;
    if (QAbstractButton* b = m_orderButtons->button(m_order)) b->setChecked(true);
    render();
}

// Sorts the caller's list itself, not just what is shown. The sort is stable, so items with equal
// descriptions keep their previous relative order. Codes compare as text, which puts "10" before
// "9".
void frmderechos::renderList(QTreeWidget* list, QList<Item>& items) {
    const bool byDescription = m_order == 2;
    std::stable_sort(items.begin(), items.end(), [byDescription](const Item& a, const Item& b) {
        return byDescription ? a.description.compare(b.description, Qt::CaseInsensitive) < 0 : a.code < b.code;
    });
    list->clear();
    list->setHeaderLabels(byDescription ? QStringList{QStringLiteral("Descripción"), QStringLiteral("Código")}
                                        : QStringList{QStringLiteral("Código"), QStringLiteral("Descripción")});
    for (const Item& i : items) {
        auto* it = new QTreeWidgetItem(list, byDescription ? QStringList{i.description, i.code}
                                                           : QStringList{i.code, i.description});
        // The visible column holding the code changes with the order, so the code is also stored
        // under UserRole, where the moves and the code getters find it in both orders.
        it->setData(0, Qt::UserRole, i.code);
    }
    // A current item is set after each redraw, so the single-item buttons can be pressed
    // repeatedly without selecting again.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

void frmderechos::render() {
    renderList(lstdisponibles, m_available);
    renderList(lstderecho, m_assigned);
}

// Read from the widget, so the result reflects the last render() and its sort order.
QStringList frmderechos::availableCodes() const {
    QStringList out;
    for (int i = 0; i < lstdisponibles->topLevelItemCount(); ++i)
        out << lstdisponibles->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

QStringList frmderechos::assignedCodes() const {
    QStringList out;
    for (int i = 0; i < lstderecho->topLevelItemCount(); ++i)
        out << lstderecho->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

// Changes the lists and leaves placing to render(), which sorts the moved items in. The single
// move finds its item by code, since a tree item holds no index into the list.
void frmderechos::moveToAssigned(bool all) {
    if (!m_editing) return;
    if (all) {
        m_assigned += m_available;
        m_available.clear();
    } else {
        QTreeWidgetItem* it = lstdisponibles->currentItem();
        if (!it) return;
        const int i = indexOf(m_available, it->data(0, Qt::UserRole).toString());
        if (i < 0) return;
        m_assigned.append(m_available.takeAt(i));
    }
    render();
}

void frmderechos::moveToAvailable(bool all) {
    if (!m_editing) return;
    if (all) {
        QStringList codes;
        for (const Item& i : m_assigned) codes << i.code;
        // canRemove gets all the codes in one call before anything moves, so one refusal leaves
        // both lists as they were. An empty list returns without asking.
        if (codes.isEmpty() || !canRemove(codes)) return;
        m_available += m_assigned;
        m_assigned.clear();
    } else {
        QTreeWidgetItem* it = lstderecho->currentItem();
        if (!it) return;
        const QString code = it->data(0, Qt::UserRole).toString();
        const int i = indexOf(m_assigned, code);
        if (i < 0 || !canRemove({code})) return;
        m_available.append(m_assigned.takeAt(i));
    }
    render();
}

// Disabling the buttons stops clicks; m_editing also stops moves called from code.
void frmderechos::setEditing(bool editing) {
    m_editing = editing;
    for (QPushButton* b : {cmdpasauno, cmdpasatodos, cmdquitauno, cmdquitatodos}) b->setEnabled(editing);
}

// ---------------------------------------------------------------------------- callbacks

bool frmderechos::met_ingredatbus(const Params& key) { return m_group->met_actbusqueda(key); }

// Rebuilds the group's detail lines from scratch, so it can be called repeatedly without doubling
// rows. Each line gets only the origin code and the master key; the fixed condition values are
// added at save time by met_actudetasql.
void frmderechos::met_actcuenlist() {
    Cursor& lines = m_group->lines();
    const QString rel = bare(prp_rel_origendetalle), masterCol = detailMasterColumn();
    QStringList cols;
    for (const QString& c : m_group->prp_camptabldet) cols << bare(c);
    lines.reset(cols);
    const Value master = masterKey();
    for (const Item& i : m_assigned) lines.appendNamed({{rel, Value(i.code)}, {masterCol, master}});
    lines.first();
}

void frmderechos::met_actuobjssql() {
    const Cursor& r = m_group->row();
    txtcodigo->setText(r.value(masterCodeColumn()).toString());
    const QString d = masterDescriptionColumn();
    txtdetalle->setText(d.isEmpty() ? QString() : r.value(d).toString());
}

// Loading comes first because both the detail lines and the two widgets are built from the lists
// it fills.
void frmderechos::met_actudetalle() {
    if (m_group->prp_curdetalles.trimmed().isEmpty())
        m_group->prp_curdetalles = QStringLiteral("cur") + m_group->prp_nomtabladet.trimmed();
    // The row is tested here because masterKey() would give the typed code in New mode even with
    // no row present.
    loadLists(m_group->row().eof() ? Value() : masterKey());
    met_actcuenlist();
    render();
}

void frmderechos::met_desactvobjs() {
    txtcodigo->setReadOnly(true);
    txtdetalle->setReadOnly(true);
    setEditing(false);
}

// loadLists gets an empty master, so nothing starts as assigned.
void frmderechos::met_actuobjsinc() {
    txtcodigo->clear();
    txtdetalle->clear();
    txtcodigo->setReadOnly(false);
    txtdetalle->setReadOnly(false);
    loadLists(Value());
    render();
    setEditing(true);
    setFocusTo(txtcodigo);
}

// Only the moves are opened. The code and description boxes keep the read-only state
// met_desactvobjs gave them, as an edit does not write the master row.
void frmderechos::met_actuobjsmod() { setEditing(true); }

bool frmderechos::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The lines are rebuilt at this point to pick up the latest moves and, on a new master, the
    // code as finally typed.
    met_actcuenlist();
    const Value master = masterKey();
    if (a == MaintenanceAction::Insert) {
        s.vpbc_insertabla = {{masterCodeColumn(), master}};
        const QString d = masterDescriptionColumn();
        if (!d.isEmpty()) s.vpbc_insertabla.emplace_back(d, Value(txtdetalle->text().trimmed()));
    }
    // These are the same columns and values loadLists filters by, so the lines replaced are the
    // ones that were read. Dropping a condition here would reach lines belonging to another master
    // with the same code.
    s.conditionDetail = {{detailMasterColumn(), master}};
    for (const auto& [column, value] : prp_condiciondetalle) s.conditionDetail.emplace_back(bare(column), value);
    return true;
}

// Puts the fixed values into the line about to be written; without them loadLists would not find
// the line again.
bool frmderechos::met_actudetasql(const Cursor&, int, ColumnValues& values) {
    for (const auto& [column, value] : prp_condiciondetalle) {
        const QString col = bare(column);
        auto same = [&col](const auto& cv) { return bare(cv.first) == col; };
        // A column already present is overwritten rather than added twice: "opcion = 3, empresa =
        // null" under the condition "empresa = 1" becomes "opcion = 3, empresa = 1".
        auto it = std::find_if(values.begin(), values.end(), same);
        if (it != values.end()) it->second = value;
        else values.emplace_back(col, value);
    }
    return true;
}
