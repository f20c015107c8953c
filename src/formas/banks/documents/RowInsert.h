#pragma once
// One row written by the bank processes: the columns and values in order, every value
// held to its column first (columnfit::fit: both engines refuse an over-wide
// value alike and store an amount at its column's scale), then one parameterised INSERT.
// False with the reason in *problem.
#include "db/Value.h"

#include <QString>
#include <utility>
#include <vector>

class Connection;

namespace bankdocs {

using Columns = std::vector<std::pair<QString, Value>>;

bool insertRow(Connection& c, const QString& table, const Columns& values, QString* problem);

}  // namespace bankdocs
