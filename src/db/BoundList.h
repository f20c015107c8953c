#pragma once
// A condition "the expression is one of these texts" whose texts travel as one bound
// parameter, however many they are: a JSON array unpacked by the engine (json_each on
// SQLite, json_array_elements_text on PostgreSQL). No text of the list reaches the SQL.
#include "SqlFilter.h"

#include <QStringList>

class Connection;

namespace boundlist {

// The texts as one JSON array, the bound value of inTexts. The text of each of the last
// two lists asked for is kept: the same list (or an equal one) asked again takes it
// instead of another being made (a run's reads of one block each bind its members).
QString jsonArray(const QStringList& texts);

// "<expression> IN (the list)"; an empty list matches no row.
SqlFilter inTexts(const Connection& c, const QString& expression, const QStringList& texts);
// The same with one placeholder per text, for a short list a user typed item by item
// (each item then stands alone in the statement's values).
SqlFilter inEach(const QString& expression, const QStringList& texts);

}  // namespace boundlist
