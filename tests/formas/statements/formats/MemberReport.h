#pragma once
// A member's report as the dispatch starts it: the member and its lines as deduc_0158.
#include "formas/statements/formats/StatementRoutes.h"

inline statements::StatementReport reportOf(const statements::MemberStatement& m) {
    statements::StatementReport r;
    r.member = &m;
    r.deduc_0158 = m.deduc_0158();
    return r;
}
