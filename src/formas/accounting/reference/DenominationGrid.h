#pragma once
// The grid of a currency's denominations: an EditingGrid, whose open cell editor the
// screen can commit or discard (the list's pending edit).
#include "clases/grid/EditingGrid.h"

class DenominationGrid : public EditingGrid {
    Q_OBJECT
public:
    explicit DenominationGrid(QWidget* parent = nullptr) : EditingGrid(parent) {}
};
