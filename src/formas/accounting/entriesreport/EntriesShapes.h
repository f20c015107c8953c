#pragma once
// What the entries report does with its rows locally: the four shapes of the lines
// (lines, summary by entry, by account, by day) as grouped cursor operations, and the
// choice of the layout, for the headers and in three stages for the lines, as tables.
#include "EntriesRequest.h"

#include "db/Cursor.h"

#include <QString>
#include <QStringList>

namespace entriesreport {

enum class Shape { Lines, ByEntry, ByAccount, ByDay };

// The shape after the summary question (`summarised`: the answer Yes).
Shape shapeFor(const Request& r, bool summarised);

// Cur_Final_0102 in a shape. `showDescription` keeps the entry's first description
// (vlcc_mosdet "S"); without it cdescrip01 is empty in the lines and by-entry shapes.
// The lines shape is ordered again by entry date, then number (steady for equal keys).
Cursor shaped(const Cursor& lines, Shape shape, bool showDescription);
// The special detailed print's lines: the 25 columns, cdescrip01 as stored, ordered by
// entry date, then number.
Cursor detailedLines(const Cursor& lines);

// A shape with every field of the other shapes it lacks added after its own, empty, so
// that one layout may print several shapes (the page-per-entry and the audit layouts
// print any of them).
Cursor padded(const Cursor& shape);

// The fields of each shape, in order.
const QStringList& shapeColumns(Shape shape);

// The layout of the headers only.
QString headerLayout(const Request& r);
// The layout of the lines, after the summary answer.
QString linesLayout(const Request& r, bool summarised);

}  // namespace entriesreport
