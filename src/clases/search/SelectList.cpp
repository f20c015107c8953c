/*
 * Splits a column list with a small character scan, separates each part into expression and alias,
 * and tests names and texts before they are built into a statement.
 */
#include "SelectList.h"

#include "db/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace selectlist {

QStringList splitTopLevel(const QString& list) {
    QStringList out;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (QChar c : list) {
        // A doubled quote inside a literal flips the flag twice and so stays inside. "a, f(b,
        // 'x,y') as c" gives two parts.
        if (c == u'\'') quoted = !quoted;
        if (!quoted) {
            if (c == u'(') ++depth;
            else if (c == u')') --depth;
            else if (c == u',' && depth == 0) {
                out << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += c;
    }
    // An empty list gives no parts, while "a," gives "a" and an empty one, which parse() drops.
    if (!current.trimmed().isEmpty() || !out.isEmpty()) out << current.trimmed();
    return out;
}

QList<Item> parse(const QString& list) {
    // The alias must end the part: "cast(a as int)" has none, "cast(a as int) as n" has "n".
    static const QRegularExpression aliasRe(QStringLiteral("^(.*\\S)\\s+as\\s+([A-Za-z_][A-Za-z0-9_]*)$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    QList<Item> items;
    for (const QString& part : splitTopLevel(list)) {
        if (part.isEmpty()) continue;
        Item item;
        const auto m = aliasRe.match(part);
        if (m.hasMatch()) {
            item.expression = m.captured(1).trimmed();
            item.alias = m.captured(2);
        } else {
            item.expression = part;
        }
        items << item;
    }
    return items;
}

bool isColumnName(const QString& name) {
    const QStringList parts = name.trimmed().split(u'.');
    if (parts.size() > 2) return false;
    for (const QString& p : parts)
        if (!Connection::isSafeIdentifier(p)) return false;
    return true;
}

QString Item::resultName() const {
    if (!alias.isEmpty()) return alias.toLower();
    // Without an alias, only a plain column has a name known beforehand.
    if (!isColumnName(expression)) return {};
    return expression.trimmed().section(u'.', -1).toLower();
}

bool isPlausibleSql(const QString& text) {
    return !text.contains(u';') && !text.contains(QLatin1String("--")) && !text.contains(QLatin1String("/*"));
}

}  // namespace selectlist
