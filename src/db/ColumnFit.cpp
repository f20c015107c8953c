#include "ColumnFit.h"

#include "Connection.h"
#include "ValueChecks.h"
#include "core/Text.h"

#include <optional>

namespace columnfit {

namespace {

// True for a name of lower-case letters, digits and underscores only.
bool isPlainLowerName(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar ch : name) {
        const char16_t u = ch.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_')) return false;
    }
    return true;
}

// The check; rounds into `rounded` (the same list as `values`) when given.
QString check(Connection& c, const QString& table, const Values& values, Values* rounded, const Captions* captions) {
    const QHash<QString, Connection::NumericWidth>& numeric = c.numericWidths(table);
    // The text widths come from the same kept read, looked up at the first text.
    const QHash<QString, int>* texts = nullptr;
    const bool sqlite = c.isSqlite();
    // The name a message gives the column: the box's caption when the screen gave one.
    auto field = [captions](const QString& name) {
        if (captions)
            if (const auto it = captions->constFind(name); it != captions->constEnd()) return valuechecks::captionName(*it);
        return name;
    };
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& [column, v] = values[i];
        if (v.isNull()) continue;
        // Callers name their columns in lower case without blanks nearly always: that name
        // serves as it is, without a copy per value.
        QString name = isPlainLowerName(column) ? column : column.trimmed().toLower();
        if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) name = name.mid(dot + 1);
        if (const auto width = numeric.constFind(name); width != numeric.constEnd()) {
            // PostgreSQL reads a text bound to a NUMERIC column as the number it holds.
            std::optional<Decimal> amount;
            if (v.isNumeric()) amount = v.toDecimal();
            else if (v.isText()) amount = Decimal::parse(v.textView());
            if (!amount) continue;
            if (!valuechecks::amountProblem(name, width->precision, width->scale, *amount, sqlite).isEmpty())
                return valuechecks::amountProblem(field(name), width->precision, width->scale, *amount, sqlite);
            if (rounded && valuechecks::beyondScale(*amount, width->scale))
                (*rounded)[i].second = amount->rounded(width->scale);
            continue;
        }
        if (!v.isText()) continue;
        if (!texts) texts = &c.textWidths(table);
        const int width = texts->value(name, 0);
        if (width <= 0) continue;
        // A text no longer than its width in UTF-16 units is no longer in characters.
        if (v.textView().size() <= width) continue;
        const qsizetype length = text::characterCount(v.toString());
        if (length > width) return Connection::widthMessage(field(name), width, length);
    }
    return QString();
}

}  // namespace

QString problem(Connection& c, const QString& table, const Values& values, const Captions* captions) {
    return check(c, table, values, nullptr, captions);
}

QString fit(Connection& c, const QString& table, Values& values, const Captions* captions) {
    return check(c, table, values, c.isSqlite() ? &values : nullptr, captions);
}

}  // namespace columnfit
