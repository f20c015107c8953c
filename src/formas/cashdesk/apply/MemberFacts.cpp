#include "MemberFacts.h"

#include "db/Connection.h"

namespace cashdesk::apply {

const MemberFacts::Facts* MemberFacts::facts(QString* error) {
    if (m_facts) return &*m_facts;
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT a.cinstuasoc, t.ccalcperio, t.nnumerdias, t.ndiasxano FROM asmaestras a"
                                 " LEFT JOIN astipoplan t ON t.ctipoplani = a.ctipoplani WHERE a.cidasociad = ?"),
                  {m_member}, &r)) {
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
    }
    m_facts = f;
    return &*m_facts;
}

bool MemberFacts::transitCounted(const CurrentLine& line) {
    const Facts* f = facts(nullptr);
    const QString employer = f ? f->employer : QString();
    // The line's own mark needs no read.
    if (line.exists && line.origen.trimmed() == QLatin1String("OT") && line.ctipotrans.trimmed().startsWith(u'C'))
        return considera_planitran(m_c, employer, line);
    if (!m_employerTransit) m_employerTransit = considera_planitran(m_c, employer, line);
    return *m_employerTransit;
}

}  // namespace cashdesk::apply
