/*
 * Answers the header's arrears questions through a MemberLists built for each call from the desk
 * and the capture, so no answer outlives a change of member.
 */
#include "DeskMemberHooks.h"

#include "MemberLists.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

namespace cashdesk::lists {

bool DeskMemberHooks::maneja_atrasos() {
    const HeaderState& h = m_capture.header;
    MemberLists lists(m_c, deskContext(m_desk, h.memberId, h.cstatusaso, h.cinstuasoc, m_capture.movement, h.currency));
    return lists.maneja_atrasos();
}

bool DeskMemberHooks::tiene_creditos_atrasados(const QString& memberId, const QString& employer) {
    const HeaderState& h = m_capture.header;
    // Member and employer come from the arguments; the condition and currency are still the
    // header's.
    MemberLists lists(m_c, deskContext(m_desk, memberId, h.cstatusaso, employer, m_capture.movement, h.currency));
    return lists.tiene_creditos_atrasados();
}

}  // namespace cashdesk::lists
