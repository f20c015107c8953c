#pragma once
// A liquidation grid laid out from its GridSpec over a cursor that the screen fills from
// the context's work list: captions, pictures, widths, scroll bars and tool tip; the mark
// column as a check box, the editable amount cells under their mask (an amount that does
// not read is refused in the cell), every other cell read-only, a record mark and no
// delete mark.
#include "LiquidationGrids.h"

#include <QTableView>

class Cursor;
class CursorTableModel;

namespace members::liquidation {

class LiquidationGridView : public QTableView {
    Q_OBJECT
public:
    LiquidationGridView(GridSpec spec, Cursor* rows, QWidget* parent = nullptr);

    const GridSpec& spec() const { return m_spec; }
    CursorTableModel* rows() const { return m_model; }
    // The caption of a column (the interest caption may change with the installation).
    void setCaption(const QString& field, const QString& caption);
    // After the cursor was refilled.
    void refresh();

signals:
    // A cell the clerk edited (already written into the cursor); a tick of the mark.
    void cellEdited(int row, const QString& field);

private:
    GridSpec m_spec;
    CursorTableModel* m_model;
};

}  // namespace members::liquidation
