/*
 * Turns a GridSpec into a working table over a cursor owned elsewhere. The constructor copies the
 * column descriptions into a table model, which reads the cursor, and installs a delegate that
 * opens an amount box in the editable amount cells. An editable first column without an amount
 * picture switches the grid to a check-box model, whose ticks are written to the cursor here.
 * Typed amounts and ticks both end in the cellEdited signal. Whoever refills the cursor must call
 * refresh afterwards, and the cursor has to outlive the view because just its pointer is kept.
 */
#include "LiquidationGridView.h"

#include "clases/controls/txtdetalle.h"
#include "clases/grid/AmountCellEditor.h"
#include "clases/grid/MarkColumnModel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace members::liquidation {

namespace {

// The editor of an editable amount cell: the amount box under the column's mask.
class AmountDelegate : public QStyledItemDelegate {
public:
    // Holds a reference to the spec, not a copy, so it must be given the view's own member; the
    // constructor parameter there has already been moved from.
    AmountDelegate(const GridSpec& spec, QObject* parent) : QStyledItemDelegate(parent), m_spec(spec) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridField* f = fieldAt(index.column());
        // Columns outside the spec, read-only ones and non-amount pictures fall back to Qt's
        // standard editor; the box is for editable amounts alone.
        if (!f || !f->editable || !isAmountPicture(f->picture)) return QStyledItemDelegate::createEditor(parent, option, index);
        // An empty input mask falls back to the display picture, so an editable amount column
        // needs to state just one of them.
        auto* box = new txtdetalle(QString::fromLatin1(*f->inputMask ? f->inputMask : f->picture), parent);
        box->setObjectName(QStringLiteral("celda_") + QString::fromLatin1(f->field));
        box->setFrame(false);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<txtdetalle*>(editor)) box->setValue(Decimal::fromString(index.data(Qt::EditRole).toString()));
        else QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The value goes back as text with two decimals, so 1500 reaches the model as "1500.00".
        if (auto* box = qobject_cast<txtdetalle*>(editor)) model->setData(index, box->value().toString(2), Qt::EditRole);
        else QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        // Has to run before the base filter, which commits and closes the editor on keys such as
        // Enter or Tab. Returning true swallows the event, so an amount that does not read stays
        // in its cell.
        if (refuseUnreadableAmount(editor, event)) return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    const GridField* fieldAt(int column) const {
        return column >= 0 && column < int(m_spec.fields.size()) ? &m_spec.fields[size_t(column)] : nullptr;
    }
    const GridSpec& m_spec;
};

// The whole flag is tested first, so a count with picture "9999" becomes Integer. Without the flag
// the same picture has no decimal point and ends as Auto, like plain text.
CursorTableModel::Kind kindOf(const GridField& f) {
    if (f.whole) return CursorTableModel::Kind::Integer;
    if (isDatePicture(f.picture)) return CursorTableModel::Kind::Date;
    if (isAmountPicture(f.picture)) return CursorTableModel::Kind::Amount;
    return CursorTableModel::Kind::Auto;
}

}  // namespace

LiquidationGridView::LiquidationGridView(GridSpec spec, Cursor* rows, QWidget* parent) : QTableView(parent), m_spec(std::move(spec)) {
    setObjectName(QString::fromLatin1(m_spec.name));
    // The spec must hold at least one field, since front() on an empty vector is undefined.
    const GridField& first = m_spec.fields.front();
    // Decides between the two models. In the products grid naplica is editable with an empty
    // picture, so marked is true; in the credits grid nmtocancel is editable but has an amount
    // picture, so it stays a typed cell.
    const bool marked = first.editable && !isAmountPicture(first.picture);
    m_model = marked ? new MarkColumnModel(rows, QString::fromLatin1(first.field), this) : new CursorTableModel(rows, this);
    QList<CursorTableModel::Column> columns;
    for (const GridField& f : m_spec.fields) {
        CursorTableModel::Column c;
        c.field = QString::fromLatin1(f.field);
        c.header = f.caption;
        c.width = f.width;
        c.kind = kindOf(f);
        // In a marked grid no column is declared editable to the model, not even the mark: ticks
        // come in through onMark below instead of through a cell editor.
        c.editable = f.editable && !marked;
        columns << c;
    }
    m_model->setColumns(columns);
    setModel(m_model);
    // setItemDelegate does not take ownership; the parent passed here is what deletes the
    // delegate.
    setItemDelegate(new AmountDelegate(m_spec, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(m_spec.bothScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!m_spec.toolTip.isEmpty()) setToolTip(m_spec.toolTip);
    horizontalHeader()->setDefaultAlignment(m_spec.centredHeaders ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Widths can be set just after setModel, because the header has no sections until a model
    // supplies columns.
    for (int i = 0; i < int(m_spec.fields.size()); ++i) setColumnWidth(i, m_spec.fields[size_t(i)].width);
    connect(m_model, &CursorTableModel::cellEdited, this, &LiquidationGridView::cellEdited);
    // The cast holds because marked is the same condition that created a MarkColumnModel above.
    // The lambda keeps the cursor pointer and copies the field name, so it does not depend on the
    // spec later.
    if (marked)
        static_cast<MarkColumnModel*>(m_model)->onMark = [this, rows, field = QString::fromLatin1(first.field)](int row, bool mark) {
            // The cursor is written before the signal goes out, so a slot reading the row already
            // finds 1 or 0.
            rows->replace(row, field, Value(qint64(mark ? 1 : 0)));
            m_model->refreshRow(row);
            emit cellEdited(row, field);
        };
}

// The caption is kept twice, in the spec that spec() hands out and in the model's columns, and
// both change together. An unknown field name changes no caption.
void LiquidationGridView::setCaption(const QString& field, const QString& caption) {
    for (auto& f : m_spec.fields)
        if (field == QLatin1String(f.field)) f.caption = caption;
    QList<CursorTableModel::Column> columns = m_model->columns();
    for (auto& c : columns)
        if (c.field == field) c.header = caption;
    m_model->setColumns(columns);
    // Replacing the columns is followed by the spec's widths again, so a width the user dragged is
    // lost here.
    for (int i = 0; i < int(m_spec.fields.size()); ++i) setColumnWidth(i, m_spec.fields[size_t(i)].width);
}

void LiquidationGridView::refresh() {
    // A cell being typed keeps its editor: its rows are not rebuilt under it, only drawn again.
    if (state() == QAbstractItemView::EditingState) {
        viewport()->update();
        return;
    }
    // The current cell stays where it was (on the last row when the list got shorter).
    const QModelIndex before = currentIndex();
    // The index taken above is a plain copy of row and column; after the refresh its numbers are
    // still readable, but a new index has to be asked of the model.
    m_model->refresh();
    const int rows = m_model->rowCount();
    // With the current cell on row 4 and three rows left, min(4, 2) selects row 2 in the same
    // column. An empty list is skipped, as rows - 1 would be -1.
    if (before.isValid() && rows > 0) setCurrentIndex(m_model->index(std::min(before.row(), rows - 1), before.column()));
}

}  // namespace members::liquidation
