#include "BoundList.h"

#include "Connection.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace boundlist {

SqlFilter inTexts(const Connection& c, const QString& expression, const QStringList& texts) {
    if (texts.isEmpty()) return {QStringLiteral("1 = 0"), {}};
    const QString json = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
    const QString list = c.isPostgres() ? QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))")
                                        : QStringLiteral("SELECT value FROM json_each(?)");
    return {expression + QStringLiteral(" IN (") + list + QStringLiteral(")"), {json}};
}

SqlFilter inEach(const QString& expression, const QStringList& texts) {
    if (texts.isEmpty()) return {QStringLiteral("1 = 0"), {}};
    SqlFilter f{expression + QStringLiteral(" IN ("), {}};
    for (const QString& t : texts) {
        f.sql += f.params.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
        f.params.push_back(t);
    }
    f.sql += QLatin1Char(')');
    return f;
}

}  // namespace boundlist
