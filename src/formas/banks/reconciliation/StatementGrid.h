#pragma once
// The grid of bank-statement lines (the work list concili): "Fecha Doc.", "No.
// Documento", "Monto Doc.", "Descripción" and "Doc." (a drop-down of the four types),
// over a cursor that also holds each line's registration number, its change mark and
// its place in entry order.
//
// While the screen includes or modifies, leaving a cell runs its check (StatementEntry
// Rules) and a refusal shows its message and keeps the focus in the cell; entering a
// cell makes the proposals of new lines; a cell left with another value than it had on
// getting the focus marks the line changed. In include mode the saved lines refuse the
// focus and moving past the last line (Down, or Tab from the last cell) adds one.
#include "StatementEntryRules.h"

#include "clases/grid/EditingGrid.h"

namespace reconciliation {

class StatementCellDelegate;

class StatementGrid : public EditingGrid {
    Q_OBJECT
public:
    explicit StatementGrid(QWidget* parent = nullptr);

    static const QString kDate, kNumber, kAmount, kDescription, kType;

    // The lines read for the month (cctabancar order by nconseregi), replacing the grid's.
    void setLines(const Cursor& read);
    void clearLines();
    int count() const { return m_rows.rowCount(); }
    // The grid's lines in its current order; each line's position is its place in
    // entry order.
    std::vector<StatementLine> lines() const;
    StatementLine lineAt(int row) const;
    Cursor& concili() { return m_rows; }

    // The mode, and the reconciliation year read at loading and the month shown, which
    // the date check weighs.
    void setMode(ScreenMode mode);
    ScreenMode mode() const { return m_mode; }
    void setPeriod(int accountYear, int monthShown);
    Proposals& proposals() { return m_proposals; }

    // A blank line at the end, the one added last; its row.
    int addLine();
    void removeLine(int row);
    // 0 entry order, 1 by number, 2 by date; the first line becomes current.
    void setOrder(int order);

    QString fieldAt(int column) const;
    bool cellEditable(int row, const QString& field) const;
    // The focus into a cell (its entry step runs).
    void focusCell(int row, const QString& field);
    // The open editor committed and the current cell's leave step run; false when its
    // check refused (the message shown, the focus kept).
    bool leaveCurrentCell();
    // Past the last line in include mode: the current cell left, a line added.
    void pastLastLine();
    bool isLastCell(const QModelIndex& index) const;

signals:
    void linesChanged();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class StatementCellDelegate;
    StatementLine fromRow(int row) const;
    void writeLine(int row, const StatementLine& l);
    bool leaveCell(int row, const QString& field);
    bool enterCell(int row, const QString& field);
    bool addedLast(int row) const;
    void refuse(const Refusal& r);
    void moveQuietly(int row, int column);

    Cursor m_rows;
    ScreenMode m_mode = ScreenMode::Browse;
    int m_accountYear = 0;
    int m_monthShown = 0;
    Proposals m_proposals;
    qint64 m_nextSequence = 0;
    qint64 m_addedLast = -1;   // the entry sequence of the line added last
    Value m_valueOnFocus;
    bool m_moving = false;
    bool m_skipLeave = false;
    StatementCellDelegate* m_delegate;
};

}  // namespace reconciliation
