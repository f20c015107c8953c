#pragma once
// The shared counters a receipt claims in its last step, sent together: on PostgreSQL in
// one round trip (Connection::execTogether), so that the first counter row claimed is held
// from that trip to the commit rather than across a round trip per counter; elsewhere one
// after another, as they were drawn before. Each claim names the statements that claim its
// counter in the usual case (its own counter) and reads their answers; a counter they do
// not serve (one on a shared movement counter, an entry number an entry holds already) is
// then claimed on its own right after the trip, as its draw does alone. Claims are kept in
// the order given: the callers give them in the order their counters are always claimed.
#include "db/Cursor.h"
#include "db/Value.h"

#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace cashdesk::apply {

class LastClaims {
public:
    struct Statement {
        QString sql;
        Params params;
    };
    struct Claim {
        std::vector<Statement> statements;   // none: claimed on its own only
        // Keeps what the answers (one cursor per statement) give; false when they did not
        // serve the claim.
        std::function<bool(const std::vector<Cursor>&)> take;
        // Claims the counter as its draw does alone; false when it cannot be drawn.
        std::function<bool()> alone;
        // The receipt's refusal when the counter cannot be drawn, from the engine's text.
        std::function<QString(const QString& engineError)> refusal;
    };

    void add(Claim claim) { m_claims.push_back(std::move(claim)); }
    bool empty() const { return m_claims.empty(); }
    // Sends the claims; false with the first refusal in *error (the transaction then rolls
    // back whole).
    bool send(Connection& c, QString* error);

private:
    std::vector<Claim> m_claims;
};

}  // namespace cashdesk::apply
