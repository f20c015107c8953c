/*
 * Keeps a combo box whose items stand for codes, using three stores that run in parallel by row:
 * the model's texts, the codes in m_bound and the source rows in m_rows. setRowSource() fills all
 * three, while addBoundItem() adds to the first two. value(), setValue() and columnValue()
 * translate between the current index and these stores, so an item's index must equal its row in
 * them.
 */
#include "cmbingrsql.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

cmbingrsql::cmbingrsql(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(this)) {
    setModel(m_model);
    connect(this, &QComboBox::activated, this, [this] { emit userChanged(); });
}

void cmbingrsql::clearItems() {
    m_model->clear();
    m_rows = Cursor();
    m_bound.clear();
    setCurrentIndex(-1);
}

void cmbingrsql::setRowSource(const Cursor& rows, const QStringList& shownColumns, const QString& boundColumn) {
    clearItems();
    m_rows = rows;
    const int shown = int(std::max<qsizetype>(shownColumns.size(), 1));
    m_model->setColumnCount(shown);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < shown; ++c) cells << new QStandardItem(rows.value(r, shownColumns.value(c)).toString());
        m_model->appendRow(cells);
        m_bound.push_back(rows.value(r, boundColumn));
    }
    if (shown > 1) {
        auto* table = new QTableView(this);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        setView(table);
        // Every column in sight, however narrow the box.
        table->resizeColumnsToContents();
        table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth());
        applyWidths();
    }
    setModelColumn(0);
    // Qt picks the first item as rows arrive in an empty list, so that choice is taken back here.
    setCurrentIndex(-1);
}

// The widths are kept, so they can be set before the list is filled; setRowSource() applies them
// once the table view exists.
void cmbingrsql::setColumnWidths(const QList<int>& widths) {
    m_widths = widths;
    applyWidths();
}

void cmbingrsql::applyWidths() {
    auto* table = qobject_cast<QTableView*>(view());
    if (!table || m_widths.isEmpty()) return;
    for (int c = 0; c < m_widths.size() && c < m_model->columnCount(); ++c) {
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        table->setColumnWidth(c, m_widths.at(c));
    }
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth());
}

void cmbingrsql::setRowSource(const Cursor& rows) {
    const QStringList cols = rows.columns();
    setRowSource(rows, {cols.value(0)}, cols.size() > 1 ? cols.at(1) : cols.value(0));
}

void cmbingrsql::addBoundItem(const QString& text, const Value& bound) {
    if (m_model->columnCount() == 0) m_model->setColumnCount(1);
    // Qt chooses the first item put into an empty list; a list that had no choice keeps
    // none, so it never shows a code nobody picked.
    const bool unchosen = currentIndex() < 0;
    m_model->appendRow(new QStandardItem(text));
    // Keeps codes and rows aligned: for a third item rowCount() is 3, so m_bound is brought to 2
    // entries and the new code lands at index 2.
    m_bound.resize(size_t(m_model->rowCount() - 1));
    m_bound.push_back(bound);
    if (unchosen) setCurrentIndex(-1);
}

Value cmbingrsql::value() const {
    const int i = currentIndex();
    if (i < 0 || size_t(i) >= m_bound.size()) return {};
    return m_bound[size_t(i)];
}

bool cmbingrsql::setValue(const Value& v) {
    // The first of several equal codes wins. A null never matches, so passing one clears the
    // choice and returns false.
    for (size_t i = 0; i < m_bound.size(); ++i)
        if (!v.isNull() && Cursor::compare(m_bound[i], v) == 0) {
            setCurrentIndex(int(i));
            return true;
        }
    setCurrentIndex(-1);
    return false;
}

Value cmbingrsql::columnValue(const QString& column) const {
    const int i = currentIndex();
    // Items added after a result set have no source row: with 10 rows, the item at index 10 gives
    // null.
    if (i < 0 || i >= m_rows.rowCount()) return {};
    return m_rows.value(i, column);
}
