#pragma once
// A condition of the program's own code: an SQL fragment with '?' placeholders and the
// values bound to them, in order. Never user text. Screens hand it to the maintenance
// groups and the search windows; services that narrow what a user sees (the bank
// accounts of a user) build one.
#include "Value.h"

#include <QString>

struct SqlFilter {
    QString sql;
    Params params;
    // Optional, for walking a key in order: a one-column SELECT, its column named like the
    // key's first column, that lists every value the first column holds in the rows the
    // condition admits (it may list more), with its own bound values. A maintenance group
    // given it seeks value by value instead of walking past long runs of rows that the
    // condition turns away. The condition alone still decides which rows are admitted.
    QString firstKeyValues;
    Params firstKeyParams;
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    bool hasFirstKeyValues() const { return !firstKeyValues.trimmed().isEmpty(); }
};
