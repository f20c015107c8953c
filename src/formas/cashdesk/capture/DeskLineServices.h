#pragma once
// The line panel's services at an open desk: the member's lists (MemberLists), the amounts
// due of a credit (CreditAmounts), the split of a product amount (ProductSplit), the loan's
// reads, the save's probes and reads and the loan arithmetic of a recalculated instalment
// or term. One object per member chosen in the window; the panel it serves is bound with
// bind() so the credit computations read the panel's payment type, concept and credit line
// (its descending-instalment mode), and the window's current row of the receipt's lines
// (followCurrentRow).
//
// The payer list of a loan line is the guarantors' list (`splits::cargar_fiadores`).
#include "LinePanel.h"
#include "formas/cashdesk/amounts/CreditAmounts.h"
#include "formas/cashdesk/desk/DeskOpening.h"

#include <functional>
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
    // fecha_hora of the window's last applied receipt (null before the first): the loan
    // transactions a capture-time correction of a loan's payment dates may write.
    QDateTime postingStamp;
};

class DeskLineServices {
public:
    DeskLineServices(Connection& c, const window::OpenDesk& desk, DeskMember member);
    ~DeskLineServices();

    PanelFacts facts() const;
    LineServices services();
    // The panel whose choices the credit computations read.
    void bind(const LinePanel* panel) { m_panel = panel; }
    // The current row of the receipt's lines as the window shows it (-1: none).
    void followCurrentRow(std::function<int()> row) { m_currentRow = std::move(row); }

    CreditAmounts& credit() { return *m_credit; }

private:
    // The panel's choices and the current line into the credit computations; false
    // (its message shown) when the credit line's instalment mode cannot be read.
    bool syncCredit();
    // The instalments the last computation for the loan prepared (the future cut-offs the
    // payment covers) replace the loan's rows in the receipt's records, which the apply
    // inserts: without them a paid period would be charged again.
    void keepNewInstalments(const QString& operation);
    Connection& m_c;
    const window::OpenDesk& m_desk;
    DeskMember m_member;
    Installation m_installation;
    std::unique_ptr<lists::MemberLists> m_lists;
    std::unique_ptr<CreditAmounts> m_credit;
    const LinePanel* m_panel = nullptr;
    std::function<int()> m_currentRow;
    // The descending-instalment mode of the last credit line asked about.
    QString m_descendingLine;
    bool m_descending = false;
    QString m_lastError;
};

}  // namespace cashdesk::capture
