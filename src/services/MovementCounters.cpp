#include "MovementCounters.h"

#include "db/Connection.h"

namespace movementcounters {

QStringList sharedCounterNames() {
    QStringList names;
    for (int i = 1; i <= 10; ++i) names << QStringLiteral("nConsecu%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

QString sharedCounterColumn(const QString& name) {
    const QString n = name.trimmed();
    for (const QString& known : sharedCounterNames())
        if (known.compare(n, Qt::CaseInsensitive) == 0) return known.toLower();
    return QString();
}

qint64 draw(Connection& c, const QString& code) {
    const QString type = code.trimmed();
    if (type.isEmpty()) return -1;
    Cursor r;
    // A "Normal" type: its own counter.
    if (!c.exec(QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + 1"
                               " WHERE ccodmovimi = ? AND cutilconse = ? RETURNING nnumconsec - 1"),
                {type, QStringLiteral("S")}, &r))
        return -1;
    if (!r.isEmpty()) return r.value(0, 0).toInt();

    // A "Global" type: the shared counter it names. The name is fixed when the type is
    // created, so reading it before the claim is safe.
    Cursor named;
    if (!c.exec(QStringLiteral("SELECT cnumeconse FROM detipmovim WHERE ccodmovimi = ? AND cutilconse = ?"),
                {type, QStringLiteral("N")}, &named)
        || named.isEmpty())
        return -1;
    const QString column = sharedCounterColumn(named.value(0, 0).toString());
    if (column.isEmpty()) return -1;
    Cursor shared;
    if (!c.exec(QStringLiteral("UPDATE deparamgen SET %1 = %1 + 1 RETURNING %1 - 1").arg(column), {}, &shared)
        || shared.isEmpty())
        return -1;
    return shared.value(0, 0).toInt();
}

}  // namespace movementcounters
