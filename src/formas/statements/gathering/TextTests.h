#pragma once
// The texts the gathering's loops test on every row and line, tested where they stand: a
// read's values as keys take them (without surrounding blanks, or compared without making
// a text), and a line's type.
#include "db/Value.h"
#include "formas/statements/record/StatementLine.h"

#include <QString>

namespace statements {

// The value's text without surrounding blanks (what toString().trimmed() gives); a text
// held without them is shared, not copied.
inline QString trimmedText(const Value& v) {
    if (const QString* t = v.held<QString>()) return t->trimmed();
    return v.toString().trimmed();
}

// A text as stored, trailing blanks kept (Value::toString drops them).
inline QString storedText(const Value& v) { return v.isText() ? *v.held<QString>() : v.toString(); }

// Whether two values give the same text: as Value::toString gives it (trailing blanks
// dropped), or with `stored` as storedText gives it.
inline bool sameText(const Value& a, const Value& b, bool stored) {
    if (a.isText() && b.isText())
        return stored ? a.textView() == b.textView() : withoutTrailingBlanks(a.textView()) == withoutTrailingBlanks(b.textView());
    return stored ? storedText(a) == storedText(b) : a.toString() == b.toString();
}

// Whether a line's type (tipo_b) is exactly the one letter `type`.
inline bool typeIs(const StatementLine& l, char16_t type) { return l.tipo_b.size() == 1 && l.tipo_b.front() == type; }

}  // namespace statements
