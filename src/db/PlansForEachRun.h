#pragma once
// Statements planned for each run's values.
#include "Connection.h"

#include <QString>

// The statement `sql` is planned for each run's values from now on, never kept on one plan
// for any values: for a statement that finds its row by key in a table that grows from a
// few rows while this connection sends it (a run's own journal). There the plan for any
// values PostgreSQL settles on after a few runs is the scan the table's first rows made
// cheapest, kept until the table's next analysis and read over every row the table holds
// since. PostgreSQL is sent the text unprepared (parsed and planned at each run, on the
// table as it then is); SQLite needs nothing, its plans do not change with a table's size.
void planForEachRun(Connection& c, const QString& sql);
