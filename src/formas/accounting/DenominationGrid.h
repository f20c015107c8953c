#pragma once
// The grid of a currency's denominations: a CursorGrid whose open cell editor the
// screen can commit or discard (the list's pending edit).
#include "clases/grid/CursorGrid.h"

class DenominationGrid : public CursorGrid {
    Q_OBJECT
public:
    explicit DenominationGrid(QWidget* parent = nullptr);
    // Writes the value of the open cell editor into the list and closes it.
    void commitPendingEdit();
    // Closes the open cell editor, its value discarded.
    void revertPendingEdit();
    // The open cell editor; null when none is open.
    QWidget* openEditor() const;
};
