#include "ColumnFit.h"

#include "Connection.h"
#include "ValueChecks.h"
#include "core/Text.h"

#include <functional>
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

// One value against its column's width (numeric, or text of `textWidth` characters; 0
// none): the message naming `field` when it does not fit, else empty; *rounded receives
// the amount at the column's scale when it has more decimals (given only on SQLite).
QString checkValue(const QString& name, const Value& v, const Connection::NumericWidth* numeric, int textWidth, bool sqlite,
                   std::optional<Decimal>* rounded, const std::function<QString(const QString&)>& field) {
    if (numeric) {
        // PostgreSQL reads a text bound to a NUMERIC column as the number it holds.
        std::optional<Decimal> amount;
        if (v.isNumeric()) amount = v.toDecimal();
        else if (v.isText()) amount = Decimal::parse(v.textView());
        if (!amount) return QString();
        if (!valuechecks::amountProblem(name, numeric->precision, numeric->scale, *amount, sqlite).isEmpty())
            return valuechecks::amountProblem(field(name), numeric->precision, numeric->scale, *amount, sqlite);
        if (rounded && valuechecks::beyondScale(*amount, numeric->scale)) *rounded = amount->rounded(numeric->scale);
        return QString();
    }
    if (!v.isText() || textWidth <= 0) return QString();
    // A text no longer than its width in UTF-16 units is no longer in characters.
    if (v.textView().size() <= textWidth) return QString();
    const qsizetype length = text::characterCount(v.toString());
    if (length > textWidth) return Connection::widthMessage(field(name), textWidth, length);
    return QString();
}

// Callers name their columns in lower case without blanks nearly always: that name serves
// as it is, without a copy per value.
QString columnName(const QString& column) {
    QString name = isPlainLowerName(column) ? column : column.trimmed().toLower();
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) name = name.mid(dot + 1);
    return name;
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
        const QString name = columnName(column);
        const auto width = numeric.constFind(name);
        const bool isNumeric = width != numeric.constEnd();
        if (!isNumeric && !v.isText()) continue;
        if (!isNumeric && !texts) texts = &c.textWidths(table);
        std::optional<Decimal> at;
        const QString why = checkValue(name, v, isNumeric ? &*width : nullptr, isNumeric ? 0 : texts->value(name, 0), sqlite,
                                       rounded ? &at : nullptr, field);
        if (!why.isEmpty()) return why;
        if (at) (*rounded)[i].second = *at;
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

RowFitter::RowFitter(Connection& c, const QString& table, const QStringList& columns) : m_sqlite(c.isSqlite()) {
    const QHash<QString, Connection::NumericWidth>& numeric = c.numericWidths(table);
    const QHash<QString, int>& texts = c.textWidths(table);
    for (const QString& column : columns) {
        Column col;
        col.name = columnName(column);
        if (const auto width = numeric.constFind(col.name); width != numeric.constEnd()) {
            col.kind = Column::Kind::Numeric;
            col.numeric = *width;
            col.bound = valuechecks::amountBound(width->precision, width->scale, m_sqlite);
        } else if ((col.textWidth = texts.value(col.name, 0)) > 0) {
            col.kind = Column::Kind::Text;
        }
        m_columns.push_back(col);
    }
}

QString RowFitter::checked(const Column& col, Value& v) const {
    std::optional<Decimal> at;
    const QString why = checkValue(col.name, v, col.kind == Column::Kind::Numeric ? &col.numeric : nullptr, col.textWidth, m_sqlite,
                                   m_sqlite ? &at : nullptr, [](const QString& name) { return name; });
    if (why.isEmpty() && at) v = *at;
    return why;
}

QString RowFitter::fit(Params& row) const {
    const size_t n = std::min(row.size(), m_columns.size());
    for (size_t i = 0; i < n; ++i) {
        const Column& col = m_columns[i];
        Value& v = row[i];
        switch (col.kind) {
        case Column::Kind::Unbounded:
            continue;
        case Column::Kind::Text:
            // A text no longer than its width in UTF-16 units is no longer in characters.
            if (!v.isText() || v.textView().size() <= col.textWidth) continue;
            break;
        case Column::Kind::Numeric:
            if (v.type() == Value::Type::Decimal || v.type() == Value::Type::Integer) {
                const Decimal amount = v.toDecimal();
                if (!amount.isOverflow() && (!col.bound || amount.abs() <= *col.bound)) {
                    if (m_sqlite && valuechecks::beyondScale(amount, col.numeric.scale)) v = amount.rounded(col.numeric.scale);
                    continue;
                }
            } else if (v.isNull()) {
                continue;
            }
            break;
        }
        if (QString why = checked(col, v); !why.isEmpty()) return why;
    }
    return QString();
}

}  // namespace columnfit
