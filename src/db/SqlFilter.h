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
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};
