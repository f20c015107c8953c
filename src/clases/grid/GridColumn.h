#pragma once
// One column of a grid over a cursor, as the line grids declare theirs: the cursor's
// field, its heading (UTF-8 text), its width in pixels and how its values are shown.
#include "CursorTableModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

inline CursorTableModel::Column gridColumn(const QString& field, const char* header, int width,
                                           CursorTableModel::Kind kind = CursorTableModel::Kind::Auto) {
    CursorTableModel::Column c;
    c.field = field;
    c.header = QString::fromUtf8(header);
    c.width = width;
    c.kind = kind;
    return c;
}

// The grid's columns at their declared widths, each widened where its heading needs more,
// so that no heading is cut ("Centro de Costo" in the default font needs more than the
// cost centre's codes do). The columns must already be the model's.
inline void setGridColumnWidths(QTableView& grid, const QList<CursorTableModel::Column>& columns) {
    for (int i = 0; i < columns.size(); ++i)
        grid.setColumnWidth(i, std::max(columns.at(i).width, grid.horizontalHeader()->sectionSizeHint(i)));
}
