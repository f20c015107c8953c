#pragma once
// What the receipt header asks of the member's lists when a member is chosen, answered by
// the loaders over the window's open desk and the capture as it stands: whether the
// cashier may serve members in arrears, and whether the new member is in arrears (asked
// with the employer just read, whose in-transit switch counts).
#include "formas/cashdesk/header/MemberHooks.h"

class Connection;

namespace cashdesk::window {
struct OpenDesk;
class ReceiptCapture;
}  // namespace cashdesk::window

namespace cashdesk::lists {

class DeskMemberHooks : public MemberHooks {
public:
    // The desk and the capture are the window's and outlive the hooks.
    DeskMemberHooks(Connection& c, const window::OpenDesk& desk, const window::ReceiptCapture& capture)
        : m_c(c), m_desk(desk), m_capture(capture) {}

    bool maneja_atrasos() override;
    bool tiene_creditos_atrasados(const QString& memberId, const QString& employer) override;

private:
    Connection& m_c;
    const window::OpenDesk& m_desk;
    const window::ReceiptCapture& m_capture;
};

}  // namespace cashdesk::lists
