/*
 * Runs a list of dependent reads in order and manages the answers requested ahead of them. The
 * same statements feed both steps: aheadReadsOf copies their text and values for sending, and
 * readInTurn later executes them.
 */
#include "ReadsInTurn.h"

#include "db/ReadsAhead.h"

namespace members::liquidation {

AheadReads aheadReadsOf(const std::vector<Connection::Statement>& reads) {
    AheadReads out;
    out.reserve(reads.size());
    for (const Connection::Statement& r : reads) out.emplace_back(r.sql, r.params);
    return out;
}

void readInTurn(Connection& c, std::vector<Connection::Statement>& reads) {
    const Connection::Statement* lastFailure = nullptr;
    for (size_t i = 0; i < reads.size(); ++i) {
        Connection::Statement& r = reads[i];
        r.ok = r.skipped = r.errorIsOurs = false;
        r.error.clear();
        // An index that is negative or not earlier than this read counts as no dependency. A
        // skipped read has ok false, so reads that depend on it are skipped too.
        if (r.needsRowsOf >= 0 && r.needsRowsOf < int(i)) {
            const Connection::Statement& needed = reads[size_t(r.needsRowsOf)];
            if (!needed.ok || !needed.out || needed.out->isEmpty()) {
                r.skipped = true;
                if (r.out) r.out->clear();
                continue;
            }
        }
        r.ok = c.exec(r.sql, r.params, r.out);
        if (r.ok) continue;
        r.error = c.lastError();
        r.errorIsOurs = c.lastErrorIsOurs();
        lastFailure = &r;
    }
    // Set again at the end, because reads that ran after the failure may have changed the
    // connection's error.
    if (lastFailure) c.setLastError(lastFailure->error, lastFailure->errorIsOurs);
}

bool AheadReadsSent::send(const AheadReads& reads) {
    if (reads.empty() || m_conn.inTransaction() || !takesReadsAhead(m_conn)) return false;
    readAhead(m_conn, reads);
    m_sent = true;
    return true;
}

AheadReadsSent::~AheadReadsSent() {
    if (m_sent && !m_conn.inTransaction()) readAhead(m_conn, {});
}

}  // namespace members::liquidation
