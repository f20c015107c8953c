#pragma once
// The rules of the ranges a credit line carries (its rate ranges by amount or term, its
// time increments by seniority): each row of a line covers a range, numbered by a
// four-digit consecutive within the line, and a member's amount or days must fall in one
// row only, so the ranges of one line never meet, both bounds included.
//
// The overlap test names the case it finds with the screen's own texts, in this order:
// the new initial bound inside a row numbered below the range's consecutive, the final
// bound inside a row numbered above it, a bound of a row below (then above) lying inside
// the new range (the rate ranges look at the other rows' final bounds, the increments at
// their initial ones); any other meeting (for instance a row below that starts inside the
// new range) gets the text `overlap`. A row is never tested against itself.
#include "core/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace credit::ranges {

// The table of a line's ranges: its name and the columns of the consecutive and bounds.
// A line code is ten characters, zero-padded on the left.
inline constexpr int kLineWidth = 10;

struct RangeTable {
    QString table;
    QString consecutive;
    QString start;
    QString end;
};

// The texts of the refusals; each is followed by the consecutive of the row it names.
struct RangeTexts {
    QString startInside;       // the initial bound lies inside a row numbered below
    QString endInside;         // the final bound lies inside a row numbered above
    QString boundInside;       // a bound of another row lies inside the new range ...
    QString boundInsideEnd;    // ... and the text after its consecutive
    QString overlap;           // any other meeting
    bool othersStart = false;  // the other rows' initial bounds (else their final bounds)
};

struct StoredRange {
    QString consecutive;
    Decimal start;
    Decimal end;
};

// The refusal for the range [a, b] of consecutive `consecutive` against the line's other
// rows; empty when it meets none. Assumes a <= b (the screens refuse that before).
QString overlapRefusal(const std::vector<StoredRange>& rows, const QString& consecutive, const Decimal& a,
                       const Decimal& b, const RangeTexts& texts);

// The consecutive after `highest` ("0001" after none), four digits; empty beyond "9999".
QString consecutiveAfter(const QString& highest);
// The line's next consecutive: its highest plus one; nothing when the read failed.
std::optional<QString> nextConsecutive(Connection& c, const RangeTable& t, const QString& line);
// The line's rows but `exceptConsecutive`; false when the read failed.
bool readRanges(Connection& c, const RangeTable& t, const QString& line, const QString& exceptConsecutive,
                std::vector<StoredRange>* out);
// Claims the line's row inside the caller's transaction, so that the saves of ranges of
// one line wait for each other: 1 claimed, 0 the line no longer exists, -1 failed.
int claimLine(Connection& c, const QString& line);

}  // namespace credit::ranges
