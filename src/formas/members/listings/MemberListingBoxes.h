#pragma once
// The member listing's column boxes as one constant table: for each box its caption, the
// columns it gives to the result (name, width, what the value is made of), the width it
// counts in the line width and the table it brings in with its join. The sources are a
// fixed list of member and catalogue columns; nothing the user types enters them.
#include "services/Installation.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace members::listing {

// How a result value is made of the columns read.
enum class Shape {
    Text,        // the first `width` characters
    Trimmed,     // the first `width` characters, without outer blanks
    Number,      // the number as read
    DateBlank,   // day/month/year and one blank; empty when absent
    Date,        // day/month/year; empty when absent
    DateDash,    // day/month/year and one blank; "-" when absent
    DateNA,      // day/month/year; "N/A" when absent
    YesNo,       // eight blanks and "SI" when the flag is "S", otherwise "NO"
    Age,         // whole years from the birth date to the load date, as text
    Months,      // month boundaries from the entry to the resignation (or the load date)
    SplitName,   // three name parts, each trimmed, joined by single blanks
    Slashed,     // second source trimmed, "/", first source (cut to `width`)
    Blank,       // blanks, filled after the query
    Fixed,       // a text the run gives (the same on every row)
    Subsidy,     // "No definido", "Sin subsidio" or the level's percentage
};

struct ListingColumn {
    QString name;          // the column's name in the result and in the heading line
    QStringList sources;   // the columns read for it, from the member table m or a joined table
    Shape shape = Shape::Text;
    int width = 0;
    QString box;           // the box that gave it
};

struct ListingBox {
    QString name;          // "Check5"
    QString caption;       // beside the box
    QString sheetHeading;  // above its column in the spreadsheet (first column of several)
    int counted = 0;       // what the box adds to the line width while ticked
    QString table;         // the table it brings in (joined by `on`), empty for none
    QString on;
    std::vector<ListingColumn> columns;
    bool shown = true;     // the installation sees the box
    bool boxPass = false;  // one of the boxes 1 to 41 (their columns come first, in number order)
};

// The switches of the installation that decide boxes and columns.
struct ListingSwitches {
    bool splitNames = false;        // prp_lnombasoci "S"
    bool additionalInfo = false;    // prp_camposinfo
    bool beneficiaries = false;     // prp_camposbenef
    bool otherBeneficiary = false;  // prp_otroscamposbenef
    bool usuryLaw = false;          // prp_paramleyusura
};

// Every box in result-column order: the boxes 1 to 41, then the further boxes. The
// address is 250 wide when `exporting` to a spreadsheet.
std::vector<ListingBox> listingBoxes(const Installation& in, const ListingSwitches& sw, const QString& workCentreWord,
                                     bool exporting = false);
const ListingBox* findBox(const std::vector<ListingBox>& boxes, const QString& name);
// The line width of the ticked boxes.
int lineWidth(const std::vector<ListingBox>& boxes, const QSet<QString>& ticked);

// The columns added after the query (additional information, beneficiaries, spouses).
inline constexpr const char* kNetworks = "redes_sociales";
inline constexpr const char* kPersonalCondition = "condicion_personal";
inline constexpr const char* kVehicle = "vehiculo";
inline constexpr const char* kBeneficiaryNames = "beneficiario";

}  // namespace members::listing
