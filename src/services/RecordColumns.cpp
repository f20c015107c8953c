/*
 * Matches a record's columns to a source's by name and converts source values to the declared
 * types. positionsIn turns names into indexes, by which the header's templates then read the rows.
 * A value goes either through the taking functions straight into a member, or through fitted to
 * the column's setter, and both ways must agree. The repeated-name handler is the only state
 * shared between calls.
 */
#include "RecordColumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace records {

namespace {
std::atomic<RepeatedNameHandler> g_repeatedNameHandler{nullptr};
}  // namespace

RepeatedNameHandler setRepeatedNameHandler(RepeatedNameHandler handler) { return g_repeatedNameHandler.exchange(handler); }

bool repeatedNamesWatched() { return g_repeatedNameHandler.load() != nullptr; }

std::vector<int> positionsIn(const std::vector<std::string>& record, const QStringList& source, const QStringList& repeated) {
    // Each name's first column; the names met again, to be checked against the record.
    QHash<QString, int> first;
    QSet<QString> twice;
    for (int i = 0; i < source.size(); ++i) {
        const QString name = source[i].toLower();
        if (first.contains(name)) twice.insert(name);
        else first.insert(name, i);
    }
    std::vector<int> at;
    at.reserve(record.size());
    // Loaded once, so a handler swapped during the loop does not affect this call.
    const RepeatedNameHandler handler = g_repeatedNameHandler.load();
    for (const std::string& column : record) {
        const QString name = QString::fromStdString(column).toLower();
        // With source {A, b, a} and record {a, c} the answer is {0, -1}, and a handler hears of
        // "a" unless `repeated` names it.
        at.push_back(first.value(name, -1));
        if (handler && twice.contains(name) && !repeated.contains(name, Qt::CaseInsensitive)) handler(name, source);
    }
    return at;
}

QString cutToWidth(const QString& text, int width) {
    if (width <= 0 || text.size() <= width) return text;
    qsizetype units = 0;
    // Width 2 on a letter, a surrogate pair and a letter (4 units) stops after 3 units; an
    // unpaired surrogate counts as one character.
    for (int chars = 0; chars < width && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

Value logicalValue(bool b) { return Value(qint64(b ? 1 : 0)); }

bool logicalOf(const Value& v) {
    // The single letters match in upper case only; what no text matches is left to toInt().
    const QString t = v.toString().trimmed();
    return t == u"S" || t == u"T" || t.compare(u"true", Qt::CaseInsensitive) == 0 || v.toInt() != 0;
}

namespace taking {

QString text(int width, const Value& v) {
    if (const QString* held = textAsHeld(width, v)) return *held;
    // The cut text passes through a Value, as in fitted, so that both ways leave the same text.
    return Value(cutToWidth(v.toString(), width)).toString();
}

Decimal number(int scale, const Value& v) {
    // The engines' readers hold a column's amount at its declared scale already: the
    // 128-bit division of rounded() only where a digit lies beyond it.
    if (const Decimal* held = numberAsHeld(scale, v)) return *held;
    return v.toDecimal().rounded(scale);
}

QDate day(const Value& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate();
}

QDateTime moment(const Value& v) {
    QDateTime t = v.toDateTime();
    return t.isValid() ? t : QDateTime();
}

}  // namespace taking

std::optional<Value> fitted(Kind kind, int width, int scale, bool nullAllowed, const Value& v) {
    // No value tells the caller to leave the member alone, whereas a returned null Value is set
    // and clears it.
    if (v.isNull()) return nullAllowed ? std::optional<Value>(Value()) : std::nullopt;
    switch (kind) {
    case Kind::Text: {
        // A text without trailing blanks that fits its width is taken as it is.
        if (taking::textAsHeld(width, v)) return v;
        return Value(cutToWidth(v.toString(), width));
    }
    case Kind::Number: return Value(v.toDecimal().rounded(scale));
    case Kind::Whole: return Value(v.toInt());
    case Kind::Date: return Value(v.toDate());
    case Kind::DateTime: return Value(v.toDateTime());
    case Kind::Logical: return logicalValue(logicalOf(v));
    }
    return v;
}

}  // namespace records
