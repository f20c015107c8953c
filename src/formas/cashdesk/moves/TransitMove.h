#pragma once
// The move of a desk's cash and documents to the in-transit account of its currency,
// for the bank deposit: in one transaction the desk's balances lowered by the cash and
// the chosen documents, the documents marked as in transit ("T", so they leave the
// documents list), the move recorded as done ("C") with its documents, and its journal
// entry (the in-transit account debited, the desk's account credited) under the desk's
// entry type. Refused before anything is written when there is nothing to move, the cash
// is negative or beyond the desk's cash, the desk was closed today, or an account or the
// entry type is missing; the first failure rolls everything back.
#include "MoveTypes.h"

class Connection;

namespace cashdesk::moves {

class TransitMove {
public:
    TransitMove(Connection& c, MoveDesk desk) : m_c(c), m_desk(std::move(desk)) {}
    MoveOutcome run(const MoveRequest& request);

    static QString nothingToMove();
    static QString negativeCash();

private:
    Connection& m_c;
    MoveDesk m_desk;
};

// The checks of a request every move makes before its transaction: something to move,
// and the cash not negative with at most two decimals. Empty when it may go on.
QString requestProblem(const MoveRequest& request);

}  // namespace cashdesk::moves
