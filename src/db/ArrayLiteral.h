#pragma once
// A column of values bound as one PostgreSQL array: the text "{...}" that a parameter cast
// to an array type (`?::text[]`, `?::numeric[]`, ...) reads, so that a multi-row write binds
// one value a column instead of one a cell. Each element in the text form the binding gives
// a lone value of its type (TextForms), quoted, a null as NULL.
#include "db/Value.h"

#include <QString>
#include <vector>

namespace arrayliteral {

QString of(const std::vector<Value>& column);

}  // namespace arrayliteral
