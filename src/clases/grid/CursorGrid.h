#pragma once
// A table view over a Cursor through its own CursorTableModel: whole rows selected, the
// columns' widths applied, and the cursor's current row kept on the view's current row.
#include "CursorTableModel.h"

#include <QTableView>

class CursorGrid : public QTableView {
    Q_OBJECT
public:
    explicit CursorGrid(QWidget* parent = nullptr);
    ~CursorGrid() override;

    CursorTableModel* rows() const { return m_model; }
    void setSource(Cursor* source);
    void setColumns(const QStringList& fields, const QStringList& headers = {}, const QList<int>& widths = {});
    // After the cursor changed: shows it again, with the cursor's current row (the first
    // when it has none) as the view's.
    void refresh();
    // The view's current row; -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);

private:
    void applyWidths();
    CursorTableModel* m_model;
};
