#include "ValueChecks.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

namespace valuechecks {

namespace {

// Decimal's own scale: its mantissa counts millionths.
constexpr int kUnitDigits = Decimal::kScale;
// Decimal's bound, 10^30: a column with as many integer digits needs no check.
constexpr int kDecimalDigits = 30;

Decimal::Raw powerOfTen(int n) {
    Decimal::Raw r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

int clampedScale(int scale) { return std::clamp(scale, 0, kUnitDigits); }

// 10^digits less one unit of `scale` decimals, for 0 <= digits <= kDecimalDigits and a
// clamped scale: worked out once, since every amount a writer checks asks for one.
Decimal below(int digits, int scale) {
    static const auto table = [] {
        std::array<std::array<Decimal, kUnitDigits + 1>, kDecimalDigits + 1> t{};
        for (int d = 0; d <= kDecimalDigits; ++d)
            for (int sc = 0; sc <= kUnitDigits; ++sc)
                t[size_t(d)][size_t(sc)] = Decimal::fromRaw(powerOfTen(d + kUnitDigits) - powerOfTen(kUnitDigits - sc));
        return t;
    }();
    if (digits >= 0 && digits <= kDecimalDigits && scale >= 0 && scale <= kUnitDigits)
        return table[size_t(digits)][size_t(scale)];
    return Decimal::fromRaw(powerOfTen(digits + kUnitDigits) - powerOfTen(kUnitDigits - scale));
}

}  // namespace

Decimal sqliteAmountLimit(int scale) {
    const int s = clampedScale(scale);
    return below(kSqliteDigits - s, s);
}

QString sqliteAmountLimitText(int scale) { return sqliteAmountLimit(scale).toGroupedString(clampedScale(scale)); }

Decimal columnAmountLimit(int precision, int scale) {
    const int s = clampedScale(scale);
    return below(std::clamp(precision - scale, 0, kDecimalDigits), s);
}

bool beyondScale(const Decimal& amount, int scale) {
    static constexpr qint64 kUnits[kUnitDigits + 1] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    if (scale >= kUnitDigits || amount.isOverflow()) return false;
    const qint64 unit = kUnits[std::max(scale, 0)];
    const Decimal::Raw raw = amount.raw();
    // The common case without a 128-bit division.
    if (raw >= std::numeric_limits<qint64>::min() && raw <= std::numeric_limits<qint64>::max())
        return qint64(raw) % unit != 0;
    return raw % unit != 0;
}

QString captionName(const QString& caption) {
    QString c = caption.trimmed();
    while (c.endsWith(u':')) c.chop(1);
    return u'"' + c.trimmed() + u'"';
}

QString nulMessage() {
    return QStringLiteral("Un texto contiene el carácter nulo (código 0), que la base de datos no admite; "
                          "no se guardó.");
}

QString overflowMessage() {
    return QStringLiteral("Un monto calculado excede el rango de cálculo (desbordamiento); no se guardó.");
}

QString sqliteAmountMessage(const Decimal& amount) {
    return QStringLiteral("El monto %1 excede el máximo que la base de datos SQLite guarda con exactitud (%2).")
        .arg(amount.toGroupedString(Decimal::kScale), sqliteAmountLimitText());
}

QString sqliteSumMessage() {
    return QStringLiteral("La suma excede el máximo que la base de datos SQLite suma con exactitud (%1).")
        .arg(sqliteAmountLimitText());
}

QString sqliteColumnAmountMessage(const QString& column, int scale) {
    return QStringLiteral("El monto de %1 excede el máximo que la base de datos SQLite guarda con exactitud (%2).")
        .arg(column, sqliteAmountLimitText(scale));
}

QString columnAmountMessage(const QString& column, int precision, int scale, const Decimal& amount) {
    const int s = clampedScale(scale);
    return QStringLiteral("El campo %1 admite a lo sumo %2 y el valor es %3.")
        .arg(column, columnAmountLimit(precision, scale).toGroupedString(s), amount.rounded(s).toGroupedString(s));
}

namespace {

// A plain loop rather than QStringView::contains: every bound text of every statement
// passes here, most of them a few characters long, where the call into the library's
// search costs more than the search.
bool holdsNul(QStringView text) {
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    for (; at != end; ++at)
        if (*at == 0) return true;
    return false;
}

}  // namespace

QString refusal(ParamView params, bool sqlite) {
    static const Decimal limit = sqliteAmountLimit();
    // A mantissa of 64 bits at most and within the limit either way is neither the
    // overflow nor beyond the limit: most amounts, told before the absolute value and
    // its comparison with the limit are worked out.
    static const Decimal::Raw within = std::min<Decimal::Raw>(limit.raw(), std::numeric_limits<qint64>::max());
    for (const Value& v : params) {
        switch (v.type()) {
        case Value::Type::Text:
            if (holdsNul(*v.held<QString>())) return nulMessage();
            break;
        case Value::Type::Decimal: {
            const Decimal& d = *v.held<Decimal>();
            if (const Decimal::Raw raw = d.raw(); raw >= -within && raw <= within) break;
            if (d.isOverflow()) return overflowMessage();
            if (sqlite && d.abs() > limit) return sqliteAmountMessage(d);
            break;
        }
        default:
            break;
        }
    }
    return QString();
}

QString amountProblem(const QString& column, int precision, int scale, const Decimal& amount, bool sqlite) {
    if (amount.isOverflow() || precision <= 0) return QString();  // refusal() answers for the overflow
    const int s = clampedScale(scale);
    const Decimal stored = amount.rounded(s).abs();
    if (precision - scale < kDecimalDigits && stored > columnAmountLimit(precision, scale))
        return columnAmountMessage(column, precision, scale, amount);
    if (sqlite && stored > sqliteAmountLimit(s)) return sqliteColumnAmountMessage(column, s);
    return QString();
}

std::optional<Decimal> amountBound(int precision, int scale, bool sqlite) {
    if (precision <= 0) return std::nullopt;
    // Both limits end on the column's last decimal: an amount at or below the smaller
    // stays at or below it once rounded to that decimal.
    std::optional<Decimal> bound;
    if (precision - scale < kDecimalDigits) bound = columnAmountLimit(precision, scale);
    if (sqlite) {
        const Decimal exact = sqliteAmountLimit(scale);
        if (!bound || exact < *bound) bound = exact;
    }
    return bound;
}

QString sqliteAmountCheck(const QString& column, int scale) {
    const QString limit = u'1' + QString(kSqliteDigits - clampedScale(scale), u'0');
    return QStringLiteral("CHECK (abs(%1) < %2)").arg(column, limit);
}

FailedAmountCheck failedAmountCheck(const QString& engineMessage) {
    static const QRegularExpression re(
        QStringLiteral("CHECK constraint failed: abs\\(\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\) < 1(0+)\\b"));
    const auto m = re.match(engineMessage);
    FailedAmountCheck failed;
    if (!m.hasMatch()) return failed;
    const int scale = kSqliteDigits - int(m.capturedLength(2));
    if (scale < 0 || scale > kUnitDigits) return failed;
    failed.column = m.captured(1);
    failed.scale = scale;
    return failed;
}

}  // namespace valuechecks
