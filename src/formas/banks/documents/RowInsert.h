#pragma once
// One row written by the bank processes: the columns and values in order, every text
// checked against its column's width first (so both engines refuse an over-wide value
// alike), then one parameterised INSERT. False with the reason in *problem.
#include "db/Value.h"

#include <QString>
#include <utility>
#include <vector>

class Connection;

namespace bankdocs {

using Columns = std::vector<std::pair<QString, Value>>;

bool insertRow(Connection& c, const QString& table, const Columns& values, QString* problem);

}  // namespace bankdocs
