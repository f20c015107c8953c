#pragma once
// One row of a cursor read by column name as the statement files and character printers
// print it: a null or missing text reads as empty, a null or missing number as 0, a date
// as day/month/year with a four-digit year.
#include "db/Cursor.h"

#include "core/Decimal.h"

#include <QString>

namespace statements {

class RowValues {
public:
    RowValues(const Cursor& cursor, int row) : m_c(cursor), m_r(row) {}
    bool valid() const { return m_r >= 0 && m_r < m_c.rowCount(); }
    // The text without leading or trailing blanks.
    QString text(const char* column) const;
    // The text as stored (only trailing blanks dropped), for the fixed column widths.
    QString raw(const char* column) const;
    Decimal number(const char* column) const;
    QString date(const char* column) const;

private:
    Value value(const char* column) const;
    const Cursor& m_c;
    int m_r;
};

}  // namespace statements
