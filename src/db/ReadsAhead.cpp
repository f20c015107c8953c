/*
 * Filters a caller's reads and hands them to the engine's connection to be made early. Both entry
 * points go through send() and differ only in whether earlier reads stay.
 */
#include "ReadsAhead.h"

#include "PostgresConnection.h"
#include "SqliteConnection.h"
#include "ValueChecks.h"

namespace {

void send(Connection& c, const std::vector<std::pair<QString, Params>>& reads, bool keepEarlier) {
    // Only the engines' connections themselves hold answers: a connection that reports the
    // engine but wraps another (a forwarding one) sends its reads when they are asked.
    auto* pg = dynamic_cast<PostgresConnection*>(&c);
    auto* lite = dynamic_cast<SqliteConnection*>(&c);
    if ((!pg && !lite) || c.inTransaction()) return;
    std::vector<std::pair<QString, Params>> sent;
    sent.reserve(reads.size());
    // The test is on the first characters: a text opening with a space or WITH is left out.
    for (const auto& [sql, params] : reads)
        if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && valuechecks::refusal(params, lite).isEmpty())
            sent.emplace_back(sql, params);
    if (pg) pg->sendReadsAhead(sent, keepEarlier);
    else lite->sendReadsAhead(sent, keepEarlier);
}

}  // namespace

void readAhead(Connection& c, const std::vector<std::pair<QString, Params>>& reads) { send(c, reads, false); }

void readAheadAfter(Connection& c, const std::vector<std::pair<QString, Params>>& reads) { send(c, reads, true); }

// Tells nothing of the moment: a PostgreSQL connection gives true even inside a transaction, where
// send() sends nothing.
bool takesReadsAhead(const Connection& c) {
    if (dynamic_cast<const PostgresConnection*>(&c)) return true;
    const auto* lite = dynamic_cast<const SqliteConnection*>(&c);
    return lite && lite->takesReadsAhead();
}

bool sameParams(ParamView a, ParamView b) {
    if (a.size() != b.size()) return false;
    // With sizes equal, b[i] exists; an integer 1 and a text "1" differ by type, whatever == says.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type() != b[i].type() || !(a[i] == b[i])) return false;
    return true;
}
