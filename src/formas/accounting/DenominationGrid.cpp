/*
 * Finds the open cell editor through the current index, then closes it with its value kept or
 * dropped.
 */
#include "DenominationGrid.h"

DenominationGrid::DenominationGrid(QWidget* parent) : CursorGrid(parent) {}

QWidget* DenominationGrid::openEditor() const {
    if (state() != EditingState) return nullptr;
    return indexWidget(currentIndex());
}

void DenominationGrid::commitPendingEdit() {
    if (QWidget* editor = openEditor()) {
        // Must precede the closing: NoHint alone writes nothing.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DenominationGrid::revertPendingEdit() {
    if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}
