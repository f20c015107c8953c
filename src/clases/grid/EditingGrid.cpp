/*
 * Ends an open cell edit on the screen's request: committing hands the value to the model before
 * closing, reverting closes without writing.
 */
#include "EditingGrid.h"

QWidget* EditingGrid::openEditor() const {
    if (state() != EditingState) return nullptr;
    return indexWidget(currentIndex());
}

void EditingGrid::commitPendingEdit() {
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EditingGrid::revertPendingEdit() {
    if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}
