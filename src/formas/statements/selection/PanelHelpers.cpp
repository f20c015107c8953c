/*
 * Works out two values the filter panel needs from plain data alone, with no widget or database
 * involved.
 */
#include "PanelHelpers.h"

#include "SelectionColumns.h"

namespace statements {

ListRange met_menormayor(const std::vector<ListEntry>& entries, int column) {
    ListRange range;
    bool first = true;
    for (const ListEntry& e : entries) {
        if (!e.selected) continue;
        // A selected entry without that column still counts, as empty text, so it can be either
        // end of the range.
        const QString value = column >= 1 && column <= e.columns.size() ? e.columns[column - 1] : QString();
        if (first) range.menor = value;
        range.mayor = value;
        first = false;
    }
    return range;
}

int met_largorepo(const SelectionFilters& f, bool signature) {
    // With only the two default columns the total is 0 + 40 = 40; the signature makes it 50 and
    // the sub-department 75.
    int total = 0;
    for (int n = 1; n <= kSelectionColumns; ++n)
        if (f.column(n).checked) total += selectionColumn(n).countedWidth;
    if (signature) total += kSignatureWidth;
    if (f.subdepartment) total += kSubdepartmentWidth;
    return total;
}

}  // namespace statements
