#pragma once
// The settings of the six screens that attach catalogue items to a credit line (charges,
// transaction concepts, guarantee types, sources of funds, reference lines and
// requirements): one row per screen, read by LineItemScreen. Each detail table holds
// pairs of a line and an item; the catalogue gives the items offered.
#include <QString>

namespace credit::lineitems {

// How a screen prints its rows.
enum class PrintScope {
    EveryLine,     // every row of the detail table, ordered by line
    CurrentLine,   // the rows of the line shown only, ordered by item
};

struct LineItemSettings {
    QString screen;            // the screen's name
    QString title;             // its caption when the menu gives none
    QString origin;            // the catalogue
    QString code;              // its code column
    QString description;       // its description column
    QString detail;            // the detail table
    QString item;              // the detail's item column (inserted first)
    QString line;              // the detail's column of the owning line
    QString cursor;            // the detail rows on screen
    QString availableCaption;  // the left list
    QString assignedCaption;   // the right list
    QString rowDescription;    // the row's name in tips and rights messages
    QString gender;            // "M", "F" or empty
    // Print.
    QString printCursor;
    QString layout;
    QString printSql;          // reads the report's rows; one '?' (the line) for CurrentLine
    PrintScope scope = PrintScope::EveryLine;
    bool printDialog = false;  // through the print dialog instead of the report object
    QString emptyTitle;        // title of the message when the rows fail or are empty
};

const LineItemSettings& charges();
const LineItemSettings& concepts();
const LineItemSettings& guarantees();
const LineItemSettings& sources();
const LineItemSettings& references();
const LineItemSettings& requirements();

}  // namespace credit::lineitems
