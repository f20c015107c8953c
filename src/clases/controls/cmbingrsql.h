#pragma once
// The list box bound to a code. Filled from a result set (any number of columns shown,
// one column bound) or item by item; value() is the bound code of the chosen item and
// setValue() chooses the item of a code. The whole row of the chosen item stays readable
// (columnValue), for lists that carry more than they show.
//
// userChanged() is emitted when the user picks an item; choices made by code emit nothing.
#include "db/Cursor.h"

#include <QComboBox>

class QStandardItemModel;

class cmbingrsql : public QComboBox {
    Q_OBJECT
public:
    explicit cmbingrsql(QWidget* parent = nullptr);

    // Fills the list from `rows`: the items show `shownColumns` (the first is the text of
    // the box; with more than one the drop-down is a table of them, e.g. name, code and
    // sign of a currency) and stand for `boundColumn`. No item is chosen.
    void setRowSource(const Cursor& rows, const QStringList& shownColumns, const QString& boundColumn);
    // The first column shown, the second bound (the first when there is one column).
    void setRowSource(const Cursor& rows);
    // One item standing for `bound`; a list without a choice keeps none (Qt would choose
    // the first item put into an empty list).
    void addBoundItem(const QString& text, const Value& bound);
    void clearItems();
    // Fixed widths (pixels) of the columns of the drop-down table, first column first;
    // without them each column takes the width of its contents.
    void setColumnWidths(const QList<int>& widths);
    const QList<int>& columnWidths() const { return m_widths; }

    // The chosen item's code; null when none is chosen.
    Value value() const;
    // Chooses the item whose code equals `v` (texts compared without trailing blanks);
    // none, and false, when no item has it.
    bool setValue(const Value& v);
    // A column of the chosen item's row of the result set; null when none is chosen or
    // the list was filled item by item.
    Value columnValue(const QString& column) const;
    const Cursor& rowSource() const { return m_rows; }

signals:
    void userChanged();

private:
    QStandardItemModel* m_model;
    Cursor m_rows;                // the result set the items came from
    std::vector<Value> m_bound;   // the code of each item, by row
    QList<int> m_widths;          // fixed column widths of the drop-down table
    void applyWidths();
};

// The list box of the general library.
using comboboxqx = cmbingrsql;
