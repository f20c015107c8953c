/*
 * Builds the SQL text of a member's name in three pieces; a null name counts as empty.
 */
#include "MemberNames.h"

namespace savings {

QString threePieceName(const QString& alias) {
    const QString name = QStringLiteral("COALESCE(%1.cnombreaso, '')").arg(alias);
    return QStringLiteral("RTRIM(SUBSTR(%1, 1, 12)) || ' ' || RTRIM(SUBSTR(%1, 13, 12)) || ' ' || RTRIM(SUBSTR(%1, 25, 18))")
        .arg(name);
}

}  // namespace savings
