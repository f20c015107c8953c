/*
 * Rebuilds a readable name from fixed-width text, dropping blank pieces so that no double blanks
 * appear.
 */
#include "MemberName.h"

#include <QStringList>

namespace payroll {

QString memberName(const QString& stored) {
    QStringList pieces;
    // A start past the end of a short name yields an empty piece, which is skipped.
    for (const auto& [from, length] : {std::pair{0, 12}, std::pair{12, 12}, std::pair{24, 18}})
        if (const QString p = stored.mid(from, length).trimmed(); !p.isEmpty()) pieces << p;
    return pieces.join(u' ');
}

}  // namespace payroll
