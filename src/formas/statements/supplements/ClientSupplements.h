#pragma once
// Client variants of the statement lines: client 0010's foreign-currency credits moved
// into a group of their own (met_selpresmonext), client 0040's frozen availability
// (met_selcongaso) and client 0186's product groups (met_cargargruposortamuvela).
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
// Where an installation's server lacks the procedure the variant is off and the lines
// stay as they are.
bool foreignCreditGroupsApply(const Installation& in, int format);

// Every line of an operation whose credit line (P) is in a currency other than the local
// one (by description) becomes kind "Q", its sort key the member id and "Q".
void rekindForeignCredits(std::vector<StatementLine>& lines, const QString& memberId, const QString& localDescription);

struct AvailabilityRow;
struct MemberStatement;

// Client 0040's variant, where crcodlinea has cpercondis, with format 1.
bool frozenAvailabilityApplies(const Installation& in, int format);
// met_selcongaso: for each availability row of the member, in order, the freezes the
// server procedure USP_Sel_Cobros_CargaGestionAso_Filter answers for the member and the
// line, each a "C" line copied from the member's first line. A failed call shows "Se
// produjo una inconsistencia al seleccionar disponible congelado." and adds no further
// lines.
void met_selcongaso(Connection& c, MemberStatement& m, const std::vector<AvailabilityRow>& rows);

// cur_grupos: every group with its members (group code, description, priority, member
// code, prefix), by group and code; none after a message when they cannot be read.
std::optional<Cursor> met_cargargruposortamuvela(Connection& c);

}  // namespace statements
