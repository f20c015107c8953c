/*
 * Commits the value of an open cell editor and closes it, doing nothing when no cell is being
 * edited.
 */
#include "InstalmentRangesGrid.h"

QWidget* InstalmentRangesGrid::openEditor() const {
    if (state() != EditingState) return nullptr;
    return indexWidget(currentIndex());
}

void InstalmentRangesGrid::commitPendingEdit() {
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
