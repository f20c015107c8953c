#pragma once
// The grid of the historic payroll: the items of one cut-off (every column of plenvitran,
// read once) shown in ten columns computed cell by cell as the view asks for them, so a
// cut-off of many thousand items is neither copied nor formatted ahead. The rows shown
// are all the items or one member's, in the order the database returned them.
#include "db/Cursor.h"

#include <QAbstractTableModel>
#include <vector>

class PayrollItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PayrollItemsModel(QObject* parent = nullptr);

    // The items read (the model keeps them) and the member whose rows are shown (all when blank).
    void setItems(Cursor items);
    void showMember(const QString& member);
    const Cursor& items() const { return m_items; }
    // The member id of a shown row.
    QString memberAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Columns {
        int member = -1, product = -1, instance = -1, operation = -1, due = -1, paid = -1, accumulated = -1, balance = -1,
            movement = -1, applied = -1, status = -1, debtor = -1, commitment = -1;
    };
    QString text(int item, int col) const;
    Cursor m_items;
    Columns m_cols;
    std::vector<int> m_shown;   // item rows shown
};
