/*
 * Shows a document's lines as an editable table and turns typing, keys and the right button into
 * calls on BankDocumentLines, which holds the rules. The delegate opens a cell's editor and passes
 * its value to the grid, which writes it to the line and redraws the row. The look-up,
 * distribution and totals wait until the cell is left, in leaveCell. m_leaving keeps those steps
 * from starting again while code moves the current cell, and m_typedAmount tells leaveCell that an
 * amount was typed. An open editor has to be committed before the leave steps, since they work on
 * the stored line.
 */
#include "BankLinesGrid.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/AmountCellEditor.h"
#include "clases/grid/GridColumn.h"
#include "db/Cursor.h"
#include "services/AccountCode.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

const QString kAccount = QStringLiteral("ccuentacon");
const QString kDescription = QStringLiteral("cdescripci");
const QString kDebit = QStringLiteral("nmontodebe");
const QString kCredit = QStringLiteral("nmontohabe");
const QString kReference = QStringLiteral("crefemostr");
const QString kDetail = QStringLiteral("cdetalleli");
const QString kRate = QStringLiteral("ntipocambi");
const QString kCentre = QStringLiteral("ccodcentro");
const QString kAmountMask = QStringLiteral("999,999,999,999.99");

const QString kAccountTip =
    QStringLiteral("La Tecla ' Enter ' Busca una Cta. en el Catálogo y Las Teclas ' Ctrl + Delete '  Borra la Línea");
const QString kDetailTip = QStringLiteral("La Tecla ' Enter ' Inserta una Línea Nueva");

bool isAmount(const QString& field) { return field == kDebit || field == kCredit; }

}  // namespace

// The cell editors: the account under the chart's mask, the amounts under the amount
// mask, the reference (25) and the detail (120) as text, the cost centre as the list of
// offered centres. Keys typed in an open editor reach the grid's keys first.
class BankLinesDelegate : public QStyledItemDelegate {
public:
    explicit BankLinesDelegate(BankLinesGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        // A null editor makes the view leave the cell closed, so cellEditable has the last word
        // per line even where the model marks the whole column editable.
        if (!m_grid->cellEditable(index.row(), field)) return nullptr;
        const banklines::BankDocumentLines& lines = m_grid->m_lines;
        if (field == kCentre) {
            // The offered centres, code and description in a drop-down of 50 and 200.
            auto* list = new cmbingrsql(parent);
            list->setRowSource(lines.centres(), {kCentre, QStringLiteral("cdescentro")}, kCentre);
            list->setColumnWidths({50, 200});
            return list;
        }
        if (isAmount(field)) {
            auto* box = new txtdetalle(kAmountMask, parent);
            box->setFrame(false);
            const int row = index.row();
            // textEdited follows the user's typing and not text set by code, so filling the editor
            // with the stored amount leaves the other side alone. The row and field are copied,
            // which ties the slot to the cell the editor was opened for.
            connect(box, &QLineEdit::textEdited, m_grid, [this, row, field] { m_grid->clearOtherSide(row, field); });
            return box;
        }
        auto* box = new txttexcarc(parent);
        box->setFrame(false);
        if (field == kAccount) box->setEntryMask(lines.settings().mask);
        else box->setMaxLength(field == kReference ? 25 : 120);
        // Detail text is announced while it is being typed; the line itself receives it in
        // setModelData.
        if (field == kDetail) connect(box, &QLineEdit::textEdited, m_grid, &BankLinesGrid::detailTyped);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        // The reference is typed as stored, without the cheque number shown beside it.
        const Value v = m_grid->m_lines.lines().value(index.row(), field == kReference ? QStringLiteral("cdocurefer") : field);
        if (auto* list = dynamic_cast<cmbingrsql*>(editor)) list->setValue(v.toString().trimmed());
        else if (auto* amount = qobject_cast<txtdetalle*>(editor)) amount->setValue(v.toDecimal());
        else if (auto* box = qobject_cast<txttexcarc*>(editor))
            box->setValue(field == kAccount ? masked(v.toString()) : v.toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        const int row = index.row();
        if (auto* list = dynamic_cast<cmbingrsql*>(editor)) m_grid->textTyped(row, field, list->value().toString());
        // An amount counts only when it was typed: passing through the cell must not
        // clear the other side of the line.
        else if (auto* amount = qobject_cast<txtdetalle*>(editor)) {
            // Example: a line with 500.00 in the debit is crossed with the editor open on its
            // credit, which shows 0. Writing that untouched 0 back through amountTyped would set
            // the debit to 0 and lose the 500.00.
            if (amount->isModified()) m_grid->amountTyped(row, field, amount->value());
        } else if (auto* box = qobject_cast<txttexcarc*>(editor)) {
            if (field == kAccount) m_grid->accountTyped(row, box->value());
            else m_grid->textTyped(row, field, box->value());
        }
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const QString field = m_grid->fieldAt(index.column());
        if (event->type() == QEvent::ToolTip && m_grid->isLocal() && (field == kAccount || field == kDetail)) {
            QToolTip::showText(event->globalPos(), field == kAccount ? kAccountTip : kDetailTip, view);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option from the model, text included, so the masked account has
        // to be set after it or it would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        // The account is held without the mask's separators and shown with them.
        if (m_grid->fieldAt(index.column()) == kAccount)
            option->text = masked(m_grid->m_lines.lines().value(index.row(), kAccount).toString());
    }

    bool eventFilter(QObject* editor, QEvent* event) override {
        // The amount check comes before the grid's keys, so a key it refuses cannot add a line or
        // move the cell. Returning true ends the key here: neither the editor nor the default
        // delegate handling acts on it again.
        if (refuseUnreadableAmount(editor, event)) return true;
        if (event->type() == QEvent::KeyPress && m_grid->handleKey(static_cast<QKeyEvent*>(event))) return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    QString masked(const QString& account) const {
        // Separators are stripped before the mask is applied, so an account held with or without
        // them shows the same. An empty account gives empty text without going through the mask.
        const QString bare = accountcode::unmasked(account.trimmed());
        return bare.isEmpty() ? QString() : accountcode::masked(bare, m_grid->m_lines.settings().mask);
    }

    BankLinesGrid* m_grid;
};

// Local and foreign grids share this class; the flag picks the object name, the heading of the
// reference and whether the rate column exists. Column numbers therefore vary: the debit is column
// 2, or 3 with the centre first, and the detail is 5 in a local grid but 6 in a foreign one when
// the centre is last. Code should go through fieldAt and columnOf instead of fixed numbers.
BankLinesGrid::BankLinesGrid(banklines::BankDocumentLines& lines, bool local, QWidget* parent)
    : EditingGrid(parent), m_lines(lines), m_local(local), m_delegate(new BankLinesDelegate(this)) {
    setObjectName(local ? QStringLiteral("GrdDetMovi") : QStringLiteral("GrdDetMove"));
    // The view does not take ownership of a delegate set this way; it is freed with the grid
    // because the grid is its parent.
    setItemDelegate(m_delegate);
    setSource(&lines.lines());
    using Kind = CursorTableModel::Kind;
    QList<CursorTableModel::Column> columns{gridColumn(kAccount, "Cuenta Contable", 120), gridColumn(kDescription, "Descripción", 220),
                                            gridColumn(kDebit, "Debe", 110, Kind::Amount), gridColumn(kCredit, "Haber", 110, Kind::Amount)};
    if (!local) columns << gridColumn(kRate, "T.C.", 70, Kind::Amount);
    columns << gridColumn(kReference, local ? "N° Doc." : "N ° Doc.", 90) << gridColumn(kDetail, "Detalle", 220);
    const CursorTableModel::Column centre = gridColumn(kCentre, "Centro de Costo", 100);
    // The setting is read once, here, so changing it on the lines later does not move the column
    // of a grid already built.
    if (lines.settings().centreFirst) columns.prepend(centre);
    else columns.append(centre);
    rows()->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns.at(i).width);
    // The description and the rate are left out because they come from the account. Which of these
    // fields opens on a given line is still decided by cellEditable.
    for (const QString& f : {kAccount, kDebit, kCredit, kReference, kDetail, kCentre}) rows()->setEditable(f, true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The current line black on white, every other line white on teal.
    setStyleSheet(QStringLiteral("QTableView { background-color: #008080; color: #ffffff; }"
                                 " QTableView::item:selected { background-color: #ffffff; color: #000000; }"));
    setMinimumHeight(150);
    // The grid starts read-only; its owner has to call setEditable(true) before keys, the right
    // button or leaving a cell do anything.
    setEditable(false);
}

void BankLinesGrid::setEditable(bool editable) {
    // Committing before the flag and triggers change lets text still in an editor reach its line.
    commitPendingEdit();
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

QString BankLinesGrid::fieldAt(int column) const {
    const auto cols = rows()->columns();
    return column >= 0 && column < cols.size() ? cols.at(column).field : QString();
}

int BankLinesGrid::columnOf(const QString& field) const { return rows()->columnOf(field); }

// Takes the line into account as well as the column. In a foreign grid row 0 still accepts
// reference, detail and cost centre, while row 1 also accepts account and amounts.
bool BankLinesGrid::cellEditable(int row, const QString& field) const {
    if (!m_editable || row < 0 || row >= m_lines.count()) return false;
    if (field == kDescription || field == kRate) return false;
    // The foreign grid's bank line (a request's in both grids) keeps its account and amounts.
    if ((!m_local || m_lines.settings().paymentRequest) && row == 0 && (field == kAccount || isAmount(field))) return false;
    return field == kAccount || isAmount(field) || field == kReference || field == kDetail || field == kCentre;
}

// A negative row means "stay where the cursor is", and failing that the last line: with three
// lines and no current record, row 2 is chosen. With no lines nothing is selected, but
// linesChanged still goes out. An empty field keeps the current column, or column 0 when no cell
// is current.
void BankLinesGrid::reload(int row, const QString& field) {
    rows()->refresh();
    if (row < 0) row = m_lines.lines().currentRow();
    if (row < 0) row = m_lines.count() - 1;
    if (row >= 0) setCurrentCell(row, field.isEmpty() ? fieldAt(std::max(currentIndex().column(), 0)) : field);
    emit linesChanged();
}

void BankLinesGrid::setCurrentCell(int row, const QString& field) {
    if (row < 0 || row >= m_lines.count()) return;
    const int column = std::max(columnOf(field), 0);
    // Moving by code is no leaving: the leave steps ran already.
    const bool was = m_leaving;
    m_leaving = true;
    setCurrentIndex(rows()->index(row, column));
    m_leaving = was;
    // The cursor's record is kept on the same line as the table, because reload and addLine read
    // it back to find the line to return to.
    m_lines.lines().goTo(row);
    emit currentLineChanged();
}

void BankLinesGrid::focusLine(int row) {
    // Where centres are offered, the centre comes before the account: picking one empties the
    // account, so the opposite order would lose an account already entered.
    const bool centre = m_local && m_lines.hasCentres();
    setCurrentCell(row, centre ? kCentre : kAccount);
    setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------- typing

void BankLinesGrid::amountTyped(int row, const QString& field, const Decimal& value) {
    m_lines.amountTyped(row, field == kDebit ? banklines::Side::Debit : banklines::Side::Credit, value);
    // Lets leaveCell tell a typed amount from a cell merely crossed; it is cleared there or after
    // the foreign-currency dialog in cellMenu.
    m_typedAmount = true;
    rows()->refreshRow(row);
}

void BankLinesGrid::clearOtherSide(int row, const QString& field) {
    // While the cell is typed only the other side changes; the typed amount is written
    // when the editor closes (a refresh now would reset the editor's text).
    if (row >= 0 && row < m_lines.count()) m_lines.lines().replace(row, field == kDebit ? kCredit : kDebit, Decimal());
    m_typedAmount = true;
    viewport()->update();
}

void BankLinesGrid::accountTyped(int row, const QString& account) {
    // Only stores the account. Its description, rate and distribution follow in accountLeft when
    // the cell is left.
    m_lines.setAccount(row, account);
    rows()->refreshRow(row);
}

void BankLinesGrid::textTyped(int row, const QString& field, const QString& text) {
    if (field == kReference) m_lines.setReference(row, text);
    else if (field == kDetail) m_lines.setDetail(row, text);
    else if (field == kCentre) m_lines.setCentre(row, text);
    rows()->refreshRow(row);
    // The detail belongs to what is shown of the current line, so listeners are told although the
    // row has not changed.
    if (field == kDetail) emit currentLineChanged();
}

// ---------------------------------------------------------------------------- leaving a cell

void BankLinesGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    EditingGrid::currentChanged(current, previous);
    // The bank line's detail follows its account only while the user stays on that line.
    m_toDetail = current.row() == previous.row();
    // The leave steps belong to the previous cell, and are skipped when setCurrentCell made the
    // move or the grid is read-only. m_toDetail must be set before this call, which reads it, and
    // goes back to true for callers that reach leaveCell directly.
    if (previous.isValid() && !m_leaving && m_editable) leaveCell(previous.row(), fieldAt(previous.column()));
    m_toDetail = true;
    if (current.isValid()) m_lines.lines().goTo(current.row());
    if (current.row() != previous.row()) emit currentLineChanged();
}

// Runs the leave steps without moving the current cell, for when the user's last entry must count
// although no other cell was chosen.
void BankLinesGrid::leaveCurrentCell() {
    commitPendingEdit();
    const QModelIndex i = currentIndex();
    if (i.isValid() && m_editable) leaveCell(i.row(), fieldAt(i.column()));
}

void BankLinesGrid::leaveCell(int row, const QString& field) {
    // The guard stops re-entry: accountLeft, amountLeft and the foreign-currency step can open
    // dialogs, and moves made meanwhile must not start a second round of validation.
    if (m_leaving || row < 0 || row >= m_lines.count()) return;
    m_leaving = true;
    if (field == kAccount) {
        m_lines.accountLeft(row);
        rows()->refreshRow(row);
        // After the bank line's account the user is taken to its detail. Clicking from row 0 to
        // row 2 has set m_toDetail to false, so the user is not pulled back to row 0.
        if (row == 0 && m_toDetail && !m_lines.settings().client0475 && m_editable) {
            m_leaving = false;
            setCurrentCell(0, kDetail);
            m_leaving = true;
        }
    } else if (isAmount(field)) {
        auto side = field == kDebit ? banklines::Side::Debit : banklines::Side::Credit;
        const bool typed = m_typedAmount;
        // The flag is consumed before any dialog opens, so one typed amount asks for the
        // foreign-currency amount once and later passes through the cell do not ask again.
        m_typedAmount = false;
        if (typed && m_lines.needsForeignAmount(row)) {
            // The dialog may answer the other side: an amount typed in the debit can end in the
            // credit. The current cell and amountLeft must then use the answered side, not the one
            // typed.
            side = m_lines.foreignAmount(row, side);
            rows()->refreshRow(row);
            m_leaving = false;
            setCurrentCell(row, side == banklines::Side::Debit ? kDebit : kCredit);
            m_leaving = true;
        }
        m_lines.amountLeft(row, side);
        rows()->refreshRow(row);
    }
    m_leaving = false;
    // Sent after m_leaving is released, so a listener that moves the cell or leaves it again is
    // not ignored.
    emit linesChanged();
}

// ---------------------------------------------------------------------------- keys

bool BankLinesGrid::event(QEvent* e) {
    // Tab reaches focusNextPrevChild before keyPressEvent: the account cell needs it first.
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return EditingGrid::event(e);
}

// Called from event() for the grid and from the delegate's filter for an open editor, so a key
// acts alike in both. True means the key is used up; false lets the normal handling go on.
bool BankLinesGrid::handleKey(QKeyEvent* key) {
    if (!m_editable) return false;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return false;
    const QString field = fieldAt(cur.column());
    const int row = cur.row();
    const int k = key->key();
    // The keypad flag is dropped so that keypad Enter, Insert and Delete count like the main keys.
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Shift+Tab is excluded and keeps moving backwards without a look-up.
    const bool tab = k == Qt::Key_Tab && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool insert = k == Qt::Key_Insert && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool remove = k == Qt::Key_Delete && ctrl;

    // On the local grid's first line Tab is not among the keys swallowed, so it moves on as usual
    // and the account is validated by currentChanged.
    if (field == kAccount) {
        // The local grid's bank line takes none of the account cell's keys.
        if (m_local && row == 0) return enter || insert || remove;
        if (insert) {
            // The commit comes first because adding a line checks the existing ones, which must
            // already hold the account being typed.
            commitPendingEdit();
            addLine(false);
            return true;
        }
        if (remove) {
            commitPendingEdit();
            removeLine(row);
            return true;
        }
        // In the foreign grid Tab does no look-up here; it moves on and the leave steps handle the
        // account.
        const bool lookUp = m_local ? (enter || tab) : (enter && !ctrl);
        if (lookUp) {
            commitPendingEdit();
            if (m_lines.lookUpLine(row)) {
                rows()->refreshRow(row);
                setCurrentCell(row, kDebit);   // leaves the account cell: its validation runs
                // The move above is made by code and so skips the leave steps; this explicit call
                // is what runs accountLeft. On row 0 it may move the cell on to the detail.
                leaveCell(row, kAccount);
            } else {
                rows()->refreshRow(row);
                searchAccount(row);
            }
            return true;
        }
        // Ctrl+Enter is used up without effect, so it does not reach the editor or the table as an
        // ordinary Enter.
        if (!m_local && enter && ctrl) return true;
        return false;
    }
    if (field == kDetail && enter) {
        commitPendingEdit();
        // With three lines, Enter in the detail adds a fourth from row 2; on rows 0 and 1 it just
        // commits the text.
        if (row == m_lines.count() - 1) addLine(true);
        return true;
    }
    return false;
}

void BankLinesGrid::addLine(bool fromDetail) {
    const int row = m_lines.addLine();
    if (row < 0) {
        // The check refused and nothing was added: the table is redrawn on the cursor's line so
        // the user can correct it.
        reload(m_lines.lines().currentRow());
        return;
    }
    if (fromDetail) m_lines.recomputeTotals();
    rows()->refresh();
    focusLine(row);
    emit linesChanged();
}

void BankLinesGrid::removeLine(int row) {
    m_lines.removeLine(row);
    rows()->refresh();
    // The last remaining line gets the focus, not the neighbour of the one removed. With no lines
    // left there is nothing to focus.
    if (m_lines.count() > 0) focusLine(m_lines.count() - 1);
    emit linesChanged();
}

// ---------------------------------------------------------------------------- right button, search

void BankLinesGrid::contextMenuEvent(QContextMenuEvent* event) {
    // indexAt expects viewport coordinates, so the global position is mapped instead of using the
    // event's own, which may be relative to another widget.
    const QModelIndex i = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!i.isValid()) return;
    cellMenu(i.row(), fieldAt(i.column()));
}

// The right button shows no menu: on an account it opens the search, on an amount the
// foreign-currency dialog where the line needs it. Other cells just have their open edit
// committed.
void BankLinesGrid::cellMenu(int row, const QString& field) {
    if (!m_editable || row < 0 || row >= m_lines.count()) return;
    commitPendingEdit();
    if (field == kAccount) {
        if (m_local && row == 0 && !m_lines.settings().client0475) return;
        if (!m_local && row == 0) return;   // the bank line's account is not typed here
        setCurrentCell(row, kAccount);
        searchAccount(row);
    } else if (isAmount(field) && m_lines.needsForeignAmount(row)) {
        const auto side = m_lines.foreignAmount(row, field == kDebit ? banklines::Side::Debit : banklines::Side::Credit);
        // Clears the flag that a commit just above may have set; otherwise leaving the cell would
        // open the same dialog again. As setCurrentCell skips the leave steps, amountLeft is
        // called directly.
        m_typedAmount = false;
        rows()->refreshRow(row);
        setCurrentCell(row, side == banklines::Side::Debit ? kDebit : kCredit);
        m_lines.amountLeft(row, side);
        rows()->refreshRow(row);
        emit linesChanged();
    }
}

bool BankLinesGrid::searchAccount(int row) {
    // Without a search function there is nothing to open and the line stays as it is.
    if (!m_search) return false;
    const std::optional<QString> chosen = m_search(row);
    const bool ok = chosen && m_lines.chooseAccount(row, *chosen);
    rows()->refreshRow(row);
    // The account cell stays current whether or not an account was chosen, so the leave steps for
    // it run when the user moves on.
    setCurrentCell(row, kAccount);
    setFocus(Qt::OtherFocusReason);
    return ok;
}
