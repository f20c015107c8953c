#include "LinePrefix.h"

#include "services/SqlErrors.h"

#include <QStringList>

namespace line {

bool reservedPrefix(const QString& prefix) {
    static const QStringList reserved = {"SORT", "ENCU", "ESTA", "DIRE", "TELE", "EMAI", "HORA", "GRAC"};
    const QString p = prefix.trimmed().toUpper();
    return reserved.contains(p) || p.startsWith(QLatin1String("WEB"));
}

PrefixCheck checkPrefix(Connection& c, const QString& prefix, const QString& code) {
    const QString p = prefix.trimmed().toUpper();
    if (reservedPrefix(p)) return {kPrefixReserved};
    Cursor found;
    if (!c.exec(QStringLiteral("SELECT 1 FROM crcodlinea WHERE cprefijoli = ? AND ccodigolin <> ?"), {p, code.trimmed()}, &found))
        return {sqlErrorMessage(c), true};
    if (!found.isEmpty()) return {kPrefixOtherLine};
    if (!c.exec(QStringLiteral("SELECT 1 FROM decdeducci WHERE cprefijopr = ?"), {p}, &found)) return {sqlErrorMessage(c), true};
    if (!found.isEmpty()) return {kPrefixInProducts};
    return {};
}

PrefixCheck claimPrefix(Connection& c, const QString& prefix, const QString& code) {
    // Every line save writes the one parameter row first: on PostgreSQL a second
    // workstation waits here until the first commits, then sees its line; SQLite takes
    // its write lock.
    if (!c.exec(QStringLiteral("UPDATE crparametr SET nconsecope = nconsecope"))) return {sqlErrorMessage(c), true};
    return checkPrefix(c, prefix, code);
}

}  // namespace line
