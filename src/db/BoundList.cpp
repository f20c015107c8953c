/*
 * Builds conditions that hold an expression to a list of texts, with the whole list in one JSON
 * parameter or with a placeholder per text. The expression enters the SQL as given, so it must be
 * SQL the caller composed; the texts go into the parameters alone. The JSON kept for reuse is per
 * thread, so no lock is needed.
 */
#include "BoundList.h"

#include "Connection.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace boundlist {

QString jsonArray(const QStringList& texts) {
    struct Made {
        QStringList texts;   // shared with the list asked for: it cannot change while kept
        QString json;
    };
    thread_local Made made[2];
    thread_local int older = 0;
    // The same list first (one look at where its texts are), then an equal one.
    for (const Made& m : made)
        if (!m.json.isNull() && m.texts.constData() == texts.constData() && m.texts.size() == texts.size()) return m.json;
    for (const Made& m : made)
        if (!m.json.isNull() && m.texts == texts) return m.json;
    // The slot filled longer ago is replaced. A hit does not change the turn: the order is that of
    // filling, not of use.
    Made& into = made[older];
    older = 1 - older;
    into.texts = texts;
    into.json = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
    return into.json;
}

SqlFilter inTexts(const Connection& c, const QString& expression, const QStringList& texts) {
    if (texts.isEmpty()) return {QStringLiteral("1 = 0"), {}};
    const QString json = jsonArray(texts);
    const QString list = c.isPostgres() ? QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))")
                                        : QStringLiteral("SELECT value FROM json_each(?)");
    return {expression + QStringLiteral(" IN (") + list + QStringLiteral(")"), {json}};
}

SqlFilter inEach(const QString& expression, const QStringList& texts) {
    // An empty "IN ()" is a syntax error on PostgreSQL, hence a condition that is false for each
    // row.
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
