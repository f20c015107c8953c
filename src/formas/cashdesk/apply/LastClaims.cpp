/*
 * Sends the statements of all claims as one batch, then settles the claims one by one in the order
 * they were added. A claim whose answers do not serve is drawn again through its own alone(),
 * inside the same transaction. The first refusal stops the work and leaves the rollback to the
 * caller.
 */
#include "LastClaims.h"

#include "db/Connection.h"

namespace cashdesk::apply {

bool LastClaims::send(Connection& c, QString* error) {
    std::vector<std::vector<Cursor>> answers(m_claims.size());
    std::vector<Connection::Statement> together;
    for (size_t i = 0; i < m_claims.size(); ++i) answers[i].resize(m_claims[i].statements.size());
    // The cursors are in place before their addresses are taken.
    for (size_t i = 0; i < m_claims.size(); ++i)
        for (size_t k = 0; k < m_claims[i].statements.size(); ++k) {
            Connection::Statement st;
            st.sql = m_claims[i].statements[k].sql;
            st.params = m_claims[i].statements[k].params;
            st.out = &answers[i][k];
            together.push_back(std::move(st));
        }
    if (!together.empty() && !c.execTogether(together)) {
        // The claim whose statement failed gives the refusal; the transaction is lost.
        size_t at = 0;
        // Walks the claims in the order the batch was filled, so the flat index meets its owner:
        // with claims of two and one statements, index 2 is the second claim's.
        for (size_t i = 0; i < m_claims.size(); ++i)
            for (size_t k = 0; k < m_claims[i].statements.size(); ++k, ++at)
                if (!together[at].ok && !together[at].skipped) {
                    *error = m_claims[i].refusal(together[at].error);
                    return false;
                }
        *error = m_claims.front().refusal(c.lastError());
        return false;
    }
    for (size_t i = 0; i < m_claims.size(); ++i) {
        Claim& claim = m_claims[i];
        // A claim without statements skips take, which may therefore index its answers freely.
        if (!claim.statements.empty() && claim.take(answers[i])) continue;
        if (!claim.alone()) {
            *error = claim.refusal(c.lastError());
            return false;
        }
    }
    return true;
}

}  // namespace cashdesk::apply
