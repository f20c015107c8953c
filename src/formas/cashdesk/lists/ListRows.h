#pragma once
// Reading the cash desk's result rows by column name: text columns trimmed (stored text
// carries no trailing blanks, older rows may), amounts as decimals.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>

namespace cashdesk::lists::rows {

inline QString text(const Cursor& c, int row, const char* column) {
    return c.value(row, QLatin1String(column)).toString().trimmed();
}

inline Decimal amount(const Cursor& c, int row, const char* column) {
    return c.value(row, QLatin1String(column)).toDecimal();
}

}  // namespace cashdesk::lists::rows
