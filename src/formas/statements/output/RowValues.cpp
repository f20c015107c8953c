/*
 * Reads the cells of one cursor row by column name; text, raw, number and date go through value(),
 * where a row out of range or an unknown column becomes a null Value.
 */
#include "RowValues.h"

#include "core/Text.h"

namespace statements {

Value RowValues::value(const char* column) const {
    if (!valid()) return Value();
    const int k = m_c.columnIndex(QString::fromLatin1(column));
    return k < 0 ? Value() : m_c.value(m_r, k);
}

QString RowValues::text(const char* column) const { return value(column).toString().trimmed(); }

QString RowValues::raw(const char* column) const { return text::rtrim(value(column).toString()); }

Decimal RowValues::number(const char* column) const {
    const Value v = value(column);
    return v.isNull() ? Decimal() : v.toDecimal();
}

// A value stored as something other than a date is given as its trimmed text.
QString RowValues::date(const char* column) const {
    const Value v = value(column);
    if (v.isDate()) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

}  // namespace statements
