#pragma once
// Two client variants of the statement lines: client 0010's foreign-currency credits
// moved into a group of their own (met_selpresmonext) and client 0186's product groups
// (met_cargargruposortamuvela).
#include "formas/statements/record/StatementLine.h"

#include "db/Cursor.h"
#include "services/Installation.h"

#include <optional>
#include <vector>

class Connection;

namespace statements {

// The server procedure client 0010's variant takes its titles from.
inline const QString kForeignCreditGroups = QStringLiteral("Usp_Sel_Cobros_CargaGrupMonExt_Filter");

// Whether met_selpresmonext acts: client 0010, format 1, and the procedure on the server.
// Where the procedure is not there (it is only probed) the variant is off and the lines
// stay as they are.
bool foreignCreditGroupsApply(const Installation& in, int format);

// Every line of an operation whose credit line (P) is in a currency other than the local
// one (by description) becomes kind "Q", its sort key the member id and "Q".
void rekindForeignCredits(std::vector<StatementLine>& lines, const QString& memberId, const QString& localDescription);

// cur_grupos: every group with its members (group code, description, priority, member
// code, prefix), by group and code; none after a message when they cannot be read.
std::optional<Cursor> met_cargargruposortamuvela(Connection& c);

}  // namespace statements
