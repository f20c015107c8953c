#pragma once
// The member box's reads of the products and the credits, sent ahead together
// (db/ReadsAhead.h) and then taken one by one.
#include "db/Connection.h"

#include <QString>

#include <utility>
#include <vector>

namespace members::liquidation {

using AheadReads = std::vector<std::pair<QString, Params>>;

// The reads as `reads` would send them, to be sent ahead.
AheadReads aheadReadsOf(const std::vector<Connection::Statement>& reads);

// Runs the reads one after another through exec(), which takes the answer of a read sent
// ahead with the same text and values: as readTogether() runs them where they cannot
// travel together (on PostgreSQL readTogether would send them again). A read wanting an
// earlier one's rows is skipped, its cursor emptied, when that one failed or found none;
// lastError() holds the last failure's text afterwards.
void readInTurn(Connection& c, std::vector<Connection::Statement>& reads);

// While alive, the answers sent ahead that nobody took are dropped at its end, so that no
// later read of the same text and values takes an answer read for this load.
class AheadReadsSent {
public:
    explicit AheadReadsSent(Connection& c) : m_conn(c) {}
    ~AheadReadsSent();
    AheadReadsSent(const AheadReadsSent&) = delete;
    AheadReadsSent& operator=(const AheadReadsSent&) = delete;
    // Sends the reads ahead (nothing where the connection takes none or a transaction is
    // open); true when they went.
    bool send(const AheadReads& reads);
    bool sent() const { return m_sent; }

private:
    Connection& m_conn;
    bool m_sent = false;
};

}  // namespace members::liquidation
