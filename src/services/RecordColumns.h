#pragma once
// Typed rows with their column metadata: a work list a screen keeps in memory (a
// receipt's capture, a member's settlement) as a vector of structs, each column named,
// typed and bound to a member of the row. The metadata turns the rows into a Cursor
// (where a grid binds) and back, and copies a server result into new rows by column name.
//
//   struct Line { QString ccodigo; Decimal nmonto; };
//   const std::vector<records::Column<Line>> cols = {
//       records::text("ccodigo", &Line::ccodigo, 4), records::number("nmonto", &Line::nmonto, 15, 2)};
//   std::vector<Line> rows = records::copyByName(cols, serverRows);
//
// A row made with no values holds each member's initialiser, which the struct gives as
// the column's default.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace records {

// How a column was created: text n, number w.d, whole number w, date, date-time, logical.
enum class Kind { Text, Number, Whole, Date, DateTime, Logical };

template <class Row>
struct Column {
    const char* name;
    Kind kind;
    int width;             // characters (0: any length), or digits of a number
    int scale;             // decimals of a number
    const char* given;     // the default as created ("" none: empty, zero or false)
    bool nullAllowed;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, const Value&)> set;
    // What set(fitted(...)) leaves in the row for a source value, in one step: the
    // member's own conversion, without a Value made in between (a server result copied by
    // name goes through here value by value). Unset: copyByName fits and sets.
    std::function<void(const Column&, Row&, const Value&)> take;
};

// A text cut to `width` characters, counted as code points, so that a character outside
// the Basic Multilingual Plane (two UTF-16 units) is kept or dropped whole. 0 keeps all.
QString cutToWidth(const QString& text, int width);
// A logical as the work lists store it (1 / 0), and read back from any of the forms a
// source may hold it in ("S", "T", "true", a non-zero number).
Value logicalValue(bool b);
bool logicalOf(const Value& v);

// The typed forms of `fitted` for each kind of member, as the builders below take a
// source value: the same results as fitting the value and setting the member from it.
namespace taking {
// A text as fitted: kept as held when it fits its width without trailing blanks.
QString text(int width, const Value& v);
// A number held to its scale (a value already at it is taken without the division).
Decimal number(int scale, const Value& v);
// The held text itself where text() would keep it as held (no trailing blank, within the
// width), null otherwise: what a column's take assigns without a call per value.
inline const QString* textAsHeld(int width, const Value& v) {
    const QString* held = v.held<QString>();
    if (!held || (!held->isEmpty() && held->back().isSpace()) || (width > 0 && held->size() > width)) return nullptr;
    return held;
}
// The held amount itself where number() would take it as held (a whole number of the
// scale's units in 64 bits), null otherwise.
inline const Decimal* numberAsHeld(int scale, const Value& v) {
    static constexpr qint64 kUnits[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    const Decimal* held = v.held<Decimal>();
    if (!held) return nullptr;
    const Decimal::Raw raw = held->raw();
    const int kept = scale < 0 ? 0 : scale > Decimal::kScale ? Decimal::kScale : scale;
    return raw >= INT64_MIN && raw <= INT64_MAX && qint64(raw) % kUnits[kept] == 0 ? held : nullptr;
}
// A day or moment as fitted: an unreadable one is the invalid day or moment.
QDate day(const Value& v);
QDateTime moment(const Value& v);
}  // namespace taking

// A take that fits and sets by the column's kind: a null only reaches a column that may
// hold one (as set(Value())); any other value becomes the member's type by `convert`.
template <class Row, class Member, class Convert>
auto takeWith(Member Row::*m, Convert convert) {
    return [m, convert](const Column<Row>& c, Row& r, const Value& v) {
        if (v.isNull()) {
            if (c.nullAllowed) c.set(r, Value());
            return;
        }
        convert(c, r.*m, v);
    };
}

// Builders of a column bound to a member of the row, one per member type.
template <class Row>
Column<Row> text(const char* n, QString Row::*m, int w, const char* given = "") {
    return {n, Kind::Text, w, 0, given, false, [m](const Row& r) { return Value(r.*m); },
            [m](Row& r, const Value& v) { r.*m = v.toString(); },
            takeWith(m, [](const Column<Row>& c, QString& to, const Value& v) {
                if (const QString* held = taking::textAsHeld(c.width, v)) to = *held;
                else to = taking::text(c.width, v);
            })};
}
template <class Row>
Column<Row> text(const char* n, std::optional<QString> Row::*m, int w, const char* given = "") {
    return {n, Kind::Text, w, 0, given, true, [m](const Row& r) { return (r.*m).has_value() ? Value(*(r.*m)) : Value(); },
            [m](Row& r, const Value& v) { r.*m = v.isNull() ? std::nullopt : std::optional<QString>(v.toString()); },
            takeWith(m, [](const Column<Row>& c, std::optional<QString>& to, const Value& v) { to = taking::text(c.width, v); })};
}
template <class Row>
Column<Row> number(const char* n, Decimal Row::*m, int w, int s, const char* given = "") {
    return {n, Kind::Number, w, s, given, false, [m](const Row& r) { return Value(r.*m); },
            [m](Row& r, const Value& v) { r.*m = v.toDecimal(); },
            takeWith(m, [](const Column<Row>& c, Decimal& to, const Value& v) {
                if (const Decimal* held = taking::numberAsHeld(c.scale, v)) to = *held;
                else to = taking::number(c.scale, v);
            })};
}
template <class Row>
Column<Row> number(const char* n, std::optional<Decimal> Row::*m, int w, int s) {
    return {n, Kind::Number, w, s, "", true, [m](const Row& r) { return (r.*m).has_value() ? Value(*(r.*m)) : Value(); },
            [m](Row& r, const Value& v) { r.*m = v.isNull() ? std::nullopt : std::optional<Decimal>(v.toDecimal()); },
            takeWith(m, [](const Column<Row>& c, std::optional<Decimal>& to, const Value& v) { to = taking::number(c.scale, v); })};
}
template <class Row>
Column<Row> whole(const char* n, qint64 Row::*m, int w, const char* given = "") {
    return {n, Kind::Whole, w, 0, given, false, [m](const Row& r) { return Value(r.*m); },
            [m](Row& r, const Value& v) { r.*m = v.toInt(); },
            takeWith(m, [](const Column<Row>&, qint64& to, const Value& v) { to = v.toInt(); })};
}
template <class Row>
Column<Row> day(const char* n, QDate Row::*m) {
    return {n, Kind::Date, 0, 0, "", false, [m](const Row& r) { return Value(r.*m); },
            [m](Row& r, const Value& v) { r.*m = v.toDate(); },
            takeWith(m, [](const Column<Row>&, QDate& to, const Value& v) { to = taking::day(v); })};
}
template <class Row>
Column<Row> day(const char* n, std::optional<QDate> Row::*m) {
    return {n, Kind::Date, 0, 0, "", true, [m](const Row& r) { return (r.*m).has_value() ? Value(*(r.*m)) : Value(); },
            [m](Row& r, const Value& v) { r.*m = v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate()); },
            takeWith(m, [](const Column<Row>&, std::optional<QDate>& to, const Value& v) {
                const QDate d = taking::day(v);
                to = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
            })};
}
template <class Row>
Column<Row> moment(const char* n, QDateTime Row::*m) {
    return {n, Kind::DateTime, 0, 0, "", false, [m](const Row& r) { return Value(r.*m); },
            [m](Row& r, const Value& v) { r.*m = v.toDateTime(); },
            takeWith(m, [](const Column<Row>&, QDateTime& to, const Value& v) { to = taking::moment(v); })};
}
template <class Row>
Column<Row> moment(const char* n, std::optional<QDateTime> Row::*m) {
    return {n, Kind::DateTime, 0, 0, "", true, [m](const Row& r) { return (r.*m).has_value() ? Value(*(r.*m)) : Value(); },
            [m](Row& r, const Value& v) { r.*m = v.isNull() ? std::nullopt : std::optional<QDateTime>(v.toDateTime()); },
            takeWith(m, [](const Column<Row>&, std::optional<QDateTime>& to, const Value& v) {
                QDateTime t = taking::moment(v);
                to = t.isValid() ? std::optional<QDateTime>(std::move(t)) : std::nullopt;
            })};
}
template <class Row>
Column<Row> logical(const char* n, bool Row::*m, const char* given = "") {
    return {n, Kind::Logical, 0, 0, given, false, [m](const Row& r) { return logicalValue(r.*m); },
            [m](Row& r, const Value& v) { r.*m = logicalOf(v); },
            takeWith(m, [](const Column<Row>&, bool& to, const Value& v) { to = logicalOf(v); })};
}
template <class Row>
Column<Row> logical(const char* n, std::optional<bool> Row::*m, const char* given) {
    return {n, Kind::Logical, 0, 0, given, true, [m](const Row& r) { return (r.*m).has_value() ? logicalValue(*(r.*m)) : Value(); },
            [m](Row& r, const Value& v) { r.*m = v.isNull() ? std::nullopt : std::optional<bool>(logicalOf(v)); },
            takeWith(m, [](const Column<Row>&, std::optional<bool>& to, const Value& v) { to = logicalOf(v); })};
}

template <class Row>
QStringList columnNames(const std::vector<Column<Row>>& columns) {
    QStringList names;
    for (const auto& c : columns) names << QString::fromLatin1(c.name);
    return names;
}

// The rows as a Cursor with the record's columns in order (where a grid binds).
template <class Row>
Cursor toCursor(const std::vector<Column<Row>>& columns, const std::vector<Row>& rows) {
    Cursor out(columnNames(columns));
    for (const Row& row : rows) {
        Cursor::Row values;
        values.reserve(columns.size());
        for (const auto& c : columns) values.push_back(c.get(row));
        out.append(std::move(values));
    }
    out.first();
    return out;
}

// The cursor's rows back as typed rows: a column the cursor lacks keeps the row's default.
template <class Row>
std::vector<Row> fromCursor(const std::vector<Column<Row>>& columns, const Cursor& cursor) {
    std::vector<Row> rows(size_t(cursor.rowCount()));
    for (const auto& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (!cursor.hasColumn(name)) continue;
        for (int r = 0; r < cursor.rowCount(); ++r) c.set(rows[size_t(r)], cursor.value(r, name));
    }
    return rows;
}

// The value a column takes from a source value: a text cut to the column's width, a
// number rounded to its scale, a null kept only where the column may be null (else the
// row's default stays). Nothing when the row keeps its default.
std::optional<Value> fitted(Kind kind, int width, int scale, bool nullAllowed, const Value& v);

// A source that holds a name twice (a join of tables that share a column) gives the
// record the first column of that name, as a Cursor's look-up by name does: the statement
// names first, or under an alias of its own, the column it means. A read whose source
// repeats some of the record's names says which (`repeated`: the names it put first on
// purpose); a record's column the source holds twice that the read did not name is told
// to the handler below, then its first column is taken. Without a handler nothing is
// told; the tests set one that fails the test, so that a join which starts repeating a
// record's column without saying so is seen.
using RepeatedNameHandler = void (*)(const QString& name, const QStringList& source);
// Sets the handler; answers the one it replaces.
RepeatedNameHandler setRepeatedNameHandler(RepeatedNameHandler handler);
// Whether a handler is set: a reader of its own that takes the first column of a name
// asks positionsIn only then, to have a repeated name told.
bool repeatedNamesWatched();

// Where each of the names stands among a source's column names (-1 where the source
// lacks it), matched whatever case the engine gives the names in; a repeated name matches
// its first column, and one the read did not name in `repeated` is told to the handler.
std::vector<int> positionsIn(const std::vector<std::string>& record, const QStringList& source, const QStringList& repeated);

// Where each of the record's columns stands among a source's column names, by
// positionsIn. A work list filled from many small reads of the same statement asks for
// the same record and names again and again: the answer for the last ones asked is kept
// (per record type and thread), the names held so that the list asked about is the one
// kept while it is the same.
template <class Row>
const std::vector<int>& sourcePositions(const std::vector<Column<Row>>& columns, const QStringList& names,
                                        const QStringList& repeated = {}) {
    struct Kept {
        std::vector<std::string> record;
        QStringList source, repeated;
        std::vector<int> at;
    };
    thread_local Kept kept;
    bool same = kept.record.size() == columns.size() && kept.source == names && kept.repeated == repeated;
    for (size_t i = 0; same && i < columns.size(); ++i) same = kept.record[i] == columns[i].name;
    if (same) return kept.at;
    kept.record.clear();
    for (const auto& c : columns) kept.record.emplace_back(c.name);
    kept.at = positionsIn(kept.record, names, repeated);
    kept.source = names;
    kept.repeated = repeated;
    return kept.at;
}

// Loads a server result into new rows by column name, whatever case the engine gives
// the names in: a column the source lacks keeps the row's default, a source column the
// record lacks is dropped, a name the source repeats takes its first column (`repeated`:
// the names the read repeats on purpose, see sourcePositions), and each value is fitted
// to its column's declared type.
template <class Row>
std::vector<Row> copyByName(const std::vector<Column<Row>>& columns, const Cursor& source, const QStringList& repeated = {}) {
    std::vector<Row> rows(size_t(source.rowCount()));
    const std::vector<int> at = sourcePositions(columns, source.columns(), repeated);
    const std::vector<Cursor::Row>& values = source.rows();
    static const Value none;
    for (size_t k = 0; k < columns.size(); ++k) {
        if (at[k] < 0) continue;
        const auto& c = columns[k];
        const size_t from = size_t(at[k]);
        for (size_t r = 0; r < rows.size(); ++r) {
            const Value& v = from < values[r].size() ? values[r][from] : none;
            if (c.take) c.take(c, rows[r], v);
            else if (auto fit = fitted(c.kind, c.width, c.scale, c.nullAllowed, v)) c.set(rows[r], *fit);
        }
    }
    return rows;
}

}  // namespace records
