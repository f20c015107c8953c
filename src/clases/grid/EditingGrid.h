#pragma once
// A CursorGrid whose open cell editor the screen can commit or discard: a screen that
// acts on the rows (saves them, adds or removes one) first commits the cell being typed,
// so its value counts, or drops it on cancel.
#include "CursorGrid.h"

class EditingGrid : public CursorGrid {
    Q_OBJECT
public:
    explicit EditingGrid(QWidget* parent = nullptr) : CursorGrid(parent) {}
    // The open cell editor; null when none is open.
    QWidget* openEditor() const;
    // Writes the value of the open cell editor into the rows and closes it.
    void commitPendingEdit();
    // Closes the open cell editor, its value discarded.
    void revertPendingEdit();
};
