/*
 * Builds the SQL condition that limits the grouped reads to an employer's members or to one
 * member, and turns a cursor into row ranges by member.
 */
#include "MemberReads.h"

#include "PayrollRunState.h"

namespace payroll::run {

MemberReads MemberReads::ofEmployer(const PayrollRunState& s) {
    MemberReads r;
    r.m_clause = QStringLiteral(" IN (SELECT cidasociad FROM asmaestras WHERE cinstuasoc = ? AND ctipoplani = ?)");
    r.m_params = {s.vlocinsti, s.vloccodplanilla};
    return r;
}

MemberReads MemberReads::ofMember(const QString& member) {
    MemberReads r;
    r.m_clause = QStringLiteral(" = ?");
    r.m_params = {member};
    return r;
}

QHash<QString, MemberReads::Rows> MemberReads::rowsByMember(const Cursor& c, const QString& column) {
    QHash<QString, Rows> index;
    const int k = c.columnIndex(column);
    for (int r = 0; r < c.rowCount();) {
        const QString member = c.value(r, k).toString().trimmed();
        int e = r + 1;
        while (e < c.rowCount() && c.value(e, k).toString().trimmed() == member) ++e;
        // Rows must come ordered by member, because a member met again would replace its earlier
        // range. Rows A, A, B give A {0, 2} and B {2, 3}.
        index.insert(member, {r, e});
        r = e;
    }
    return index;
}

}  // namespace payroll::run
