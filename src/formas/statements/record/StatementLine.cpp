/*
 * Binds each column of a statement line to its struct member in one ordered table, together with
 * the functions that read, store, compare, hash and order it. The select lists, the cursor
 * conversions and the lookup by name all work from that table, so its order is also the order of
 * the SQL lists and of the cursors made here. Rows come in through a reader that finds the
 * cursor's columns once and then stores value by value, and go out again as a cursor. A second
 * table, keyed by the line type's letter, names the columns each type fills. Both tables stay
 * unchanged once built, which lets the rest keep plain pointers into them.
 */
#include "StatementLine.h"

#include "core/Text.h"
#include "services/RecordColumns.h"

#include <QHash>
#include <QSet>

#include <array>
#include <type_traits>

namespace statements {

namespace {

using L = StatementLine;

// The parts of a column's equality and hash (see LineColumn::same and hash).
size_t textHash(const QString& text) { return qHash(withoutTrailingBlanks(text)); }
// Both 64-bit halves of the raw amount enter the hash, so an amount too large for the low half
// still counts in full. It agrees with the equality only as long as equal amounts have equal raw
// values.
size_t amountHash(const Decimal& d) {
    const Decimal::Raw raw = d.raw();
    return qHashMulti(0, quint64(raw), quint64(raw >> 64));
}
// Trailing blanks do not count: "AB  " equals "AB", while " AB" differs from both. textHash drops
// the same blanks, which keeps equal texts at equal hashes; the two must change together.
bool sameText(const QString& a, const QString& b) { return withoutTrailingBlanks(a) == withoutTrailingBlanks(b); }
// Value holds an invalid date or date-time as null.
bool held(const QDate& d) { return d.isValid(); }
bool held(const QDateTime& d) { return d.isValid(); }
bool sameValue(const QString& a, const QString& b) { return sameText(a, b); }
bool sameValue(const Decimal& a, const Decimal& b) { return a == b; }
bool sameValue(const QDate& a, const QDate& b) { return a == b; }
bool sameValue(const QDateTime& a, const QDateTime& b) { return a == b; }
// Three-way orders as Cursor::compare gives them for the values the members hold.
template <class T>
int threeWay(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }
// The comparison may return any negative or positive number; it is reduced to -1, 0 or 1 like the
// other orders. Trailing blanks are dropped as in sameText, so texts that are equal there give 0
// here.
int orderOf(const QString& a, const QString& b) {
    const int c = withoutTrailingBlanks(a).compare(withoutTrailingBlanks(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
int orderOf(const Decimal& a, const Decimal& b) { return threeWay(a, b); }
int orderOf(const QDate& a, const QDate& b) { return threeWay(a, b); }
int orderOf(const QDateTime& a, const QDateTime& b) {
    // Two local stamps by their day and time of day, without their offsets worked out.
    if (a.timeSpec() == Qt::LocalTime && b.timeSpec() == Qt::LocalTime) {
        // The day decides first: 31/01 at 23:00 against 01/02 at 01:00 gives -1 although its time
        // of day is later. The times are compared only within the same day.
        if (a.date() != b.date()) return a.date() < b.date() ? -1 : 1;
        return threeWay(a.time(), b.time());
    }
    // Stamps that are not both local are compared as moments in time by QDateTime's own operators,
    // since their days and times of day may belong to different offsets.
    return threeWay(a, b);
}
size_t valueHash(const QString& v) { return textHash(v); }
size_t valueHash(const Decimal& v) { return amountHash(v); }
// Every date, and every date-time below, shares one hash. Lines that differ only in a date
// therefore collide and are told apart by the equality, which a hash is allowed to leave to it.
size_t valueHash(const QDate&) { return 1; }
size_t valueHash(const QDateTime&) { return 1; }
// The null of an optional member (and an invalid date in one) as Value's null.
template <class T>
bool isNullOf(const std::optional<T>& v) {
    // The test must be decided at compile time: held exists only for the two date types, so the
    // first branch would not compile for a text or an amount.
    if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>) return !v.has_value() || !held(*v);
    else return !v.has_value();
}
// One hash for the null of every optional member. An empty optional and one holding an invalid
// date must both arrive at it, because the equality takes them as the same null.
constexpr size_t kNullHash = size_t(Value::Type::Null) + 2;

// A day's day/month/year text, shared by the lines of the same day: a read's rows hold few
// distinct days (monthly movements, the same days across members), and a text made for
// each was an allocation a row. One slot a day number modulo the table's size.
const QString& sharedDayText(const QDate& d) {
    struct Slot {
        bool held = false;
        qint64 day = 0;
        QString text;
    };
    // Each thread has its own table, so the workers need no lock. The reference handed back lasts
    // only until another day takes the same slot on that thread; the caller copies the text at
    // once.
    thread_local std::array<Slot, 64> dayTexts;
    const qint64 day = d.toJulianDay();
    // Any 64 consecutive days get different slots. Two days exactly 64 apart share one, such as 1
    // January and 6 March of a common year, and each then replaces the other's text.
    Slot& slot = dayTexts[size_t(day) % dayTexts.size()];
    // The held flag tells a slot never filled from one that really holds day number 0, the value
    // an unused slot starts with.
    if (!slot.held || slot.day != day) {
        slot.text = dayMonthYearText(d);
        slot.day = day;
        slot.held = true;
    }
    return slot.text;
}

// A value stored in a member as its column's set stores it. A date read into a date text
// becomes day/month/year, whatever its time; an optional member takes a null as empty.
void store(QString& m, const Value& v) { m = v.isDate() ? sharedDayText(v.toDate()) : v.toString(); }
// Plain amounts and counts have no null state, so a null is stored as whatever the value's own
// conversion gives for it.
void store(Decimal& m, const Value& v) { m = v.toDecimal(); }
void store(qint64& m, const Value& v) { m = v.toInt(); }
// A type that is not text, amount or date falls into the last branch and is read as a date-time,
// so a further optional type needs a branch of its own.
template <class T>
T readAs(const Value& v) {
    if constexpr (std::is_same_v<T, QString>) return v.toString();
    else if constexpr (std::is_same_v<T, Decimal>) return v.toDecimal();
    else if constexpr (std::is_same_v<T, QDate>) return v.toDate();
    else return v.toDateTime();
}
// A null clears the member, so nothing stays from an earlier value when a line is filled again. An
// optional text takes the value's own text; the day/month/year form belongs to the plain text
// overload only.
template <class T>
void store(std::optional<T>& m, const Value& v) {
    m = v.isNull() ? std::nullopt : std::optional<T>(readAs<T>(v));
}
// A member copied as it would be stored from its own value: a text without trailing
// blanks, an invalid date as null.
void copyOf(QString& to, const QString& from) { to = text::rtrim(from); }
void copyOf(Decimal& to, const Decimal& from) { to = from; }
void copyOf(qint64& to, const qint64& from) { to = from; }
template <class T>
void copyOf(std::optional<T>& to, const std::optional<T>& from) {
    // Testing the source first also guards the next branch, which reads the optional's content and
    // may do so only when there is one.
    if (isNullOf(from)) to = std::nullopt;
    else if constexpr (std::is_same_v<T, QString>) to = text::rtrim(*from);
    else to = from;
}

// A column bound to a member of the line, one builder per member type.
LineColumn col(const char* n, LineKind k, QString L::*m, int width = 0) {
    // The braces fill LineColumn by position: name, kind, width, scale, nullable, figure, then the
    // read, store, equality, hash and order functions, and last the member pointer. A change in
    // the order of its fields has to be followed in all four builders.
    return {n, k, width, 0, false, false, [m](const L& r) { return Value(r.*m); },
            [m](L& r, const Value& v) { store(r.*m, v); },
            [m](const L& a, const L& b) { return sameText(a.*m, b.*m); }, [m](const L& r) { return textHash(r.*m); },
            [m](const L& a, const L& b) { return orderOf(a.*m, b.*m); }, m};
}
LineColumn col(const char* n, LineKind k, Decimal L::*m, int width = 0, int scale = 0) {
    return {n, k, width, scale, false, false, [m](const L& r) { return Value(r.*m); },
            [m](L& r, const Value& v) { store(r.*m, v); }, [m](const L& a, const L& b) { return a.*m == b.*m; },
            [m](const L& r) { return amountHash(r.*m); }, [m](const L& a, const L& b) { return orderOf(a.*m, b.*m); }, m};
}
// A count is hashed through the equal Decimal, so 3 in a count has the same hash as the amount 3.
LineColumn col(const char* n, qint64 L::*m) {
    return {n, LineKind::Count, 0, 0, false, false, [m](const L& r) { return Value(r.*m); },
            [m](L& r, const Value& v) { store(r.*m, v); }, [m](const L& a, const L& b) { return a.*m == b.*m; },
            [m](const L& r) { return amountHash(Decimal((long long)(r.*m))); },
            [m](const L& a, const L& b) { return threeWay(a.*m, b.*m); }, m};
}
template <class T>
LineColumn col(const char* n, LineKind k, std::optional<T> L::*m) {
    return {n, k, 0, 0, true, false, [m](const L& r) { return (r.*m).has_value() ? Value(*(r.*m)) : Value(); },
            [m](L& r, const Value& v) { store(r.*m, v); },
            [m](const L& a, const L& b) {
                // Two nulls are equal and a null never equals a value. The contents are read only
                // when both sides hold one, so the null test has to come first.
                const bool nullA = isNullOf(a.*m), nullB = isNullOf(b.*m);
                return nullA || nullB ? nullA == nullB : sameValue(*(a.*m), *(b.*m));
            },
            [m](const L& r) { return isNullOf(r.*m) ? kNullHash : valueHash(*(r.*m)); },
            [m](const L& a, const L& b) {
                // Nulls sort before values: null against 5 gives -1, 5 against null gives 1, and
                // two nulls give 0.
                const bool nullA = isNullOf(a.*m), nullB = isNullOf(b.*m);
                if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
                return orderOf(*(a.*m), *(b.*m));
            },
            m};
}
// Marks a column as a figure of the period, which is not loaded by the reads: the select lists
// refuse it when it is given and stop at the first one.
LineColumn figure(LineColumn c) {
    c.figure = true;
    return c;
}

// The order is a rule here. The figures must stay together at the end, because listOf and toCursor
// stop at the first one; a loaded column placed after them would drop out of the lists. Names must
// be in lower case, since findLineColumn lowers the name it looks for. A member without an entry
// is neither read from a cursor nor written to one.
std::vector<LineColumn> buildColumns() {
    using K = LineKind;
    std::vector<LineColumn> c = {
        col("aso", K::Text, &L::aso),
        col("asociado", K::Text, &L::asociado),
        col("operac", K::Text, &L::operac),
        col("operacion", K::Text, &L::operacion),
        col("principal", K::Amount, &L::principal),
        col("factu", K::Text, &L::factu, 25),
        col("saldo", K::Amount, &L::saldo),
        col("cuota", K::Amount, &L::cuota),
        col("cdetactivi", K::Text, &L::cdetactivi),
        col("amorti", K::Amount, &L::amorti),
        col("intere", K::Amount, &L::intere),
        col("tasa", K::Rate, &L::tasa),
        col("pagos", &L::pagos),
        col("n_cuotas", &L::n_cuotas),
        col("fecha_form", K::DateText, &L::fecha_form, 10),
        col("fecha_ult_pago", K::DateText, &L::fecha_ult_pago, 10),
        col("descripci", K::Text, &L::descripci),
        col("grupo", K::Text, &L::grupo),
        col("grupopre", K::Text, &L::grupopre, 5),
        col("des_grupo", K::Text, &L::des_grupo),
        col("deducc", K::Text, &L::deducc),
        col("prioridad1", K::Number, &L::prioridad1),
        col("status", K::Text, &L::status),
        col("prioridad", K::Number, &L::prioridad),
        col("moneda", K::Text, &L::moneda),
        col("fecha_mov", K::DateText, &L::fecha_mov, 10),
        col("tipo_a", K::Text, &L::tipo_a, 1),
        col("tip_pla", K::Text, &L::tip_pla),
        col("deducci", K::Text, &L::deducci),
        col("numerador", K::Text, &L::numerador),
        col("origen", K::Text, &L::origen),
        col("fecha", K::DateText, &L::fecha, 10),
        col("dfecha", K::DateTime, &L::dfecha),
        col("fechaord", K::DateTime, &L::fechaord),
        col("monto_inter", K::Amount, &L::monto_inter),
        col("recibo", K::Text, &L::recibo),
        col("asiento", K::Text, &L::asiento),
        col("amortiza", K::Amount, &L::amortiza),
        col("intercor", K::Amount, &L::intercor),
        col("intermo", K::Amount, &L::intermo),
        col("poliza", K::Amount, &L::poliza),
        col("tipo_b", K::Text, &L::tipo_b, 1),
        col("gestion", K::Text, &L::gestion),
        col("deudor", K::Text, &L::deudor),
        col("familiar", K::Text, &L::familiar),
        col("parentesco", K::Text, &L::parentesco),
        col("nporcbenef", K::Number, &L::nporcbenef),
        col("solcre", K::Text, &L::solcre, 1),
        col("cnumecupon", K::Text, &L::cnumecupon),
        col("nmontinter", K::Amount, &L::nmontinter),
        col("dfechavenc", K::Date, &L::dfechavenc),
        col("cestacupon", K::Text, &L::cestacupon),
        col("cconseccup", K::Text, &L::cconseccup),
        col("conge", K::Text, &L::conge),
        col("activo", K::Text, &L::activo),
        col("cdescripci", K::Text, &L::cdescripci),
        col("nnumcuopen", &L::nnumcuopen),
        col("nmontopend", K::Amount, &L::nmontopend),
        col("nmontocarg", K::Amount, &L::nmontocarg),
        col("nnumcupone", K::Number, &L::nnumcupone),
        col("nnumplapen", &L::nnumplapen),
        col("codmoneda", K::Text, &L::codmoneda),
        col("nsaldomovi", K::Amount, &L::nsaldomovi),
        col("ccodoperad", K::Text, &L::ccodoperad),
        col("cobligaded", K::Text, &L::cobligaded),
        col("nporcetasa", K::Rate, &L::nporcetasa),
        col("ccodpresup", K::Text, &L::ccodpresup),
        col("ncomisinte", K::Amount, &L::ncomisinte),
        col("nporccomis", K::Rate, &L::nporccomis),
        col("ccomentari", K::Text, &L::ccomentari),
        col("cnumtarjet", K::Text, &L::cnumtarjet),
        col("nretiropvc", K::Amount, &L::nretiropvc, 0, 2),
        col("ntraslapvc", K::Amount, &L::ntraslapvc, 0, 2),
        col("cbeneficia", K::Text, &L::cbeneficia),
        // The figures of the period: amounts of 15 positions with 2 decimals.
        figure(col("interpag", K::Amount, &L::interpag, 15, 2)),
        figure(col("interper", K::Amount, &L::interper, 15, 2)),
        figure(col("nsaldoant", K::Amount, &L::nsaldoant, 15, 2)),
        figure(col("ndepositos", K::Amount, &L::ndepositos, 15, 2)),
        figure(col("nretiros", K::Amount, &L::nretiros, 15, 2)),
        figure(col("namortact", K::Amount, &L::namortact, 15, 2)),
        figure(col("ninteract", K::Amount, &L::ninteract, 15, 2)),
        figure(col("ncargact", K::Amount, &L::ncargact, 15, 2)),
        figure(col("notrosint", K::Amount, &L::notrosint, 15, 2)),
        figure(col("ccapitaliza", K::Text, &L::ccapitaliza, 1)),
        figure(col("garantia", K::Text, &L::garantia, 60)),
        figure(col("ncanfiador", K::Number, &L::ncanfiador, 4, 2)),
    };
    return c;
}

// The SQL of a column's typed empty value, typed so that every engine reads the sections
// of one statement's set union alike.
QString emptySql(const LineColumn& c) {
    // Columns that cannot be null get an empty text or a zero. The zero of the numeric kinds is
    // cast, because a bare 0 would be typed as an integer next to a section that gives decimals.
    if (!c.nullable) {
        switch (c.kind) {
        case LineKind::Text:
        case LineKind::DateText: return QStringLiteral("''");
        case LineKind::Count: return QStringLiteral("0");
        default: return QStringLiteral("CAST(0 AS NUMERIC(18,6))");
        }
    }
    // A bare NULL carries no type of its own, so each one is cast to the type its column has in
    // the sections that fill it.
    switch (c.kind) {
    case LineKind::DateTime: return QStringLiteral("CAST(NULL AS TIMESTAMP)");
    case LineKind::Date: return QStringLiteral("CAST(NULL AS DATE)");
    case LineKind::Amount: return QStringLiteral("CAST(NULL AS NUMERIC(18,6))");
    default: return QStringLiteral("CAST(NULL AS VARCHAR(60))");
    }
}

// The columns each line type fills, as the record and its sections describe them.
struct TypeColumns {
    char type;
    const char* columns;
    // Set for K and L alone; copiesFirstLine hands it out.
    bool copiesFirst;
};
// The names are split at blanks, so a literal continued on the next one must end in a blank:
// without it "intere " and "tasa" would join into one unknown name. Nothing here checks these
// names against the column table, so a renamed column has to be renamed here too.
const TypeColumns kFilled[] = {
    {'D',
     "aso asociado operacion principal cuota intere tasa pagos n_cuotas fecha_form descripci grupo des_grupo deducc "
     "prioridad1 status prioridad moneda fecha_mov tipo_a deducci numerador origen fecha dfecha fechaord monto_inter "
     "recibo asiento amortiza intercor tipo_b gestion solcre conge activo cdescripci nmontopend codmoneda nsaldomovi "
     "ccodoperad cobligaded nporcetasa ncomisinte nporccomis cnumtarjet cbeneficia",
     false},
    {'P',
     "aso asociado operac operacion principal saldo cuota cdetactivi amorti intere tasa pagos n_cuotas fecha_form "
     "fecha_ult_pago descripci grupo des_grupo moneda fecha_mov tipo_a tip_pla numerador origen fecha dfecha fechaord "
     "monto_inter recibo asiento amortiza intercor intermo poliza tipo_b gestion solcre dfechavenc conge nnumcuopen "
     "nmontocarg nnumplapen codmoneda nsaldomovi ccodoperad ccodpresup ccomentari",
     false},
    {'X',
     "aso asociado operac operacion principal saldo cuota amorti intere tasa pagos n_cuotas fecha_form fecha_ult_pago "
     "descripci grupo des_grupo tipo_a tip_pla tipo_b gestion deudor solcre conge nmontocarg nnumplapen codmoneda",
     false},
    {'Y', "aso operacion tipo_a tipo_b familiar parentesco nporcbenef solcre", false},
    {'S',
     "aso asociado operac operacion principal cuota tasa n_cuotas fecha_form descripci grupo des_grupo moneda tipo_a "
     "tipo_b solcre dfechavenc codmoneda",
     false},
    {'T',
     "aso asociado operacion principal tasa fecha_form descripci des_grupo status moneda tipo_a fecha dfecha fechaord "
     "tipo_b solcre cnumecupon nmontinter dfechavenc cestacupon cconseccup cdescripci nnumcupone codmoneda",
     false},
    {'V', "aso asociado operacion descripci tipo_a tipo_b cnumecupon cestacupon cconseccup cdescripci codmoneda", false},
    {'Q', "aso asociado operacion principal saldo amorti intere tasa descripci moneda tipo_a numerador tipo_b codmoneda "
          "nretiropvc ntraslapvc",
     false},
    {'Z',
     "aso asociado operac operacion principal saldo cuota cdetactivi amorti intere tasa pagos n_cuotas fecha_form "
     "fecha_ult_pago descripci grupo des_grupo moneda tipo_a tip_pla tipo_b gestion solcre dfechavenc conge nnumcuopen "
     "nmontocarg nnumplapen codmoneda ccodpresup ccomentari",
     false},
    {'R', "aso tipo_a tipo_b ccomentari", false},
    {'E', "aso operacion principal tipo_a tipo_b", false},
    {'K', "aso operacion principal amorti descripci tipo_a amortiza intercor intermo poliza tipo_b", true},
    {'L', "aso principal amorti descripci tipo_a amortiza intercor intermo poliza tipo_b", true},
};

// The letter must match exactly, capitals included; for any other the answer is null, which both
// callers test.
const TypeColumns* typeColumns(QChar type) {
    for (const TypeColumns& t : kFilled)
        if (QChar(QLatin1Char(t.type)) == type) return &t;
    return nullptr;
}

}  // namespace

// Built at the first call, once even when several threads ask together, and never changed
// afterwards. The pointers that findLineColumn returns and LineReader keeps therefore stay valid.
const std::vector<LineColumn>& lineColumns() {
    static const std::vector<LineColumn> columns = buildColumns();
    return columns;
}

const LineColumn* findLineColumn(const QString& name) {
    // The index keeps positions in the column table, and building it builds that table first if
    // need be.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& cols = lineColumns();
        for (int i = 0; i < int(cols.size()); ++i) h.insert(QString::fromLatin1(cols[size_t(i)].name), i);
        return h;
    }();
    // Upper and lower case are the same for the caller: "SALDO" finds saldo. An unknown name gives
    // null.
    const auto it = index.constFind(name.toLower());
    return it == index.constEnd() ? nullptr : &lineColumns()[size_t(*it)];
}

// Reads the column from a newly made line, so the empty value follows the member's own initial
// value and a nullable column gives null.
Value emptyValue(const LineColumn& column) {
    return column.get(StatementLine{});
}

// The letters in the order of the table, "DPXYSTVQZREKL".
QString lineTypes() {
    QString types;
    for (const TypeColumns& t : kFilled) types += QLatin1Char(t.type);
    return types;
}

namespace {

// The select list over the loaded columns: the given expressions and, when `empties`,
// every other column its typed empty value. Empty when a name is no loaded column or is
// given twice.
QString listOf(const Filled& filled, bool empties) {
    QHash<QString, QString> given;
    for (const auto& [name, expression] : filled) {
        const LineColumn* c = findLineColumn(QString::fromLatin1(name));
        // One bad name empties the whole list instead of being skipped. The table's own spelling
        // is the key, so "Saldo" and "saldo" count as one column given twice.
        if (!c || c->figure || given.contains(QString::fromLatin1(c->name))) return {};
        given.insert(QString::fromLatin1(c->name), expression);
    }
    QStringList parts;
    // The parts follow the column table and not the caller's order, which lines up the sections of
    // a set union position by position. With saldo given as x and then aso as y, readList makes "y
    // AS aso, x AS saldo", while selectList also puts the typed empties of the other loaded
    // columns in their places.
    for (const LineColumn& c : lineColumns()) {
        if (c.figure) break;
        const QString name = QString::fromLatin1(c.name);
        const auto it = given.constFind(name);
        if (it != given.constEnd()) parts << *it + QStringLiteral(" AS ") + name;
        else if (empties) parts << emptySql(c) + QStringLiteral(" AS ") + name;
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString selectList(const Filled& filled) { return listOf(filled, true); }

// Names only the given columns. A line read from such a select keeps its initial values in the
// others, because LineReader passes over columns the cursor lacks.
QString readList(const Filled& filled) { return listOf(filled, false); }

Cursor toCursor(const std::vector<StatementLine>& lines) {
    QStringList names;
    for (const LineColumn& c : lineColumns()) {
        // Without lines the cursor has the loaded columns only; with at least one line it has the
        // figures too, so the rows below can take every column of the table.
        if (c.figure && lines.empty()) break;
        names << QString::fromLatin1(c.name);
    }
    Cursor out(names);
    for (const StatementLine& line : lines) {
        Cursor::Row values;
        values.reserve(lineColumns().size());
        for (const LineColumn& c : lineColumns()) values.push_back(c.get(line));
        out.append(std::move(values));
    }
    out.first();
    return out;
}

void addLineBalances(Cursor& lines) {
    // The column is added before the positions are looked up, so that its own position is found. A
    // second call reuses it and works the balances out again from columns this function leaves
    // unchanged.
    if (!lines.hasColumn(QStringLiteral("nsaldolin"))) lines.addColumn(QStringLiteral("nsaldolin"));
    const int type = lines.columnIndex(QStringLiteral("tipo_a"));
    const int balance = lines.columnIndex(QStringLiteral("saldo")), principal = lines.columnIndex(QStringLiteral("principal")),
              interest = lines.columnIndex(QStringLiteral("intere")), shown = lines.columnIndex(QStringLiteral("nsaldolin"));
    // When one of the columns it works from is absent, the new column stays in the cursor without
    // being filled.
    if (type < 0 || balance < 0 || principal < 0 || interest < 0) return;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const bool product = lines.value(r, type).toString().trimmed() == u"D";
        Cursor::Row& row = lines.row(r);
        // A D line with principal 1000 and interest 50 shows 1050. Every other line shows its
        // saldo value just as it stands, without a conversion.
        row[size_t(shown)] = product ? Value(row[size_t(principal)].toDecimal() + row[size_t(interest)].toDecimal())
                                     : row[size_t(balance)];
    }
}

// Takes the name as two parts of 12 positions and a rest, and joins those that are not blank with
// one space. A first part that fills its 12 positions is thus still parted from the second:
// "ABCDEFGHIJKLMNOP" becomes "ABCDEFGHIJKL MNOP". Runs of blanks inside a part shrink to one.
QString readableMemberName(const QString& name) {
    QStringList parts;
    for (const QString& part : {name.left(12), name.mid(12, 12), name.mid(24)})
        if (!part.trimmed().isEmpty()) parts << part.simplified();
    return parts.join(u' ');
}

// The visit picks the store overload by the member's type, the same one the column's own store
// function calls, so both ways leave the same value without passing through that function.
void LineColumn::assign(StatementLine& line, const Value& v) const {
    std::visit([&](auto m) { store(line.*m, v); }, member);
}

// Goes through copyOf and not a plain assignment, so a copied line equals one stored from values:
// "AB  " arrives as "AB" and an invalid date as null.
void LineColumn::copy(StatementLine& to, const StatementLine& from) const {
    std::visit([&](auto m) { copyOf(to.*m, from.*m); }, member);
}

LineReader::LineReader(const Cursor& cursor) {
    // A repeated name takes its first column, as a record's copy takes it; where the tests
    // watch, one the read repeats is told (the select lists built here never repeat one).
    if (records::repeatedNamesWatched()) {
        // The names are gathered once, as the column table does not change. The positions found
        // from them are not used here; the call serves only to tell of a repeat.
        static const std::vector<std::string> names = [] {
            std::vector<std::string> out;
            for (const LineColumn& c : lineColumns()) out.emplace_back(c.name);
            return out;
        }();
        records::positionsIn(names, cursor.columns(), {});
    }
    for (const LineColumn& c : lineColumns()) {
        const int index = cursor.columnIndex(QString::fromLatin1(c.name));
        // Only columns the cursor has are kept, each with its position. The reader is thus tied to
        // that column order and must be given rows of the same layout.
        if (index >= 0) m_present.emplace_back(&c, size_t(index));
    }
}

void LineReader::read(const Cursor::Row& row, StatementLine& line) const {
    static const Value none;
    // A row shorter than the position stores a null instead of being read past its end. Members
    // whose column the cursor lacks are not touched, so a line used again keeps its old values
    // there.
    for (const auto& [c, index] : m_present) c->assign(line, index < row.size() ? row[index] : none);
}

std::vector<StatementLine> fromCursor(const Cursor& cursor) {
    const LineReader reader(cursor);
    // All lines are made up front with their initial values, and each row then fills the line of
    // its own number, so the cursor's order is kept.
    std::vector<StatementLine> lines(size_t(cursor.rowCount()));
    for (int r = 0; r < cursor.rowCount(); ++r) reader.read(cursor.row(r), lines[size_t(r)]);
    return lines;
}

// Puts the ten characters together directly, sparing the reading of a format for each date. An
// invalid date leaves through Qt's own conversion and gives an empty text.
QString dayMonthYearText(const QDate& d) {
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    // Years of other than four digits as Qt writes them.
    if (!d.isValid() || year < 1000 || year > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const auto digit = [](int n) { return QChar(u'0' + n); };
    // For 7 March 2024 the day gives 0 and 7, the month 0 and 3, and the year 2, 0, 2 and 4, which
    // makes "07/03/2024". The year's first digit needs no remainder because the test above keeps
    // it below 10000.
    const QChar text[10] = {digit(day / 10),          digit(day % 10),         QChar(u'/'),        digit(month / 10),
                            digit(month % 10),        QChar(u'/'),             digit(year / 1000), digit(year / 100 % 10),
                            digit(year / 10 % 10),    digit(year % 10)};
    // The length is given because the array has no closing null character.
    return QString(text, 10);
}

// A letter outside the table gives an empty list.
QStringList filledColumns(QChar type) {
    const TypeColumns* t = typeColumns(type);
    return t ? QString::fromLatin1(t->columns).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

// An unknown letter answers false, just like a known type without the mark.
bool copiesFirstLine(QChar type) {
    const TypeColumns* t = typeColumns(type);
    return t && t->copiesFirst;
}

}  // namespace statements
