#pragma once
// The moves of cash and documents from a desk to a dry desk (ccajaseca "S"), each step
// one transaction that leaves nothing behind on failure:
//  - send: the sender's balances lowered by the cash and its chosen documents, the
//    documents marked as sent ("E": the sender's list shows "ENVIADO A OTRA CAJA"), the
//    move recorded as pending ("P");
//  - confirm, at the dry desk: the move claimed from pending to confirmed by one UPDATE
//    that must change it, so of two workstations confirming one move exactly one wins;
//    the dry desk's balances raised by the same amounts, and the entry that moves the
//    money from the sender's account to the dry desk's when they differ, under the dry
//    desk's entry type; the documents then belong to the dry desk, which can move them
//    to the in-transit account;
//  - annul, by the sender, of a move not yet confirmed: claimed the same way, the
//    documents back at the desk ("P") and its balances raised again.
// A confirmed move cannot be annulled, an annulled one cannot be confirmed.
#include "MoveTypes.h"

class Connection;

namespace cashdesk::moves {

class DeskTransfer {
public:
    DeskTransfer(Connection& c, MoveDesk desk) : m_c(c), m_desk(std::move(desk)) {}

    // From this desk, in its currency, to `destination`.
    MoveOutcome send(const QString& destination, const MoveRequest& request);
    // At this desk, the dry desk the move was sent to.
    MoveOutcome confirm(qint64 move);
    // At this desk, the one that sent it.
    MoveOutcome annul(qint64 move);

    static QString notADryDesk();
    static QString receivedDocument();

private:
    // The moves' row as the claim left it: why the claim changed nothing.
    QString lostClaim(qint64 move, const QString& deskColumn);
    Connection& m_c;
    MoveDesk m_desk;
};

}  // namespace cashdesk::moves
