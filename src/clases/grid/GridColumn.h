#pragma once
// One column of a grid over a cursor, as the line grids declare theirs: the cursor's
// field, its heading (UTF-8 text), its width in pixels and how its values are shown.
#include "CursorTableModel.h"

inline CursorTableModel::Column gridColumn(const QString& field, const char* header, int width,
                                           CursorTableModel::Kind kind = CursorTableModel::Kind::Auto) {
    CursorTableModel::Column c;
    c.field = field;
    c.header = QString::fromUtf8(header);
    c.width = width;
    c.kind = kind;
    return c;
}
