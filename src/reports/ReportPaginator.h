#pragma once
// Lays the bands of a layout over the rows of a cursor onto pages, before anything is
// painted, so the number of pages is known when the first page is painted.
#include "ReportLayout.h"
#include "ReportVariables.h"

#include "db/Cursor.h"

#include <vector>

struct PlacedBand {
    enum class Kind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, SubHeader, SubDetail, PageFooter };
    Kind kind;
    const ReportBand* band;
    int level = -1;   // the group level of a group band
    double y = 0;     // mm from the top of the printable area
    int row = -1;     // the row whose columns the band shows; -1 for none
    int first = 0;    // the rows its totals cover: first..last (none when first > last)
    int last = -1;
    const Cursor* source = nullptr;   // a sub-band's cursor (its rows); null: the report's
};

struct ReportPage {
    std::vector<PlacedBand> bands;
};

class ReportPaginator {
public:
    // The pages of the report: at least one, also for a cursor without rows.
    //  - The title opens the first page; the page header follows it and opens every page;
    //    the page footer closes every page at the bottom of the printable area.
    //  - A band that does not fit in what is left above the page footer moves to a new
    //    page; a group header moves together with the first row of its group.
    //  - The columns of a group header are those of the group's first row; of a group
    //    footer and the summary, those of the last row; of the page header and footer,
    //    those of the first and last row printed on that page.
    //  - Totals of a group band cover its group's rows; of every other band (title,
    //    page header and footer, summary), all the rows.
    //  - After the summary, each sub-band over the named cursor of `variables`: its header,
    //    then its detail once per row of that cursor (none without the cursor or rows).
    static std::vector<ReportPage> paginate(const ReportLayout& layout, const Cursor& cursor,
                                            const ReportVariables* variables = nullptr);
};
