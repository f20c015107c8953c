/*
 * Keeps a table view and its Cursor on the same row: selecting a row moves the cursor, and
 * refresh() puts the selection back where the cursor stood.
 */
#include "CursorGrid.h"

#include <QHeaderView>

CursorGrid::CursorGrid(QWidget* parent) : QTableView(parent), m_model(new CursorTableModel(nullptr, this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (Cursor* c = m_model->source()) c->goTo(current.row());
            });
    // A model reset can discard the section sizes, so the configured widths are applied again
    // after each one.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CursorGrid::applyWidths);
}

// The view's selection may still move while its children are deleted; the cursor is
// not touched then.
CursorGrid::~CursorGrid() { disconnect(selectionModel(), nullptr, this, nullptr); }

void CursorGrid::setSource(Cursor* source) {
    m_model->setSource(source);
    refresh();
}

void CursorGrid::setColumns(const QStringList& fields, const QStringList& headers, const QList<int>& widths) {
    m_model->setColumns(fields, headers, widths);
    applyWidths();
}

void CursorGrid::applyWidths() {
    const auto cols = m_model->columns();
    // A width of zero or less leaves the column at the view's own size.
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).width > 0) setColumnWidth(i, cols.at(i).width);
}

void CursorGrid::refresh() {
    Cursor* c = m_model->source();
    // The position is read before the model refreshes, because a reset clears the view's current
    // row. A cursor without a position (-1) starts at row 0.
    const int keep = c ? c->currentRow() : -1;
    m_model->refresh();
    if (!c || c->isEmpty()) return;
    setCurrentRow(keep >= 0 ? keep : 0);
}

int CursorGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void CursorGrid::setCurrentRow(int row) {
    // A row out of range changes neither the selection nor the cursor.
    if (row < 0 || row >= m_model->rowCount()) return;
    setCurrentIndex(m_model->index(row, 0));
    // currentRowChanged is not emitted when the row is already current, so the cursor is also
    // moved directly.
    if (Cursor* c = m_model->source()) c->goTo(row);
}
