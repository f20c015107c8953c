#pragma once
// What the loan lines of one receipt share inside the receipt's transaction, handed from
// one loan line to the next so that each is read once a receipt: the receipt's member
// (MemberFacts: the payroll type's calendar flag and days a year, and the employers'
// word on in-transit instalments, considera_planitran). It lives no longer than the
// receipt's transaction.
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/apply/MemberFacts.h"

#include <QString>
#include <optional>

class Connection;

namespace cashdesk::apply::loans {

class ReceiptLoanMemo {
public:
    // `member`: the receipt's member facts, shared with its product lines; none: the
    // employer's setting is read on its own.
    explicit ReceiptLoanMemo(MemberFacts* member = nullptr) : m_member(member) {}

    // considera_planitran for the receipt's employer: the line's own mark where it
    // answers, else the employer's setting, read at the first line that needs it (with
    // the member's row, when the memo has the member's facts).
    bool considera_planitran(Connection& c, const QString& employer, const CurrentLine& line);
    // The receipt member's facts, read at the first call; null without them or when the
    // read failed (the caller then reads what it needs itself).
    const MemberFacts::Facts* memberFacts();

private:
    MemberFacts* m_member = nullptr;
    std::optional<bool> m_employerCountsTransit;
};

}  // namespace cashdesk::apply::loans
