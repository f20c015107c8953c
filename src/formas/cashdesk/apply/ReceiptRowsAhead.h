#pragma once
// A receipt's few rows of one table (its header, its forms of payment, its lines), sent
// ahead as Connection::insertRowsAhead sends them. On SQLite, up to kRowsInOneInsert rows
// go as one multi-row INSERT, compiled once for its text and kept, instead of the layer's
// batch: setting the batch up (its texts and the check of every column's name) costs a
// row or two more than writing them. More rows, a row the layer would refuse (so that its
// refusal reads as before), and every write on PostgreSQL take insertRowsAhead.
#include "db/Connection.h"

#include <QStringList>
#include <vector>

namespace cashdesk::apply {

inline constexpr size_t kRowsInOneInsert = 8;

bool sendRowsAhead(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows,
                   AheadCheck check = {});

}  // namespace cashdesk::apply
