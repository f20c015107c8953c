#pragma once
// The grid of amount ranges (InstalmentRangesForm): an EditingGrid, whose open cell
// editor the window commits before it acts on the lines, so a value being typed counts.
#include "clases/grid/EditingGrid.h"

class InstalmentRangesGrid : public EditingGrid {
    Q_OBJECT
public:
    explicit InstalmentRangesGrid(QWidget* parent = nullptr) : EditingGrid(parent) {}
};
