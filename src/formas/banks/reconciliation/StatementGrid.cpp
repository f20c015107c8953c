/*
 * Shows the month's lines over the cursor m_rows and steers the focus from cell to cell. An editor
 * writes into m_rows when it commits; currentChanged then runs leaveCell on the cell left and
 * enterCell on the cell reached, and goes back if either refuses. setPeriod must have given the
 * year and month before a date cell is left in an editing mode. Moves made by the code itself use
 * moveQuietly, where m_moving holds back both steps, or focusCell, where m_skipLeave holds back
 * the leaving one.
 */
#include "StatementGrid.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/AmountCellEditor.h"
#include "clases/grid/GridColumn.h"
#include "core/Dates.h"
#include "services/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace reconciliation {

namespace {
const QString kRegistration = QStringLiteral("nconseregi");
const QString kChanged = QStringLiteral("modificado");
const QString kSequence = QStringLiteral("nsecuenci");
const QString kAmountMask = QStringLiteral("9999,999,999.99");
const QString kNumberMask = QStringLiteral("99999999999999");
}  // namespace

const QString StatementGrid::kDate = QStringLiteral("dfechamovi");
const QString StatementGrid::kNumber = QStringLiteral("nnumdocume");
const QString StatementGrid::kAmount = QStringLiteral("nmontomovi");
const QString StatementGrid::kDescription = QStringLiteral("cdescripci");
const QString StatementGrid::kType = QStringLiteral("ctipomovim");

// The cell editors: the date and the description as text, the number and the amount
// under their masks, the type as the list of the four types.
class StatementCellDelegate : public QStyledItemDelegate {
public:
    explicit StatementCellDelegate(StatementGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        // Only the current cell opens: a cell whose leave check refused moved the focus
        // back, and the view's move to the next cell must not open that one.
        if (!m_grid->cellEditable(index.row(), field) || index != m_grid->currentIndex()) return nullptr;
        // eventFilter gets no index, so the cell being edited is remembered here.
        m_index = index;
        if (field == StatementGrid::kType) {
            auto* list = new cmbingrsql(parent);
            for (const QString& t : types()) list->addBoundItem(t, t);
            return list;
        }
        if (field == StatementGrid::kNumber || field == StatementGrid::kAmount) {
            auto* box = new txtdetalle(field == StatementGrid::kNumber ? kNumberMask : kAmountMask, parent);
            box->setFrame(false);
            return box;
        }
        auto* box = new txttexcarc(parent);
        box->setFrame(false);
        box->setMaxLength(field == StatementGrid::kDate ? 10 : 120);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        const Value v = m_grid->m_rows.value(index.row(), field);
        if (auto* list = dynamic_cast<cmbingrsql*>(editor)) list->setValue(v.toString().trimmed());
        else if (auto* number = qobject_cast<txtdetalle*>(editor)) number->setValue(v.toDecimal());
        else if (auto* box = qobject_cast<txttexcarc*>(editor))
            box->setValue(field == StatementGrid::kDate ? dates::toDmy(v.toDate()) : v.toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const QString field = m_grid->fieldAt(index.column());
        const int row = index.row();
        Value v;
        if (auto* list = dynamic_cast<cmbingrsql*>(editor)) v = list->value().toString();
        else if (auto* number = qobject_cast<txtdetalle*>(editor))
            v = field == StatementGrid::kNumber ? Value(number->value().toLongLong()) : Value(number->value());
        else if (auto* box = qobject_cast<txttexcarc*>(editor)) {
            if (field == StatementGrid::kDate) {
                const QDate d = dates::fromDmy(box->value().trimmed());
                // Text that is not a date is stored as null, which checkDate takes for an empty
                // cell. The change mark is not set here but in leaveCell, against the value the
                // cell had on focus.
                v = d.isValid() ? Value(d) : Value();
            } else {
                v = box->value();
            }
        }
        m_grid->m_rows.replace(row, field, v);
        m_grid->rows()->refreshRow(row);
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (refuseUnreadableAmount(editor, event)) return true;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (tab && m_grid->isLastCell(m_index) && m_grid->mode() == ScreenMode::Include) {
                auto* w = static_cast<QWidget*>(editor);
                // The value must reach m_rows before pastLastLine checks the cell and adds the
                // line. NoHint keeps the view from opening another cell, and returning true keeps
                // the Tab from the base class, which would move on by itself.
                emit const_cast<StatementCellDelegate*>(this)->commitData(w);
                emit const_cast<StatementCellDelegate*>(this)->closeEditor(w, QAbstractItemDelegate::NoHint);
                m_grid->pastLastLine();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    StatementGrid* m_grid;
    mutable QModelIndex m_index;
};

StatementGrid::StatementGrid(QWidget* parent) : EditingGrid(parent), m_delegate(new StatementCellDelegate(this)) {
    setObjectName(QStringLiteral("grdconcili"));
    // The last three fields get no column: the cursor carries them for fromRow, leaveCell and the
    // sort.
    m_rows.reset({kDate, kNumber, kAmount, kDescription, kType, kRegistration, kChanged, kSequence});
    setItemDelegate(m_delegate);
    setSource(&m_rows);
    using Kind = CursorTableModel::Kind;
    QList<CursorTableModel::Column> columns{gridColumn(kDate, "Fecha Doc.", 90, Kind::Date),
                                            gridColumn(kNumber, "No. Documento", 120, Kind::Integer),
                                            gridColumn(kAmount, "Monto Doc.", 120, Kind::Amount),
                                            gridColumn(kDescription, "Descripción", 300, Kind::Text),
                                            gridColumn(kType, "Doc.", 60, Kind::Text)};
    // To the model every column is editable; cellEditable decides by mode and row when an editor
    // is asked for.
    for (auto& c : columns) c.editable = true;
    rows()->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns.at(i).width);
    horizontalHeader()->setSectionsMovable(false);
    // The description takes the width left.
    horizontalHeader()->setSectionResizeMode(rows()->columnOf(kDescription), QHeaderView::Stretch);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumHeight(200);
    setMode(ScreenMode::Browse);
}

// ---------------------------------------------------------------------------- lines

void StatementGrid::setLines(const Cursor& read) {
    // Committed before the rows are cleared, so the old text cannot land in a row of the new
    // lines.
    commitPendingEdit();
    m_rows.clear();
    m_addedLast = -1;
    m_nextSequence = 0;
    for (int r = 0; r < read.rowCount(); ++r) {
        const int row = m_rows.append();
        // The read's dfechacrea and ctipodocum become the grid's dfechamovi and ctipomovim; the
        // time of day is dropped, since the checks and the search compare plain dates.
        m_rows.replace(row, kDate, Value(read.value(r, QStringLiteral("dfechacrea")).toDateTime().date()));
        m_rows.replace(row, kNumber, read.value(r, QStringLiteral("nnumdocume")).toInt());
        m_rows.replace(row, kAmount, read.value(r, QStringLiteral("nmontomovi")).toDecimal());
        m_rows.replace(row, kDescription, read.value(r, QStringLiteral("cdescripci")).toString());
        m_rows.replace(row, kType, read.value(r, QStringLiteral("ctipodocum")).toString().trimmed());
        m_rows.replace(row, kRegistration, read.value(r, QStringLiteral("nconseregi")).toInt());
        m_rows.replace(row, kChanged, QStringLiteral("N"));
        m_rows.replace(row, kSequence, m_nextSequence++);
    }
    rows()->refresh();
    emit linesChanged();
}

void StatementGrid::clearLines() { setLines(Cursor()); }

StatementLine StatementGrid::fromRow(int row) const {
    StatementLine l;
    l.nconseregi = m_rows.value(row, kRegistration).toInt();
    const Value d = m_rows.value(row, kDate);
    l.date = d.isNull() ? QDate() : d.toDate();
    l.type = m_rows.value(row, kType).toString().trimmed();
    l.number = m_rows.value(row, kNumber).toInt();
    l.amount = m_rows.value(row, kAmount).toDecimal();
    l.description = m_rows.value(row, kDescription).toString();
    l.changed = m_rows.value(row, kChanged).toString() == u"S";
    l.position = int(m_rows.value(row, kSequence).toInt());
    return l;
}

StatementLine StatementGrid::lineAt(int row) const { return fromRow(row); }

std::vector<StatementLine> StatementGrid::lines() const {
    std::vector<StatementLine> out;
    for (int r = 0; r < m_rows.rowCount(); ++r) out.push_back(fromRow(r));
    return out;
}

// Writes back only the three values the proposals and their cells deal with; the amount, the
// description and the marks stay as they are. An invalid date is stored as null, the state
// dateFocused tests for.
void StatementGrid::writeLine(int row, const StatementLine& l) {
    m_rows.replace(row, kDate, l.date.isValid() ? Value(l.date) : Value());
    m_rows.replace(row, kType, l.type);
    m_rows.replace(row, kNumber, l.number);
    rows()->refreshRow(row);
}

int StatementGrid::addLine() {
    const int row = m_rows.append();
    m_rows.replace(row, kDate, Value());
    m_rows.replace(row, kNumber, qint64(0));
    m_rows.replace(row, kAmount, Decimal());
    m_rows.replace(row, kDescription, QString());
    m_rows.replace(row, kType, QString());
    m_rows.replace(row, kRegistration, qint64(0));
    m_rows.replace(row, kChanged, QStringLiteral("N"));
    // Sequences keep rising until the next setLines: after three lines read (0, 1, 2) the new one
    // gets 3, even if one of them was removed. m_addedLast keeps this number and not the row, so
    // sorting does not lose track of the line.
    m_rows.replace(row, kSequence, m_nextSequence);
    m_addedLast = m_nextSequence++;
    rows()->refresh();
    emit linesChanged();
    return row;
}

void StatementGrid::removeLine(int row) {
    if (row < 0 || row >= m_rows.rowCount()) return;
    // Reverted, not committed: the typed text belongs to the row about to go.
    revertPendingEdit();
    m_rows.remove(row);
    rows()->refresh();
    // The line that moved up becomes current, or the new last one: removing row 4 of rows 0 to 4
    // goes to row 3. The column is -1 when no cell was current, hence the max. The move is quiet
    // because the cell left no longer exists to be checked.
    if (m_rows.rowCount() > 0) moveQuietly(std::min(row, m_rows.rowCount() - 1), std::max(currentIndex().column(), 0));
    emit linesChanged();
}

void StatementGrid::setOrder(int order) {
    commitPendingEdit();
    const QString by = order == 1 ? kNumber : order == 2 ? kDate : kSequence;
    // Lines with equal numbers or dates fall back to entry order, so the result does not depend on
    // the order shown before.
    m_rows.sort({by, kSequence});
    rows()->refresh();
    if (m_rows.rowCount() > 0) moveQuietly(0, 0);
    emit linesChanged();
}

bool StatementGrid::addedLast(int row) const {
    return m_addedLast >= 0 && m_rows.value(row, kSequence).toInt() == m_addedLast;
}

// ---------------------------------------------------------------------------- modes and cells

void StatementGrid::setMode(ScreenMode mode) {
    // The open edit ends under the old mode. No leave check is run by this function: a caller that
    // needs the cell checked calls leaveCurrentCell first.
    commitPendingEdit();
    m_mode = mode;
    setEditTriggers(mode == ScreenMode::Browse ? QAbstractItemView::NoEditTriggers
                                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                     QAbstractItemView::AnyKeyPressed);
}

void StatementGrid::setPeriod(int accountYear, int monthShown) {
    m_accountYear = accountYear;
    m_monthShown = monthShown;
}

QString StatementGrid::fieldAt(int column) const {
    const auto cols = rows()->columns();
    return column >= 0 && column < cols.size() ? cols.at(column).field : QString();
}

bool StatementGrid::cellEditable(int row, const QString&) const {
    if (m_mode == ScreenMode::Browse || row < 0 || row >= m_rows.rowCount()) return false;
    // Saved lines refuse the focus while lines are included.
    return !(m_mode == ScreenMode::Include && m_rows.value(row, kRegistration).toInt() != 0);
}

bool StatementGrid::isLastCell(const QModelIndex& index) const {
    return index.isValid() && index.row() == m_rows.rowCount() - 1 && index.column() == rows()->columnCount() - 1;
}

void StatementGrid::moveQuietly(int row, int column) {
    // The old flag is put back rather than cleared, so a quiet move made inside another leaves the
    // outer one quiet.
    const bool was = m_moving;
    m_moving = true;
    setCurrentIndex(rows()->index(row, column));
    m_moving = was;
    // Selecting the cell that is already current brings no currentChanged, so the cursor is placed
    // here as well.
    m_rows.goTo(row);
}

void StatementGrid::focusCell(int row, const QString& field) {
    if (row < 0 || row >= m_rows.rowCount()) return;
    const int column = std::max(rows()->columnOf(field), 0);
    setFocus(Qt::OtherFocusReason);
    // The view reports no change when the cell is already current, so its entry step is run by
    // hand.
    if (currentIndex() == rows()->index(row, column)) {
        if (m_mode != ScreenMode::Browse) enterCell(row, field);
        return;
    }
    // Only the entry step is wanted: pastLastLine has already run the leave check on the old cell.
    m_skipLeave = true;
    setCurrentIndex(rows()->index(row, column));
    m_skipLeave = false;
}

void StatementGrid::refuse(const Refusal& r) { Dialogs::current().message(r.text, r.title, Dialogs::Icon::Information); }

// Runs when the view has already changed its current cell, so a refusal can only move back. The
// base call has to come first: leaveCell reads m_rows and must find the typed value there.
void StatementGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    EditingGrid::currentChanged(current, previous);   // commits the editor of the cell left
    if (current.isValid()) m_rows.goTo(current.row());
    if (m_moving || m_mode == ScreenMode::Browse) return;
    const bool skip = m_skipLeave;
    if (!skip && previous.isValid() && previous != current && !leaveCell(previous.row(), fieldAt(previous.column()))) {
        moveQuietly(previous.row(), previous.column());
        return;
    }
    // The old cell has passed its check by now, yet a refused entry still returns to it. In
    // include mode that happens on a saved line, without a message, and on the type list of a line
    // whose number fails its checks.
    if (current.isValid() && !enterCell(current.row(), fieldAt(current.column()))) {
        if (previous.isValid() && previous.row() < m_rows.rowCount()) moveQuietly(previous.row(), previous.column());
    }
}

bool StatementGrid::leaveCurrentCell() {
    commitPendingEdit();
    const QModelIndex i = currentIndex();
    if (m_mode == ScreenMode::Browse || !i.isValid()) return true;
    return leaveCell(i.row(), fieldAt(i.column()));
}

// Checks the value, then hands it to the proposals, then marks the line. A cell that cannot be
// edited passes unchecked. A refusal leaves m_valueOnFocus alone: when 10 is changed to 0, refused
// and corrected to 12, the comparison is still with 10 and the line is marked.
bool StatementGrid::leaveCell(int row, const QString& field) {
    if (row < 0 || row >= m_rows.rowCount() || !cellEditable(row, field)) return true;
    const std::vector<StatementLine> all = lines();
    const StatementLine& l = all[size_t(row)];
    Refusal r;
    if (field == kDate) r = checkDate(l.date, m_accountYear, m_monthShown);
    else if (field == kNumber) r = checkNumber(all, row);
    else if (field == kType) r = checkDuplicate(all, row);
    if (!r.isEmpty()) {
        refuse(r);
        return false;
    }
    if (field == kDate) m_proposals.dateLeft(l.date);
    else if (field == kNumber) m_proposals.numberLeft(l.number);
    else if (field == kType && !l.type.isEmpty()) m_proposals.typeLeft(l.type);
    // The mark is only ever set here: typing the old value again on a later visit leaves it at S.
    if (Cursor::compare(m_rows.value(row, field), m_valueOnFocus) != 0) m_rows.replace(row, kChanged, QStringLiteral("S"));
    return true;
}

bool StatementGrid::enterCell(int row, const QString& field) {
    if (row < 0 || row >= m_rows.rowCount()) return true;
    // In include mode an uneditable cell belongs to a saved line, and false sends the focus back.
    if (!cellEditable(row, field)) return m_mode != ScreenMode::Include;
    StatementLine l = fromRow(row);
    const bool including = m_mode == ScreenMode::Include;
    if (including && field == kDate) {
        m_proposals.dateFocused(l, addedLast(row));
        writeLine(row, l);
    } else if (including && field == kNumber) {
        m_proposals.numberFocused(l, addedLast(row));
        writeLine(row, l);
    } else if (including && field == kType) {
        const Refusal r = typeFocusRefusal(lines(), row);
        if (!r.isEmpty()) {
            refuse(r);
            return false;
        }
    }
    // Taken after the proposals, so a proposed number left as it stands does not mark the line
    // changed. StatementLine::isUntouched relies on this to recognise a line that holds no more
    // than a proposed date. A refused entry returns earlier and keeps the value of the cell the
    // focus goes back to.
    m_valueOnFocus = m_rows.value(row, field);
    return true;
}

// The check comes before the new line, so a refused cell adds none. Focusing the date then brings
// its proposals, as the new line is the one added last.
void StatementGrid::pastLastLine() {
    if (m_mode != ScreenMode::Include) return;
    if (!leaveCurrentCell()) return;
    const int row = addLine();
    focusCell(row, kDate);
}

// ---------------------------------------------------------------------------- keys

bool StatementGrid::event(QEvent* e) {
    // Tab reaches focusNextPrevChild before keyPressEvent: the last cell needs it first.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // With an editor open the key belongs to it, and the delegate's eventFilter does the same
        // work after committing.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier) && m_mode == ScreenMode::Include &&
            isLastCell(currentIndex()) && !openEditor()) {
            pastLastLine();
            return true;
        }
    }
    return EditingGrid::event(e);
}

void StatementGrid::keyPressEvent(QKeyEvent* e) {
    // In an empty grid the current row is -1 and so is the count less one: Down then adds the
    // first line, because leaveCurrentCell lets an invalid cell pass. Tab does not, as isLastCell
    // wants a valid index.
    if (e->key() == Qt::Key_Down && m_mode == ScreenMode::Include && currentIndex().row() == m_rows.rowCount() - 1) {
        pastLastLine();
        return;
    }
    EditingGrid::keyPressEvent(e);
}

}  // namespace reconciliation
