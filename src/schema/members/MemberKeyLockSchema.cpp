#include "MemberKeyLockSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> memberKeyLockSteps() {
    return {
        // One row per member with a wrong key since the last right one; none otherwise.
        QStringLiteral("CREATE TABLE askeyfail ("
                       " cidasociad VARCHAR(20) PRIMARY KEY,"
                       " nfallidos INTEGER NOT NULL DEFAULT 0,"
                       " dbloqhast TIMESTAMP)"),
        // The lock's length, on the general-parameters row (grown further by the member
        // parameters' area, which gives it its one row).
        ensureTable(QStringLiteral("geparamgen"), {whole(QStringLiteral("nminbloqcl"), 15)}),
    };
}

}  // namespace schema
