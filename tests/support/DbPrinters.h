/*
 * Prints a value's type before its content, so an integer 5 and a text "5" read differently.
 */
#pragma once
// Readable GoogleTest failure output for database values.
#include "Printers.h"

#include "db/Value.h"

#include <ostream>

inline void PrintTo(const Value& v, std::ostream* os) {
    // Indexed by the type's number: the order must follow Value::Type.
    static const char* const names[] = {"null", "integer", "decimal", "double", "text", "date", "date-time"};
    *os << names[int(v.type())];
    // A null shows no quotes, unlike an empty text.
    if (v.isNull()) return;
    if (v.type() == Value::Type::DateTime)
        *os << ' ' << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
    else
        *os << " \"" << v.toString().toStdString() << '"';
}
