#pragma once
// A connection's own temporary copy of the rows a select gives: made on the connection
// that runs the select, visible to it alone, gone when it closes. The same call on both
// engines; the name is this program's own, never an outside value.
#include "Value.h"

#include <QString>

class Connection;

// Drops the connection's temporary table `name` when there is one (a permanent table of
// that name is never touched), then makes it from `select` with its bound values. False
// with the engine's text in *error when the copy cannot be made.
bool makeTemporaryCopy(Connection& c, const QString& name, const QString& select, const Params& params,
                       QString* error);

// Drops the connection's temporary table `name` when it exists; the outcome is ignored.
void dropTemporaryCopy(Connection& c, const QString& name);
