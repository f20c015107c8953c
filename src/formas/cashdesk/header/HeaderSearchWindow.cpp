/*
 * Runs a HeaderSearch in the search window and returns the trimmed key from its first result row;
 * a failed init or an answer other than 1 gives no value.
 */
#include "HeaderSearchWindow.h"

#include "clases/search/BUSQUEDAS.h"

namespace cashdesk {

std::optional<QString> pickInHeaderSearch(QWidget* parent, const HeaderSearch& search, int initialOrder) {
    BUSQUEDAS window(parent);
    window.configure({search.table, search.columns, search.headings, search.widths, search.columnCount, search.key,
                      search.title, search.condition, search.params});
    window.prp_ordeninicial = initialOrder;
    if (!window.init() || window.show() != 1) return std::nullopt;
    return window.curbusqueda.value(0, search.key).toString().trimmed();
}

}  // namespace cashdesk
