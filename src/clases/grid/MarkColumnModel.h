#pragma once
// A list whose only changeable column is a mark shown as a check box (the "Marcado"
// column of the process screens): the cursor's column holds 1 or 0, every other column
// is read-only. A tick goes through `onMark` when the screen gives one (to store it at
// once, say), else into the cursor.
#include "CursorTableModel.h"

#include <functional>

class MarkColumnModel : public CursorTableModel {
    Q_OBJECT
public:
    MarkColumnModel(Cursor* source, QString markField, QObject* parent = nullptr);

    std::function<void(int row, bool marked)> onMark;

    int markColumn() const { return columnOf(m_field); }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString m_field;
};
