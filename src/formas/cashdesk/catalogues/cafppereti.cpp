/*
 * Edits the date ranges stored for one product at a time, the product being the row the
 * maintenance group stands on. met_actuobjssql takes that row and loads its periods through
 * WithdrawalPeriodStore into the cursor behind the grid. Edits change only that cursor until
 * salvar_periodo hands the whole list to the store, while a delete goes to the store at once.
 * m_editing decides whether the first two buttons begin an edit or end it, and
 * editando_periodo_assign brings captions, rights and grid into line with it.
 */
#include "cafppereti.h"

#include "CashdeskCatalogue.h"
#include "WithdrawalPeriodStore.h"

#include "clases/controls/RightCheckedButton.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Audit.h"
#include "services/GlobalState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace cashdesk;

namespace {
const QString kScreen = QStringLiteral("cafppereti");
const QString kCursor = QStringLiteral("cur_caperireti");
const QString kFirst = QStringLiteral("dfechainic");
const QString kLast = QStringLiteral("dfechafina");
}  // namespace

cafppereti::cafppereti(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Periodos de Retiro"));
    new FormGroup(this);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txtccoddeducc"));
    m_code->setReadOnly(true);
    m_code->setMaximumWidth(70);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtcdesdeducc"));
    m_name->setReadOnly(true);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Producto"), this), 0, 0);
    head->addWidget(m_code, 0, 1);
    head->addWidget(m_name, 0, 2);
    head->setColumnStretch(2, 1);

    m_grid = new EditingGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPeriodos"));
    m_add = new RightCheckedButton(QStringLiteral("Agregar"), rights::kInclude, this);
    m_add->setObjectName(QStringLiteral("cmdnueva_trans"));
    m_modify = new RightCheckedButton(QStringLiteral("Modificar"), rights::kModify, this);
    m_modify->setObjectName(QStringLiteral("cmdmodi_trans"));
    m_delete = new RightCheckedButton(QStringLiteral("Borrar"), rights::kDelete, this);
    m_delete->setObjectName(QStringLiteral("cmdborra_trans"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {static_cast<QPushButton*>(m_add), static_cast<QPushButton*>(m_modify),
                           static_cast<QPushButton*>(m_delete)})
        side->addWidget(b);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);
    // The slots check no right themselves, so they hang on allowedClick; a plain clicked
    // connection would skip the check.
    connect(m_add, &RightCheckedButton::allowedClick, this, &cafppereti::addOrSave);
    connect(m_modify, &RightCheckedButton::allowedClick, this, &cafppereti::modifyOrCancel);
    connect(m_delete, &RightCheckedButton::allowedClick, this, &cafppereti::borrar_periodo);

    m_grp = new cmgmantenimie(this);
    m_grp->setObjectName(QStringLiteral("cmgmantenimie1"));
    m_grp->setCallbacks(this);
    // The group serves only to browse products here, so its own editing buttons are hidden and
    // disabled.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Modify, MaintenanceGroup::Delete, MaintenanceGroup::Cancel,
                  MaintenanceGroup::Save}) {
        m_grp->setButtonVisible(b, false);
        m_grp->setButtonEnabled(b, false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(head);
    layout->addLayout(body, 1);
    layout->addWidget(m_grp);
    setTabOrder(m_grid, m_add);
    setTabOrder(m_add, m_modify);
    setTabOrder(m_modify, m_delete);
    resize(620, 380);
}

// Looked up by name in the session at each call. load() declares the cursor and gives it its
// fields, so the methods that read or fill rows rely on load() having run.
Cursor& cafppereti::rows() { return session().cursor(kCursor); }

QString cafppereti::product() const { return m_code->text().trimmed(); }

bool cafppereti::load() {
    declareCursor(kCursor);
    rows().reset({kFirst, kLast});
    m_grid->setSource(&rows());
    m_grid->setColumns({kFirst, kLast}, {QStringLiteral("Fecha Inicial"), QStringLiteral("Fecha Final")}, {150, 150});
    m_grid->rows()->setKind(kFirst, CursorTableModel::Kind::Date);
    m_grid->rows()->setKind(kLast, CursorTableModel::Kind::Date);
    m_grid->rows()->setEditCheck([this](int row, const QString& field, const Value& v) { return checkCell(row, field, v); });
    return true;
}

void cafppereti::met_ejeciniciar() {
    m_grp->propnombretabla = QStringLiteral("decdeducci");
    m_grp->propcampostabla = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc")};
    m_grp->prop_ordentabla = {QStringLiteral("ccoddeducc")};
    m_grp->propdescritabla = QStringLiteral("Producto");
    met_inibarmante();
}

// The same condition as in onSearch, so that a product picked there belongs to the rows the group
// browses. Change both together.
void cafppereti::met_inibarmante() { m_grp->vpbc_filtrdatos = {QStringLiteral("caceegreso = ?"), {QStringLiteral("S")}}; }

void cafppereti::met_actuobjssql() {
    const Cursor& row = m_grp->row();
    // The code goes into its box before the periods are loaded, because product() reads the key
    // back from that box.
    m_code->setText(row.value(QStringLiteral("ccoddeducc")).toString().trimmed());
    m_name->setText(row.value(QStringLiteral("cdesdeducc")).toString().trimmed());
    cargar_periodo();
    editando_periodo_assign();
}

// Replaces the grid's rows with the stored ones, so unsaved edits are lost. Cancelling relies on
// this, and after a save it shows what the store really holds.
void cafppereti::cargar_periodo() {
    std::vector<WithdrawalPeriod> stored;
    WithdrawalPeriodStore store(db());
    if (!store.load(product(), &stored)) showFailedStatement(kScreen, QString(), kSystemTitle);
    rows().clear();
    for (const WithdrawalPeriod& p : stored) rows().appendNamed({{kFirst, p.first}, {kLast, p.last}});
    m_grid->refresh();
    if (!rows().isEmpty()) m_grid->setCurrentRow(0);
}

// Adds a one-day period to the cursor only: with a vpbdfechahoy of 5 March the row runs from 5
// March to 5 March. Nothing is stored until salvar_periodo.
void cafppereti::nuevo_periodo() {
    const QDate today = globals().vpbdfechahoy;
    const int r = rows().appendNamed({{kFirst, today}, {kLast, today}});
    m_grid->refresh();
    m_grid->setCurrentRow(r);
}

// Element i is grid row i, which checkCell and the row reported by checkPeriodsSave depend on. The
// const_cast is there because rows() is not const; the cursor is only read.
std::vector<WithdrawalPeriod> cafppereti::periods() const {
    std::vector<WithdrawalPeriod> out;
    const Cursor& c = const_cast<cafppereti*>(this)->rows();
    for (int i = 0; i < c.rowCount(); ++i) out.push_back({c.value(i, kFirst).toDate(), c.value(i, kLast).toDate()});
    return out;
}

// Judges a typed date against the whole list as it would stand with it. The date is put into the
// copy from periods(), not the cursor: if row 1 ends on the 10th and the 15th is typed, the rule
// sees a period ending on the 15th. A row outside the list is accepted unchecked.
bool cafppereti::checkCell(int row, const QString& field, const Value& value) {
    std::vector<WithdrawalPeriod> all = periods();
    if (row < 0 || row >= int(all.size())) return true;
    (field == kFirst ? all[row].first : all[row].last) = value.toDate();
    const PeriodRefusal r = checkPeriodCell(all, row, field == kFirst ? PeriodCell::First : PeriodCell::Last);
    if (r.ok()) return true;
    Dialogs::current().message(r.message, r.title, Dialogs::Icon::Information);
    return false;
}

void cafppereti::setEditandoPeriodo(bool editing) {
    m_editing = editing;
    editando_periodo_assign();
}

// Has to run after a change of m_editing and also after rows come or go, since the delete button
// depends on the row count. Running it twice does no harm.
void cafppereti::editando_periodo_assign() {
    m_grid->rows()->setEditable(kFirst, m_editing);
    m_grid->rows()->setEditable(kLast, m_editing);
    m_add->setToolTip(m_editing ? QStringLiteral("Salvar periodo") : QStringLiteral("Agregar periodo"));
    m_add->setText(m_editing ? QStringLiteral("Salvar") : QStringLiteral("Agregar"));
    m_modify->setToolTip(m_editing ? QStringLiteral("Cancelar Cambios") : QStringLiteral("Modificar periodo"));
    m_modify->setText(m_editing ? QStringLiteral("Cancelar") : QStringLiteral("Modificar"));
    // The rights are asked when an edit begins; saving or cancelling it asks none.
    m_add->setRightLevel(m_editing ? 0 : rights::kInclude);
    m_modify->setRightLevel(m_editing ? 0 : rights::kModify);
    m_delete->setEnabled(!rows().isEmpty());
    // Hiding the group during an edit keeps its buttons from moving to another product, which
    // would reload the rows over the unsaved ones.
    m_grp->setVisible(!m_editing);
}

void cafppereti::addOrSave() {
    if (!m_editing) {
        m_adding = true;
        // The row is added before the mode changes, so the delete button is enabled with the new
        // row already counted.
        nuevo_periodo();
        setEditandoPeriodo(true);
        return;
    }
    // A date still in the cell editor must reach the cursor first, or periods() would check and
    // save the old value.
    m_grid->commitPendingEdit();
    // Stays at -1 when the refusal points to no row, and the selection is then left alone.
    int at = -1;
    const PeriodRefusal r = checkPeriodsSave(periods(), &at);
    if (!r.ok()) {
        // The icon hangs on the refusal's title, so renaming that title in the rules also changes
        // the icon.
        const bool repeated = r.title == QLatin1String("Error");
        Dialogs::current().message(r.message, r.title, repeated ? Dialogs::Icon::Exclamation : Dialogs::Icon::Information);
        if (at >= 0 && at < rows().rowCount()) m_grid->setCurrentRow(at);
        setFocusTo(m_grid);
        return;
    }
    // On failure the edit stays open with the user's rows, ready for another try.
    if (!salvar_periodo()) return;
    setEditandoPeriodo(false);
    cargar_periodo();
    // Repeated because the reload may have changed whether there are rows to delete.
    editando_periodo_assign();
}

// Saves the complete list of the product, not just the changed row. m_adding picks the audit
// operation: kInsert for an edit begun with the add button, kUpdate for one begun with modify.
bool cafppereti::salvar_periodo() {
    WithdrawalPeriodStore store(db());
    if (store.save(product(), periods(), m_adding ? audit::kInsert : audit::kUpdate, kScreen)) return true;
    // The product keeps its stored periods; the user's rows stay on the grid.
    showFailedStatement(kScreen, QStringLiteral("No se pudieron guardar los periodos de retiro."), kSystemTitle);
    return false;
}

// Begins an edit or abandons one, and reloads in both cases: an edit starts from the stored
// periods, and a cancelled one drops its rows, an added row included. Clearing m_adding makes a
// later save count as an update.
void cafppereti::modifyOrCancel() {
    m_grid->revertPendingEdit();
    m_adding = false;
    setEditandoPeriodo(!m_editing);
    cargar_periodo();
    editando_periodo_assign();
}

void cafppereti::borrar_periodo() {
    const int r = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    if (r < 0 || r >= rows().rowCount()) return;
    // Reverted before the dates are read, because the store is given the period by its two dates
    // and a half-typed one must not take part.
    m_grid->revertPendingEdit();
    const WithdrawalPeriod p{rows().value(r, kFirst).toDate(), rows().value(r, kLast).toDate()};
    WithdrawalPeriodStore store(db());
    if (!store.remove(product(), p, audit::kDelete, kScreen)) {
        showFailedStatement(kScreen, QStringLiteral("No se pudo borrar el periodo de retiro."), kSystemTitle);
        return;
    }
    // The row leaves the grid only once the store has removed the period, so a failure leaves it
    // visible.
    rows().remove(r);
    m_grid->refresh();
    // Selects the row that moved up, or the new last one: deleting row 2 of rows 0 to 2 leaves two
    // rows, so row 1 is chosen.
    if (!rows().isEmpty()) m_grid->setCurrentRow(r < rows().rowCount() ? r : rows().rowCount() - 1);
    // With no row left there is nothing to save, so the edit ends and the group comes back.
    if (rows().isEmpty() && m_editing) m_editing = false;
    editando_periodo_assign();
}

void cafppereti::onSearch() {
    BusquedaSpec s{QStringLiteral("decdeducci"), QStringLiteral("ccoddeducc,cdesdeducc"),
                   QStringLiteral("Código del Producto,Descripción"), QStringLiteral("195,300"), 2,
                   QStringLiteral("ccoddeducc"), QStringLiteral("Buscar Productos"), QStringLiteral("caceegreso = ?"),
                   {QStringLiteral("S")}};
    const std::optional<Value> key = BUSQUEDAS::pick(this, s);
    // No value means that nothing was picked, and the current product stays.
    if (!key) return;
    m_grp->met_actbusqueda({*key});
}

void cafppereti::onPrint() {
    // The inner JOIN gives no row for a product without periods. A false result is reported as a
    // lack of data.
    if (!printListing(this, kScreen, QStringLiteral("crrepereti"), QStringLiteral("curcaperireti"),
                      QStringLiteral("SELECT d.ccoddeducc, d.cdesdeducc, p.dfechainic, p.dfechafina FROM decdeducci d"
                                     " JOIN caperireti p ON p.ccoddeducc = d.ccoddeducc WHERE d.ccoddeducc = ?"
                                     " ORDER BY p.dfechainic"),
                      {product()}, true))
        Dialogs::current().message(QStringLiteral("No existen datos para poder generar el reporte, Favor verifcar"),
                                   kSystemTitle, Dialogs::Icon::Stop);
}
