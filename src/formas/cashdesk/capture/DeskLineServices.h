#pragma once
// The line panel's services at an open desk: the member's lists (MemberLists), the amounts
// due of a credit (CreditAmounts), the split of a product amount (ProductSplit), the loan's
// reads, the save's probes and reads and the loan arithmetic of a recalculated instalment
// or term. One object per member chosen in the window; the panel it serves is bound with
// bind() so the credit computations read the panel's payment type and concept.
//
// The payer list of a loan line is the guarantors' list (`splits::cargar_fiadores`).
#include "LinePanel.h"
#include "formas/cashdesk/amounts/CreditAmounts.h"
#include "formas/cashdesk/window/DeskOpening.h"

#include <memory>

class Connection;

namespace cashdesk::capture {

struct DeskMember {
    QString memberId, memberName, cstatusaso, employer, payrollType;
    MovementKind movement = MovementKind::Deposit;
    bool productsAndCredits = true;
    QString currency;
    Decimal cashBalance;
    QString receiptNumber;   // the header's receipt-number box
    // "S" when the signed-in user may have loan instalments recalculated (set outside the
    // window; the user rights that would set it are not kept yet).
    QString vpbc_cautmodicp = QStringLiteral("N");
};

class DeskLineServices {
public:
    DeskLineServices(Connection& c, const window::OpenDesk& desk, DeskMember member);
    ~DeskLineServices();

    PanelFacts facts() const;
    LineServices services();
    // The panel whose choices the credit computations read.
    void bind(const LinePanel* panel) { m_panel = panel; }

    CreditAmounts& credit() { return *m_credit; }

private:
    void syncCredit();
    Connection& m_c;
    const window::OpenDesk& m_desk;
    DeskMember m_member;
    Installation m_installation;
    std::unique_ptr<lists::MemberLists> m_lists;
    std::unique_ptr<CreditAmounts> m_credit;
    const LinePanel* m_panel = nullptr;
    QString m_lastError;
};

}  // namespace cashdesk::capture
