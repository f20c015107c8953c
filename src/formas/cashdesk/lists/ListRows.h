#pragma once
// Reading the loaders' result rows: text columns trimmed (stored text carries no trailing
// blanks, older rows may).
#include "db/Cursor.h"

#include <QString>

namespace cashdesk::lists::rows {

inline QString text(const Cursor& c, int row, const char* column) {
    return c.value(row, QLatin1String(column)).toString().trimmed();
}

}  // namespace cashdesk::lists::rows
