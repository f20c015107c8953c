#pragma once
// The grid of amount ranges (InstalmentRangesForm): a CursorGrid whose open cell editor
// the window commits before it acts on the lines, so a value being typed counts.
#include "clases/grid/CursorGrid.h"

class InstalmentRangesGrid : public CursorGrid {
    Q_OBJECT
public:
    explicit InstalmentRangesGrid(QWidget* parent = nullptr) : CursorGrid(parent) {}
    // The open cell editor; null when none is open.
    QWidget* openEditor() const;
    // Writes the open editor's value into the lines and closes it.
    void commitPendingEdit();
};
