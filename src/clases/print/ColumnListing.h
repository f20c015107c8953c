#pragma once
// A column-choice listing: the user ticks which columns of a catalogue to print; the
// distinct rows of the ticked columns become fixed-width text lines under one heading
// line. This is the part without widgets (ColumnChoiceScreen shows the boxes).
//
// A column box is numbered by its place in the column list (1..n): its place in the statement,
// in the heading line and in every text line. The statement is assembled only from the
// listing's fixed texts (base tables, sources, join conditions); nothing typed enters it.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct ListingColumn {
    QString caption;       // beside the check box
    QString heading;       // the column's name in the result and in the heading line
    QString source;        // a column of a table (qualified when a join brings its table in)
    int width = 0;         // characters the source yields, in the result and in each line
    int step = 0;          // added to the line width when the user ticks the box
    bool ticked = false;   // at opening
    bool locked = false;   // ticked at opening and never unticked
    QString join;          // a condition that brings the source's table into the statement
    int decimals = -1;     // a number shown with this many decimals; -1: as read
    bool outer = false;    // the join keeps the rows its table does not match (LEFT JOIN)
    // The value's text, before it is cut to the width; none: as read.
    std::function<QString(const Value&)> text;
};

// In the ticked column `column` (a box number), the value `code` prints as `text`.
struct ListingTranslation {
    int column = 0;
    QString code;
    QString text;
};

struct ListingSpec {
    QString screen;        // the screen's name, given to the print dialog
    QString title;         // the screen's own caption; empty: the option's
    QString layout;
    QString from;          // the base tables, separated by commas
    QString where;         // the condition that relates the base tables to each other
    Params whereParams;    // the values bound to the placeholders of `where`
    // A source selected after the ticked columns and never printed: rows that differ in it
    // stay apart although their printed values agree.
    QString key;
    std::vector<ListingColumn> columns;
    int headingGap = 3;    // blanks after each heading cell
    int lineGap = 3;       // blanks between the values of a line
    int widthAtStart = 0;  // the line width at opening and after "Desmarcar"
    int widthAll = 0;      // after "Marcar Todos"
    int widthUnmarked = -1;   // after "Desmarcar" when not the width at opening
    QString widthCaption;     // the line width's label when not the usual one
    QString headingVariable = QStringLiteral("etiqueta");   // the layout reads the heading line there
    bool reportObject = false;   // printed through the report object rather than the print dialog
    std::vector<ListingTranslation> translations;
    // The order of the lines: while box `orderByColumn` is ticked, by its value (numbers
    // as numbers); otherwise by the whole line when `orderByLine`, else as the statement
    // returned the rows.
    int orderByColumn = 0;
    bool orderByLine = false;
    QString emptyMessage;  // shown when the statement returns no row
    QString queryCursor;   // the result sets: the query's and the lines'
    QString linesCursor;
};

struct ListingOutput {
    bool ran = false;      // false: the statement failed (nothing to print; `error` says why)
    QString error;         // the failure as the user reads it
    QString sql;
    QString heading;       // the heading line
    Cursor query;          // one column per ticked box, named by its heading, values cut
    QStringList texts;     // the text lines, each value at its column's full width
    Cursor lines;          // the same lines in one text column (clinea)
    bool isEmpty() const { return query.isEmpty(); }
};

namespace listing {

// How a heading prints: in capitals (accented letters too), each blank, point or
// underscore as a blank and each W as a point, up to its last non-blank character.
QString headingText(const QString& heading);
// The tables of a FROM list: the first word of each comma-separated entry, in lower case.
QStringList tablesOf(const QString& from);
// The statement of the ticked boxes (`ticked[i]` for box i + 1). A box's join brings its
// table in unless that table is already one of the FROM list's (compared as names, so a
// table whose name lies inside another's is still joined), and its condition unless the
// same condition is already there; an outer join is added once per table.
QString statement(const ListingSpec& spec, const std::vector<bool>& ticked);
// Runs the statement and builds the heading line and the text lines.
ListingOutput run(Connection& c, const ListingSpec& spec, const std::vector<bool>& ticked);

}  // namespace listing
