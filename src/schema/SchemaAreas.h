#pragma once
// The areas of the schema, one file each. Add an area's function here and to the list
// in Schema.cpp; its server routines to registerServerRoutines.
#include "Schema.h"

class ServerCatalog;

namespace schema {

// Users, menu options and rights, audit log, counters, company row, currencies and
// exchange rates.
Area generalArea();
void registerGeneralRoutines(ServerCatalog& catalog);

}  // namespace schema
