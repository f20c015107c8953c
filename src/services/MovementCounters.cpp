#include "MovementCounters.h"

#include "db/Connection.h"

namespace movementcounters {

namespace {

// One fixed statement per shared counter, raised by the run asked for: a stored name
// selects one of these and never reaches the statement text.
const char* const kSharedDraws[10] = {
    "UPDATE deparamgen SET nconsecu01 = nconsecu01 + ? RETURNING nconsecu01 - ?",
    "UPDATE deparamgen SET nconsecu02 = nconsecu02 + ? RETURNING nconsecu02 - ?",
    "UPDATE deparamgen SET nconsecu03 = nconsecu03 + ? RETURNING nconsecu03 - ?",
    "UPDATE deparamgen SET nconsecu04 = nconsecu04 + ? RETURNING nconsecu04 - ?",
    "UPDATE deparamgen SET nconsecu05 = nconsecu05 + ? RETURNING nconsecu05 - ?",
    "UPDATE deparamgen SET nconsecu06 = nconsecu06 + ? RETURNING nconsecu06 - ?",
    "UPDATE deparamgen SET nconsecu07 = nconsecu07 + ? RETURNING nconsecu07 - ?",
    "UPDATE deparamgen SET nconsecu08 = nconsecu08 + ? RETURNING nconsecu08 - ?",
    "UPDATE deparamgen SET nconsecu09 = nconsecu09 + ? RETURNING nconsecu09 - ?",
    "UPDATE deparamgen SET nconsecu10 = nconsecu10 + ? RETURNING nconsecu10 - ?",
};

}  // namespace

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

qint64 draw(Connection& c, const QString& code) { return drawRun(c, code, 1); }

OwnClaim ownRunClaim(const QString& code, int count) {
    const QString type = code.trimmed();
    if (type.isEmpty() || count < 1) return {};
    return {QStringLiteral("UPDATE detipmovim SET nnumconsec = nnumconsec + ?"
                           " WHERE ccodmovimi = ? AND cutilconse = ? RETURNING nnumconsec - ?"),
            {count, type, QStringLiteral("S"), count}};
}

qint64 drawRun(Connection& c, const QString& code, int count) {
    const QString type = code.trimmed();
    const OwnClaim own = ownRunClaim(type, count);
    if (own.sql.isEmpty()) return -1;
    Cursor r;
    // A "Normal" type: its own counter.
    if (!c.exec(own.sql, own.params, &r)) return -1;
    if (!r.isEmpty()) return r.value(0, 0).toInt();

    // A "Global" type: the shared counter it names. The name is fixed when the type is
    // created, so reading it before the claim is safe.
    Cursor named;
    if (!c.exec(QStringLiteral("SELECT cnumeconse FROM detipmovim WHERE ccodmovimi = ? AND cutilconse = ?"),
                {type, QStringLiteral("N")}, &named)
        || named.isEmpty())
        return -1;
    const QString column = sharedCounterColumn(named.value(0, 0).toString());
    const int counter = column.isEmpty() ? -1 : column.right(2).toInt() - 1;
    if (counter < 0) return -1;
    // No parameters row: the update touches nothing and no number is given.
    Cursor shared;
    if (!c.exec(QString::fromLatin1(kSharedDraws[counter]), {count, count}, &shared) || shared.isEmpty()) return -1;
    return shared.value(0, 0).toInt();
}

qint64 drawShared(Connection& c, const QString& name) {
    const QString column = sharedCounterColumn(name);
    if (column.isEmpty()) return -1;
    Cursor shared;
    if (!c.exec(QString::fromLatin1(kSharedDraws[column.right(2).toInt() - 1]), {1, 1}, &shared) || shared.isEmpty())
        return -1;
    return shared.value(0, 0).toInt();
}

}  // namespace movementcounters
