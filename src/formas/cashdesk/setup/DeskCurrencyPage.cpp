/*
 * Builds the grid and buttons through which a desk's currencies are edited, and keeps the edits in
 * the local cursor m_rows until they are saved. prepare fills the currency list and the account
 * mask that the cell delegates read by pointer, so it has to run before cells are edited;
 * cargar_moneda then loads the desk's rows. m_editing decides what two of the buttons mean:
 * pressAdd either appends a row or checks and saves, pressModify either begins or cancels. A save
 * passes the row, duplicate and chart checks in turn before salvar_moneda hands the rows to
 * DeskCurrencyStore, while pressDelete goes to the store at once.
 */
#include "DeskCurrencyPage.h"

#include "DeskCurrencyRules.h"
#include "cafpdefcaj.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/EditingGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace cashdesk {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
const QString kSystem = QStringLiteral("Mensaje del sistema");
// Paired by index with the captions in the constructor: entry 2, nmaxdocume, gets "Máximo en
// Documento". A change here needs the same change there and in the loop that counts to 5. The edit
// check and nueva_moneda run over this list too.
const char* const kAmounts[] = {"nminefecti", "nmaxefecti", "nmaxdocume", "nmaxretira", "nmontoidea"};

// The currency cell as the list of currencies (description shown, code kept).
class CurrencyDelegate : public QStyledItemDelegate {
public:
    CurrencyDelegate(const Cursor* currencies, QObject* parent) : QStyledItemDelegate(parent), m_currencies(currencies) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("combomoneda"));
        for (int r = 0; r < m_currencies->rowCount(); ++r)
            box->addItem(m_currencies->value(r, 1).toString().trimmed(), m_currencies->value(r, 0).toString().trimmed());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // A code missing from the list gives index -1, which leaves the box without a selection.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toString().trimmed()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // With nothing selected the model is not written, so opening and closing the editor on an
        // unlisted code keeps that code.
        if (box->currentIndex() >= 0) model->setData(index, box->currentData());
    }

private:
    // Points at the page's own cursor, which is still empty when the delegate is built; each new
    // editor reads whatever prepare has loaded by then.
    const Cursor* m_currencies;
};

// An account cell typed under the chart's account mask, as the chart keeps its codes
// ("10101" typed under "9-99-99" is "1-01-01").
class AccountDelegate : public QStyledItemDelegate {
public:
    AccountDelegate(const QString* mask, QObject* parent) : QStyledItemDelegate(parent), m_mask(mask) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new txttexcarc(parent);
        box->setObjectName(QStringLiteral("txtcuenta"));
        box->setMaxLength(35);
        // The mask is read through the pointer each time an editor opens, because prepare sets it
        // only after the constructor has made this delegate.
        box->setEntryMask(*m_mask);
        box->setFrame(false);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<txttexcarc*>(editor)->setValue(index.data(Qt::EditRole).toString().trimmed());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<txttexcarc*>(editor)->value());
    }

private:
    const QString* m_mask;
};

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(s(text), parent);
    b->setObjectName(s(name));
    // In a dialog, Enter would otherwise press an auto-default button, and here Enter belongs to
    // the grid's cells.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DeskCurrencyPage::DeskCurrencyPage(cafpdefcaj* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    m_rows = currency::emptyWorkSet();
    m_grid = new EditingGrid(this);
    m_grid->setObjectName(s("grdMoneda"));
    m_grid->setSource(&m_rows);
    using Column = CursorTableModel::Column;
    using Kind = CursorTableModel::Kind;
    // The delegates below are attached by position, so the currency must stay column 0 and the two
    // accounts columns 1 and 2.
    QList<Column> columns = {{s("ccodmoneda"), s("Tipo de Moneda"), 110, Kind::Text},
                             {s("ccuentacon"), s("Cuenta contable"), 140, Kind::Text},
                             {s("ccuentaret"), s("Cuenta para Retiros"), 140, Kind::Text}};
    const char* captions[] = {"Mínimo en Efectivo", "Máximo en Efectivo", "Máximo en Documento", "Monto Máximo a Retirar",
                              "Fondo de Cajas"};
    for (int i = 0; i < 5; ++i) columns << Column{s(kAmounts[i]), s(captions[i]), 165, Kind::Amount};
    columns << Column{s("dfechacrea"), s("Fecha creación"), 100, Kind::Date};
    m_grid->rows()->setColumns(columns);
    m_grid->setItemDelegateForColumn(0, new CurrencyDelegate(&m_currencies, m_grid));
    for (int column : {1, 2}) m_grid->setItemDelegateForColumn(column, new AccountDelegate(&m_mask, m_grid));
    // Runs on a typed value before it is accepted. Null and zero pass, -1 is refused with the
    // message, and fields outside kAmounts are not looked at.
    m_grid->rows()->setEditCheck([](int, const QString& field, const Value& v) {
        for (const char* a : kAmounts)
            if (field == QLatin1String(a) && !v.isNull() && v.toDecimal() < Decimal(0)) {
                Dialogs::current().message(s("El valor debe ser mayor a cero"), s("Error en datos"), Dialogs::Icon::Stop);
                return false;
            }
        return true;
    });
    connect(m_grid->rows(), &CursorTableModel::cellEdited, this, [this](int row, const QString& field) {
        // The withdrawal account is looked up only when the screen keeps separate accounts, the
        // same condition that unknownAccountShown passes on at the save.
        if (field == u"ccuentacon" || (field == u"ccuentaret" && m_screen->separateAccounts())) accountLeft(row, field);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // A move within the same row is not a leave, and there is no row to check when no
                // cell was current before.
                if (before.isValid() && now.row() != before.row()) rowLeft(before.row(), before.column());
            });
    // Lets eventFilter see the Down key before the grid moves its current row.
    m_grid->installEventFilter(this);

    m_add = button("cmdAgregaMoneda", "Agregar", this);
    m_modify = button("cmdModiMoneda", "Modificar", this);
    m_delete = button("cmdBorraMoneda", "Borrar", this);
    m_delete->setToolTip(s("Borrar Transacción"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_add, m_modify, m_delete}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &DeskCurrencyPage::pressAdd);
    connect(m_modify, &QPushButton::clicked, this, &DeskCurrencyPage::pressModify);
    connect(m_delete, &QPushButton::clicked, this, &DeskCurrencyPage::pressDelete);
    // m_editing is already false here, so this sets captions, triggers and column locks without
    // emitting editingChanged.
    setEditing(false);
}

bool DeskCurrencyPage::prepare() {
    if (sqlqry(s("SELECT ccodmoneda, cdescmoned FROM comoneda ORDER BY ccodmoneda"), {}, &m_currencies) == 0) return false;
    // The account mask of the chart (getmascara).
    m_mask = db().scalar(s("SELECT cmascaraco FROM coparametr LIMIT 1")).toString().trimmed();
    return true;
}

void DeskCurrencyPage::cargar_moneda() {
    // An open editor is dropped first, so that its text cannot land in the rows loaded next.
    m_grid->revertPendingEdit();
    currency::DeskCurrencyStore store(db());
    const QString desk = m_screen->deskCode();
    if (desk.isEmpty() || !store.load(desk, &m_rows)) {
        // An empty desk code is no error: it just shows an empty grid. Only a failed load is
        // logged, and it ends with the same empty work set.
        if (!desk.isEmpty()) errorlog::recordLast(m_screen->spec().screen);
        m_rows = currency::emptyWorkSet();
    }
    m_grid->refresh();
    refreshButtons();
}

void DeskCurrencyPage::setEditing(bool editing) {
    // Compared before m_editing is overwritten, so the signal goes out only on a real change; it
    // is emitted last, when the buttons and columns already show the new state.
    const bool changed = editing != m_editing;
    m_editing = editing;
    // Every column but the creation date while editing; none outside it (the withdrawal
    // account too, so nothing is typed that no save would keep).
    for (const QString& c : currency::workColumns()) m_grid->rows()->setEditable(c, editing && c != u"dfechacrea");
    m_grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    m_add->setText(editing ? s("Salvar") : s("Agregar"));
    m_add->setToolTip(editing ? s("Salvar Moneda") : s("Agregar Moneda"));
    m_modify->setText(editing ? s("Cancelar") : s("Modificar"));
    m_modify->setToolTip(editing ? s("Cancelar Cambios") : s("Modificar Moneda"));
    refreshButtons();
    if (changed) emit editingChanged(editing);
}

void DeskCurrencyPage::refreshButtons() { m_delete->setEnabled(!m_rows.isEmpty()); }

bool DeskCurrencyPage::allowed(int level, const QString& refusal) {
    return mayUseOption(Dialogs::current(), globals().vpbc_codusuario, m_screen->grp()->prp_codigoingre, level, [&] {
        Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Information);
        logRightDenied(m_screen->spec().screen, level);
    });
}

void DeskCurrencyPage::nueva_moneda() {
    // Puts the open editor's value into its own row before another row is appended and made
    // current.
    m_grid->commitPendingEdit();
    const int r = m_rows.append();
    // A new row does not pass rowRefusal as it stands: it has no currency, and its minimum of 0 is
    // not below its maximum of 0. The user must choose a currency and enter a maximum above zero
    // before moving on with Down or saving.
    for (const char* a : kAmounts) m_rows.replace(r, s(a), Value(Decimal(0)));
    m_rows.replace(r, s("dfechacrea"), Value(globals().vpbdfechahoy));
    m_grid->refresh();
    m_grid->setCurrentRow(r);
    refreshButtons();
}

bool DeskCurrencyPage::validar_linea_moneda(bool showMessages) {
    // The check reads m_rows, so a value still in the editor has to be written there first.
    m_grid->commitPendingEdit();
    const int r = m_grid->currentRow();
    // No current row counts as valid, since there is nothing to refuse.
    if (r < 0 || r >= m_rows.rowCount()) return true;
    const QString refusal = currency::rowRefusal(m_rows, r);
    if (refusal.isEmpty()) return true;
    if (showMessages) Dialogs::current().message(refusal, kSystem, Dialogs::Icon::Information);
    return false;
}

void DeskCurrencyPage::pressAdd() {
    if (!allowed(rights::kInclude, s("Usted no está autorizado para agregar registros"))) return;
    if (!m_screen->validar_estado()) return;
    if (m_screen->deskCode().isEmpty()) return;
    // Set only when empty, so the "M" left by pressModify lasts until the save, where it decides
    // whether the audit entry speaks of new or of changed data.
    if (m_procmoneda.isEmpty()) m_procmoneda = s("I");
    if (!m_editing) {
        nueva_moneda();
        // The checks run from cheap to costly: the current row, then repeated currencies, both in
        // memory, and last the accounts, which query the chart. Whichever fails first shows its
        // message and leaves the page in editing with the typed rows untouched.
        setEditing(true);
    } else if (!validar_linea_moneda(true)) {
        // keeps editing
    } else if (currency::hasDuplicates(m_rows)) {
        Dialogs::current().message(s("Hay registros repetidos"), s("Error"), Dialogs::Icon::Stop);
    } else if (unknownAccountShown()) {
        // keeps editing on the row of the account
    } else if (salvar_moneda()) {
        setEditing(false);
        // Reads the rows back, so the grid shows what was stored, in the order of the currency
        // code.
        cargar_moneda();
    }
    m_grid->setFocus();
}

// True means that the save must stop, either because an account is missing from the chart or
// because the chart could not be read.
bool DeskCurrencyPage::unknownAccountShown() {
    currency::UnknownAccount unknown;
    if (!currency::findUnknownAccount(db(), m_rows, m_screen->separateAccounts(), &unknown)) {
        errorlog::recordLast(m_screen->spec().screen);
        Dialogs::current().message(sqlErrorMessage(db()), kSystem, Dialogs::Icon::Stop);
        return true;
    }
    // The search reports a missing account through its row; a negative row means that every
    // account was found.
    if (unknown.row < 0) return false;
    Dialogs::current().message(s("La cuenta contable %1 no existe en el catálogo").arg(unknown.account), kSystem,
                               Dialogs::Icon::Information);
    m_grid->setCurrentIndex(m_grid->rows()->index(unknown.row, m_grid->rows()->columnOf(unknown.field)));
    return true;
}

bool DeskCurrencyPage::salvar_moneda() {
    m_grid->commitPendingEdit();
    currency::DeskCurrencyStore store(db());
    const QString desk = m_screen->deskCode();
    const bool saved = store.save(desk, m_rows, m_procmoneda, m_screen->spec().screen,
                                  [desk](Connection& c) { return cafpdefcaj::occupationRefusal(c, desk); });
    if (!saved) {
        errorlog::recordLast(m_screen->spec().screen);
        Dialogs::current().message(store.error(), kSystem, Dialogs::Icon::Stop);
        return false;
    }
    // Cleared only after a successful save, so a retry after a failure is still recorded as the
    // same kind of operation.
    m_procmoneda.clear();
    return true;
}

void DeskCurrencyPage::pressModify() {
    if (!allowed(rights::kModify, s("Usted no está autorizado para modificar registros"))) return;
    if (!m_editing && m_rows.isEmpty()) {
        Dialogs::current().message(s("No existen datos para modificar"), kSystem, Dialogs::Icon::Information);
        return;
    }
    if (!m_screen->validar_estado()) return;
    m_procmoneda = s("M");
    if (m_screen->deskCode().isEmpty()) return;
    // Cancel and modify alike start from the stored rows.
    m_grid->revertPendingEdit();
    // Worked out before the reload and applied after it. From viewing, this reloads and then
    // unlocks the cells; from editing, it reloads, which discards the typed changes, and then
    // locks them.
    const bool editing = !m_editing;
    cargar_moneda();
    setEditing(editing);
}

void DeskCurrencyPage::pressDelete() {
    if (!m_editing && m_rows.isEmpty()) {
        Dialogs::current().message(s("No existen datos para borrar"), kSystem, Dialogs::Icon::Information);
        return;
    }
    if (!m_screen->validar_estado()) return;
    if (!allowed(rights::kDelete, s("Usted no está autorizado para borrar registros"))) return;
    const QString desk = m_screen->deskCode();
    const int r = m_grid->currentRow();
    if (desk.isEmpty() || r < 0 || r >= m_rows.rowCount()) return;
    m_grid->commitPendingEdit();
    const QString code = m_rows.value(r, s("ccodmoneda")).toString().trimmed();
    currency::DeskCurrencyStore store(db());
    // Three-way result: negative for a failed query, positive for a balance that blocks the
    // delete, zero to go on.
    const int balance = store.hasBalance(desk, code);
    if (balance < 0) {
        errorlog::recordLast(m_screen->spec().screen);
        Dialogs::current().message(store.error(), s("mensaje del sistema"), Dialogs::Icon::Stop);
        return;
    }
    if (balance > 0) {
        Dialogs::current().message(s("La moneda no se puede eliminar ya que posee saldo"), kSystem, Dialogs::Icon::Information);
        return;
    }
    // The stored row of the desk and currency goes at once, whatever was typed in it.
    bool deleted = false;
    // A row without a currency has nothing stored under it, so it is only taken out of the work
    // set below. A currency added but not yet saved does reach the store, which then finds no row
    // and still succeeds.
    if (!code.isEmpty() && !store.remove(desk, code, m_screen->spec().screen, &deleted)) {
        errorlog::recordLast(m_screen->spec().screen);
        Dialogs::current().message(store.error(), kSystem, Dialogs::Icon::Stop);
        return;
    }
    m_rows.remove(r);
    m_grid->refresh();
    refreshButtons();
    m_grid->setFocus();
    if (m_rows.isEmpty()) {
        // pressAdd saves while m_editing is set, so the flag is cleared first to reach the branch
        // that appends a row. Deleting the last currency thus leads on to a blank one, if
        // pressAdd's own checks allow it.
        m_editing = false;
        pressAdd();
    }
}

void DeskCurrencyPage::rowLeft(int from, int column) {
    if (!m_editing || m_returning || from < 0 || from >= m_rows.rowCount()) return;
    if (currency::rowRefusal(m_rows, from).isEmpty()) return;
    // Back to the row that failed, in the same column.
    QTimer::singleShot(0, this, [this, from, column] {
        // Going back also leaves a row, and that one may be incomplete as well. If rows 1 and 2
        // both fail, returning from 2 to 1 would without this flag schedule a return to 2, and so
        // on without end.
        m_returning = true;
        m_grid->setCurrentIndex(m_grid->rows()->index(from, column));
        m_returning = false;
    });
}

bool DeskCurrencyPage::eventFilter(QObject* watched, QEvent* event) {
    // Down is handled only while no cell editor is open; otherwise it goes on to the usual
    // handling.
    if (watched == m_grid && m_editing && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && !m_grid->openEditor()) {
        // Returning true swallows the key, so the current row stays where it is when the check
        // fails.
        if (!validar_linea_moneda(true)) return true;
        // Down from the last row appends a new one.
        if (m_grid->currentRow() == m_rows.rowCount() - 1) {
            const int column = m_grid->currentIndex().column();
            nueva_moneda();
            // nueva_moneda picks the new row; this puts the cursor back in the column where Down
            // was pressed.
            m_grid->setCurrentIndex(m_grid->rows()->index(m_rows.rowCount() - 1, column));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DeskCurrencyPage::accountLeft(int row, const QString& field) {
    if (!m_editing) return;
    const QString account = m_rows.value(row, field).toString().trimmed();
    Cursor found;
    const int r = sqlqry(s("SELECT ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"), {account}, &found);
    if (r == 1 && !found.isEmpty()) return;
    if (!Dialogs::current().question(s("La cuenta contable no existe en el catálogo\n\n¿desea buscar la cuenta?"), kSystem,
                                     Dialogs::YesNo, Dialogs::Yes))
        return;
    BusquedaSpec b;
    b.prp_nombtabla = s("cocatalogo INNER JOIN comoneda ON comoneda.ccodmoneda = cocatalogo.ccodmoneda");
    b.prp_tiposbusq = s("cocatalogo.ccuentacon,cdescripci,cdescmoned,crangocont,cocatalogo.ccodmoneda");
    b.prp_encabezados = s("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable,Cód. Moneda");
    b.prp_anchos = s("120,250,100,100,100");
    b.prp_columnas = 5;
    b.prp_campollave = s("ccuentacon");
    b.prp_titbusqueda = s("Buscar Cuentas Contables");
    b.prp_filtrardatos = s("cocatalogo.cauxiliarc = ?");
    b.prp_filtrarparams = {s("S")};
    const auto key = BUSQUEDAS::pick(this, b);
    if (!key) return;
    m_rows.replace(row, field, Value(key->toString().trimmed()));
    // The account's currency fills the row only when none was chosen, so a currency the user
    // picked is not replaced.
    if (m_rows.value(row, s("ccodmoneda")).toString().trimmed().isEmpty()) {
        const Value currency = db().scalar(s("SELECT ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"), {key->toString()});
        m_rows.replace(row, s("ccodmoneda"), Value(currency.toString().trimmed()));
    }
    // The values went straight into m_rows, past the grid's model, so the row has to be redrawn.
    m_grid->rows()->refreshRow(row);
}

}  // namespace cashdesk
