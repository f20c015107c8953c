#pragma once
// The printing-house files' start in a statement run: what met_archivomoore needs of the
// run (the layout, the divisions of the run's members for layout 3, the closings of
// "Emitir desde el cierre anterior") and the creation itself, before the first member.
#include "PrintingHouseFiles.h"

#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/gathering/RunOptions.h"

class Connection;

namespace statements {

// The run's files created in `files`; false after the message (the run then stops before
// its first member).
bool startPrintingHouse(Connection& c, const RunOptions& o, PrintingHouseLayout layout, const RunHeading& heading,
                        PrintingHouseFiles& files);

}  // namespace statements
