#include "MemberFacts.h"

#include "db/Connection.h"

namespace cashdesk::apply {

const MemberFacts::Facts* MemberFacts::facts(QString* error) {
    if (m_facts) return &*m_facts;
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT a.cinstuasoc, t.ccalcperio, t.nnumerdias, t.ndiasxano, w.cconsitran,"
                                 " x.cconsitran AS capture_transit"
                                 " FROM asmaestras a LEFT JOIN astipoplan t ON t.ctipoplani = a.ctipoplani"
                                 " LEFT JOIN asinttrab w ON w.cinstasoc = TRIM(a.cinstuasoc)"
                                 " LEFT JOIN asinttrab x ON x.cinstasoc = ? WHERE a.cidasociad = ?"),
                  {m_captureEmployer, m_member}, &r)) {
        if (error) *error = m_c.lastError();
        return nullptr;
    }
    Facts f;
    if (!r.isEmpty()) {
        f.found = true;
        f.employer = r.value(0, "cinstuasoc").toString().trimmed();
        f.ccalcperio = r.value(0, "ccalcperio").toString().trimmed();
        f.nnumerdias = int(r.value(0, "nnumerdias").toInt());
        f.ndiasxano = int(r.value(0, "ndiasxano").toInt());
        f.employerTransit = r.value(0, "cconsitran").toString().trimmed() == QLatin1String("S");
        f.captureEmployerTransit = r.value(0, "capture_transit").toString().trimmed() == QLatin1String("S");
    }
    m_facts = f;
    return &*m_facts;
}

bool MemberFacts::transitCounted(const CurrentLine& line) {
    // A credit or certificate line from a draft answers with its own mark.
    if (lineDecidesTransit(line)) return line.cplanitran;
    // The employer's word; no member or no employer: false. A failed read counts as the
    // payroll's, as the employer's own read does.
    const Facts* f = facts(nullptr);
    if (!f) return true;
    return !f->employer.isEmpty() && f->employerTransit;
}

}  // namespace cashdesk::apply
