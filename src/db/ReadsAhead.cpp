#include "ReadsAhead.h"

#include "PostgresConnection.h"
#include "ValueChecks.h"

namespace {

void send(Connection& c, const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier) {
    // Only the PostgreSQL connection itself holds answers: a connection that reports the
    // engine but wraps another (a forwarding one) sends its reads when they are asked.
    auto* pg = dynamic_cast<PostgresConnection*>(&c);
    if (!pg || c.inTransaction()) return;
    std::vector<std::pair<QString, Params>> sent;
    sent.reserve(reads.size());
    for (const auto& [sql, params] : reads)
        if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && valuechecks::refusal(params, false).isEmpty())
            sent.emplace_back(sql, params);
    pg->sendReadsAhead(sent, keepEarlier);
}

}  // namespace

void readAhead(Connection& c, const std::vector<std::pair<QString, Params>>& reads) { send(c, reads, false); }

void readAheadAfter(Connection& c, const std::vector<std::pair<QString, Params>>& reads) { send(c, reads, true); }

bool takesReadsAhead(const Connection& c) { return dynamic_cast<const PostgresConnection*>(&c) != nullptr; }
