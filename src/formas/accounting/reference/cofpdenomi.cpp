/*
 * Lets the user browse currencies and edit the list of denominations that belongs to the one
 * shown. The maintenance group moves through comoneda; met_actuobjssql() copies the current row
 * into three read-only boxes and loads that currency's list into the session cursor behind the
 * grid. Editing changes that cursor only, until saveList() stores the whole list or cancelEdit()
 * reloads it. The flag m_editing ties it together: it decides what the two main buttons do,
 * whether cells can be edited and whether the group is visible. It is changed through
 * setEditandoDenominacion(), which needs the grid's source and columns that load() sets.
 */
#include "cofpdenomi.h"
#include "services/SqlErrors.h"

#include "DenominationDelegate.h"
#include "DenominationGrid.h"
#include "DenominationStore.h"

#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kList = QStringLiteral("cur_denominacion");
const QString kDescription = QStringLiteral("cdenominac");
const QString kValue = QStringLiteral("ncifradeno");
// Read from the comoneda row as the currency's code and written into each new list row as its
// owner.
const QString kCurrency = QStringLiteral("ccodmoneda");
const QString kCellTitle = QStringLiteral("Mensaje del sistema");

QPushButton* makeButton(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // An auto-default button in a dialog can be pressed by Enter, which here has its own meaning
    // while the list is edited.
    b->setAutoDefault(false);
    return b;
}

txttexcarc* makeShownBox(const QString& name, QWidget* parent) {
    auto* b = new txttexcarc(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    // With no focus policy the boxes are skipped by Tab and by clicks, so their contents come from
    // the code alone. currency() relies on this, as it reads the key from one of them.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

cofpdenomi::cofpdenomi(QWidget* parent) : frmsimplenor(parent) {
    setObjectName(QStringLiteral("cofpdenomi"));
    buildControls();
    cmgmantenimie1->setCallbacks(this);
    // The list is edited in place while the group browses: Enter saves the list and Esc
    // cancels its editing.
    cmgmantenimie1->setKeyActions({[this] { return m_editing; }, [this] { pressFirst(); }, [this] { pressSecond(); }});
}

void cofpdenomi::buildControls() {
    txtccodmoneda = makeShownBox(QStringLiteral("txtccodmoneda"), this);
    txtcdescmoned = makeShownBox(QStringLiteral("txtcdescmoned"), this);
    txtcsigmoneda = makeShownBox(QStringLiteral("txtcsigmoneda"), this);
    txtccodmoneda->setMaxLength(3);
    txtcsigmoneda->setMaxLength(1);

    // The first two buttons get no caption here: setEditandoDenominacion() gives them one for each
    // mode.
    cmdnueva_trans = makeButton(QStringLiteral("cmdnueva_trans"), this);
    cmdmodi_trans = makeButton(QStringLiteral("cmdmodi_trans"), this);
    cmdborra_trans = makeButton(QStringLiteral("cmdborra_trans"), this);
    cmdborra_trans->setText(QStringLiteral("Borrar"));
    cmdborra_trans->setToolTip(QStringLiteral("Borrar nominación "));
    connect(cmdnueva_trans, &QPushButton::clicked, this, [this] { pressFirst(); });
    connect(cmdmodi_trans, &QPushButton::clicked, this, [this] { pressSecond(); });
    connect(cmdborra_trans, &QPushButton::clicked, this, [this] { pressDelete(); });

    grdDenominacion = new DenominationGrid(this);
    grdDenominacion->setObjectName(QStringLiteral("grdDenominacion"));
    grdDenominacion->setTabKeyNavigation(false);   // Tab leaves the grid; arrows move in it
    auto* delegate = new DenominationDelegate(grdDenominacion);
    delegate->setCellCheck([this](const QString& field, const QString& typed) {
        // Text that does not parse as a number becomes zero, which checkCell() refuses while
        // editing. Typing "abc" therefore gives the same message as typing 0.
        return checkCell(field, field == kValue ? Value(Decimal::parse(typed).value_or(Decimal())) : Value(typed));
    });
    grdDenominacion->setItemDelegate(delegate);
    grdDenominacion->horizontalHeader()->setSectionsClickable(true);
    // The model's size hint for a heading gives only its width; the height is the text's.
    grdDenominacion->horizontalHeader()->setMinimumHeight(grdDenominacion->fontMetrics().height() + 8);
    // Section 0 is the description because load() lists kDescription first in setColumns(); a
    // change of column order there must be matched here.
    connect(grdDenominacion->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 0) orderByDescription();
        else orderByValue();
    });
    // Lets eventFilter() see the grid's key presses before the grid handles them.
    grdDenominacion->installEventFilter(this);

    cmgmantenimie1 = new cmgmantenimie(this);
    // The currency row itself is not edited on this screen, so the group keeps only its other
    // buttons. New, modify, save and cancel for the list are handled by the screen's own buttons.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Modify, MaintenanceGroup::Delete, MaintenanceGroup::Cancel,
                  MaintenanceGroup::Save, MaintenanceGroup::Print}) {
        cmgmantenimie1->setButtonVisible(b, false);
        cmgmantenimie1->setButtonEnabled(b, false);
    }

    auto* upper = new QGridLayout;
    upper->addWidget(new lbtetiquet(QStringLiteral("Código"), this), 0, 0);
    upper->addWidget(txtccodmoneda, 0, 1, Qt::AlignLeft);
    upper->addWidget(new lbtetiquet(QStringLiteral("Moneda"), this), 1, 0);
    upper->addWidget(txtcdescmoned, 1, 1);
    upper->addWidget(new lbtetiquet(QStringLiteral("Símbolo de la moneda"), this), 2, 0);
    upper->addWidget(txtcsigmoneda, 2, 1, Qt::AlignLeft);
    txtccodmoneda->setMaximumWidth(60);
    txtcsigmoneda->setMaximumWidth(40);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdnueva_trans);
    buttons->addWidget(cmdmodi_trans);
    buttons->addWidget(cmdborra_trans);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(buttons);
    layout->addWidget(grdDenominacion, 1);
    layout->addWidget(cmgmantenimie1);
    resize(520, 440);

    setTabOrder(cmdnueva_trans, cmdmodi_trans);
    setTabOrder(cmdmodi_trans, cmdborra_trans);
    setTabOrder(cmdborra_trans, grdDenominacion);
    setTabOrder(grdDenominacion, cmgmantenimie1->button(MaintenanceGroup::First));
    // Each pass links a button to the following one, so stopping before Print still places Print
    // last in the chain.
    for (int b = MaintenanceGroup::First; b < MaintenanceGroup::Print; ++b)
        setTabOrder(cmgmantenimie1->button(b), cmgmantenimie1->button(b + 1));
}

bool cofpdenomi::load() {
    Cursor& list = cur_denominacion();
    // The cursor gets its columns before the grid is bound to it, so the grid has fields to show
    // while no currency has been loaded yet.
    list.reset(DenominationStore::columns());
    grdDenominacion->setSource(&list);
    grdDenominacion->setColumns({kDescription, kValue}, {QStringLiteral("Descripción de la denominación"), QStringLiteral("Monto")},
                                {280, 150});
    CursorTableModel* model = grdDenominacion->rows();
    model->setKind(kValue, CursorTableModel::Kind::Amount, 2);
    // The same rule as the delegate's check, applied to the value handed to the model instead of
    // to the typed text.
    model->setEditCheck([this](int, const QString& field, const Value& v) { return checkCell(field, v); });
    setEditandoDenominacion(false);
    return true;
}

void cofpdenomi::unload() {
    // The list is closed with the screen's set: an open cell editor is dropped and the
    // grid lets go of the list first, so hiding the window commits nothing into it.
    grdDenominacion->revertPendingEdit();
    grdDenominacion->setSource(nullptr);
}

Cursor& cofpdenomi::cur_denominacion() { return session().cursor(kList); }

// The code box is the single source of the key for loading, saving and adding rows, so it must be
// filled before any of these run.
QString cofpdenomi::currency() const { return txtccodmoneda->value(); }

// Switches the screen between browsing and editing. It may also be called with the current mode,
// just to bring the buttons up to date after the currency or the number of rows has changed.
void cofpdenomi::setEditandoDenominacion(bool editing) {
    m_editing = editing;
    cmdnueva_trans->setText(editing ? QStringLiteral("Guardar") : QStringLiteral("Nuevo"));
    cmdnueva_trans->setToolTip(editing ? QStringLiteral("Salvar denominacion") : QStringLiteral("Agregar denominación"));
    cmdmodi_trans->setText(editing ? QStringLiteral("Cancelar") : QStringLiteral("Modificar"));
    cmdmodi_trans->setToolTip(editing ? QStringLiteral("Cancelar Cambios") : QStringLiteral("Modificar denominación"));
    // Without a currency shown there is no list to start.
    const bool usable = editing || !currency().isEmpty();
    cmdnueva_trans->setEnabled(usable);
    cmdmodi_trans->setEnabled(usable);
    // Counts the rows at the moment of the call, so code that fills or empties the list first gets
    // the right state.
    cmdborra_trans->setEnabled(!cur_denominacion().isEmpty());
    CursorTableModel* model = grdDenominacion->rows();
    model->setEditable(kDescription, editing);
    model->setEditable(kValue, editing);
    grdDenominacion->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                   | QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
    // Hiding the group takes its browse buttons away, so they cannot replace a list that still has
    // unsaved changes.
    cmgmantenimie1->setVisible(!editing);
}

// ---------------------------------------------------------------------------- the list

bool cofpdenomi::cargar_denominacion() {
    Cursor& list = cur_denominacion();
    const bool ok = DenominationStore::load(db(), currency(), list);
    // Refreshed before the result is looked at, so the grid matches the cursor after a failed load
    // too.
    grdDenominacion->refresh();
    if (!ok) prc_menerrorsql();
    return ok;
}

void cofpdenomi::nuevo_denominacion() {
    // Text still in an open cell editor is written to its row before the list grows and the
    // current row moves.
    grdDenominacion->commitPendingEdit();
    Cursor& list = cur_denominacion();
    // The blank description and zero amount are values that checkCell() refuses, so the user has
    // to replace both.
    list.appendNamed({{kDescription, QString()}, {kValue, Decimal()}, {kCurrency, currency()}});
    grdDenominacion->refresh();
    grdDenominacion->setCurrentRow(list.rowCount() - 1);
}

bool cofpdenomi::salvar_denominacion() {
    grdDenominacion->commitPendingEdit();
    Cursor& list = cur_denominacion();
    list.first();
    const DenominationStore::SaveResult r = DenominationStore::save(db(), currency(), list);
    if (r.ok) return true;
    Dialogs::current().message(sqlErrorMessage(r.error), QStringLiteral("Error ejecutando consulta"), Dialogs::Icon::Information);
    // The statement that failed goes to the clipboard after the message closes, replacing what was
    // there.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(r.statement);
    return false;
}

void cofpdenomi::borrar_denominacion() {
    Cursor& list = cur_denominacion();
    // Dropped rather than committed: the open editor may belong to the row about to be removed,
    // and a commit would also run the cell check on it.
    grdDenominacion->revertPendingEdit();
    const int row = grdDenominacion->currentRow();
    if (row < 0 || row >= list.rowCount()) return;
    list.remove(row);
    // The cursor stays at the same position, or moves to the new last row. Removing row 2 of 5
    // leaves it on 2, min(2, 3); removing row 4 of 5 puts it on 3, min(4, 3).
    list.goTo(std::min(row, list.rowCount() - 1));
    grdDenominacion->refresh();
    grdDenominacion->setFocus();
}

void cofpdenomi::revertir_denominacion() { grdDenominacion->revertPendingEdit(); }

void cofpdenomi::orderByDescription() {
    // Committed first so that the text being typed takes part in the sort and lands in its own
    // row, not in the one that moves into its place.
    grdDenominacion->commitPendingEdit();
    cur_denominacion().sort({kDescription}, true);
    grdDenominacion->refresh();
}

void cofpdenomi::orderByValue() {
    grdDenominacion->commitPendingEdit();
    cur_denominacion().sort({kValue}, false);
    grdDenominacion->refresh();
}

bool cofpdenomi::checkCell(const QString& field, const Value& value) {
    // Outside editing nothing is judged, so no message can appear while the user only browses.
    if (!m_editing) return true;
    if (field == kDescription && text::isBlank(value.toString())) {
        Dialogs::current().message(QStringLiteral("La descripción es incorrecta"), kCellTitle, Dialogs::Icon::Information);
        return false;
    }
    // Zero is refused as well as negative amounts: 0 fails, 0.05 passes.
    if (field == kValue && value.toDecimal() <= Decimal()) {
        Dialogs::current().message(QStringLiteral("El monto de la denominación es incorrecto"), kCellTitle,
                                   Dialogs::Icon::Information);
        return false;
    }
    return true;
}

void cofpdenomi::focusCell(int row, int column) {
    grdDenominacion->setFocus();
    // An empty list gets the focus but no current cell. saveList() depends on this when the last
    // row has been deleted, since it then asks for row 0.
    if (row >= 0 && row < cur_denominacion().rowCount())
        grdDenominacion->setCurrentIndex(grdDenominacion->rows()->index(row, column));
}

// ---------------------------------------------------------------------------- buttons

void cofpdenomi::pressFirst() {
    if (m_editing) {
        saveList();
        return;
    }
    if (currency().isEmpty()) return;
    // The row is added before the mode changes, so the delete button is enabled even when the list
    // was empty.
    nuevo_denominacion();
    setEditandoDenominacion(true);
    focusCell(cur_denominacion().rowCount() - 1, 0);
}

void cofpdenomi::pressSecond() {
    if (m_editing) {
        cancelEdit();
        return;
    }
    if (currency().isEmpty()) return;
    setEditandoDenominacion(true);
    // Editing starts from the rows as stored now, not from those read when the currency was first
    // shown.
    cargar_denominacion();
}

void cofpdenomi::pressDelete() {
    if (cur_denominacion().isEmpty()) return;
    borrar_denominacion();
    // The row is gone from the list only: the deletion is stored by the next save, or
    // undone by a cancel, so the screen edits from here on.
    setEditandoDenominacion(true);
}

bool cofpdenomi::saveList() {
    // Both checks below read the cursor, so the open cell has to reach it first.
    grdDenominacion->commitPendingEdit();
    const Cursor& list = cur_denominacion();
    if (DenominationStore::hasRepeatedValues(list)) {
        Dialogs::current().message(QStringLiteral("Hay registros repetidos"), QStringLiteral("Error"),
                                   Dialogs::Icon::Exclamation);
        grdDenominacion->setFocus();
        return false;
    }
    if (DenominationStore::hasIncompleteRow(list)) {
        Dialogs::current().message(
            QStringLiteral("Debe definir la descripción de la denominación\ny el monto de la denominación"), kCellTitle,
            Dialogs::Icon::Information);
        grdDenominacion->setFocus();
        return false;
    }
    // A failed save keeps editing with the edited list: nothing was stored.
    if (!salvar_denominacion()) return false;
    setEditandoDenominacion(false);
    focusCell(std::max(grdDenominacion->currentRow(), 0), 0);
    return true;
}

void cofpdenomi::cancelEdit() {
    // The open editor is dropped before the reload, so its text cannot end up in a freshly loaded
    // row. The mode changes last, when the delete button can count the reloaded rows.
    revertir_denominacion();
    cargar_denominacion();
    setEditandoDenominacion(false);
}

bool cofpdenomi::eventFilter(QObject* watched, QEvent* event) {
    // Down on the last row while editing adds a row at the end of the list.
    if (watched == grdDenominacion && event->type() == QEvent::KeyPress && m_editing
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && !grdDenominacion->openEditor()
        && grdDenominacion->currentRow() == cur_denominacion().rowCount() - 1) {
        // The new row opens in the column the user was in. An invalid index has column -1, which
        // becomes 0.
        const int column = std::max(grdDenominacion->currentIndex().column(), 0);
        nuevo_denominacion();
        setEditandoDenominacion(true);
        focusCell(cur_denominacion().rowCount() - 1, column);
        // The key is consumed here, otherwise the grid would also act on Down after the new row
        // has become current.
        return true;
    }
    return frmsimplenor::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------- callbacks

void cofpdenomi::met_ejeciniciar() {
    cmgmantenimie1->propnombretabla = QStringLiteral("comoneda");
    // These are the fields met_actuobjssql() reads back from the group's row; dropping one here
    // would leave its box without a source.
    cmgmantenimie1->propcampostabla = {QStringLiteral("ccodmoneda"), QStringLiteral("cdescmoned"),
                                       QStringLiteral("csigmoneda")};
    cmgmantenimie1->prop_ordentabla = {QStringLiteral("comoneda.ccodmoneda")};
    cmgmantenimie1->propdescritabla = QStringLiteral("Moneda");
    cmgmantenimie1->propgenerotabla = QStringLiteral("F");
    cmgmantenimie1->vpbc_filtrdatos = {};
}

void cofpdenomi::met_actuobjssql() {
    const Cursor& r = cmgmantenimie1->row();
    // The code box comes before the load, which takes its currency from it. At end of file the
    // boxes are emptied, and outside editing the empty code disables the first two buttons.
    txtccodmoneda->setValue(r.eof() ? QString() : r.value(kCurrency).toString());
    txtcdescmoned->setValue(r.eof() ? QString() : r.value(QStringLiteral("cdescmoned")).toString());
    txtcsigmoneda->setValue(r.eof() ? QString() : r.value(QStringLiteral("csigmoneda")).toString());
    cargar_denominacion();
    // The mode is kept; the call re-evaluates the buttons for the new currency and its list.
    setEditandoDenominacion(m_editing);
}

void cofpdenomi::onSearch() {
    const BusquedaSpec spec{QStringLiteral("comoneda"), QStringLiteral("ccodmoneda,cdescmoned"),
                            QStringLiteral("Código de la Moneda, Descripción"),
                            QStringLiteral("195,300"), 2, QStringLiteral("ccodmoneda"),
                            QStringLiteral("Buscar Monedas")};
    const std::optional<Value> key = BUSQUEDAS::pick(this, spec);
    // No choice made leaves the currency shown and its list untouched.
    if (!key) return;
    txtccodmoneda->setValue(key->toString());
    cmgmantenimie1->met_actbusqueda({*key});
}
