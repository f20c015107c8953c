#pragma once
// The five grids of the liquidation screen as data: per column its cursor field, its
// caption, the picture it is shown with, its input mask and width, and whether the clerk
// may edit it. Every grid shows the first columns of its work list, in the list's order.
#include <QString>
#include <vector>

namespace members::liquidation {

struct GridField {
    const char* field;
    QString caption;
    const char* picture;     // "" for text; "99/99/9999" and "date" for dates
    const char* inputMask;   // "" when the cell takes no typing
    int width;
    bool editable = false;
    bool whole = false;      // a number shown without decimals
};

struct GridSpec {
    const char* name;                // the grid's object name
    const char* cursor;              // the work list it shows
    QString toolTip;
    bool bothScrollBars = false;     // else a vertical scroll bar only
    bool centredHeaders = false;
    std::vector<GridField> fields;
};

// The products grid: "Apli" is the mark naplica, the only editable column.
GridSpec productsGrid();
GridSpec chargesGrid();
// `interestCaption` is "Intereses", or "*Intereses" where the setup says so.
GridSpec creditsGrid(const QString& interestCaption);
GridSpec guarantorGrid();
GridSpec projectionGrid();

// Whether a picture shows an amount ("999,999,999.99", "99.99") or a date.
bool isAmountPicture(const char* picture);
bool isDatePicture(const char* picture);

}  // namespace members::liquidation
