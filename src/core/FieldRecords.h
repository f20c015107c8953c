#pragma once
// The forms of the text records written for outside parties: TAB-separated records
// (fields trimmed, no quotes, some records ending with a TAB), lines ended by CR LF,
// amounts grouped by thousands with two decimals and a leading minus, plain numbers with
// two decimals and no grouping, and fixed-width fields aligned left or right and cut to
// their width.
#include "Decimal.h"

#include <QString>
#include <QStringList>

namespace records {

// The end of every line of these files.
inline QString crlf() { return QStringLiteral("\r\n"); }

// 1,234.50; 0.00; -15.00 (rounded half away from zero).
QString amount(const Decimal& v);
// 12.50; 36.00; -1234.50: two decimals, no group separator.
QString plainNumber(const Decimal& v);

// The fields trimmed and joined by TABs; with `endsWithTab` a TAB after the last field.
// No line end.
QString tabbed(const QStringList& fields, bool endsWithTab = false);

// `text` in `width` characters: left-aligned and filled with blanks on the right, or
// right-aligned and filled on the left; a longer text keeps its first `width` characters
// either way.
QString leftAligned(const QString& text, int width);
QString rightAligned(const QString& text, int width);

// `n` blanks (none when n is 0 or less).
QString blanks(int n);

}  // namespace records
