#include "ReadsAhead.h"

#include "PostgresConnection.h"
#include "ValueChecks.h"

void readAhead(Connection& c, const std::vector<std::pair<QString, Params>>& reads) {
    if (!c.isPostgres() || c.inTransaction()) return;
    std::vector<std::pair<QString, Params>> sent;
    sent.reserve(reads.size());
    for (const auto& [sql, params] : reads)
        if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && valuechecks::refusal(params, false).isEmpty())
            sent.emplace_back(sql, params);
    static_cast<PostgresConnection&>(c).sendReadsAhead(sent);
}
