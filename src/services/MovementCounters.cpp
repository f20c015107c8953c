#include "MovementCounters.h"

#include "db/Connection.h"

namespace movementcounters {

namespace {

// One fixed statement per shared counter: a stored name selects one of these and never
// reaches the statement text.
const char* const kSharedDraws[10] = {
    "UPDATE deparamgen SET nconsecu01 = nconsecu01 + 1 RETURNING nconsecu01 - 1",
    "UPDATE deparamgen SET nconsecu02 = nconsecu02 + 1 RETURNING nconsecu02 - 1",
    "UPDATE deparamgen SET nconsecu03 = nconsecu03 + 1 RETURNING nconsecu03 - 1",
    "UPDATE deparamgen SET nconsecu04 = nconsecu04 + 1 RETURNING nconsecu04 - 1",
    "UPDATE deparamgen SET nconsecu05 = nconsecu05 + 1 RETURNING nconsecu05 - 1",
    "UPDATE deparamgen SET nconsecu06 = nconsecu06 + 1 RETURNING nconsecu06 - 1",
    "UPDATE deparamgen SET nconsecu07 = nconsecu07 + 1 RETURNING nconsecu07 - 1",
    "UPDATE deparamgen SET nconsecu08 = nconsecu08 + 1 RETURNING nconsecu08 - 1",
    "UPDATE deparamgen SET nconsecu09 = nconsecu09 + 1 RETURNING nconsecu09 - 1",
    "UPDATE deparamgen SET nconsecu10 = nconsecu10 + 1 RETURNING nconsecu10 - 1",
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
    const int counter = column.isEmpty() ? -1 : column.right(2).toInt() - 1;
    if (counter < 0) return -1;
    // No parameters row: the update touches nothing and no number is given.
    Cursor shared;
    if (!c.exec(QString::fromLatin1(kSharedDraws[counter]), {}, &shared) || shared.isEmpty()) return -1;
    return shared.value(0, 0).toInt();
}

qint64 drawShared(Connection& c, const QString& name) {
    const QString column = sharedCounterColumn(name);
    if (column.isEmpty()) return -1;
    Cursor shared;
    if (!c.exec(QString::fromLatin1(kSharedDraws[column.right(2).toInt() - 1]), {}, &shared) || shared.isEmpty()) return -1;
    return shared.value(0, 0).toInt();
}

}  // namespace movementcounters
